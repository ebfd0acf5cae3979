/*
 * Builds and runs the two-page statistics wizard: page 0 explains, page 1 takes the log path, and
 * one shared button row moves between them. Next on page 0 shows page 1, where it becomes Finish.
 * Finish reads the log with a progress callback, builds and writes the report and opens it. The
 * handlers, reject and that callback share m_reading and m_cancelled. While a read runs, every
 * button handler does nothing except Cancel, which only sets m_cancelled; the callback then stops
 * the read, and finish closes the dialog afterwards.
 */
#include "commands/Stats.h"

#include "commands/AccessLogStats.h"
#include "common/HtmlDialog.h"
#include "platform/CommandTable.h"
#include "platform/CommonDialog.h"
#include "platform/DefaultInstance.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/ShellServices.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel* wrappedLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    return label;
}

} // namespace

QString StatsCannotRead(const QString& path)
{
    return QStringLiteral("Quorvan can't read the file ") + path + QLatin1Char('.');
}

Stats::Stats(QWidget* parent)
    : QDialog(parent ? parent : FrameWindowIfLoaded())
{
    setObjectName(QStringLiteral("Stats"));
    setWindowTitle(QStringLiteral("Web Page Statistics"));
    SetHelpContext(this, kStatsHelpContext);

    Pages = named(new QStackedWidget(this), "Pages");
    Picture1 = named(new QWidget(Pages), "Picture1");
    auto* title1 = wrappedLabel(QStringLiteral("<b>Web page statistics</b>"), Picture1, "Label4");
    auto* intro = wrappedLabel(
        QStringLiteral("This wizard reads the access log of your web server and makes a statistics page: how many "
                       "times each page was asked for, the hits of every day and of every host that visited.\n\n"
                       "Download the access log (the file accesslog.txt) from your web server first. "
                       "The log must be in the common log format that web servers write."),
        Picture1, "Label1");
    auto* page1 = new QVBoxLayout(Picture1);
    page1->addWidget(title1);
    page1->addWidget(intro);
    page1->addStretch(1);

    Picture2 = named(new QWidget(Pages), "Picture2");
    auto* title2 = wrappedLabel(QStringLiteral("<b>The access log</b>"), Picture2, "Label5");
    auto* ask = wrappedLabel(QStringLiteral("Path and file name of the access log:"), Picture2, "Label2");
    Text1 = named(new QLineEdit(Picture2), "Text1", QStringLiteral("The access log downloaded from your web server"));
    ask->setBuddy(Text1);
    Command4 = named(new QPushButton(QStringLiteral("Browse for file..."), Picture2), "Command4");
    Command4->setAutoDefault(false);
    Label3 = wrappedLabel(QString(), Picture2, "Label3");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Text1, 1);
    fileRow->addWidget(Command4);
    auto* page2 = new QVBoxLayout(Picture2);
    page2->addWidget(title2);
    page2->addWidget(ask);
    page2->addLayout(fileRow);
    page2->addWidget(wrappedLabel(QStringLiteral("Click Finish to read the log and show its statistics page in "
                                                 "your web browser."),
                                  Picture2, "Label6"));
    page2->addWidget(Label3);
    page2->addStretch(1);

    // The stack order gives the indices showPage uses: 0 is the intro, 1 is the log path page.
    Pages->addWidget(Picture1);
    Pages->addWidget(Picture2);

    Command1 = named(new QPushButton(QStringLiteral("<< &Previous"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Next >>"), this), "Command2");
    // Only Next/Finish is the default button; every other button has autoDefault off, so Enter in
    // the path box advances or finishes instead of pressing Browse or Cancel.
    Command2->setDefault(true);
    Command3 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command3");
    Command3->setAutoDefault(false);
    Command1->setAutoDefault(false);
    Command5 = named(new QPushButton(HelpButtonIcon(), QString(), this), "Command5",
                     QStringLiteral("Click here for help..."));
    Command5->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command5);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addSpacing(12);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &Stats::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Stats::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Stats::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Stats::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, [] { platform().help->showTopic(kStatsHelpContext); });

    // Starting through showPage also disables Previous and sets the Next label for page 0.
    showPage(0);
    resize(480, 300);
}

void Stats::showPage(int page)
{
    Pages->setCurrentIndex(page);
    // Page changes must go through here rather than setting the stack index directly, or the
    // Previous state, the Next/Finish label and the focus would fall out of step with the page.
    Command1->setEnabled(page > 0);
    Command2->setText(page == 0 ? QStringLiteral("&Next >>") : QStringLiteral("&Finish"));
    if (page == 1)
        Text1->setFocus();
}

void Stats::Command1_Click()
{
    if (!m_reading)
        showPage(0);
}

void Stats::Command2_Click()
{
    if (m_reading)
        return;
    // The same button advances on page 0 and finishes on page 1.
    if (Pages->currentIndex() == 0)
        showPage(1);
    else
        finish();
}

void Stats::Command3_Click() { reject(); }

void Stats::reject()
{
    // Cancel while the log is read stops the reading first; the wizard closes when it has stopped.
    if (m_reading) {
        // The progress callback in finish reads this flag and returns false, which is how the read
        // is stopped.
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}

void Stats::Command4_Click()
{
    if (m_reading)
        return;
    // When the browse gives no file, the typed path is left as it was.
    if (const auto file = BrowseForFile(QStringLiteral("Log files (*.txt;*.log)|*.txt;*.log|All Files (*.*)|*.*"), 1,
                                        gWorkingDirectory))
        Text1->setText(file->path);
}

void Stats::finish()
{
    const QString path = Text1->text().trimmed();
    // A blank path is refused before any reading state is set, so the wizard stays usable.
    if (path.isEmpty()) {
        MsgBox(kStatsNeedsLog, vbOKOnly, kAppTitle);
        return;
    }
    m_reading = true;
    // Cleared here so that only a Cancel given during this read stops it.
    m_cancelled = false;
    SetBusyCursor(true);
    // DoEvents inside the callback lets other events run, so the dialog can be destroyed mid-read.
    // The QPointer becomes null then, and both the callback and the code after the read check it
    // before touching members.
    QPointer<Stats> self(this);
    const std::optional<AccessLogStats> stats = ReadAccessLog(path, [self](qint64 done, qint64 total) {
        if (!self)
            return false;
        // Integer percent: 250 done of 1000 gives 25; a total of zero or less shows 100 instead of
        // dividing by zero.
        self->Label3->setText(QStringLiteral("Reading the log... %1%").arg(total > 0 ? done * 100 / total : 100));
        DoEvents();
        return self && !self->m_cancelled;
    });
    // The cursor is restored before the self check, so it is reset even when the dialog is gone.
    SetBusyCursor(false);
    if (!self)
        return;
    m_reading = false;
    Label3->clear();
    // With reading now finished, the cancelled wizard closes here, as the reject comment promises,
    // whatever the read returned.
    if (m_cancelled) {
        QDialog::reject();
        return;
    }
    // No result means the log could not be read; the dialog stays open so another path can be
    // tried.
    if (!stats) {
        MsgBox(StatsCannotRead(path), vbOKOnly, kAppTitle);
        return;
    }
    // The report gets the log's file name without its folder and the current time; an empty path
    // back means nothing was written.
    const QString report = WriteStatsReport(BuildStatsReport(*stats, QFileInfo(path).fileName(), Now()));
    if (report.isEmpty()) {
        MsgBox(kStatsCannotWrite, vbOKOnly, kAppTitle);
        return;
    }
    // The wizard is accepted only once the report is opened, so every failure above leaves it
    // open.
    ShellOpen(this, report);
    accept();
}

void InstallStatsCommand() { InstallModalDialogCommand<Stats>(Cmd::Stats, WithoutDocument::ShowDialog); }
