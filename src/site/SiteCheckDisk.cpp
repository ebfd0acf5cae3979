#include "site/SiteCheckDisk.h"

#include "site/SiteCheckScan.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool SiteDisk::isFile(const QString& path)
{
    return know(path).file;
}

const SiteDisk::Known& SiteDisk::know(const QString& path)
{
    if (const auto known = m_known.constFind(path); known != m_known.cend())
        return *known;
    Known known;
    if (!path.isEmpty()) {
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        if (::lstat(name.constData(), &info) == 0) {
            known.link = S_ISLNK(info.st_mode);
            if (known.link && ::stat(name.constData(), &info) != 0)
                info.st_mode = 0;
            known.file = S_ISREG(info.st_mode) && ::access(name.constData(), R_OK) == 0;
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

std::optional<QByteArray> SiteDisk::read(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    // Not blocking, so a pipe put in a file's place since it was tested cannot hold the check.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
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
    // A file that is no symbolic link lies where its folder really is; the folders of a site are
    // few, so each is resolved once.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QStringView name = QStringView(path).mid(slash + 1);
    const Known& known = know(path);
    if (known.file && !known.link && slash > 0 && name != u"." && name != u"..") {
        const QString folder = realPath(path.left(slash));
        if (!folder.isEmpty())
            real = (folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')) + name.toString();
    }
    if (real.isEmpty()) {
        if (char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr)) {
            real = QFile::decodeName(resolved);
            std::free(resolved);
        }
    }
    m_realPath.insert(path, real);
    return real;
}

bool IsInFolder(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && path.startsWith(folder);
}
