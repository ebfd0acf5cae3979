// Widgets the media dialogs share.
#pragma once

#include <QStyle>

class QLabel;
class QPushButton;
class QString;
class QWidget;

// A small button that shows only an icon and carries a tip; it never takes Enter from OK.
QPushButton* PictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& toolTip);
// A label that wraps its text.
QLabel* WrappedLabel(const QString& text, QWidget* parent, const char* name = nullptr);
// A label for a box: Alt+letter in its text moves to the box.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent, const char* name = nullptr);
