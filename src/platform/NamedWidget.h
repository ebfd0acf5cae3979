// Widgets built in code get object names, by which they are found again.
#pragma once

#include <QString>

class QIcon;

// The picture of the help buttons: a question mark in a blue disc (the desktop theme's help icon
// when it has one).
QIcon HelpButtonIcon();

// Names a widget, and gives it a tooltip when one is given; returns the widget for chaining.
template <typename T>
T* named(T* widget, const char* name, const QString& toolTip = QString())
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!toolTip.isEmpty())
        widget->setToolTip(toolTip);
    return widget;
}
