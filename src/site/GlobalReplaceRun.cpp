// The runs of the global find and replace window: taking the chosen files, driving ReplaceRun and
// showing its progress, messages and results.
#include "site/GlobalReplace.h"

#include "common/FileListBoxes.h"
#include "documents/DocumentTables.h"
#include "documents/FindReplace.h"
#include "platform/FileAccess.h"
#include "platform/Platform.h"
#include "site/FileHelpers.h"
#include "site/GlobalReplaceModel.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

QString files(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 file") : QString::number(count) + QStringLiteral(" files");
}

// What a Replace run that did not do every file says first: how many files it changed and how many
// it left as they were.
QString partlyReplacedText(const ReplaceSummary& done)
{
    QString text = done.changed == 0 ? QStringLiteral("The text has not been replaced in any file")
                                     : QStringLiteral("The text has been replaced in ") + files(done.changed);
    if (done.unchanged > 0)
        text += QStringLiteral("; ") + files(done.unchanged)
            + (done.unchanged == 1 ? QStringLiteral(" could not be changed and was left as it was")
                                   : QStringLiteral(" could not be changed and were left as they were"));
    text += QLatin1Char('.');
    if (done.unsynced > 0)
        text += QStringLiteral(" The changes to ") + files(done.unsynced)
            + QStringLiteral(" could not be synced to the disk, so a power failure may undo them.");
    return text;
}

// The message that ends a Replace run: what it did, then where to see each file. A stopped run
// says so first; once its window is gone, only the report is left to point to.
QString replacedText(const ReplaceRun& run, bool complete, bool windowGone, const QString& folder)
{
    const bool all = complete && run.summary().allDone();
    QString text = all ? QStringLiteral("The text has been replaced in all selected files.")
                       : partlyReplacedText(run.summary());
    if (!complete)
        text.prepend(run.stoppedBy() == RunStop::WindowClosed
                         ? QStringLiteral("The replace was stopped when its window was closed. ")
                         : QStringLiteral("The replace was stopped. "));
    const QString report = QStringLiteral("the report file '") + kReplaceReportName + QStringLiteral("' in ") + folder;
    if (windowGone && run.reportProblem().isEmpty())
        return text + QStringLiteral("\r\n\r\nYou can see which files and why in ") + report;
    if (windowGone)
        return text + QStringLiteral("\r\n\r\n") + run.reportProblem();
    // "All selected files" only when every one of them was done; otherwise which and why.
    text += all ? QStringLiteral("\r\n\r\nYou can view the results by clicking on the 'Results' tab")
                : QStringLiteral("\r\n\r\nYou can see which files and why on the 'Results' tab");
    if (run.reportProblem().isEmpty())
        text += QStringLiteral(", or in ") + report;
    else
        text += QStringLiteral(".\r\n\r\n") + run.reportProblem();
    return text;
}

} // namespace

bool GlobalReplace::IsAFileSelected()
{
    for (int i = 0; i < File1->ListCount(); ++i)
        if (File1->Selected(i))
            return true;
    MsgBox(QStringLiteral("Please select one or more files."));
    return false;
}

bool GlobalReplace::StartFindReplace(ReplaceMode mode)
{
    // One run at a time, and never without a text to find.
    if (running() || Text1->document()->isEmpty())
        return false;
    if (!IsAFileSelected())
        return false;
    if (mode == ReplaceMode::Replace
        && MsgBox(QStringLiteral("Are you sure you want to replace the specified text in all selected files?"),
                  vbYesNo)
            != vbYes)
        return false;

    QString folder = Dir1->Path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    gSiteFolder = folder;

    ReplaceRequest request;
    request.findText = findText();
    request.replacement = replacementText();
    request.matchCase = chkCase->isChecked();
    request.mode = mode;
    gFindText = request.findText;
    gLastFindText = request.findText;
    chkCase_Click();

    QStringList paths;
    for (int i = 0; i < File1->ListCount(); ++i)
        if (File1->Selected(i))
            paths << folder + File1->List(i);

    const QString reportPath = mode == ReplaceMode::Replace ? folder + kReplaceReportName : QString();
    ReplaceRun run(request, paths, reportPath, Now());
    m_run = &run;
    m_resultsMode = mode;
    Results->clear();
    Results->setCountHeading(mode == ReplaceMode::Replace ? QStringLiteral("# of Instances Replaced")
                                                          : QStringLiteral("# of Instances Found"));
    setRunning(true);
    SetBusyCursor(true);

    // The window may be closed while the run yields; the run then stops before its next file.
    QPointer<GlobalReplace> self(this);
    ReplaceRun::Hooks hooks;
    hooks.isOpenInEditor = [](const QString& path) { return IsDocumentOpen(path); };
    hooks.fileDone = [self](const FileResult& result) {
        if (self)
            self->fileDone(result);
    };
    hooks.work.progress = [self](qsizetype done, qsizetype total, const QString& next) {
        if (self)
            self->showProgress(done, total, next);
    };
    hooks.finishing = [self](FinishStep step, qsizetype done, qsizetype total) {
        if (self)
            self->showFinishing(step, done, total);
    };
    hooks.work.yieldEveryMs = yieldEveryMs;
    const bool complete = run.run(hooks);

    SetBusyCursor(false);
    gFindEnded = 0;
    if (self) {
        m_run = nullptr;
        Results->flush();
        setRunning(false);
    }
    // A stopped Replace run says what it changed, even when its window was closed (which may be
    // deleted by now, or only later); a run that ended whole says what it did while its window is
    // open, whether or not the closed window is deleted yet.
    const bool closed = !self || self->m_closed;
    if (mode == ReplaceMode::Replace && !complete)
        MsgBox(replacedText(run, false, closed, folder));
    else if (mode == ReplaceMode::Replace && !closed)
        MsgBox(replacedText(run, true, false, folder));
    else if (complete && !closed)
        MsgBox(QStringLiteral("Search for text in all files is complete.\r\n\r\n"
                              "You can view the Find results by clicking on the 'Results' tab."));
    return true;
}

void GlobalReplace::fileDone(const FileResult& result)
{
    gGlobalReplaceFile = result.path;
    switch (result.outcome) {
    case FileOutcome::Searched:
    case FileOutcome::SameFile:
    case FileOutcome::Unsynced: // the closing message tells of it
    case FileOutcome::Stopped:
        break;
    case FileOutcome::OpenInEditor:
        MsgBox(PrintableFileName(result.path)
               + QStringLiteral("  is already open in Quorvan.  Replace operation cannot be performed on this file."));
        break;
    case FileOutcome::Unreadable:
        MsgBox(QStringLiteral("Can't open file: ") + PrintableFileName(result.path));
        break;
    case FileOutcome::ReadOnly:
        MsgBox(PrintableFileName(result.path) + QStringLiteral("\r\nRead only file.  Use Save As to save the file."));
        break;
    case FileOutcome::WriteFailed:
        MsgBox(result.error, vbExclamation, kAppTitle);
        break;
    }
    Results->add(result);
}

void GlobalReplace::showProgress(qsizetype done, qsizetype total, const QString& next)
{
    gGlobalReplaceFile = next;
    ProgressBar1->setRange(0, int(qMin<qsizetype>(total, INT_MAX)));
    ProgressBar1->setValue(int(qMin<qsizetype>(done, INT_MAX)));
    const QFontMetrics metrics(lblProgress->font());
    const QString shown = PrintableFileName(next);
    lblProgress->setText(metrics.elidedText(shown, Qt::ElideMiddle, qMax(lblProgress->width(), 100)));
    lblProgress->setToolTip(shown);
    Results->flush();
}

void GlobalReplace::showFinishing(FinishStep step, qsizetype done, qsizetype total)
{
    // Every new content is written: the run goes on to its end.
    cmdStop->setEnabled(false);
    gGlobalReplaceFile.clear();
    if (step == FinishStep::Replacing) {
        ProgressBar1->setRange(0, int(qMin<qsizetype>(total, INT_MAX)));
        ProgressBar1->setValue(int(qMin<qsizetype>(done, INT_MAX)));
        lblProgress->setText(QStringLiteral("Putting the changed files in place"));
    } else {
        ProgressBar1->setRange(0, 0); // a sync tells nothing of how far it is
        lblProgress->setText(step == FinishStep::SyncingContents
                                 ? QStringLiteral("Writing the changed files to the disk")
                                 : QStringLiteral("Making sure the changed files are on the disk"));
    }
    lblProgress->setToolTip(QString());
    Results->flush();
}

void GlobalReplace::setRunning(bool running)
{
    Animation1->setVisible(running);
    cmdStop->setEnabled(running);
    if (!running) {
        lblProgress->clear();
        ProgressBar1->reset();
    }
    for (QWidget* control : std::initializer_list<QWidget*>{Text1, Text2, chkCase, Drive1, Dir1, File1})
        control->setEnabled(!running);
    Text1_Change();
}
