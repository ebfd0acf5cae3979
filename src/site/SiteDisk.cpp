/*
 * Answers questions about files on disk through POSIX calls: whether a path is a readable regular
 * file, its size, its contents up to kSiteReadCap bytes, and its resolved real path. isFile and
 * realPath remember every answer per path in m_isFile and m_realPath, negative ones included, so a
 * later question about the same path never reaches the disk again; size and read ask the disk each
 * time. IsInFolder is a plain text prefix test.
 */
#include "site/SiteDisk.h"

#include "site/SiteScan.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool SiteDisk::isFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // A cached answer wins even if the file has changed since it was stored.
    if (const auto known = m_isFile.constFind(path); known != m_isFile.cend())
        return *known;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // stat follows symbolic links, so a link to a readable regular file counts as a file.
    const bool file = ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(name.constData(), R_OK) == 0;
    m_isFile.insert(path, file);
    return file;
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

std::optional<QByteArray> SiteDisk::read(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    // Not blocking, so a pipe put in a file's place since it was tested cannot hold the check.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    // fstat checks what was actually opened, not whatever the path names now.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // A file larger than kSiteReadCap yields only its first kSiteReadCap bytes.
    const qint64 wanted = std::min<qint64>(info.st_size, kSiteReadCap);
    QByteArray bytes(wanted, Qt::Uninitialized);
    qint64 got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(wanted - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break; // the file shrank meanwhile
        got += n;
    }
    ::close(fd);
    // A read that ended early returns the bytes got so far, not a failure.
    bytes.truncate(got);
    return bytes;
}

QString SiteDisk::realPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (const auto known = m_realPath.constFind(path); known != m_realPath.cend())
        return *known;
    QString real;
    // On failure realpath gives null, so an empty string is stored and returned for that path from
    // then on.
    if (char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr)) {
        real = QFile::decodeName(resolved);
        std::free(resolved);
    }
    m_realPath.insert(path, real);
    return real;
}

bool IsInFolder(const QString& path, const QString& folder)
{
    // A plain text prefix: folder "/s/a" also matches "/s/ab/x"; an empty folder matches nothing.
    return !folder.isEmpty() && path.startsWith(folder);
}
