/*
 * Wraps QToolBar so its buttons are kept in a list by position, separators included, with their
 * key and description held as dynamic properties. A click comes out as ButtonClick with the
 * action, and a drop-down item comes out as ButtonMenuClick with the item's key. Mouse presses
 * come out as MouseDown in toolbar coordinates, both from the bar's own area and, for right
 * clicks, from the buttons through the event filter.
 */
#include "mainwindow/Toolbar.h"

#include "platform/Platform.h"

#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

Toolbar::Toolbar(const QString& objectName, const QString& title, QWidget* parent)
    : QToolBar(title, parent)
{
    setObjectName(objectName);
    setIconSize(QSize(20, 20));
}

QAction* Toolbar::addButton(const QString& key, const QString& description, const QString& tooltip,
                            const QString& icon)
{
    auto* action = new QAction(this);
    action->setText(key);
    action->setToolTip(tooltip);
    action->setProperty("Key", key);
    action->setProperty("Description", description);
    // Spaces are dropped from the key, so toolbar "tbrFormat" with key "Align Left" gives
    // "tbrFormat_AlignLeft".
    action->setObjectName(objectName() + QLatin1Char('_') + QString(key).remove(QLatin1Char(' ')));
    if (!icon.isEmpty()) {
        const QString path = ProgramFolder() + QStringLiteral("/icons/") + icon;
        // A missing icon file leaves the button showing its key as text.
        if (QFileInfo::exists(path))
            action->setIcon(QIcon(path));
    }
    addAction(action);
    connect(action, &QAction::triggered, this, [this, action] { emit ButtonClick(action); });
    // The button widget exists only after the action is added. Buttons take their own presses, so
    // right clicks on them reach the toolbar only through this filter.
    if (QWidget* w = widgetForAction(action))
        w->installEventFilter(this);
    m_buttons << action;
    return action;
}

QAction* Toolbar::addSeparatorButton()
{
    QAction* sep = addSeparator();
    // A separator gets no Key, so key() returns an empty string for it, yet it still takes up a
    // position.
    sep->setProperty("Description", QStringLiteral("Separator"));
    m_buttons << sep;
    return sep;
}

void Toolbar::setButtonMenu(int position, const QList<QPair<QString, QString>>& items)
{
    QAction* action = Buttons(position);
    // An out-of-range position leaves the toolbar unchanged.
    if (!action)
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(action->objectName() + QStringLiteral("_Menu"));
    for (const auto& item : items) {
        QAction* a = menu->addAction(item.first);
        a->setProperty("Key", item.second);
        // Each item emits its key rather than its text, so handlers dispatch on it the same way as
        // for buttons.
        const QString itemKey = item.second;
        connect(a, &QAction::triggered, this, [this, itemKey] { emit ButtonMenuClick(itemKey); });
    }
    action->setMenu(menu);
    // MenuButtonPopup keeps the button's own click, which still emits ButtonClick, apart from the
    // arrow that opens the menu.
    if (auto* tb = qobject_cast<QToolButton*>(widgetForAction(action)))
        tb->setPopupMode(QToolButton::MenuButtonPopup);
}

QAction* Toolbar::Buttons(int position) const
{
    return position >= 1 && position <= m_buttons.size() ? m_buttons[position - 1] : nullptr;
}

QAction* Toolbar::button(const QString& k) const
{
    for (QAction* a : m_buttons)
        if (key(a) == k)
            return a;
    return nullptr;
}

QString Toolbar::key(const QAction* button)
{
    return button ? button->property("Key").toString() : QString();
}

QString Toolbar::description(const QAction* button)
{
    return button ? button->property("Description").toString() : QString();
}

void Toolbar::mousePressEvent(QMouseEvent* event)
{
    // Fires for any mouse button pressed on the bar's own area, so receivers must filter by
    // button.
    emit MouseDown(event->button(), event->position().toPoint());
    QToolBar::mousePressEvent(event);
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            auto* w = static_cast<QWidget*>(watched);
            // The position is mapped from button to toolbar coordinates so both paths report the
            // same space. Returning true keeps the button from acting on the right click, while
            // other presses go on as usual.
            emit MouseDown(me->button(), w->mapTo(this, me->position().toPoint()));
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}
