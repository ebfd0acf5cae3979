// How a message box style becomes the toolkit's message box, and the button pressed becomes the
// answer the program's handlers are written against. No widgets: the real message box follows it.
#pragma once

#include <QList>
#include <QMessageBox>

struct MessageBoxButton {
    QMessageBox::StandardButton button;
    int answer; // a MsgBoxResult
    bool operator==(const MessageBoxButton&) const = default;
};

struct MessageBoxLayout {
    QList<MessageBoxButton> buttons; // in the order the style names them
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// The buttons, default button and icon of a style (vbYesNoCancel | vbQuestion | vbDefaultButton2...).
// A default button past the last one is the last.
MessageBoxLayout MessageBoxLayoutFor(int style);

// The answer for what the box ended with: the answer of the button pressed; a box closed without
// one answers as its Cancel, else its only button, else its No (else vbCancel).
int MessageBoxAnswer(const MessageBoxLayout& layout, int pressed);
