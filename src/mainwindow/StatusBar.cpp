#include "mainwindow/StatusBar.h"

#include "mainwindow/ToolbarCommands.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QGuiApplication>

#include <array>

// Watches the whole program's key events apart from the panels' own clicks.
class CapsLockWatcher : public QObject {
public:
    explicit CapsLockWatcher(StatusBar* bar)
        : QObject(bar)
        , m_bar(bar)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Each key arrives once at its top-level window before it passes on to widgets.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType())
            m_bar->followCapsLock(event);
        return false;
    }

private:
    StatusBar* m_bar;
};

namespace {

// Holds one panel's label in the bar's layout. A label's new text asks its parent for a new layout;
// asked of the bar, that lays out the whole main window and repaints every panel, on every key
// for the byte count. The holder passes the request on only when the label's size hints changed,
// and otherwise the label just repaints itself.
class PanelHolder : public QWidget {
public:
    PanelHolder(QLabel* label, QWidget* parent)
        : QWidget(parent)
        , m_label(label)
    {
        label->setParent(this);
        setSizePolicy(label->sizePolicy());
        setMinimumSize(label->minimumSize());
        m_hints = hints();
    }

    QSize sizeHint() const override { return m_label->sizeHint(); }
    QSize minimumSizeHint() const override { return m_label->minimumSizeHint(); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            const std::array<QSize, 2> now = hints();
            if (now != m_hints) {
                m_hints = now;
                updateGeometry();
            }
            return true;
        }
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_label->setGeometry(rect());
    }

private:
    std::array<QSize, 2> hints() const { return {m_label->sizeHint(), m_label->minimumSizeHint()}; }

    QLabel* m_label;
    std::array<QSize, 2> m_hints;
};

} // namespace

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    struct Design {
        const char* text;
        const char* tooltip;
        int stretch;
    };
    const Design design[6] = {
        {"Press F1 for Help", "Press F1 for Help", 4},
        {"", "Click here to insert current time and date", 0},
        {"", "", 1},
        {"", "", 1},
        {"CAPS", "CapsLock", 0},
        {"INS", "Insert/Overwrite", 0},
    };
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(QString::fromLatin1(design[i].text), this);
        label->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i + 1));
        label->setToolTip(QString::fromLatin1(design[i].tooltip));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(i == 0 ? 200 : 60);
        label->installEventFilter(this);
        addPermanentWidget(new PanelHolder(label, this), design[i].stretch);
        m_panels << label;
    }
    // Every key event of the program tells the Caps Lock state.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(new CapsLockWatcher(this));
    refreshIndicators();
}

QLabel* StatusBar::Panels(int index) const
{
    return index >= 1 && index <= m_panels.size() ? m_panels[index - 1] : nullptr;
}

QString StatusBar::panelText(int index) const
{
    QLabel* p = Panels(index);
    return p ? p->text() : QString();
}

void StatusBar::setPanelText(int index, const QString& text)
{
    if (QLabel* p = Panels(index); p && p->text() != text)
        p->setText(text);
}

void StatusBar::refreshIndicators(bool overwrite)
{
    setPanelText(2, TimePanelText(Now()));
    Panels(5)->setEnabled(m_capsLock);
    Panels(6)->setEnabled(!overwrite);
    Panels(6)->setText(overwrite ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

void StatusBar::followCapsLock(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    // On X11 the event carries the modifier state from before the key; bit 2 is the lock.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    constexpr quint32 kLockMask = 0x2;
    bool caps = m_capsLock;
    if (key->key() == Qt::Key_CapsLock) {
        if (event->type() != QEvent::KeyPress || key->isAutoRepeat())
            return;
        caps = x11 ? (key->nativeModifiers() & kLockMask) == 0 : !m_capsLock;
    } else if (x11) {
        caps = (key->nativeModifiers() & kLockMask) != 0;
    }
    if (caps == m_capsLock)
        return;
    m_capsLock = caps;
    Panels(5)->setEnabled(caps);
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const int index = int(m_panels.indexOf(static_cast<QLabel*>(watched)));
        if (index >= 0)
            emit PanelClick(index + 1);
    }
    return QStatusBar::eventFilter(watched, event);
}
