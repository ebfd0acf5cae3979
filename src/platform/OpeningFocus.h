// Where the keyboard focus is when a window opens: on its first box, or on its default button where
// it has no box. Every window is shown through ShowModal or its own modeless show, both of which
// give the focus here, so a dialog never opens with no caret.
#pragma once

class QWidget;

// The widget the window opens with: the one it gave the focus itself before it is shown (a window
// names its own first box so where the first in tab order is not it), else its first box in tab
// order, else its default button (the first button when none is the default); nullptr when it has
// none of these. Only enabled widgets that take the focus by Tab and are shown with the window count.
QWidget* OpeningFocus(QWidget* window);

// Gives OpeningFocus(window) the focus, before the window is shown or after.
void GiveOpeningFocus(QWidget* window);

// Whether a widget is a box the user types into or picks from: a text box, a drop-down box, a
// number box or a list.
bool IsInputBox(const QWidget* widget);
