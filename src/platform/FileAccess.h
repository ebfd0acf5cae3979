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
    Failed,       // any other system error (systemError says which)
};

struct FileError {
    FileProblem problem = FileProblem::None;
    int systemError = 0; // errno, when the system reported one

    explicit operator bool() const { return problem != FileProblem::None; }
    // The run-time error number the messages carry: 53 missing, 52 bad name, 75 folder or not a
    // regular file, 7 too large, 70 permission denied, 57 anything else.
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
