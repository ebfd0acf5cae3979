// The main window's status bar commands: a click on the time panel stamps the date and time into
// the active document, and a timer keeps the time panel current.
#include "mainwindow/MDIForm1.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/ToolbarCommands.h"
#include "platform/Platform.h"

#include <QTimer>

namespace {
// Often enough that the minute shown is never more than a second late.
constexpr int kClockTickMs = 1000;
} // namespace

void MDIForm1::connectStatusBar()
{
    connect(StatusBar1, &StatusBar::PanelClick, this, &MDIForm1::StatusBar1_PanelClick);
    auto* clock = new QTimer(this);
    clock->setObjectName(QStringLiteral("StatusBar1_Clock"));
    clock->setInterval(kClockTickMs);
    connect(clock, &QTimer::timeout, this, &MDIForm1::refreshStatusClock);
    clock->start();
    refreshStatusClock();
}

void MDIForm1::refreshStatusClock()
{
    const Form2* form = ActiveForm();
    // Also writes the time panel from Now().
    StatusBar1->refreshIndicators(form && form->RichTextBox1->overwriteMode());
}

void MDIForm1::StatusBar1_PanelClick(int Index)
{
    if (Index != 2)
        return;
    // Written as it is: no tag case, no undo snapshot.
    if (Form2* form = ActiveForm())
        form->RichTextBox1->setSelText(DateTimeStampText(Now()));
}
