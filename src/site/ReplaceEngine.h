// Finding, or finding and replacing, one text in a list of files, without windows: the text work,
// one file's reading, changing and writing, the report file and the run over a list of files,
// which yields to the event loop between files (FileWork) and hands each file's result to a
// callback, in order, once it is known.
#pragma once

#include "platform/FileAccess.h"
#include "site/ReplaceEngineWork.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

enum class ReplaceMode { Find, Replace };

struct ReplaceRequest {
    QString findText; // a run needs it non-empty; line breaks written as CR LF
    QString replacement;
    bool matchCase = false;
    ReplaceMode mode = ReplaceMode::Find;
};

// What became of one file of a run.
enum class FileOutcome {
    Searched,     // read and searched; in a Replace run written back when anything was replaced
    OpenInEditor, // a Replace run leaves a file open in a document window alone
    Unreadable,   // it could not be read
    ReadOnly,     // it has hits but may not be written: it keeps its old content
    WriteFailed,  // it has hits but writing failed: it keeps its old content
    SameFile,     // another name of a file the run has already worked on (sameAs)
    Unsynced,     // written, but the run's closing sync failed: a power failure may undo it
    Stopped,      // it has hits, but the run was stopped before any file was changed: left as it was
};

struct FileResult {
    QString path;
    FileOutcome outcome = FileOutcome::Searched;
    qint64 count = 0; // the hits found; in a Replace run, the replacements written to the file
    QString error;    // why the file could not be read or written, for a message naming it
    QString reason;   // why it is not simply counted, in a few words: "read only file: not replaced"
    QString sameAs;   // SameFile: the path the run worked on the file by
};

// Who stopped a run.
enum class RunStop {
    ByUser,       // the Stop button
    WindowClosed, // its window was closed
};

// What a Replace run did to its files, for its closing message.
struct ReplaceSummary {
    qsizetype changed = 0;   // files written with their replacements
    qsizetype unchanged = 0; // files with hits, or that might have had some, left as they were
    qsizetype unsynced = 0;  // changed files whose closing sync failed
    bool allDone() const { return unchanged == 0 && unsynced == 0; }
    void add(const FileResult& result);
};

// --- Text ---------------------------------------------------------------------------------------

struct TextReplacement {
    qint64 count = 0;
    QString text;
};

// Every occurrence of findText, left to right, each search going on behind the previous hit, so a
// replacement is never searched again ("xyxy", "xy" -> "" gives "" and 2). Letter case is ignored
// unless matchCase (each character upper-cased on its own).
TextReplacement ReplaceInText(const QString& text, const QString& findText, const QString& replacement,
                              bool matchCase);
qint64 CountInText(const QString& text, const QString& findText, bool matchCase);

// The hits a document's marking shows: every start of findText, each search beginning one character
// after the previous hit's start, so overlapping occurrences are marked too. Always ends.
QList<qint64> MarkingHits(const QString& text, const QString& findText, bool matchCase);

// The first line end of text ("\r\n", "\n" or "\r"); CR LF when it has none.
QString LineEndOf(const QString& text);
// text with each of its line ends (CR LF, CR or LF) written as lineEnd.
QString WithLineEnds(const QString& text, const QString& lineEnd);

// --- One file -----------------------------------------------------------------------------------

using OpenInEditorTest = std::function<bool(const QString& path)>;

// Reads the file whole, counts the hits and, in a Replace run with hits, writes it back changed
// through writer (as a save writes: its identity, mode and encoding kept; a run of its own when
// none is given). The find and replacement texts take the file's own line ends. Characters the
// file's encoding lacks become character references in a page, as a save writes them; a file that
// would have to change its encoding is left as it was. A file without its owner's write permission
// is read-only, for the superuser too. A Replace run refuses a file for which isOpenInEditor is true.
FileResult ProcessFile(const QString& path, const ReplaceRequest& request,
                       const OpenInEditorTest& isOpenInEditor = {}, FileWriteRun* writer = nullptr);

// --- Report -------------------------------------------------------------------------------------

inline const QString kReplaceReportName = QStringLiteral("Global Replace Report.txt");

// The eight lines that start a Replace run's section of the report; the date and time in the
// system's language.
QStringList ReportHeader(const QDateTime& when, const ReplaceRequest& request);
// A file's count as its results row shows it: " 3", or its reason ("Read only file: not replaced");
// a file whose sync failed shows both.
QString CountText(const FileResult& result);
// A file's report line: the count (0 for a file left alone), three blanks, the full path as
// PrintableFileName writes it (one line whatever the name), and its reason in brackets, if any.
QString ReportLine(const FileResult& result);
// The line that ends the report of a stopped run: who stopped it and how many files were changed.
QString StoppedReportLine(RunStop by, qsizetype changed);

// The report file, appended to line by line (CR LF). A report that is refused (OpenReportFile) or
// cannot be written is left out; problem() says why.
class ReplaceReport {
public:
    explicit ReplaceReport(const QString& path);
    void write(const QString& line);
    // On the disk before it returns (a killed process leaves what was written without it).
    void sync() { m_file.sync(); }
    // Where the lines written from now on start, and going back there to write them again.
    qint64 size() const { return m_file.size(); }
    void cutTo(qint64 length) { m_file.cutTo(length); }
    bool isOpen() const { return m_file.isOpen(); }
    // The path and the cause, for the run's closing message; empty while all is well.
    QString problem() const { return ReportNotWrittenText(m_file); }

private:
    ReportFile m_file;
};

// --- A run --------------------------------------------------------------------------------------

// The steps of putting one changed file in place at the end of a Replace run, in their order, where
// a test may stop the run.
enum class PlacingStep {
    Noted,   // the run's marker names the file and its new content; the file is not yet touched
    Placed,  // the file has its new content
    Listed,  // its line is in the report
    Counted, // the marker counts it as changed
};
void SetPlacingHookForTesting(std::function<void(PlacingStep, const QString& path)> hook);

// One Find or Replace run over a list of files, in order, each file once: a name of a file listed
// before (by device and inode: a hard link, a symbolic link) is not worked on again. A Replace run
// with a report path appends the header first and one line per file, and writes the changed files
// as one FileWriteRun that replaces them when the run ends (WriteSync::AtEnd): a changed file's
// result, and every one after it, waits for that, to say how its write ended. Those last steps
// yield as the files' work does (its syncs on a thread of their own); a file open in a document
// window just before it would be replaced is left as it was, however late it was opened. A run
// stopped while it reads its files changes none: what it wrote aside is removed, each file it would
// have changed gets FileOutcome::Stopped, and the report ends with StoppedReportLine. Once it puts
// files in place, a stop no longer counts: the run ends whole. Each file's report line is written
// as soon as the file is put in place, and the report synced once with the files; a Replace run
// keeps a RunMarker in the recovery folder while it lasts, so that a run killed part way is told of
// at the next start (and its report ended with a line saying so).
class ReplaceRun {
public:
    struct Hooks {
        OpenInEditorTest isOpenInEditor;
        std::function<void(const FileResult&)> fileDone; // after each file, in order
        FileWork::Hooks work;                            // its yield and pace serve the last steps too
        // While the changed files are put in place at the end.
        std::function<void(FinishStep step, qsizetype done, qsizetype total)> finishing;
    };

    ReplaceRun(ReplaceRequest request, QStringList paths, QString reportPath = {}, QDateTime when = {});

    // True when every file was worked through, false when stopped.
    bool run(const Hooks& hooks);
    void stop(RunStop by = RunStop::ByUser)
    {
        if (!m_work.stopRequested())
            m_stoppedBy = by;
        m_work.stop();
    }
    // Who first stopped the run, when run() returned false.
    RunStop stoppedBy() const { return m_stoppedBy; }
    // Where the run records what a kill part way would leave (UserDataFolder() unless set).
    void setRecoveryFolder(const QString& folder) { m_recoveryFolder = folder; }
    bool running() const { return m_work.running() || m_finishing; }
    qsizetype done() const { return m_work.done(); }
    qsizetype total() const { return m_work.total(); }
    // Why the report was not written, naming its path; empty when it was.
    const QString& reportProblem() const { return m_reportProblem; }
    const ReplaceSummary& summary() const { return m_summary; }

private:
    ReplaceRequest m_request;
    FileWork m_work;
    QString m_reportPath;
    QDateTime m_when;
    QString m_reportProblem;
    QString m_recoveryFolder;
    ReplaceSummary m_summary;
    RunStop m_stoppedBy = RunStop::ByUser;
    bool m_finishing = false;
};
