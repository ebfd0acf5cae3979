/*
 * Finds, counts and replaces a search text in a list of files. The text helpers find the hits in
 * one string. ProcessFile reads one file, matches the request to that file's line ends, and hands
 * the changed bytes to a FileWriteRun. ReplaceRun::run first maps each path's device and inode to
 * the first name it was listed under, then works the files through FileWork. From the first file
 * that is written onward, it holds every result in a waiting list. After the writer's finish puts
 * the files in place, each held result is reported, noted in the RunMarker and passed to fileDone
 * in list order; a stopped run abandons the writes instead.
 */
#include "site/ReplaceEngine.h"

#include "documents/DocumentFile.h"
#include "documents/FindReplace.h"
#include "platform/Platform.h"
#include "platform/RunMarker.h"
#include "platform/TextFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QLocale>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

// --- Text ---------------------------------------------------------------------------------------

TextReplacement ReplaceInText(const QString& text, const QString& findText, const QString& replacement,
                              bool matchCase)
{
    // An empty hit list returns the input text unchanged with a count of 0. This lets callers test
    // count instead of comparing texts.
    const QList<qint64> hits = ReplaceAllHits(text, findText, 0, matchCase, true);
    if (hits.isEmpty())
        return {0, text};
    // ReplaceHits swaps findText.size() characters at each hit start for the replacement, and the
    // count is the number of hits.
    return {hits.size(), ReplaceHits(text, hits, findText.size(), replacement)};
}

qint64 CountInText(const QString& text, const QString& findText, bool matchCase)
{
    // An empty needle would be found at the same position again and again, since at + 0 never
    // advances, so it is refused before the loop.
    if (findText.isEmpty())
        return 0;
    const QString haystack = matchCase ? text : UpperCasedInPlace(text);
    const QString needle = matchCase ? findText : UpperCasedInPlace(findText);
    qint64 count = 0;
    // Each search resumes after the whole previous hit, so hits never overlap: "aaaa" with "aa"
    // counts 2, at 0 and 2.
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + needle.size()))
        ++count;
    return count;
}

QList<qint64> MarkingHits(const QString& text, const QString& findText, bool matchCase)
{
    QList<qint64> hits;
    // As in CountInText, an empty needle would keep matching at the same place and so is refused.
    if (findText.isEmpty())
        return hits;
    const QString haystack = matchCase ? text : UpperCasedInPlace(text);
    const QString needle = matchCase ? findText : UpperCasedInPlace(findText);
    // Advancing by one character instead of by the needle's length keeps overlapping starts:
    // "aaaa" with "aa" gives 0, 1 and 2.
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
        hits << at;
    return hits;
}

// Only the first break decides. For "a\rb\n" the result is "\r", because the CR is not followed by
// LF. A text with no break gets CR LF, the form the request texts use.
QString LineEndOf(const QString& text)
{
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == QLatin1Char('\n'))
            return QStringLiteral("\n");
        if (p[i] == QLatin1Char('\r'))
            return i + 1 < n && p[i + 1] == QLatin1Char('\n') ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

QString WithLineEnds(const QString& text, const QString& lineEnd)
{
    // Text with no CR or LF is returned as it is, without building a copy.
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            // A CR LF pair is consumed as one break, so it becomes a single lineEnd rather than
            // two. With "\n" as lineEnd, "a\r\nb\rc" becomes "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            out += lineEnd;
        } else if (c == QLatin1Char('\n')) {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

// --- One file -----------------------------------------------------------------------------------

namespace {

// Shared by the read-only check in ProcessFile and by write failures that takeWriteError maps to
// ReadOnly, so both read the same in the report.
const QString kReadOnlyReason = QStringLiteral("read only file: not replaced");
QString noPlaceIn(TextEncoding encoding)
{
    // Used both in the full error message and in the short reason.
    return QStringLiteral("the replacement holds characters that ") + EncodingName(encoding)
        + QStringLiteral(", the encoding of the file, has no place for");
}

// A sentence of the file layer ("It is a folder, not a file.") as the end of a reason.
QString asClause(QString sentence)
{
    // Turns a full sentence into a clause after a colon, for example "It is a folder, not a file."
    // becomes "it is a folder, not a file".
    if (sentence.endsWith(QLatin1Char('.')))
        sentence.chop(1);
    // The first letter is lowered only when the second is lower case, so a leading all-capital
    // word stays as written.
    if (sentence.size() > 1 && sentence[1].isLower())
        sentence[0] = sentence[0].toLower();
    return sentence;
}

// Why writing the file failed, into result.
void takeWriteError(FileResult& result, const WriteError& failure)
{
    // A failure with error number 75 on a regular file becomes ReadOnly with the shared reason.
    // Every other failure is WriteFailed, and its text becomes the clause of the reason.
    result.outcome = failure.errorNumber() == 75 && !failure.notRegular ? FileOutcome::ReadOnly
                                                                         : FileOutcome::WriteFailed;
    result.error = PrintableFileName(result.path) + QStringLiteral(": ") + failure.text();
    // When the writer kept a copy of the file's former content, the message tells where it is.
    if (!failure.keptCopy.isEmpty())
        result.error += QStringLiteral("\r\nThe file's former content is kept in ") + failure.keptCopy + QLatin1Char('.');
    result.reason = result.outcome == FileOutcome::ReadOnly
        ? kReadOnlyReason
        : QStringLiteral("file could not be saved: ") + asClause(failure.text());
}

void leaveOpenInEditor(FileResult& result)
{
    result.outcome = FileOutcome::OpenInEditor;
    result.reason = QStringLiteral("open in Quorvan: not replaced");
}

// What the end of the run's writes found of a file it had written.
void takeLateFailure(FileResult& result, const LateWriteFailure& failure)
{
    // In order: a refused file is treated like one found open at the start; a file that was never
    // replaced is treated like a write failure; only a replaced file whose sync failed reaches the
    // Unsynced case below.
    if (failure.refused) { // opened in a document window since it was read
        leaveOpenInEditor(result);
        return;
    }
    if (!failure.replaced) {
        takeWriteError(result, failure.error);
        return;
    }
    // The count is kept, so CountText and ReportLine show both the replacements and the sync
    // failure.
    result.outcome = FileOutcome::Unsynced;
    result.error = PrintableFileName(result.path) + QStringLiteral(": ") + failure.error.text();
    result.reason = QStringLiteral("not synced to the disk: ") + asClause(failure.error.text());
}

bool isReadOnly(const QString& path)
{
    struct stat status {};
    const QByteArray name = EncodeFileName(path);
    // If stat fails, the path counts as writable and the write itself reports the problem.
    // Otherwise, a missing owner write bit or a failing access(W_OK) makes it read-only.
    return ::stat(name.constData(), &status) == 0
        && ((status.st_mode & S_IWUSR) == 0 || ::access(name.constData(), W_OK) != 0);
}

} // namespace

FileResult ProcessFile(const QString& path, const ReplaceRequest& request, const OpenInEditorTest& isOpenInEditor,
                       FileWriteRun* writer)
{
    FileResult result;
    result.path = path;
    const bool replacing = request.mode == ReplaceMode::Replace;
    // Checked before reading, so a file open in a document window is not even read. Find runs
    // never consult the test.
    if (replacing && isOpenInEditor && isOpenInEditor(path)) {
        leaveOpenInEditor(result);
        return result;
    }
    FileError readError;
    std::optional<TextFileContent> content = ReadTextFile(path, &readError);
    if (!content) {
        result.outcome = FileOutcome::Unreadable;
        result.error = readError.cause();
        // The read's cause doubles as the message and, lowered into a clause, as the reason.
        result.reason = QStringLiteral("file could not be opened: ") + asClause(result.error);
        return result;
    }
    const QString lineEnd = LineEndOf(content->text);
    // The request's breaks take the file's own form, so a CR LF in the find text matches an LF
    // file: "a\r\nb" becomes "a\nb".
    const QString findText = WithLineEnds(request.findText, lineEnd);
    if (!replacing) {
        // A Find run ends here with its count and the outcome left as Searched; nothing else is
        // checked.
        result.count = CountInText(content->text, findText, request.matchCase);
        return result;
    }
    // NULs in the replacement are replaced before its line ends are matched to the file's.
    TextReplacement changed = ReplaceInText(content->text, findText,
                                            WithLineEnds(WithNulsReplaced(request.replacement), lineEnd),
                                            request.matchCase);
    result.count = changed.count;
    // With no hits, nothing is written and the result stays Searched with a count of 0.
    if (changed.count == 0)
        return result;
    content->text.clear(); // the old text is not needed any longer: large files keep one copy less
    // Read-only status is tested only once there are hits. A read-only file without hits is
    // therefore simply searched.
    if (isReadOnly(path)) {
        result.outcome = FileOutcome::ReadOnly;
        result.error = QStringLiteral("The file is read-only");
        result.reason = kReadOnlyReason;
        return result;
    }
    DocumentFormat format;
    format.encoding = content->encoding;
    // UnfitHandlingFor decides what happens to characters the encoding lacks. Utf8 would mean
    // changing the file's encoding, which this run refuses.
    const UnfitCharacters handling = UnfitHandlingFor(changed.text, format, path);
    if (handling == UnfitCharacters::Utf8) {
        // Save asks before a file changes its encoding; a run over many files leaves it alone.
        result.outcome = FileOutcome::WriteFailed;
        const QString noPlace = noPlaceIn(content->encoding);
        result.error = PrintableFileName(path) + QStringLiteral(" was left as it was: ") + noPlace + QLatin1Char('.');
        result.reason = QStringLiteral("not replaced: ") + noPlace;
        return result;
    }
    // The read's loneByte is put back after the encoded text.
    const QByteArray bytes = EncodeFileText(changed.text, content->encoding, handling) + content->loneByte;
    // Once encoded, only the bytes are needed, so the changed text is freed too.
    changed.text.clear();
    std::optional<FileWriteRun> own;
    if (!writer)
        writer = &own.emplace(UserDataFolder());
    WriteError failure;
    // On success the result stays Searched with its replacement count, which is what written() in
    // ReplaceRun tests for.
    if (!writer->write(path, bytes, &failure))
        takeWriteError(result, failure);
    return result;
}

// --- Report -------------------------------------------------------------------------------------

QStringList ReportHeader(const QDateTime& when, const ReplaceRequest& request)
{
    const QLocale locale;
    const QString stars(82, QLatin1Char('*'));
    // The two empty lines separate this section from an earlier run's in the appended file. The
    // find and replacement texts appear as the user gave them, before any line-end change.
    return {
        QString(),
        QString(),
        stars,
        QStringLiteral("GLOBAL REPLACE REPORT FOR ") + locale.toString(when.date(), QStringLiteral("dddd, MMM d yyyy"))
            + QStringLiteral(" at ") + locale.toString(when.time(), QStringLiteral("hh:mm:ss AP")),
        stars,
        QStringLiteral("REPLACE THIS TEXT: ") + request.findText,
        QStringLiteral("WITH THIS TEXT: ") + request.replacement,
        QString(),
    };
}

QString CountText(const FileResult& result)
{
    // A plain result shows its count. An Unsynced one shows the count with its reason, and every
    // other reason replaces the count, capitalised: "read only file: not replaced" becomes "Read
    // only file: not replaced".
    if (result.reason.isEmpty())
        return Str(result.count);
    if (result.outcome == FileOutcome::Unsynced)
        return Str(result.count) + QStringLiteral(" (") + result.reason + QLatin1Char(')');
    return result.reason.left(1).toUpper() + result.reason.mid(1);
}

QString ReportLine(const FileResult& result)
{
    // A file left alone shows 0 even when it had hits, for example a ReadOnly file with 3 hits.
    // Only Searched and Unsynced results show their count.
    const bool counted = result.outcome == FileOutcome::Searched || result.outcome == FileOutcome::Unsynced;
    QString line = Str(counted ? result.count : 0) + QStringLiteral("   ") + PrintableFileName(result.path);
    if (!result.reason.isEmpty())
        line += QStringLiteral("   (") + result.reason + QLatin1Char(')');
    return line;
}

QString StoppedReportLine(RunStop by, qsizetype changed)
{
    return (by == RunStop::WindowClosed ? QStringLiteral("REPLACE STOPPED WHEN ITS WINDOW WAS CLOSED.")
                                        : QStringLiteral("REPLACE STOPPED BY THE USER."))
        + QStringLiteral(" FILES CHANGED:") + Str(changed);
}

void ReplaceSummary::add(const FileResult& result)
{
    // A Searched file counts as changed only when it had hits. Unsynced counts as both changed and
    // unsynced. Files that kept their content count as unchanged, and SameFile and Stopped count
    // as neither.
    switch (result.outcome) {
    case FileOutcome::Searched:
        changed += result.count > 0 ? 1 : 0;
        break;
    case FileOutcome::Unsynced:
        ++changed;
        ++unsynced;
        break;
    case FileOutcome::OpenInEditor:
    case FileOutcome::Unreadable:
    case FileOutcome::ReadOnly:
    case FileOutcome::WriteFailed:
        ++unchanged;
        break;
    case FileOutcome::SameFile:
    case FileOutcome::Stopped:
        break;
    }
}

ReplaceReport::ReplaceReport(const QString& path)
    : m_file(OpenReportFile(path, ReportStart::Append))
{
}

void ReplaceReport::write(const QString& line)
{
    // A full disk closes the report: the run goes on without it. The texts it names may hold a NUL.
    m_file.write(WithNulsReplaced(line).toUtf8() + "\r\n");
}

// --- A run --------------------------------------------------------------------------------------

namespace {

std::function<void(PlacingStep, const QString&)>& placingHook()
{
    // A function-local static starts empty, so placingStep does nothing unless a test has set a
    // hook.
    static std::function<void(PlacingStep, const QString&)> hook;
    return hook;
}

void placingStep(PlacingStep step, const QString& path)
{
    if (placingHook())
        placingHook()(step, path);
}

} // namespace

void SetPlacingHookForTesting(std::function<void(PlacingStep, const QString& path)> hook)
{
    placingHook() = std::move(hook);
}

ReplaceRun::ReplaceRun(ReplaceRequest request, QStringList paths, QString reportPath, QDateTime when)
    : m_request(std::move(request))
    , m_work(std::move(paths))
    , m_reportPath(std::move(reportPath))
    , m_when(std::move(when))
{
}

bool ReplaceRun::run(const Hooks& hooks)
{
    // A second call while running, or an empty find text, returns false without touching the
    // summary or the report.
    if (running() || m_request.findText.isEmpty())
        return false;
    std::optional<ReplaceReport> report;
    // Per-run state is reset, so the same object can be run again.
    m_reportProblem.clear();
    m_summary = {};
    m_stoppedBy = RunStop::ByUser;
    const QString recoveryFolder = m_recoveryFolder.isEmpty() ? UserDataFolder() : m_recoveryFolder;
    // Only a Replace run with a report path writes a report; Find runs write none.
    if (m_request.mode == ReplaceMode::Replace && !m_reportPath.isEmpty())
        report.emplace(m_reportPath);
    std::optional<RunMarker> marker;
    if (m_request.mode == ReplaceMode::Replace) {
        // Without a report, the marker names the folder of the first listed path, or an empty path
        // when the list is empty. The report size is passed as -1 when no report could be opened.
        const QString named = m_reportPath.isEmpty() ? m_work.paths().value(0) : m_reportPath;
        marker.emplace(recoveryFolder, QFileInfo(named).absolutePath(), m_reportPath,
                       report && report->isOpen() ? report->size() : -1);
    }
    if (report) {
        for (const QString& line : ReportHeader(m_when, m_request))
            report->write(line);
    }
    // Each file once: the first name of each identity is worked on, every other name points to it.
    // Taken before anything is written, since a replaced file may get a new identity.
    QHash<QPair<quint64, quint64>, QString> firstName;
    QStringList sameAs;
    sameAs.reserve(m_work.total());
    for (const QString& path : m_work.paths()) {
        const std::optional<FileIdentity> identity = FileIdentityOf(path);
        if (!identity) {
            // A path whose identity cannot be taken gets an empty entry and is worked on as its
            // own file. Two links a and b to one file give sameAs ["", "a"].
            sameAs << QString();
            continue;
        }
        const QPair<quint64, quint64> key(identity->device, identity->inode);
        const auto found = firstName.constFind(key);
        sameAs << (found == firstName.cend() ? QString() : found.value());
        if (found == firstName.cend())
            firstName.insert(key, path);
    }
    // One writer is shared by every ProcessFile call of the run, and it places nothing until
    // finish.
    FileWriteRun writer(recoveryFolder, WriteSync::AtEnd);
    // reported is true when reportDealtWith has already written the line, so it is not written
    // twice.
    const auto done = [&](const FileResult& result, bool reported = false) {
        if (m_request.mode == ReplaceMode::Replace)
            m_summary.add(result);
        if (report && !reported)
            report->write(ReportLine(result));
        if (hooks.fileDone)
            hooks.fileDone(result);
    };
    const auto written = [&](const FileResult& result) {
        return m_request.mode == ReplaceMode::Replace && result.outcome == FileOutcome::Searched && result.count > 0;
    };
    // A written file is done when the run's writes are finished. From the first one on, results
    // wait for that, so that they still come in order and say how each write ended.
    QList<FileResult> waiting;
    const bool complete = m_work.run(
        [&](const QString& path) {
            FileResult result;
            // m_work.done() is taken as the index of the current path, which matches sameAs
            // because it was built in the order of m_work.paths().
            if (const QString& first = sameAs.at(m_work.done()); !first.isEmpty()) {
                result.path = path;
                result.outcome = FileOutcome::SameFile;
                result.sameAs = first;
                result.reason = QStringLiteral("same file as ") + PrintableFileName(QFileInfo(first).fileName());
            } else {
                result = ProcessFile(path, m_request, hooks.isOpenInEditor, &writer);
            }
            // Once a written result waits, every later one waits behind it, so fileDone and the
            // report keep the list order.
            if (written(result) || !waiting.isEmpty())
                waiting << result;
            else
                done(result);
        },
        hooks.work);
    // The changed files are on disk before the run says it is done. The windows stay live meanwhile,
    // and a page opened in one of them since it was read is not replaced behind it. A stopped run
    // has changed no file yet, and changes none.
    m_finishing = true;
    // Without a yield hook, DoEvents keeps the windows responsive while the files are placed.
    const std::function<void()> yield = hooks.work.yield ? hooks.work.yield : std::function<void()>(DoEvents);
    QHash<QString, LateWriteFailure> late;
    // The waiting results whose report lines are written: each written file's line, and those of the
    // files before it, as soon as it is put in place (or left), and only then is it counted as
    // changed, so that a kill in between leaves no file counted that its line does not name. They
    // reach the disk with the run's closing sync.
    qsizetype reported = 0;
    qint64 placedLinesStart = -1;
    QSet<QString> dealtWith;
    const auto reportDealtWith = [&] {
        // The walk stops at the first written result whose file is not yet dealt with. Results
        // before it, written or not, get their lines right away.
        for (; reported < waiting.size(); ++reported) {
            FileResult& result = waiting[reported];
            const bool placed = written(result);
            if (placed) {
                if (!dealtWith.contains(result.path))
                    break;
                if (const auto failure = late.constFind(result.path); failure != late.cend())
                    takeLateFailure(result, failure.value());
            }
            if (report) {
                if (placedLinesStart < 0)
                    placedLinesStart = report->size();
                report->write(ReportLine(result));
            }
            // The second written() test matters because takeLateFailure may have turned the result
            // into OpenInEditor or a write failure. Such a file is then neither noted as changed
            // nor counted.
            if (placed && written(result)) {
                placingStep(PlacingStep::Listed, result.path);
                if (marker)
                    marker->noteChanged(result.path);
                placingStep(PlacingStep::Counted, result.path);
            }
        }
    };
    if (complete) {
        FinishSteps steps;
        // This is asked again at placing time, so a file opened after it was read is still spared.
        steps.mayReplace = [&](const QString& path) { return !hooks.isOpenInEditor || !hooks.isOpenInEditor(path); };
        steps.yield = yield;
        steps.yieldEveryMs = hooks.work.yieldEveryMs;
        steps.progress = hooks.finishing;
        steps.placing = [&](const QString& path, const QString& newContent) {
            if (marker) {
                // Its line as it will be written once it is in place: the first written result of
                // that name not yet dealt with.
                QString line;
                // The same path may be listed more than once, so the first written result not yet
                // reported is the one placed now.
                for (qsizetype i = reported; i < waiting.size(); ++i) {
                    if (waiting[i].path == path && written(waiting[i])) {
                        line = ReportLine(waiting[i]);
                        break;
                    }
                }
                // The marker records the file, its new content and its report line before the file
                // is touched.
                marker->notePlacing(path, newContent, line);
            }
            placingStep(PlacingStep::Noted, path);
        };
        steps.dealtWith = [&](const QString& path, const LateWriteFailure* failure) {
            if (failure)
                late.insert(path, *failure);
            else
                placingStep(PlacingStep::Placed, path);
            dealtWith.insert(path);
            reportDealtWith();
        };
        QList<LateWriteFailure> failures;
        writer.finish(&failures, steps);
        // A file whose closing sync failed has its line written again with that said.
        bool unsynced = false;
        for (const LateWriteFailure& failure : std::as_const(failures)) {
            // Only replaced files are recorded here, so unreported results in the final loop also
            // see the sync failure.
            if (!failure.replaced)
                continue;
            late.insert(failure.path, failure);
            // Lines already written are changed to Unsynced here and rewritten below.
            for (qsizetype i = 0; i < reported; ++i) {
                if (waiting[i].path == failure.path && written(waiting[i])) {
                    takeLateFailure(waiting[i], failure);
                    unsynced = true;
                }
            }
        }
        if (unsynced && report && placedLinesStart >= 0) {
            // Every line written during placing comes after placedLinesStart, so cutting there and
            // rewriting them replaces the old lines with the Unsynced ones.
            report->cutTo(placedLinesStart);
            for (qsizetype i = 0; i < reported; ++i)
                report->write(ReportLine(waiting[i]));
        }
        // Once, after the files it names are on the disk.
        if (report)
            report->sync();
    } else {
        // Stopped while reading: nothing is placed, and the results still waiting are marked
        // Stopped below.
        writer.abandon();
    }
    QElapsedTimer sinceYield;
    sinceYield.start();
    for (qsizetype i = 0; i < waiting.size(); ++i) {
        FileResult& result = waiting[i];
        // Reported results already have their line, so done only counts them and calls fileDone.
        if (i < reported) {
            done(result, true);
        } else {
            // In a stopped run, a file that would have been written becomes Stopped. Otherwise, a
            // late failure recorded for its path is applied here.
            if (!complete && written(result)) {
                result.outcome = FileOutcome::Stopped;
                result.reason = QStringLiteral("run stopped: not replaced");
            } else if (const auto failure = late.constFind(result.path); failure != late.cend()) {
                takeLateFailure(result, failure.value());
            }
            done(result);
        }
        // Yields at the pace of the file work, so a long waiting list does not freeze the windows.
        if (sinceYield.elapsed() >= hooks.work.yieldEveryMs) {
            yield();
            sinceYield.restart();
        }
    }
    if (report && !complete)
        report->write(StoppedReportLine(m_stoppedBy, m_summary.changed));
    if (report)
        m_reportProblem = report->problem();
    m_finishing = false;
    return complete;
}
