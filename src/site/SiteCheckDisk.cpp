#include "site/SiteCheckDisk.h"

#include <QFile>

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

const SiteDisk::Known& SiteDisk::know(const QString& path)
{
    if (const auto known = m_known.constFind(path); known != m_known.cend())
        return *known;
    Known known;
    if (!path.isEmpty()) {
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        if (::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode)) {
            known.file = ::access(name.constData(), R_OK) == 0;
            known.id = {quint64(info.st_dev), quint64(info.st_ino)};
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

std::optional<QByteArray> SiteDisk::read(const QString& path, FileError* error)
{
    return ReadFileBytes(path, error);
}
