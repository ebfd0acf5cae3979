// The disk as the site checks see it: regular files only (symbolic links followed), none of them
// under /proc, /sys or /dev, whole files read up to the program's open limit, and answers remembered
// for the length of one check, so a site whose pages all link to the same few files asks the disk
// once per file.
#pragma once

#include "platform/FileAccess.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>

// A file's identity: its device and inode, the same for every name that leads to it.
using SiteFileId = std::pair<quint64, quint64>;

class SiteDisk {
public:
    virtual ~SiteDisk() = default;

    // A regular file that can be opened for reading. Folders, devices and pipes are not files here,
    // so no check ever waits on a pipe; nor is anything the system shows under /proc, /sys or /dev
    // (a process's environment, the kernel's state), by the name written or the path it leads to.
    virtual bool isFile(const QString& path);
    // Why path is no file as isFile sees it (FileProblem::System for one that leads into /proc,
    // /sys or /dev, which is not opened to find out); no problem for a file.
    FileError problem(const QString& path);
    // The size of a regular file, or -1.
    virtual qint64 size(const QString& path);
    // A whole file as isFile sees it, of at most kMaxOpenFileBytes; nothing when it cannot be read,
    // and then error says why (FileProblem::TooLarge for a larger file).
    virtual std::optional<QByteArray> read(const QString& path, FileError* error = nullptr);
    // A page as the checks read its tags: as read(), but one in UTF-16 (as the editor takes it,
    // Utf16Encoding) converted to UTF-8 (Utf16ToUtf8: a lone surrogate as U+FFFD, as browsers read
    // it), whose markup is ASCII bytes as any other page's is. Any other page costs a look for a
    // zero byte more.
    std::optional<QByteArray> readPage(const QString& path, FileError* error = nullptr);
    // The identity of the regular file path leads to; nothing for anything else.
    std::optional<SiteFileId> identity(const QString& path);
    // Where the name of a regular file leads, every symbolic link resolved; empty for anything else.
    QString resolvedPath(const QString& path);
    // A folder's path with every symbolic link resolved, ending in "/"; empty when there is none.
    static QString ResolvedFolder(const QString& folder);

private:
    struct Known {
        bool file = false; // a regular file that can be read
        SiteFileId id;
        QString resolved;
    };
    const Known& know(const QString& path);
    // The folder as resolved, ending in "/"; empty for none, and for one under /proc, /sys or /dev
    // as written or as resolved.
    const QString& resolvedFolder(const QString& folder);

    QHash<QString, Known> m_known;
    QHash<QString, QString> m_folders; // folders as written, and as resolved
};
