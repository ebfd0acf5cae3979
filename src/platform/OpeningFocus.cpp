/*
 * Chooses and focuses the widget a window opens with. It tries in turn the focus the window set
 * itself, its first input box, its default button and then any push button. Each search walks the
 * window's focus chain through the same reachability test.
 */
#include "platform/OpeningFocus.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

bool Reachable(QWidget* window, QWidget* widget)
{
    // isVisibleTo checks visibility relative to the window, so a widget counts even while the
    // window itself is not yet shown.
    return widget && widget->window() == window && widget->isEnabled()
           && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(window);
}

// The widgets of the window in tab order, starting after the window itself.
template <typename Test>
QWidget* FirstInTabOrder(QWidget* window, Test test)
{
    // The focus chain is circular; the walk stops on coming back to the window or at a null link.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (Reachable(window, w) && test(w))
            return w;
    return nullptr;
}

} // namespace

bool IsInputBox(const QWidget* widget)
{
    // A drop-down box's own line edit stands for the box, which is found first.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
           || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget)
           || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
}

QWidget* OpeningFocus(QWidget* window)
{
    if (!window)
        return nullptr;
    // A focus widget equal to the window itself means the window picked no widget of its own.
    if (QWidget* own = window->focusWidget(); own && own != window && Reachable(window, own))
        return own;
    if (QWidget* box = FirstInTabOrder(window, [](QWidget* w) { return IsInputBox(w); }))
        return box;
    if (QWidget* button = FirstInTabOrder(window, [](QWidget* w) {
            auto* b = qobject_cast<QPushButton*>(w);
            return b && b->isDefault();
        }))
        return button;
    // When no push button is the default, the first push button in tab order is used; nullptr when
    // there is none.
    return FirstInTabOrder(window, [](QWidget* w) { return qobject_cast<QPushButton*>(w) != nullptr; });
}

void GiveOpeningFocus(QWidget* window)
{
    if (QWidget* widget = OpeningFocus(window))
        widget->setFocus(Qt::OtherFocusReason);
}
