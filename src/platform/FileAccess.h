// Reading and writing whole files safely. Every opener goes through CheckReadableFile or
// ReadFileBytes, so a pipe, a device or a folder never blocks the program and a huge file is refused
// before it is read. Writes keep the file's identity (links, owner, group, mode) and never leave a
// half-written file without a copy of the old content.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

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
    Failed,       // any other system error (systemError says which)
};

struct FileError {
    FileProblem problem = FileProblem::None;
    int systemError = 0; // errno, when the system reported one

    explicit operator bool() const { return problem != FileProblem::None; }
    // The run-time error number the messages carry: 53 missing, 52 bad name, 75 folder, link or not
    // a regular file, 7 too large, 70 permission denied, 57 anything else.
    int errorNumber() const;
    // One sentence for a message's second line, e.g. "It is a folder."
    QString cause() const;
};

// The system's text for an errno value.
QString SystemErrorText(int systemError);

// Looks at path without reading it (a pipe or a device is never opened): None for a regular file
// of at most limit bytes that can be opened for reading.
FileError CheckReadableFile(const QString& path, qint64 limit = kMaxOpenFileBytes);

// Reads a regular file whole. The file is opened without blocking and checked on the open handle,
// so one swapped in after a check is refused too; more than limit bytes are never read.
std::optional<QByteArray> ReadFileBytes(const QString& path, FileError* error = nullptr,
                                        qint64 limit = kMaxOpenFileBytes);

struct WriteError {
    int systemError = 0;   // errno of the step that failed
    bool notRegular = false; // the target is a pipe, a device or a socket
    QString keptCopy;      // where the old content waits when it could not be put back

    // The run-time error number: 75 access (read-only file, folder, read-only file system), 76 path
    // not found, 61 disk full, 57 anything else.
    int errorNumber() const;
    // The system's text, or what is known when the system gave none.
    QString text() const;
};

// Writes bytes as the whole new content of path. A new file, or one only this user links to and
// owns, is replaced in one step (a temporary file beside it, synced, renamed over it), with its mode
// and group kept. Where a rename would change the file's identity (other hard links, another
// owner) or cannot be done (a folder that is not writable), the file is written in place: its old
// content is first copied into backupFolder and removed from there once the new content is written
// and synced. A file the user may not write is refused, never replaced.
bool WriteFileBytes(const QString& path, const QByteArray& bytes, const QString& backupFolder,
                    WriteError* error = nullptr);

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
