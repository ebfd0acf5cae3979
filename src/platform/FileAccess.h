// Reading and writing whole files safely. Every opener goes through CheckReadableFile or
// ReadFileBytes, so a pipe, a device or a folder never blocks the program and a huge file is refused
// before it is read. Writes keep the file's identity (links, owner, group, mode) and never leave a
// half-written file without a copy of the old content, which the next start puts back after a kill.
// Reports are opened through OpenReportFile.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// File names as the program holds them. A name that is not valid UTF-8 keeps each byte that is not
// part of a UTF-8 character as a lone surrogate U+DC80 to U+DCFF (no decoded name holds one), so it
// can be shown, listed and opened again by the same bytes; every function here that takes a path
// turns it back so.
QString DecodeFileName(const QByteArray& name);
QByteArray EncodeFileName(const QString& name);
// The folder part of an encoded path: "." for a bare name, "/" for a name in the root.
QByteArray FolderOfFileName(const QByteArray& path);

// The whole path of a name the user gave (the command line's, a project's folder), meaning the file
// the name means to the system: joined to the working folder when relative, "." taken away, and
// ".." with the folder before it, or, after a linked folder, the way the system goes: out of the
// folder the link points to. A linked folder with no ".." after it stays in the name; past a folder
// that is not there the rest stays as given. From a working folder that was removed, a name that
// leads up out of it is made whole from the folder it leads to. Empty stays empty; none when the
// name cannot be made whole (it stays within a removed working folder).
std::optional<QString> WholePath(const QString& name);

// A path as one line of text for reports, lists and messages: as it is, unless it holds a control
// character (a line break, a tab...), a byte that is not UTF-8, a line or paragraph separator, or
// begins with a double quote; such a path is written between double quotes with C escapes: \r, \n,
// \t, \\, \", \xHH for any other control character or a byte that is not UTF-8, and \uHHHH for
// U+0085, U+2028 and U+2029.
QString PrintableFileName(const QString& path);

// The names of the regular files in a folder (links followed), hidden ones (starting with ".") left
// out, every name, also one that is not valid UTF-8; in no particular order.
QStringList RegularFileNamesIn(const QString& folder);

// A file's identity: it and every other name of it (a hard link, a symbolic link to it) have the same.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// The identity of the file path names, links followed; none when there is no such file.
std::optional<FileIdentity> FileIdentityOf(const QString& path);

// What tells that a file was changed since it was last read or written: its identity, its size, the
// time of its last change, which any program may set back, and the time its inode last changed,
// which none can (it also moves with a new mode, owner, link or attribute).
struct FileStamp {
    FileIdentity identity;
    qint64 size = 0;
    qint64 modifiedNs = 0;     // nanoseconds since the epoch
    qint64 inodeChangedNs = 0; // the same
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The stamp of the file path names, links followed; none when there is no such file. A write's own
// steps (the rename, the mode and attributes given to the new file) move the inode change time too,
// so a writer takes the stamp once its write is wholly done.
std::optional<FileStamp> FileStampOf(const QString& path);

// The largest file the program reads whole (documents, inserted files, pictures, settings).
inline constexpr qint64 kMaxOpenFileBytes = 64 * 1024 * 1024;

enum class FileProblem {
    None,
    Missing,      // no such file or folder
    BadName,      // missing, and the name held bytes that are not UTF-8 (shown as U+FFFD)
    Folder,
    NotRegular,   // a pipe, a device or a socket
    TooLarge,     // larger than the limit
    NoPermission,
    Link,         // a symbolic link, or a file with other hard links, where a file of its own is needed
    NotText,      // holds NUL characters, as pictures and programs do, where text is needed
    Failed,       // any other system error (systemError says which)
    System,       // under /proc, /sys or /dev, once links are resolved: the running system's own
                  // state (a process's environment, the kernel's settings), never a user's file
};

struct FileError {
    FileProblem problem = FileProblem::None;
    int systemError = 0; // errno, when the system reported one

    explicit operator bool() const { return problem != FileProblem::None; }
    // The run-time error number the messages carry: 53 missing, 52 bad name, 75 folder, link, not
    // a regular file or the system's own, 7 too large, 70 permission denied, 321 not text (an
    // invalid file format), 57 anything else.
    int errorNumber() const;
    // One sentence for a message's second line, e.g. "It is a folder."
    QString cause() const;
};

// The system's text for an errno value.
QString SystemErrorText(int systemError);

// Looks at path without reading it (a pipe or a device is never opened): None for a regular file
// of at most limit bytes that can be opened for reading.
FileError CheckReadableFile(const QString& path, qint64 limit = kMaxOpenFileBytes);

// True when path names a file that can be opened for reading right now; false for a folder, an
// empty path, a missing or unreadable file, a pipe or a device. Nothing stays open.
bool FileExists(const QString& path);

// The size of the file in bytes, or -1 when it cannot be determined (missing, a folder, or too
// large for the 32-bit totals the callers keep).
qint32 FileSizeOf(const QString& path);

// Reads a regular file whole. The file is opened without blocking and checked on the open handle,
// so one swapped in after a check is refused too; more than limit bytes are never read.
std::optional<QByteArray> ReadFileBytes(const QString& path, FileError* error = nullptr,
                                        qint64 limit = kMaxOpenFileBytes);

struct WriteError {
    int systemError = 0;   // errno of the step that failed
    bool notRegular = false; // the target is a pipe, a device or a socket
    // Refused by WriteTarget::OwnFileOnly: a symbolic link or a file with other names (link), or a
    // file of another user's (otherOwner).
    bool link = false;
    bool otherOwner = false;
    // Refused by WriteTarget::OwnFileOnly: a file to be written in place that others may read more
    // of than the new content may be shown to.
    bool tooOpen = false;
    QString keptCopy;      // where the old content waits when it could not be put back
    bool changedMeanwhile = false; // a run synced at its end: the file changed before it was replaced

    // The run-time error number: 75 access (read-only file, folder, read-only file system), 76 path
    // not found, 61 disk full, 57 anything else.
    int errorNumber() const;
    // The system's text, or what is known when the system gave none.
    QString text() const;
};

// How a run of writes makes the files it wrote durable.
enum class WriteSync {
    EachFile, // each file is synced before its write counts as done (a save)
    AtEnd,    // every file is changed when the run finishes: every new content synced, then the
              // renames (and the writes in place, each synced), then their sync; one sync of each
              // file system written to each time (a global replace over many files). Until then
              // every file is as it was, and abandon() leaves them so
};

// A write of a run synced at its end that went wrong when the run finished: the file was left as it
// was, or the sync after its rename failed.
struct LateWriteFailure {
    QString path;          // as it was given to write()
    WriteError error;
    bool replaced = false; // the file has its new content, but the sync after it failed
    bool refused = false;  // left as it was because FinishSteps::mayReplace said no
};

// The steps of finishing a run synced at its end.
enum class FinishStep {
    SyncingContents, // the new contents go onto the disk
    Replacing,       // the files are renamed over, one by one
    SyncingReplaced, // the renames go onto the disk
};

// How a caller keeps its windows live while a run synced at its end finishes: it yields between
// renames, and while a sync runs on a thread of its own.
struct FinishSteps {
    // Asked just before each file is replaced, nothing yielding in between: false leaves the file as
    // it was (LateWriteFailure::refused).
    std::function<bool(const QString& path)> mayReplace;
    // What a yield does; empty: the run finishes without yielding, its syncs in line.
    std::function<void()> yield;
    int yieldEveryMs = 30;
    // At the start of each step and at every yield between renames: the step, the files dealt with
    // so far, and how many wait to be replaced.
    std::function<void(FinishStep step, qsizetype done, qsizetype total)> progress;
    // Just before each file is replaced: its path, and the file that holds its new content until
    // then (gone, or the same as the file, once it is replaced).
    std::function<void(const QString& path, const QString& newContent)> placing;
    // As each file has been replaced or left, in the order written: its path, and how it failed
    // (nullptr: it has its new content; the closing sync may still fail).
    std::function<void(const QString& path, const LateWriteFailure* failure)> dealtWith;
};

// What a write does with the name it is given.
enum class WriteTarget {
    FollowLinks, // a symbolic link is followed to the file it names: a user's document
    OwnFileOnly, // only a regular file of this user's own with no other name, or none yet (a page
                 // the program makes for itself in a folder others may write to); a link of that
                 // name, wherever it leads, is never followed. The new content goes into a file
                 // open to others no more than the file the write names as its model (to that
                 // file's group alone) and than the user's umask opens a new file; an existing file
                 // more open than that is replaced, and never written in place (refused where it
                 // cannot be replaced), as a reader of it may hold it open.
};

// How an existing file is written.
enum class WriteWay {
    Rename,  // a new file, given the old one's group, attributes and mode, renamed over it
    InPlace, // the file itself written over
};
// The way to write a file with links names that owner owns, as user (the process's effective
// user): renamed over only when it is the user's own and has no other name. Another owner's file
// would become the user's, the superuser's as much as anyone's, and its other names would keep the
// old content.
WriteWay WriteWayFor(quint64 links, quint32 owner, quint32 user);

// A run of whole-file writes: one save, or every file a global replace changes. Each write puts
// bytes as the whole new content of a file. A new file, or one only this user links to and owns,
// is replaced in one step (a temporary file beside it, renamed over it), with its group, extended
// attributes (ACLs among them) and mode kept. Where a rename would change the file's identity
// (WriteWayFor), where the new file cannot take all of that (an attribute the user may not set)
// or where a rename cannot be done (a folder that is not writable), the file is written in place:
// its old content is first copied into the recovery folder with the new content beside it, synced,
// and both are removed once the new content is written and synced. A file the user may not write
// is refused, never replaced.
//
// While the run lasts, a record in the recovery folder, locked by this process, names each
// temporary file and each copy, so that what a killed run left is found by
// RecoverInterruptedWrites; once the run is finished nothing of it is left behind.
class FileWriteRun {
public:
    explicit FileWriteRun(const QString& recoveryFolder, WriteSync sync = WriteSync::EachFile);
    ~FileWriteRun(); // finishes the run
    FileWriteRun(const FileWriteRun&) = delete;
    FileWriteRun& operator=(const FileWriteRun&) = delete;

    // accessModel: for WriteTarget::OwnFileOnly, the file the new one is never more open than (a
    // model that is not there: open to the user alone; none given: the umask alone).
    bool write(const QString& path, const QByteArray& bytes, WriteError* error = nullptr,
               WriteTarget target = WriteTarget::FollowLinks, const QString& accessModel = QString());
    // Replaces and syncs what the run left waiting, then removes its record (kept only while the old
    // content of a file could not be put back after a failed write). A file that changed since its
    // write, or that steps.mayReplace refuses, is left as it is. False when a file could not be
    // replaced or a sync failed; failures then gets each such file.
    bool finish(QList<LateWriteFailure>* failures = nullptr, const FinishSteps& steps = {});
    // Gives up what the run left waiting: nothing more is replaced or written, and the new contents
    // and the record are removed. Every file of a run synced at its end stays as it was.
    void abandon();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// One write as a run of its own, synced before it returns.
bool WriteFileBytes(const QString& path, const QByteArray& bytes, const QString& recoveryFolder,
                    WriteError* error = nullptr, WriteTarget target = WriteTarget::FollowLinks,
                    const QString& accessModel = QString());

// A write that a run killed part way left unfinished, as RecoverInterruptedWrites found it.
struct InterruptedWrite {
    QString path;              // the file that was being written in place
    bool restored = false;     // put back as it was before that write
    bool changedSince = false; // written to after that write: left as it is, its former content
                               // kept in keptCopy
    bool notFound = false;     // not found where it was (its folder away, a drive not mounted):
                               // left to a later recovery, its former content kept in keptCopy
    QString keptCopy;          // not put back: where its former content waits, when it does
    QString foundCopy;         // put back: where the content found in it is kept
    QString error;             // not put back for a failure: why
};

// Finishes what runs whose process has ended (killed, or crashed) left in the recovery folder:
// their temporary files are removed, and a file that was being written in place is looked for by
// the absolute path it was written by. Wholly old or wholly new, it stays as it is. Holding what the
// write left, a mix of the old and the new content, and still the same file (its inode; the device
// number is not asked, as a file system attached again elsewhere comes back under another), it is
// put back as it was before that write, what it held kept first in the recovery folder (a partial
// change of another program's looks the same). Holding anything else, it was written to after the
// write: it stays as it is, and its content from before the write is kept in the recovery folder.
// A file not found (its folder away, a drive not mounted yet) keeps that copy and its record, for
// a later recovery to try again; the copy goes only once its file was found and checked, or when
// the user deleted it. A run still going on, in this process or another, is left alone. Returns the
// files put back, left as they are with a copy, not found, or that could not be put back, for the
// message that names them.
QList<InterruptedWrite> RecoverInterruptedWrites(const QString& recoveryFolder);

// Where a write may be stopped by a test, to leave what a kill at that point leaves, or to change
// what lies under the write's name.
enum class WriteStopPoint {
    TemporaryFilled,    // the temporary file holds the new bytes, not yet the old file's mode
    BeforeRename,       // the temporary file is written, the file not yet replaced
    InPlaceChecked,     // the file to be written in place is looked at by its name, not yet opened
    BeforeInPlaceWrite, // the old content is copied and synced, the file not yet touched
};
void SetWriteStopHookForTesting(std::function<void(WriteStopPoint)> hook);

// Where a test may make a step of a write fail, as a full or failing disk does. Each sync is met
// where it is made (platform/DiskSync.h).
enum class WriteFaultPoint {
    Data,         // the new content going into the temporary file beside the file
    DataSync,     // a run synced at its end: the sync of the new contents, before any file is replaced
    ClosingSync,  // a run synced at its end: the sync of the replaced files, when it finishes
    NewFileSync,  // a run synced file by file (a save): the new file synced before it is renamed over
                  // the file
    CopiesSync,   // a write in place: the old content's copy, the new content beside it and the record
                  // naming them synced, before the file is touched
    InPlaceSync,  // a write in place: the file synced before its old content's copy goes
    RecoverySync, // recovery: what a torn file held kept and synced before it is put back, and the
                  // file synced before its copies go
    ReportSync,   // a report synced
    MarkerSync,   // a run's marker synced (platform/RunMarker.h)
};
// The hook gets the step and the file (for a sync of a whole file system, a folder on it) and
// returns the errno the step fails with, or 0 to let it run.
void SetWriteFaultHookForTesting(std::function<int(WriteFaultPoint, const QString& path)> hook);

// How a report is opened: appended to (created when missing), or emptied to start afresh.
enum class ReportStart { Append, Afresh };

// A report file open for writing. After a failed write nothing more is written; error() says why.
class ReportFile {
public:
    ReportFile() = default;
    ReportFile(ReportFile&& other) noexcept;
    ReportFile& operator=(ReportFile&& other) noexcept;
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;
    ~ReportFile();

    bool isOpen() const { return m_fd >= 0; }
    bool write(QByteArrayView bytes);
    // Puts what was written onto the disk; false (and closed, error() saying why) when that fails.
    bool sync();
    // The report's length now, and cutting it back to a length found so (to write its end again).
    qint64 size() const;
    bool cutTo(qint64 length);
    void close();
    const QString& path() const { return m_path; }
    // Why the report was refused, or why a write failed; None while all is well.
    const FileError& error() const { return m_error; }

private:
    friend ReportFile OpenReportFile(const QString& path, ReportStart start);
    int m_fd = -1;
    QString m_path;
    FileError m_error;
};

// Opens a report for writing only where path names a regular file of its own, or nothing yet (it is
// then created): a symbolic link (wherever it leads), a file with other hard links, a pipe, a device
// or a folder is refused without being written to or waited on. The program's reports are all
// opened here.
ReportFile OpenReportFile(const QString& path, ReportStart start);

// The lines a message adds for a report that was refused or could not be written: its path, then
// the cause. Empty when the report is fine.
QString ReportNotWrittenText(const ReportFile& report);
