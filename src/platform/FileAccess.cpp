#include "platform/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QChar kReplacementCharacter(0xFFFD);

// A descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

FileError problemOfErrno(const QString& path, int systemError)
{
    FileError e;
    e.systemError = systemError;
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        e.problem = path.contains(kReplacementCharacter) ? FileProblem::BadName : FileProblem::Missing;
        break;
    case EACCES:
    case EPERM:
        e.problem = FileProblem::NoPermission;
        break;
    case EISDIR:
        e.problem = FileProblem::Folder;
        break;
    default:
        e.problem = FileProblem::Failed;
        break;
    }
    return e;
}

// What a file's status says about reading it.
FileError problemOfStatus(const struct stat& st, qint64 limit)
{
    FileError e;
    if (S_ISDIR(st.st_mode))
        e.problem = FileProblem::Folder;
    else if (!S_ISREG(st.st_mode))
        e.problem = FileProblem::NotRegular;
    else if (qint64(st.st_size) > limit)
        e.problem = FileProblem::TooLarge;
    return e;
}

// Opens a regular file for reading without ever blocking on a pipe or a device; checked twice:
// on the name, so a device is never opened at all, and on the handle, so a swap in between fails.
int openRegularFile(const QString& path, qint64 limit, FileError* error)
{
    if (path.isEmpty()) {
        *error = problemOfErrno(path, ENOENT);
        return -1;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        *error = problemOfErrno(path, errno);
        return -1;
    }
    if (FileError e = problemOfStatus(st, limit)) {
        *error = e;
        return -1;
    }
    Fd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) {
        *error = problemOfErrno(path, errno);
        return -1;
    }
    if (::fstat(fd.get(), &st) != 0) {
        *error = problemOfErrno(path, errno);
        return -1;
    }
    if (FileError e = problemOfStatus(st, limit)) {
        *error = e;
        return -1;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    return fd.release();
}

bool writeAll(int fd, const char* data, qint64 size, qint64 offset)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) { // nothing written and no reason given: the disk is full in all but name
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Copies from one descriptor to another from offset 0, count bytes; false with errno set.
bool copyBytes(int from, int to, qint64 count)
{
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 offset = 0;
    while (offset < count) {
        const ssize_t n = ::pread(from, buffer.data(), size_t(qMin<qint64>(buffer.size(), count - offset)), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break; // the file shrank meanwhile; what there was is copied
        if (!writeAll(to, buffer.constData(), n, offset))
            return false;
        offset += n;
    }
    return true;
}

void syncFolder(const QByteArray& folder)
{
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

// A new file beside target with a name of its own, created with the mode a new file gets (the
// user's umask applies); -1 with errno set when none can be made.
int createSibling(const QByteArray& folder, const QByteArray& baseName, QByteArray* created)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = folder + "/." + baseName + ".qv-"
                                + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) {
            *created = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    if (slash == 0)
        return "/";
    return path.left(slash);
}

QByteArray baseNameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

bool fail(WriteError* error, int systemError)
{
    if (error)
        error->systemError = systemError;
    return false;
}

// Write, keep the old content elsewhere until the new is on disk: for files a rename would change.
bool writeInPlace(const QByteArray& target, const QByteArray& bytes, const QString& backupFolder,
                  WriteError* error)
{
    Fd fd(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid())
        return fail(error, errno);
    struct stat now {};
    if (::fstat(fd.get(), &now) != 0)
        return fail(error, errno);
    if (!S_ISREG(now.st_mode)) {
        if (error)
            error->notRegular = true;
        return fail(error, 0);
    }
    const qint64 oldSize = now.st_size;

    // The copy of the old content, synced before the file is touched.
    QDir().mkpath(backupFolder);
    QByteArray copyName = QFile::encodeName(backupFolder) + '/' + baseNameOf(target) + ".XXXXXX";
    Fd copy(::mkostemp(copyName.data(), O_CLOEXEC));
    if (!copy.valid())
        return fail(error, errno);
    if (!copyBytes(fd.get(), copy.get(), oldSize) || ::fsync(copy.get()) != 0) {
        const int saved = errno;
        ::unlink(copyName.constData());
        return fail(error, saved);
    }

    // Room for a longer text is claimed first, so a full disk stops the save before anything changed.
    if (qint64(bytes.size()) > oldSize) {
        const int r = ::posix_fallocate(fd.get(), off_t(oldSize), off_t(bytes.size() - oldSize));
        if (r != 0 && r != EOPNOTSUPP && r != EINVAL && r != ENOSYS) {
            ::ftruncate(fd.get(), off_t(oldSize));
            ::unlink(copyName.constData());
            return fail(error, r);
        }
    }

    if (writeAll(fd.get(), bytes.constData(), bytes.size(), 0) && ::ftruncate(fd.get(), off_t(bytes.size())) == 0
        && ::fsync(fd.get()) == 0) {
        ::unlink(copyName.constData());
        return true;
    }
    const int saved = errno;
    // Put the old content back; only if that works too is the copy no longer needed.
    if (copyBytes(copy.get(), fd.get(), oldSize) && ::ftruncate(fd.get(), off_t(oldSize)) == 0
        && ::fsync(fd.get()) == 0) {
        ::unlink(copyName.constData());
    } else if (error) {
        error->keptCopy = QFile::decodeName(copyName);
    }
    return fail(error, saved);
}

} // namespace

int FileError::errorNumber() const
{
    switch (problem) {
    case FileProblem::None: return 0;
    case FileProblem::Missing: return 53;
    case FileProblem::BadName: return 52;
    case FileProblem::Folder:
    case FileProblem::NotRegular: return 75;
    case FileProblem::TooLarge: return 7;
    case FileProblem::NoPermission: return 70;
    case FileProblem::Link: return 75;
    case FileProblem::Failed: return 57;
    }
    return 57;
}

QString FileError::cause() const
{
    switch (problem) {
    case FileProblem::None: return {};
    case FileProblem::Missing: return QStringLiteral("It does not exist.");
    case FileProblem::BadName: return QStringLiteral("Its name is not valid UTF-8, so it cannot be opened by that name.");
    case FileProblem::Folder: return QStringLiteral("It is a folder, not a file.");
    case FileProblem::NotRegular: return QStringLiteral("It is not a regular file (a device, a pipe or a socket).");
    case FileProblem::TooLarge:
        return QStringLiteral("It is larger than %1 MB, the largest file the program reads.")
            .arg(kMaxOpenFileBytes / (1024 * 1024));
    case FileProblem::NoPermission: return QStringLiteral("Permission denied.");
    case FileProblem::Link:
        return QStringLiteral("It is a link to another file (a symbolic link or a further name of a file), "
                              "and it is written only as a file of its own.");
    case FileProblem::Failed: return SystemErrorText(systemError) + QLatin1Char('.');
    }
    return {};
}

QString SystemErrorText(int systemError)
{
    if (systemError == 0)
        return QStringLiteral("Unknown error");
    return QString::fromLocal8Bit(std::strerror(systemError));
}

FileError CheckReadableFile(const QString& path, qint64 limit)
{
    FileError error;
    const int fd = openRegularFile(path, limit, &error);
    if (fd >= 0)
        ::close(fd);
    return error;
}

std::optional<QByteArray> ReadFileBytes(const QString& path, FileError* error, qint64 limit)
{
    FileError local;
    FileError& e = error ? *error : local;
    e = FileError();
    Fd fd(openRegularFile(path, limit, &e));
    if (!fd.valid())
        return std::nullopt;
    struct stat st {};
    ::fstat(fd.get(), &st);
    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            e = problemOfErrno(path, errno);
            if (e.problem != FileProblem::Folder)
                e.problem = FileProblem::Failed;
            return std::nullopt;
        }
        if (n == 0)
            break;
        // A file that grows while it is read is held to the same limit.
        if (qint64(bytes.size()) + n > limit) {
            e.problem = FileProblem::TooLarge;
            return std::nullopt;
        }
        bytes.append(buffer, n);
    }
    return bytes;
}

int WriteError::errorNumber() const
{
    if (notRegular)
        return 75;
    switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return 75;
    case ENOENT:
    case ENOTDIR:
        return 76;
    case ENOSPC:
    case EDQUOT:
        return 61;
    default:
        return 57;
    }
}

QString WriteError::text() const
{
    if (notRegular)
        return QStringLiteral("Not a regular file");
    return SystemErrorText(systemError);
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes, const QString& backupFolder, WriteError* error)
{
    if (error)
        *error = WriteError();
    if (path.isEmpty())
        return fail(error, ENOENT);
    QByteArray target = QFile::encodeName(path);

    // A link is followed to the file it names, which is the one to write.
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* resolved = ::realpath(target.constData(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }

    const bool exists = ::stat(target.constData(), &st) == 0;
    if (!exists && errno != ENOENT)
        return fail(error, errno);
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return fail(error, EISDIR);
        if (!S_ISREG(st.st_mode)) {
            if (error)
                error->notRegular = true;
            return fail(error, 0);
        }
        // A read-only file stays as it is: it is never replaced by a writable one.
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            return fail(error, errno);
    }

    const QByteArray folder = folderOf(target);
    const bool keepsIdentity = !exists || (st.st_nlink == 1 && st.st_uid == ::geteuid());
    if (keepsIdentity) {
        QByteArray temporary;
        Fd fd(createSibling(folder, baseNameOf(target), &temporary));
        if (!fd.valid()) {
            const int saved = errno;
            // A folder that takes no new files still lets an existing file be written in place.
            if (!exists)
                return fail(error, saved);
        } else {
            bool ok = writeAll(fd.get(), bytes.constData(), bytes.size(), 0);
            int saved = ok ? 0 : errno;
            if (ok) {
                if (exists)
                    ::fchmod(fd.get(), st.st_mode & 07777);
                if (exists && st.st_gid != ::getegid() && ::fchown(fd.get(), uid_t(-1), st.st_gid) != 0) {
                    // The group cannot be kept this way: write in place instead.
                    fd.reset();
                    ::unlink(temporary.constData());
                    return writeInPlace(target, bytes, backupFolder, error);
                }
                ok = ::fsync(fd.get()) == 0;
                saved = ok ? 0 : errno;
            }
            fd.reset();
            if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
                ok = false;
                saved = errno;
            }
            if (!ok) {
                ::unlink(temporary.constData());
                return fail(error, saved);
            }
            syncFolder(folder);
            return true;
        }
    }
    return writeInPlace(target, bytes, backupFolder, error);
}

ReportFile::ReportFile(ReportFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path))
    , m_error(other.m_error)
{
}

ReportFile& ReportFile::operator=(ReportFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_error = other.m_error;
    }
    return *this;
}

ReportFile::~ReportFile() { close(); }

bool ReportFile::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = problemOfErrno(m_path, n < 0 ? errno : ENOSPC);
            m_error.problem = FileProblem::Failed;
            close();
            return false;
        }
        done += n;
    }
    return true;
}

void ReportFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

ReportFile OpenReportFile(const QString& path, ReportStart start)
{
    ReportFile report;
    report.m_path = path;
    FileError& e = report.m_error;
    const QByteArray name = QFile::encodeName(path);
    // Looked at first, so a device is never opened at all.
    struct stat st {};
    if (path.isEmpty()) {
        e = problemOfErrno(path, ENOENT);
        return report;
    }
    if (::lstat(name.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink > 1))
            e.problem = FileProblem::Link;
        else
            e = problemOfStatus(st, std::numeric_limits<qint64>::max());
        if (e)
            return report;
    } else if (errno != ENOENT) {
        e = problemOfErrno(path, errno);
        return report;
    }
    // Without following a link put in place meanwhile, and without waiting for a pipe's reader.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY
                      | (start == ReportStart::Append ? O_APPEND : 0);
    Fd fd(::open(name.constData(), flags, 0666));
    if (!fd.valid()) {
        if (errno == ELOOP)
            e.problem = FileProblem::Link;
        else if (errno == ENXIO)
            e.problem = FileProblem::NotRegular;
        else
            e = problemOfErrno(path, errno);
        return report;
    }
    if (::fstat(fd.get(), &st) != 0) {
        e = problemOfErrno(path, errno);
        return report;
    }
    if (!S_ISREG(st.st_mode)) {
        e = problemOfStatus(st, std::numeric_limits<qint64>::max());
        return report;
    }
    if (st.st_nlink > 1) {
        e.problem = FileProblem::Link;
        return report;
    }
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status >= 0)
        ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK);
    if (start == ReportStart::Afresh && ::ftruncate(fd.get(), 0) != 0) {
        e = problemOfErrno(path, errno);
        e.problem = FileProblem::Failed;
        return report;
    }
    report.m_fd = fd.release();
    return report;
}

QString ReportNotWrittenText(const ReportFile& report)
{
    if (!report.error())
        return {};
    return QStringLiteral("The report ") + report.path() + QStringLiteral(" could not be written.\r\n")
        + report.error().cause();
}
