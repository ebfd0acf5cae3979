/*
 * Answers, for the site checks, whether a path is a readable regular file outside /proc, /sys and
 * /dev, and reads it. know() asks the disk once per path and once per folder, and keeps every
 * answer, failures included, in m_known and m_folders for the life of the object. isFile, identity
 * and resolvedPath all read from that cache. problem explains a refusal, and read and readPage
 * call it before opening anything, so a refused path is never read.
 */
#include "site/SiteCheckDisk.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

#include <sys/stat.h>
#include <unistd.h>

bool SiteDisk::isFile(const QString& path)
{
    return know(path).file;
}

std::optional<SiteFileId> SiteDisk::identity(const QString& path)
{
    const Known& known = know(path);
    if (!known.file)
        return std::nullopt;
    return known.id;
}

namespace {

// The path as written, absolute, its "." and ".." steps taken without asking the disk.
QString writtenPath(const QString& path)
{
    // cleanPath drops ".." without following links, so "/tmp/../proc/1" becomes "/proc/1" here.
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

bool isSystemPath(const QString& path)
{
    for (const char* folder : {"/proc", "/sys", "/dev"}) {
        const QLatin1String name(folder);
        // The next character must be "/" or the end, so "/proc" and "/proc/1" match but "/procs"
        // does not.
        if (path.startsWith(name) && (path.size() == name.size() || path[name.size()] == QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

QString SiteDisk::resolvedPath(const QString& path)
{
    return know(path).resolved;
}

QString SiteDisk::ResolvedFolder(const QString& folder)
{
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    if (resolved.isEmpty() || resolved.endsWith(QLatin1Char('/')))
        return resolved;
    return resolved + QLatin1Char('/');
}

const QString& SiteDisk::resolvedFolder(const QString& folder)
{
    if (const auto known = m_folders.constFind(folder); known != m_folders.cend())
        return *known;
    QString resolved;
    // The written path is tested first so that canonicalFilePath never looks inside /proc, /sys or
    // /dev. The resolved path is tested as well, because a link can lead there.
    if (!isSystemPath(writtenPath(folder))) {
        resolved = ResolvedFolder(folder.isEmpty() ? QStringLiteral(".") : folder);
        if (isSystemPath(resolved))
            resolved.clear();
    }
    return *m_folders.insert(folder, resolved);
}

const SiteDisk::Known& SiteDisk::know(const QString& path)
{
    if (const auto known = m_known.constFind(path); known != m_known.cend())
        return *known;
    Known known;
    if (!path.isEmpty()) {
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        QString resolved;
        // A site has few folders: each is resolved once, and a file that is no link of its own
        // resolves in its folder.
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        // For "a.html" the slash is -1, so the folder is "" (resolved as ".") and the name is the
        // whole path.
        const QString& folder = resolvedFolder(path.left(slash + 1));
        // lstat does not follow a link. A path that is not a link resolves as its resolved folder
        // plus its name; a link is followed by stat and then canonicalized.
        if (!folder.isEmpty() && ::lstat(name.constData(), &info) == 0) {
            if (!S_ISLNK(info.st_mode))
                resolved = folder + path.sliced(slash + 1);
            else if (::stat(name.constData(), &info) == 0)
                resolved = QFileInfo(path).canonicalFilePath();
        }
        // A folder, device or pipe fails S_ISREG here, and none of them is opened.
        if (S_ISREG(info.st_mode) && !resolved.isEmpty() && !isSystemPath(resolved)) {
            // The identity and resolved path are kept even when access() refuses, but identity()
            // only returns them for a readable file.
            known.file = ::access(name.constData(), R_OK) == 0;
            known.id = {quint64(info.st_dev), quint64(info.st_ino)};
            known.resolved = resolved;
        }
    }
    return *m_known.insert(path, known);
}

qint64 SiteDisk::size(const QString& path)
{
    if (path.isEmpty())
        return -1;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return qint64(info.st_size);
}

FileError SiteDisk::problem(const QString& path)
{
    if (know(path).file)
        return {};
    if (isSystemPath(writtenPath(path)) || isSystemPath(QFileInfo(path).canonicalFilePath()))
        return FileError{FileProblem::System};
    // With no size limit, the cause reported is never TooLarge.
    FileError error = CheckReadableFile(path, std::numeric_limits<qint64>::max());
    // It opens, though access() refused it: a matter of rights all the same.
    if (!error)
        error.problem = FileProblem::NoPermission;
    return error;
}

std::optional<QByteArray> SiteDisk::read(const QString& path, FileError* error)
{
    if (const FileError refused = problem(path)) {
        if (error)
            *error = refused;
        return std::nullopt;
    }
    return ReadFileBytes(path, error);
}

std::optional<QByteArray> SiteDisk::readPage(const QString& path, FileError* error)
{
    std::optional<QByteArray> bytes = read(path, error);
    if (bytes) {
        if (const std::optional<TextEncoding> utf16 = Utf16Encoding(*bytes))
            *bytes = Utf16ToUtf8(*bytes, *utf16);
    }
    return bytes;
}
