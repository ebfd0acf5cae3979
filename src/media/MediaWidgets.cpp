/*
 * Small widget factories the media dialogs share.
 */
#include "media/MediaWidgets.h"

#include "platform/NamedWidget.h"

#include <QLabel>
#include <QPushButton>

QPushButton* PictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& toolTip)
{
    auto* button = named(new QPushButton(parent->style()->standardIcon(icon), QString(), parent), name, toolTip);
    // Not auto-default, so focusing the button never takes Enter from the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

QLabel* WrappedLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    // A null name leaves the object name unset.
    if (name)
        label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}
