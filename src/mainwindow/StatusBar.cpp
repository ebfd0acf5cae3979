#include "mainwindow/StatusBar.h"

#include "platform/Platform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QMouseEvent>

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
        addPermanentWidget(label, design[i].stretch);
        m_panels << label;
    }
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
    if (QLabel* p = Panels(index))
        p->setText(text);
}

void StatusBar::refreshIndicators(bool overwrite)
{
    setPanelText(2, QLocale(QLocale::English).toString(Now().time(), QStringLiteral("h:mm AP")));
    Panels(6)->setEnabled(!overwrite);
    Panels(6)->setText(overwrite ? QStringLiteral("OVR") : QStringLiteral("INS"));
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
