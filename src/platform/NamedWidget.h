// Widgets built in code get object names, by which they are found again.
#pragma once

#include <QString>

#include <initializer_list>

class QIcon;
class QPushButton;
class QVBoxLayout;

// The picture of the help buttons: a question mark in a blue disc (the desktop theme's help icon
// when it has one).
QIcon HelpButtonIcon();

// The column of buttons beside a dialog's fields: the given ones at the top, the help button at
// the foot.
QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> top, QPushButton* help);

// Names a widget, and gives it a tooltip when one is given; returns the widget for chaining.
template <typename T>
T* named(T* widget, const char* name, const QString& toolTip = QString())
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!toolTip.isEmpty())
        widget->setToolTip(toolTip);
    return widget;
}
