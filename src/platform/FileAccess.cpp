#include "platform/FileAccess.h"
#include "platform/DiskSync.h"
#include "platform/FileMoves.h"
#include "platform/WriteAll.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QMap>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <future>
#include <limits>
#include <map>
#include <system_error>
#include <utility>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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
    const QByteArray name = EncodeFileName(path);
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
        if (!WriteAllBytes(to, QByteArrayView(buffer.constData(), n), offset))
            return false;
        offset += n;
    }
    return true;
}

} // namespace

QByteArray FolderOfFileName(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    if (slash == 0)
        return "/";
    return path.left(slash);
}

namespace {

QByteArray folderOf(const QByteArray& path) { return FolderOfFileName(path); }

QByteArray baseNameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

bool fail(WriteError* error, int systemError)
{
    if (error)
        error->systemError = systemError;
    return false;
}

// For WriteTarget::OwnFileOnly: a file with no other name, of this user's own.
bool isOwnFile(const struct stat& st, WriteError* error)
{
    if (st.st_nlink > 1) {
        if (error)
            error->link = true;
        return fail(error, 0);
    }
    if (st.st_uid != ::geteuid()) {
        if (error)
            error->otherOwner = true;
        return fail(error, 0);
    }
    return true;
}

// How open a file a write makes for a page of its own (WriteTarget::OwnFileOnly) may be to others.
struct AccessLimit {
    mode_t mode = 0600;
    bool anyGroup = true; // the group bits hold for whichever group the file has; else for group alone
    gid_t group = 0;
};

// The user's umask, read rather than set: setting it even for a moment would reach the files other
// threads make meanwhile. Where it cannot be read, the most private one.
mode_t userUmask()
{
    Fd status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    char text[4096];
    const ssize_t n = status.valid() ? ::read(status.get(), text, sizeof text - 1) : -1;
    if (n > 0) {
        text[n] = '\0';
        if (const char* line = std::strstr(text, "\nUmask:"))
            return mode_t(std::strtoul(line + 7, nullptr, 8)) & 0777;
    }
    return 077;
}

AccessLimit accessLimitOf(const QString& model)
{
    const mode_t umask = userUmask();
    AccessLimit limit;
    if (model.isEmpty()) {
        limit.mode = 0666 & ~umask;
        return limit;
    }
    struct stat st {};
    limit.anyGroup = false;
    if (::stat(EncodeFileName(model).constData(), &st) != 0) {
        limit.mode = 0600 & ~umask;
        return limit;
    }
    // The user reads and writes a file of the user's own, whoever owns the model.
    limit.mode = (0600 | (st.st_mode & 066)) & ~umask;
    limit.group = st.st_gid;
    return limit;
}

constexpr char kAccessAcl[] = "system.posix_acl_access";

// Opens a new file, made readable by the user alone, as far as limit allows. An ACL it took from its
// folder's default goes, so its mode alone says who reads it; its group bits go where it cannot
// have the model's group.
void openAsFarAs(int fd, const AccessLimit& limit)
{
    mode_t mode = limit.mode;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return;
    if ((mode & 070) && !limit.anyGroup && st.st_gid != limit.group && ::fchown(fd, uid_t(-1), limit.group) != 0)
        mode &= ~mode_t(070);
    if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP)
        mode &= ~mode_t(070); // as its mask, the group bits keep the ACL's named entries out
    ::fchmod(fd, mode);
}

// True when an existing file is open to others no more than limit allows.
bool withinLimit(int fd, const struct stat& st, const AccessLimit& limit)
{
    const mode_t others = st.st_mode & 077;
    if ((others & ~(limit.mode & 077)) != 0)
        return false;
    if ((others & 070) == 0)
        return true;
    if (!limit.anyGroup && st.st_gid != limit.group)
        return false;
    // An ACL lets its named users and groups in as far as the group bits allow.
    return ::fgetxattr(fd, kAccessAcl, nullptr, 0) < 0;
}

} // namespace

namespace {

// The process's working folder; empty when it cannot be told (it was removed).
QByteArray workingFolder()
{
    char* here = ::getcwd(nullptr, 0);
    if (!here)
        return {};
    QByteArray folder(here);
    std::free(here);
    return folder;
}

// The path the system resolves path to, every link followed; none when it leads nowhere.
std::optional<QByteArray> realPath(const QByteArray& path)
{
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    QByteArray out(resolved);
    std::free(resolved);
    return out;
}

// The whole path of the folder a descriptor was opened on, as the system names it; none when that
// cannot be told (no /proc, the folder removed, a folder outside this process's view of the files).
std::optional<QByteArray> folderPathOf(int fd)
{
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    QByteArray path(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(link.constData(), path.data(), size_t(path.size()));
        if (n < 0)
            return std::nullopt;
        if (n < path.size()) {
            path.truncate(n);
            break;
        }
        if (path.size() >= (1 << 20))
            return std::nullopt;
        path.resize(2 * path.size());
    }
    // Only a name that leads back to the same folder will do: a removed folder's ends in " (deleted)".
    struct stat byFd {};
    struct stat byName {};
    if (!path.startsWith('/') || ::fstat(fd, &byFd) != 0 || ::stat(path.constData(), &byName) != 0
        || byFd.st_dev != byName.st_dev || byFd.st_ino != byName.st_ino)
        return std::nullopt;
    return path;
}

bool isEscapedByte(const QString& name, qsizetype i)
{
    const char16_t c = name[i].unicode();
    return c >= 0xDC80 && c <= 0xDCFF && !(i > 0 && name[i - 1].isHighSurrogate());
}

// The length of the UTF-8 character that begins at bytes[i], or 0 when none does.
int utf8Length(const QByteArray& bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char b = at(i);
    int length = 0;
    char32_t lowest = 0;
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    char32_t code = b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (at(i + k) & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

bool WriteAllBytes(int fd, QByteArrayView bytes, qint64 offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const size_t rest = size_t(bytes.size() - done);
        const ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, rest)
                                     : ::pwrite(fd, bytes.data() + done, rest, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

QString DecodeFileName(const QByteArray& name)
{
    QString out;
    out.reserve(name.size());
    qsizetype run = 0; // the start of the valid bytes not yet decoded
    for (qsizetype i = 0; i < name.size();) {
        const int length = utf8Length(name, i);
        if (length > 0) {
            i += length;
            continue;
        }
        out += QString::fromUtf8(name.constData() + run, i - run);
        out += QChar(char16_t(0xDC00 + static_cast<unsigned char>(name[i])));
        run = ++i;
    }
    out += QString::fromUtf8(name.constData() + run, name.size() - run);
    return out;
}

QByteArray EncodeFileName(const QString& name)
{
    QByteArray out;
    qsizetype run = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscapedByte(name, i))
            continue;
        out += name.mid(run, i - run).toUtf8();
        out += char(name[i].unicode() - 0xDC00);
        run = i + 1;
    }
    if (run == 0)
        return name.toUtf8();
    out += name.mid(run).toUtf8();
    return out;
}

std::optional<QString> WholePath(const QString& name)
{
    if (name.isEmpty())
        return name;
    const QList<QByteArray> parts = EncodeFileName(name).split('/');
    qsizetype next = 0;
    QByteArray whole; // without a "/" at its end, so empty for the root
    if (!name.startsWith(QLatin1Char('/'))) {
        whole = workingFolder();
        if (whole.isEmpty()) {
            // A working folder that was removed has no name any more, but a folder above it has.
            QByteArray up;
            for (; next < parts.size() && (parts[next].isEmpty() || parts[next] == "." || parts[next] == ".."); ++next)
                if (parts[next] == "..")
                    up += up.isEmpty() ? ".." : "/..";
            if (up.isEmpty())
                return std::nullopt;
            const Fd folder(::open(up.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            const std::optional<QByteArray> path = folder.valid() ? folderPathOf(folder.get()) : std::nullopt;
            if (!path)
                return std::nullopt;
            whole = *path;
        }
        if (whole == "/")
            whole.clear();
    }
    for (; next < parts.size(); ++next) {
        const QByteArray& part = parts[next];
        if (part.isEmpty() || part == ".")
            continue;
        if (part != "..") {
            whole += '/' + part;
            continue;
        }
        if (whole.isEmpty())
            continue; // the root's ".." is the root
        struct stat st {};
        const bool found = ::lstat(whole.constData(), &st) == 0;
        if (found && S_ISDIR(st.st_mode)) {
            whole.truncate(whole.lastIndexOf('/'));
            continue;
        }
        // After a linked folder, ".." leads out of the folder the link points to.
        if (found && S_ISLNK(st.st_mode)) {
            if (const std::optional<QByteArray> target = realPath(whole);
                target && ::stat(target->constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
                whole = *target;
                whole.truncate(whole.lastIndexOf('/'));
                continue;
            }
        }
        // Past a folder that is not there the system finds nothing, and the rest names nothing either.
        whole += '/' + parts.mid(next).join('/');
        break;
    }
    return DecodeFileName(whole.isEmpty() ? QByteArray("/") : whole);
}

QString PrintableFileName(const QString& path)
{
    const auto needsEscape = [&](qsizetype i) {
        const char16_t c = path[i].unicode();
        return c < 0x20 || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029 || isEscapedByte(path, i);
    };
    bool plain = !path.startsWith(QLatin1Char('"'));
    for (qsizetype i = 0; plain && i < path.size(); ++i)
        plain = !needsEscape(i);
    if (plain)
        return path;
    const auto hex = [](int value, int width) {
        return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
    };
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path[i].unicode();
        if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c == u'\\' || c == u'"')
            out += QLatin1Char('\\') + QChar(c);
        else if (isEscapedByte(path, i))
            out += QLatin1String("\\x") + hex(c - 0xDC00, 2);
        else if (c < 0x20 || c == 0x7F)
            out += QLatin1String("\\x") + hex(c, 2);
        else if (c == 0x85 || c == 0x2028 || c == 0x2029)
            out += QLatin1String("\\u") + hex(c, 4);
        else
            out += QChar(c);
    }
    return out + QLatin1Char('"');
}

QStringList RegularFileNamesIn(const QString& folder)
{
    QStringList names;
    const QByteArray path = EncodeFileName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return names;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
            names << DecodeFileName(QByteArray(entry->d_name));
    }
    ::closedir(dir);
    return names;
}

std::optional<FileIdentity> FileIdentityOf(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(EncodeFileName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

std::optional<FileStamp> FileStampOf(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(EncodeFileName(path).constData(), &st) != 0)
        return std::nullopt;
    const auto ns = [](const struct timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return FileStamp{FileIdentity{quint64(st.st_dev), quint64(st.st_ino)}, qint64(st.st_size), ns(st.st_mtim),
                     ns(st.st_ctim)};
}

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
    case FileProblem::NotText: return 321;
    case FileProblem::System: return 75;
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
    case FileProblem::NotText:
        return QStringLiteral("It is not a text file (it holds NUL bytes, as pictures and programs do).");
    case FileProblem::Failed: return SystemErrorText(systemError) + QLatin1Char('.');
    case FileProblem::System:
        return QStringLiteral("It leads into /proc, /sys or /dev, where the system shows its own state, not a file.");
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

bool FileExists(const QString& path)
{
    // Looked at without blocking: a pipe or a device is not a file to open.
    return !CheckReadableFile(path, std::numeric_limits<qint64>::max());
}

qint32 FileSizeOf(const QString& path)
{
    if (path.isEmpty())
        return -1;
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return -1;
    const qint64 size = info.size();
    if (size < 0 || size > std::numeric_limits<qint32>::max())
        return -1;
    return static_cast<qint32>(size);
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
    if (notRegular || link || otherOwner || tooOpen)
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
    if (link)
        return QStringLiteral("A symbolic link or a further name of a file");
    if (otherOwner)
        return QStringLiteral("Another user's file");
    if (tooOpen)
        return QStringLiteral("Other users may read it, and the new content is kept from them");
    if (changedMeanwhile)
        return QStringLiteral("It was changed by another program during the run");
    return SystemErrorText(systemError);
}

namespace {

// A run's record is "write-<token>.journal" in the recovery folder; the copies of old contents it
// names are "write-<token>-<n>.old" beside it, each with the new content that is to replace it,
// "write-<token>-<n>.new". Its lines, each appended before the step it tells of:
//   T <path in hex>                          a temporary file made beside a file, or the new
//                                            content of a file to be written in place when the
//                                            run finishes, "write-<token>-<n>.wait"
//   C <n> <path in hex> <device> <inode> <size> <new size>
//                                            copy n of a file about to be written in place
//   K <n>                                    copy n and its new content are whole and synced: the
//                                            file may now change
//   D <n>                                    the file of copy n is whole again: the copies may go
//   L <n>                                    (by recovery) the file changed after the write: it and
//                                            the old copy are left as they are
//   F <n>                                    (by recovery) what the file held before it was put back
//                                            is whole and synced in "write-<token>-<n>.found"
// Paths are absolute, so that a start from another folder finds the files. A record of an earlier
// version may hold relative ones, and has no new size in its C lines and no new content beside them.
constexpr char kRecordPrefix[] = "write-";
constexpr char kRecordSuffix[] = ".journal";
constexpr char kRecordHeader[] = "QVWRITE 1\n";

std::function<void(WriteStopPoint)>& stopHook()
{
    static std::function<void(WriteStopPoint)> hook;
    return hook;
}

void stopPoint(WriteStopPoint point)
{
    if (stopHook())
        stopHook()(point);
}

// True, with errno set, when a test makes this step fail.
bool faultAt(WriteFaultPoint point, const QByteArray& path)
{
    const int e = TestFaultAt(point, path);
    if (e != 0)
        errno = e;
    return e != 0;
}

// True when fd is on the disk, false with errno set.
bool synced(int fd, WriteFaultPoint point, const QByteArray& path)
{
    const int e = SyncToDisk(fd, point, path);
    if (e != 0)
        errno = e;
    return e == 0;
}

QByteArray randomToken()
{
    return QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// A file name cut to at most limit bytes without splitting a character.
QByteArray shortened(const QByteArray& name, qsizetype limit)
{
    if (name.size() <= limit)
        return name;
    qsizetype cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.left(cut);
}

// The names of copy n of a record whose name without its ending is stem: the old content, and the
// new content that is to replace it.
QByteArray oldCopyName(const QByteArray& stem, int n) { return stem + '-' + QByteArray::number(n) + ".old"; }
QByteArray newCopyName(const QByteArray& stem, int n) { return stem + '-' + QByteArray::number(n) + ".new"; }
// Where recovery keeps what a file held before it put the file back.
QByteArray foundCopyName(const QByteArray& stem, int n) { return stem + '-' + QByteArray::number(n) + ".found"; }

// A path as a record names it: absolute, from the working folder of the moment.
QByteArray absolutePath(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    const QByteArray folder = workingFolder();
    if (folder.isEmpty())
        return path;
    QByteArray name = path;
    while (name.startsWith("./"))
        name.remove(0, 2);
    return (folder.endsWith('/') ? folder : folder + '/') + name;
}

// The record's line for copy n of the file target, now as stat found it, about to get newSize bytes.
QByteArray copyRecordLine(int n, const QByteArray& target, const struct stat& now, qint64 newSize)
{
    return "C " + QByteArray::number(n) + ' ' + absolutePath(target).toHex() + ' '
        + QByteArray::number(quint64(now.st_dev)) + ' ' + QByteArray::number(quint64(now.st_ino)) + ' '
        + QByteArray::number(qint64(now.st_size)) + ' ' + QByteArray::number(newSize);
}

// Reads length bytes at offset into buffer; false when fewer are there.
bool readWholly(int fd, char* buffer, qint64 length, qint64 offset)
{
    while (length > 0) {
        const ssize_t n = ::pread(fd, buffer, size_t(length), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer += n;
        offset += n;
        length -= n;
    }
    return true;
}

// True when two open files hold the same bytes.
bool sameContent(int a, int b, qint64 size)
{
    QByteArray left(1 << 16, Qt::Uninitialized);
    QByteArray right(1 << 16, Qt::Uninitialized);
    for (qint64 offset = 0; offset < size; offset += left.size()) {
        const qint64 n = qMin<qint64>(left.size(), size - offset);
        if (!readWholly(a, left.data(), n, offset) || !readWholly(b, right.data(), n, offset)
            || std::memcmp(left.constData(), right.constData(), size_t(n)) != 0)
            return false;
    }
    return true;
}

// True when every byte of a file of size bytes is the old content's or the new content's at its
// place, or a zero past the old end where room for the new was claimed: what a write in place cut
// short leaves, in whatever order its blocks reached the disk.
bool tornBetween(int file, qint64 size, int old, qint64 oldSize, int fresh, qint64 newSize)
{
    if (size < qMin(oldSize, newSize) || size > qMax(oldSize, newSize))
        return false;
    constexpr qint64 kBlock = 1 << 16;
    QByteArray now(kBlock, Qt::Uninitialized);
    QByteArray before(kBlock, Qt::Uninitialized);
    QByteArray after(kBlock, Qt::Uninitialized);
    for (qint64 offset = 0; offset < size; offset += kBlock) {
        const qint64 length = qMin(kBlock, size - offset);
        const qint64 oldLength = qBound<qint64>(0, oldSize - offset, length);
        const qint64 newLength = qBound<qint64>(0, newSize - offset, length);
        if (!readWholly(file, now.data(), length, offset) || !readWholly(old, before.data(), oldLength, offset)
            || !readWholly(fresh, after.data(), newLength, offset))
            return false;
        const char* seen = now.constData();
        const char* was = before.constData();
        const char* is = after.constData();
        for (qint64 i = 0; i < length; ++i) {
            if (!(i < oldLength ? seen[i] == was[i] : seen[i] == 0) && !(i < newLength && seen[i] == is[i]))
                return false;
        }
    }
    return true;
}

using Attributes = QMap<QByteArray, QByteArray>;

// The extended attributes of a file by name, its ACL among them ("system.posix_acl_access"), read
// through list and get, the calls for a path or for an open file: none where the file system keeps
// none; std::nullopt when one cannot be read.
template <typename List, typename Get>
std::optional<Attributes> attributesThrough(const List& list, const Get& get)
{
    // Each call asks for the size first; a size that grew in between is asked for again.
    const auto whole = [](const auto& call, QByteArray* out) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const ssize_t size = call(nullptr, 0);
            if (size < 0)
                return false;
            out->resize(size);
            const ssize_t n = size == 0 ? 0 : call(out->data(), size_t(size));
            if (n >= 0) {
                out->resize(n);
                return true;
            }
            if (errno != ERANGE)
                return false;
        }
        return false;
    };
    QByteArray names;
    if (!whole(list, &names))
        return errno == ENOTSUP ? std::optional(Attributes()) : std::nullopt;
    Attributes attributes;
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value;
        if (whole([&](char* buffer, size_t size) { return get(name.constData(), buffer, size); }, &value))
            attributes.insert(name, value);
        else if (errno != ENODATA) // unless it went meanwhile
            return std::nullopt;
    }
    return attributes;
}

// Gives the new file fd the group, the extended attributes (ACLs among them) and the mode of the
// file at original, which it is to replace, so that everyone keeps the access they had and every
// mark the file carried. False when it cannot take them all.
bool carryIdentity(int fd, const QByteArray& original, const struct stat& was)
{
    struct stat is {};
    if (::fstat(fd, &is) != 0)
        return false;
    // The group first: changing it clears the set-id bits the mode then sets again.
    if (is.st_gid != was.st_gid && ::fchown(fd, uid_t(-1), was.st_gid) != 0)
        return false;
    const std::optional<Attributes> wanted = attributesThrough(
        [&](char* list, size_t size) { return ::llistxattr(original.constData(), list, size); },
        [&](const char* name, char* value, size_t size) { return ::lgetxattr(original.constData(), name, value, size); });
    const std::optional<Attributes> got = attributesThrough(
        [&](char* list, size_t size) { return ::flistxattr(fd, list, size); },
        [&](const char* name, char* value, size_t size) { return ::fgetxattr(fd, name, value, size); });
    if (!wanted || !got)
        return false;
    // What the new file got of its own, such as an ACL from its folder's default, goes.
    for (auto it = got->cbegin(); it != got->cend(); ++it) {
        if (!wanted->contains(it.key()) && ::fremovexattr(fd, it.key().constData()) != 0)
            return false;
    }
    for (auto it = wanted->cbegin(); it != wanted->cend(); ++it) {
        if ((!got->contains(it.key()) || got->value(it.key()) != it.value())
            && ::fsetxattr(fd, it.key().constData(), it.value().constData(), size_t(it.value().size()), 0) != 0)
            return false;
    }
    // An ACL sets the group's bits as the mask it holds, which are the old file's group bits.
    if (::fchmod(fd, was.st_mode & 07777) != 0 || ::fstat(fd, &is) != 0)
        return false;
    return (is.st_mode & 07777) == (was.st_mode & 07777) && is.st_gid == was.st_gid;
}

// Gives a file written in place its mode of before again: writing, truncating or claiming room
// clears the set-id bits for anyone but the superuser. Its owner may set them again; for anyone
// else the file stays as the system left it.
void keepMode(int fd, const struct stat& was)
{
    struct stat is {};
    if (::fstat(fd, &is) == 0 && (is.st_mode & 07777) != (was.st_mode & 07777))
        ::fchmod(fd, was.st_mode & 07777);
}

// Creates a copy of bytes at name, synced; false with errno set.
bool writeSyncedCopy(const QByteArray& name, const QByteArray& bytes)
{
    Fd fd(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    return fd.valid() && WriteAllBytes(fd.get(), bytes, 0) && synced(fd.get(), WriteFaultPoint::CopiesSync, name);
}

} // namespace

struct FileWriteRun::Private {
    QString folder;
    WriteSync sync = WriteSync::EachFile;
    Fd record;
    QByteArray recordName;
    QByteArray copyStem; // the record's name without its ending
    int copies = 0;
    bool keepRecord = false;
    // A run synced at its end: each file system written to, by a descriptor opened before the first
    // write there, so that its sync reports every write error since; and the files replaced.
    struct FileSystem {
        Fd handle;
        QByteArray folder;
    };
    std::map<dev_t, FileSystem> fileSystems;
    struct Replaced {
        QString path;
        dev_t device = 0;
    };
    QList<Replaced> replaced;
    // New contents that wait for the end of the run: a temporary file beside its file, renamed over
    // it then, or, for a file written in place, a file in the recovery folder, written into it then.
    struct Waiting {
        Replaced file;
        QByteArray temporary;
        QByteArray target;
        bool existed = false;
        struct stat seen {}; // the file as it was when its new content was written
        bool inPlace = false;
    };
    QList<Waiting> waiting;
    int inPlaceWaiting = 0;

    // The file system of an open temporary file in folder, watched from now on.
    dev_t watchFileSystem(const QByteArray& folder, int temporary)
    {
        struct stat st {};
        if (::fstat(temporary, &st) != 0 || fileSystems.count(st.st_dev) != 0)
            return st.st_dev;
        Fd handle(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!handle.valid())
            handle.reset(::fcntl(temporary, F_DUPFD_CLOEXEC, 0));
        FileSystem& added = fileSystems[st.st_dev];
        added.handle.reset(handle.release());
        added.folder = folder;
        return st.st_dev;
    }

    bool openRecord()
    {
        if (record.valid())
            return true;
        QDir().mkpath(folder);
        const QByteArray dir = EncodeFileName(folder);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray stem = dir + '/' + kRecordPrefix + randomToken();
            const QByteArray name = stem + kRecordSuffix;
            Fd fd(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600));
            if (!fd.valid()) {
                if (errno == EEXIST)
                    continue;
                return false;
            }
            // A recovery that opened the new record first would take it for a dead run's: try another.
            if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || !WriteAllBytes(fd.get(), kRecordHeader)) {
                ::unlink(name.constData());
                continue;
            }
            record.reset(fd.release());
            recordName = name;
            copyStem = stem;
            return true;
        }
        return false;
    }

    bool note(const QByteArray& line, bool durable = false)
    {
        return WriteAllBytes(record.get(), line + '\n')
            && (!durable || synced(record.get(), WriteFaultPoint::CopiesSync, recordName));
    }

    // A new file beside target with a name of its own, created with mode (the user's umask
    // applies); -1 with errno set when none can be made.
    int createTemporary(const QByteArray& folder, const QByteArray& target, mode_t mode, QByteArray* created)
    {
        const QByteArray base = shortened(baseNameOf(target), 100);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = folder + "/." + base + ".qv-" + randomToken();
            if (record.valid())
                note("T " + absolutePath(name).toHex());
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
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

    // A file a rename would change, in a run synced at its end: written in place at the end as
    // well, so that a run given up before then leaves it as it was. Its new content waits in the
    // recovery folder, named in the record, so that a killed run leaves none of it behind.
    bool writeInPlaceAtEnd(const QString& path, const QByteArray& target, const QByteArray& bytes,
                           const struct stat& seen, WriteError* error)
    {
        if (!openRecord())
            return fail(error, errno);
        const QByteArray name = copyStem + "-" + QByteArray::number(++inPlaceWaiting) + ".wait";
        if (!note("T " + absolutePath(name).toHex()))
            return fail(error, errno);
        Fd fd(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd.valid() || !WriteAllBytes(fd.get(), bytes, 0)) {
            const int saved = errno;
            ::unlink(name.constData());
            return fail(error, saved);
        }
        waiting << Waiting{{path, 0}, name, target, true, seen, true};
        return true;
    }

    // Drops what waits and the record: nothing more of the run is to be done.
    void close()
    {
        for (const Waiting& file : std::as_const(waiting))
            ::unlink(file.temporary.constData());
        waiting.clear();
        fileSystems.clear();
        replaced.clear();
        if (record.valid()) {
            if (!keepRecord)
                ::unlink(recordName.constData());
            record.reset(); // and the lock with it
            keepRecord = false;
            copies = 0;
            inPlaceWaiting = 0;
        }
    }

    // Write, keeping the old content in a copy until the new is on disk: for files a rename would
    // change. limit: WriteTarget::OwnFileOnly's, how open the file may be.
    bool writeInPlace(const QByteArray& target, const QByteArray& bytes, WriteError* error,
                      const AccessLimit* limit = nullptr)
    {
        const bool ownFileOnly = limit != nullptr;
        stopPoint(WriteStopPoint::InPlaceChecked);
        Fd fd(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (ownFileOnly ? O_NOFOLLOW : 0)));
        if (!fd.valid()) {
            if (ownFileOnly && errno == ELOOP && error)
                error->link = true;
            return fail(error, errno);
        }
        struct stat now {};
        if (::fstat(fd.get(), &now) != 0)
            return fail(error, errno);
        if (!S_ISREG(now.st_mode)) {
            if (error)
                error->notRegular = true;
            return fail(error, 0);
        }
        if (ownFileOnly && !isOwnFile(now, error))
            return false;
        // Whoever may open it now may hold it open later: the new content stays out of a file
        // others may read more of.
        if (ownFileOnly && !withinLimit(fd.get(), now, *limit)) {
            if (error)
                error->tooOpen = true;
            return fail(error, 0);
        }
        const qint64 oldSize = now.st_size;
        if (!openRecord())
            return fail(error, errno);

        // The copy of the old content, synced, and the record saying so, before the file is touched.
        // The new content waits beside it, so that a recovery tells what this write left in the file
        // from what another program wrote there after it.
        const int n = ++copies;
        const QByteArray number = QByteArray::number(n);
        const QByteArray copyName = oldCopyName(copyStem, n);
        const QByteArray freshName = newCopyName(copyStem, n);
        if (!note(copyRecordLine(n, target, now, bytes.size())))
            return fail(error, errno);
        Fd copy(::open(copyName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!copy.valid())
            return fail(error, errno);
        const auto dropCopy = [&] {
            note("D " + number);
            ::unlink(copyName.constData());
            ::unlink(freshName.constData());
        };
        if (!copyBytes(fd.get(), copy.get(), oldSize) || !synced(copy.get(), WriteFaultPoint::CopiesSync, copyName)
            || !writeSyncedCopy(freshName, bytes)
            || !note("K " + number, true)) {
            const int saved = errno;
            dropCopy();
            return fail(error, saved);
        }
        stopPoint(WriteStopPoint::BeforeInPlaceWrite);

        // Room for a longer text is claimed first, so a full disk stops the save before anything changed.
        if (qint64(bytes.size()) > oldSize) {
            const int r = ::posix_fallocate(fd.get(), off_t(oldSize), off_t(bytes.size() - oldSize));
            if (r != 0 && r != EOPNOTSUPP && r != EINVAL && r != ENOSYS) {
                if (::ftruncate(fd.get(), off_t(oldSize)) == 0)
                    dropCopy();
                keepMode(fd.get(), now);
                return fail(error, r);
            }
        }
        const bool written = WriteAllBytes(fd.get(), bytes, 0) && ::ftruncate(fd.get(), off_t(bytes.size())) == 0;
        int saved = written ? 0 : errno;
        keepMode(fd.get(), now);
        if (written) {
            if (synced(fd.get(), WriteFaultPoint::InPlaceSync, target)) {
                dropCopy();
                return true;
            }
            saved = errno;
        }
        // Put the old content back; only if that works too is the copy no longer needed.
        if (copyBytes(copy.get(), fd.get(), oldSize) && ::ftruncate(fd.get(), off_t(oldSize)) == 0
            && synced(fd.get(), WriteFaultPoint::InPlaceSync, target)) {
            dropCopy();
        } else {
            keepRecord = true;
            if (error)
                error->keptCopy = DecodeFileName(copyName);
        }
        keepMode(fd.get(), now);
        return fail(error, saved);
    }
};

FileWriteRun::FileWriteRun(const QString& recoveryFolder, WriteSync sync)
    : d(std::make_unique<Private>())
{
    d->folder = recoveryFolder;
    d->sync = sync;
}

FileWriteRun::~FileWriteRun() { finish(); }

bool FileWriteRun::write(const QString& path, const QByteArray& bytes, WriteError* error, WriteTarget to,
                         const QString& accessModel)
{
    if (error)
        *error = WriteError();
    if (path.isEmpty())
        return fail(error, ENOENT);
    QByteArray target = EncodeFileName(path);
    const bool ownFileOnly = to == WriteTarget::OwnFileOnly;

    // A link is followed to the file it names, which is the one to write; where only a file of the
    // user's own will do, a link is left as it is.
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (ownFileOnly) {
            if (error)
                error->link = true;
            return fail(error, 0);
        }
        if (const std::optional<QByteArray> resolved = realPath(target))
            target = *resolved;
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
        if (ownFileOnly && !isOwnFile(st, error))
            return false;
        // A read-only file stays as it is: it is never replaced by a writable one.
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            return fail(error, errno);
    }

    const QByteArray folder = folderOf(target);
    // A page of the program's own takes no identity from the file it replaces, only its own access.
    const std::optional<AccessLimit> limit = ownFileOnly ? std::optional(accessLimitOf(accessModel)) : std::nullopt;
    const AccessLimit* const ownLimit = limit ? &*limit : nullptr;
    const bool keepsIdentity = !exists || WriteWayFor(st.st_nlink, st.st_uid, ::geteuid()) == WriteWay::Rename;
    if (keepsIdentity) {
        // Without a record a killed write would leave its temporary file behind, no worse than that.
        d->openRecord();
        QByteArray temporary;
        // The replacement of an existing file is the user's alone until it takes that file's mode: a
        // private page's new text never stands in a file others may read.
        Fd fd(d->createTemporary(folder, target, exists || ownFileOnly ? 0600 : 0666, &temporary));
        if (!fd.valid()) {
            const int saved = errno;
            // A folder that takes no new files still lets an existing file be written in place.
            if (!exists)
                return fail(error, saved);
        } else {
            const dev_t device = d->sync == WriteSync::AtEnd ? d->watchFileSystem(folder, fd.get()) : 0;
            bool ok = !faultAt(WriteFaultPoint::Data, target) && WriteAllBytes(fd.get(), bytes, 0);
            int saved = ok ? 0 : errno;
            if (ok) {
                stopPoint(WriteStopPoint::TemporaryFilled);
                // Taken once the bytes are in, as writing them would clear set-id bits and
                // capabilities again.
                if (ownLimit) {
                    openAsFarAs(fd.get(), *ownLimit);
                } else if (exists && !carryIdentity(fd.get(), target, st)) {
                    // The new file cannot be all the old one was: write in place instead.
                    fd.reset();
                    ::unlink(temporary.constData());
                    return d->sync == WriteSync::AtEnd ? d->writeInPlaceAtEnd(path, target, bytes, st, error)
                                                       : d->writeInPlace(target, bytes, error);
                }
                if (d->sync == WriteSync::EachFile) {
                    ok = synced(fd.get(), WriteFaultPoint::NewFileSync, temporary);
                    saved = ok ? 0 : errno;
                }
            }
            fd.reset();
            if (ok && d->sync == WriteSync::AtEnd) {
                // Renamed once every new content of the run is on the disk.
                d->waiting << Private::Waiting{{path, device}, temporary, target, exists, st};
                return true;
            }
            if (ok)
                stopPoint(WriteStopPoint::BeforeRename);
            if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
                ok = false;
                saved = errno;
            }
            if (!ok) {
                ::unlink(temporary.constData());
                return fail(error, saved);
            }
            SyncFolder(folder);
            return true;
        }
    }
    if (d->sync == WriteSync::AtEnd && !ownLimit && exists)
        return d->writeInPlaceAtEnd(path, target, bytes, st, error);
    return d->writeInPlace(target, bytes, error, ownLimit);
}

WriteWay WriteWayFor(quint64 links, quint32 owner, quint32 user)
{
    return links == 1 && owner == user ? WriteWay::Rename : WriteWay::InPlace;
}

namespace {

// Runs work to its end: in line without a yield; otherwise on a thread of its own, while the caller
// yields every few milliseconds, so its windows stay live (in line when no thread can be started).
void whileYielding(const std::function<void()>& work, const std::function<void()>& yield, int yieldEveryMs)
{
    if (!yield) {
        work();
        return;
    }
    std::future<void> done;
    try {
        done = std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        work();
        return;
    }
    const std::chrono::milliseconds interval(std::clamp(yieldEveryMs, 1, 10));
    while (done.wait_for(interval) != std::future_status::ready)
        yield();
    done.get();
}

// True when a file is no longer as it was seen (or is there, when it was not).
bool changedSince(const QByteArray& path, bool existed, const struct stat& seen)
{
    struct stat now {};
    if (::stat(path.constData(), &now) != 0)
        return existed;
    return !existed || now.st_dev != seen.st_dev || now.st_ino != seen.st_ino || now.st_size != seen.st_size
        || now.st_mtim.tv_sec != seen.st_mtim.tv_sec || now.st_mtim.tv_nsec != seen.st_mtim.tv_nsec
        || now.st_ctim.tv_sec != seen.st_ctim.tv_sec || now.st_ctim.tv_nsec != seen.st_ctim.tv_nsec;
}

} // namespace

bool FileWriteRun::finish(QList<LateWriteFailure>* failures, const FinishSteps& steps)
{
    bool ok = true;
    const auto failed = [&](const Private::Replaced& file, const WriteError& error, bool replaced, bool refused = false) {
        ok = false;
        if (failures)
            *failures << LateWriteFailure{file.path, error, replaced, refused};
    };
    const auto placing = [&](const Private::Waiting& waiting) {
        if (steps.placing)
            steps.placing(waiting.file.path, DecodeFileName(waiting.temporary));
    };
    const auto placed = [&](const QString& path) {
        if (steps.dealtWith)
            steps.dealtWith(path, nullptr);
    };
    const qsizetype total = d->waiting.size();
    qsizetype done = 0;
    const auto progress = [&](FinishStep step) {
        if (steps.progress)
            steps.progress(step, done, total);
    };
    // Syncs each file system that holds one of files; the errno of each whose sync failed. A sync
    // may take seconds: with a yield, it runs on a thread of its own while the caller yields.
    const auto sync = [&](FinishStep step, WriteFaultPoint point, const auto& files) {
        std::vector<std::pair<dev_t, Private::FileSystem*>> holding;
        for (auto& [device, fileSystem] : d->fileSystems) {
            if (std::any_of(files.cbegin(), files.cend(), [device = device](const auto& file) { return file.device == device; }))
                holding.emplace_back(device, &fileSystem);
        }
        std::map<dev_t, int> failedSyncs;
        if (holding.empty())
            return failedSyncs;
        progress(step);
        whileYielding(
            [&] {
                for (const auto& [device, fileSystem] : holding) {
                    if (const int failed = SyncToDisk(fileSystem->handle.get(), point, fileSystem->folder,
                                                      SyncReach::FileSystem))
                        failedSyncs[device] = failed;
                }
            },
            steps.yield, steps.yieldEveryMs);
        return failedSyncs;
    };

    // A file is replaced only by a content already on the disk, which a power failure cannot empty
    // where the file system does not write data before renames.
    QList<Private::Replaced> written;
    for (const Private::Waiting& waiting : std::as_const(d->waiting))
        if (!waiting.inPlace)
            written << waiting.file;
    const std::map<dev_t, int> unsynced = sync(FinishStep::SyncingContents, WriteFaultPoint::DataSync, written);
    if (total > 0)
        progress(FinishStep::Replacing);
    QElapsedTimer sinceYield;
    sinceYield.start();
    for (const Private::Waiting& waiting : std::as_const(d->waiting)) {
        if (steps.yield && done > 0 && sinceYield.elapsed() >= steps.yieldEveryMs) {
            progress(FinishStep::Replacing);
            steps.yield();
            sinceYield.restart();
        }
        ++done;
        WriteError error;
        bool refused = false;
        const auto found = waiting.inPlace ? unsynced.end() : unsynced.find(waiting.file.device);
        if (found != unsynced.end()) {
            error.systemError = found->second;
        } else if (steps.mayReplace && !steps.mayReplace(waiting.file.path)) {
            refused = true;
        } else if (changedSince(waiting.target, waiting.existed, waiting.seen)) {
            error.changedMeanwhile = true;
        } else if (waiting.inPlace) {
            // Synced as it is written, with its old content kept until then.
            // The run's own file, whatever its size: the replacements may have made it larger
            // than a file the program opens.
            FileError readError;
            placing(waiting);
            const std::optional<QByteArray> bytes = ReadFileBytes(DecodeFileName(waiting.temporary), &readError,
                                                                  std::numeric_limits<qint64>::max());
            if (bytes && d->writeInPlace(waiting.target, *bytes, &error)) {
                ::unlink(waiting.temporary.constData());
                placed(waiting.file.path);
                continue;
            }
            if (!bytes)
                error.systemError = readError.systemError ? readError.systemError : EIO;
        } else {
            // Nothing has yielded since the file was looked at.
            placing(waiting);
            stopPoint(WriteStopPoint::BeforeRename);
            if (::rename(waiting.temporary.constData(), waiting.target.constData()) == 0) {
                d->replaced << waiting.file;
                placed(waiting.file.path);
                continue;
            }
            error.systemError = errno;
        }
        ::unlink(waiting.temporary.constData());
        failed(waiting.file, error, false, refused);
        if (steps.dealtWith) {
            const LateWriteFailure failure{waiting.file.path, error, false, refused};
            steps.dealtWith(waiting.file.path, &failure);
        }
    }
    d->waiting.clear();

    for (const auto& [device, systemError] : sync(FinishStep::SyncingReplaced, WriteFaultPoint::ClosingSync, d->replaced)) {
        WriteError error;
        error.systemError = systemError;
        for (const Private::Replaced& file : std::as_const(d->replaced))
            if (file.device == device)
                failed(file, error, true);
    }
    d->close();
    return ok;
}

void FileWriteRun::abandon() { d->close(); }

bool WriteFileBytes(const QString& path, const QByteArray& bytes, const QString& recoveryFolder, WriteError* error,
                    WriteTarget target, const QString& accessModel)
{
    FileWriteRun run(recoveryFolder);
    return run.write(path, bytes, error, target, accessModel);
}

void SetWriteStopHookForTesting(std::function<void(WriteStopPoint)> hook) { stopHook() = std::move(hook); }


namespace {

enum class PutBack {
    Restored,
    Unchanged,    // still wholly old
    Written,      // wholly new: the write was done
    ChangedSince, // written to after the write, or another file at its name: left as it is
    NotFound,     // no file at its name (its folder away, a drive not mounted yet): looked for later
    Failed,
};

// A record's copy line still carries the device number, which recovery no longer asks.
struct CopyEntry {
    QByteArray target;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 newSize = -1; // unknown in a record of an earlier version
    bool kept = false;
    bool done = false;
    bool left = false;
    bool found = false; // what the file held is kept in its found copy: it is being put back
};

// The files beside a record for one of its copies.
struct CopyNames {
    QByteArray old;   // the content before the write
    QByteArray fresh; // the content the write was putting in
    QByteArray found; // what the file held when recovery put it back
};

// Opens a file for reading and, where it may be, for writing too.
int openForPutBack(const QByteArray& path, bool* writable)
{
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(path.constData(), O_RDWR | flags);
    *writable = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.constData(), O_RDONLY | flags);
    return fd;
}

// Copies the size bytes of an open file into a new file at name, synced with its name; false with
// errno set.
bool keepContent(int file, qint64 size, const QByteArray& name)
{
    ::unlink(name.constData()); // what a recovery killed before it was whole left
    Fd kept(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!kept.valid() || !copyBytes(file, kept.get(), size) || !synced(kept.get(), WriteFaultPoint::RecoverySync, name))
        return false;
    SyncFolderToDisk(folderOf(name), WriteFaultPoint::RecoverySync);
    return true;
}

// Puts the old content back into the file at the entry's path when it holds what the write left
// there: a torn mix of the old and the new content. Wholly the one or the other, it is left to be,
// whichever file stands there now. Torn, it is put back only when it has the inode that was written;
// its device number is not asked, as the same file system attached again elsewhere (a disk image on
// another loop device) shows it under another, and what it holds says enough. Anything else was
// written to since. A later change of another program's can look torn, so keepFound keeps what the
// file holds before anything is put back, and a false from it stops the put back.
PutBack putBack(const CopyEntry& entry, const CopyNames& names, const std::function<bool(int, qint64)>& keepFound,
                int* systemError)
{
    bool writable = false;
    Fd target(openForPutBack(entry.target, &writable));
    struct stat st {};
    if (!target.valid() || ::fstat(target.get(), &st) != 0) {
        *systemError = errno;
        return errno == ENOENT || errno == ENOTDIR ? PutBack::NotFound : PutBack::Failed;
    }
    if (!S_ISREG(st.st_mode))
        return PutBack::NotFound;
    Fd copy(::open(names.old.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat copied {};
    if (!copy.valid() || ::fstat(copy.get(), &copied) != 0 || copied.st_size != entry.size) {
        *systemError = copy.valid() ? EIO : errno;
        return PutBack::Failed;
    }
    if (st.st_size == entry.size && sameContent(target.get(), copy.get(), entry.size))
        return PutBack::Unchanged;
    // Without the new content nothing tells a torn file from later work.
    Fd fresh(entry.newSize < 0 ? -1 : ::open(names.fresh.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat written {};
    if (!fresh.valid() || ::fstat(fresh.get(), &written) != 0 || written.st_size != entry.newSize)
        return PutBack::ChangedSince;
    if (st.st_size == entry.newSize && sameContent(target.get(), fresh.get(), entry.newSize))
        return PutBack::Written;
    if (quint64(st.st_ino) != entry.inode
        || !tornBetween(target.get(), st.st_size, copy.get(), entry.size, fresh.get(), entry.newSize))
        return PutBack::ChangedSince;
    if (!writable) {
        *systemError = EACCES;
        return PutBack::Failed;
    }
    if (keepFound(target.get(), st.st_size) && copyBytes(copy.get(), target.get(), entry.size)
        && ::ftruncate(target.get(), off_t(entry.size)) == 0
        && synced(target.get(), WriteFaultPoint::RecoverySync, entry.target))
        return PutBack::Restored;
    *systemError = errno;
    return PutBack::Failed;
}

void recoverRecord(const QByteArray& recordName, QList<InterruptedWrite>* found)
{
    Fd record(::open(recordName.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!record.valid() || ::flock(record.get(), LOCK_EX | LOCK_NB) != 0)
        return; // its run is still going on
    struct stat st {};
    if (::fstat(record.get(), &st) != 0 || st.st_nlink == 0)
        return; // finished meanwhile
    QByteArray text;
    char buffer[1 << 14];
    for (ssize_t n; (n = ::read(record.get(), buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        text.append(buffer, n);
    }

    QList<QByteArray> temporaries;
    QMap<int, CopyEntry> copies;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 2 && f[0] == "T")
            temporaries << QByteArray::fromHex(f[1]);
        else if ((f.size() == 6 || f.size() == 7) && f[0] == "C")
            copies[f[1].toInt()] = CopyEntry{QByteArray::fromHex(f[2]), f[4].toULongLong(),
                                             f[5].toLongLong(), f.size() == 7 ? f[6].toLongLong() : -1};
        else if (f.size() == 2 && f[0] == "K" && copies.contains(f[1].toInt()))
            copies[f[1].toInt()].kept = true;
        else if (f.size() == 2 && f[0] == "D" && copies.contains(f[1].toInt()))
            copies[f[1].toInt()].done = true;
        else if (f.size() == 2 && f[0] == "L" && copies.contains(f[1].toInt()))
            copies[f[1].toInt()].left = true;
        else if (f.size() == 2 && f[0] == "F" && copies.contains(f[1].toInt()))
            copies[f[1].toInt()].found = true;
    }

    for (const QByteArray& name : std::as_const(temporaries)) {
        struct stat t {};
        if (::lstat(name.constData(), &t) == 0 && S_ISREG(t.st_mode))
            ::unlink(name.constData());
    }
    const QByteArray stem = recordName.left(recordName.size() - qsizetype(std::strlen(kRecordSuffix)));
    // A line of recovery's own, for a record kept for a later one.
    const auto note = [&](char what, int n, bool durable = false) {
        return WriteAllBytes(record.get(), QByteArray(1, what) + ' ' + QByteArray::number(n) + '\n')
            && (!durable || synced(record.get(), WriteFaultPoint::RecoverySync, recordName));
    };
    bool keep = false;
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        const int n = it.key();
        const CopyEntry& entry = it.value();
        const CopyNames names{oldCopyName(stem, n), newCopyName(stem, n), foundCopyName(stem, n)};
        // Its file needs nothing more: its copies go, and a record kept for another file's sake no
        // longer counts it.
        const auto settle = [&] {
            note('D', n);
            ::unlink(names.old.constData());
            ::unlink(names.fresh.constData());
        };
        if (entry.left)
            continue; // its old copy is the user's now
        if (!entry.kept || entry.done) {
            settle();
            continue;
        }
        InterruptedWrite write;
        write.path = DecodeFileName(entry.target);
        if (entry.found)
            write.foundCopy = DecodeFileName(names.found);
        const auto keepFound = [&](int file, qint64 size) {
            if (entry.found)
                return true; // kept by a recovery that was stopped while it put the file back
            if (!keepContent(file, size, names.found) || !note('F', n, true))
                return false;
            write.foundCopy = DecodeFileName(names.found);
            return true;
        };
        int systemError = 0;
        switch (putBack(entry, names, keepFound, &systemError)) {
        case PutBack::Restored:
            write.restored = true;
            *found << write;
            settle();
            break;
        case PutBack::Unchanged:
            // Put back by a recovery that was stopped before it could say so.
            if (entry.found) {
                write.restored = true;
                *found << write;
            }
            settle();
            break;
        case PutBack::Written:
            settle();
            break;
        case PutBack::ChangedSince:
            // Later work stays; the old content stays where it is, named in the message, and a
            // record kept for another file's sake no longer counts it.
            write.changedSince = true;
            write.keptCopy = DecodeFileName(names.old);
            *found << write;
            note('L', n);
            ::unlink(names.fresh.constData());
            break;
        case PutBack::NotFound:
            if (::access(names.old.constData(), F_OK) != 0 && errno == ENOENT) {
                settle(); // the user deleted the copy named: nothing is left to keep
                break;
            }
            // Its folder may be away for now: the copies and the record wait for a later recovery,
            // and only a file found and checked lets them go.
            write.notFound = true;
            write.keptCopy = DecodeFileName(names.old);
            *found << write;
            keep = true;
            break;
        case PutBack::Failed:
            write.error = SystemErrorText(systemError);
            if (::access(names.old.constData(), F_OK) == 0) {
                write.keptCopy = DecodeFileName(names.old);
                keep = true; // tried again next time
            }
            *found << write;
            break;
        }
    }
    // A copy whose line was cut short by the kill.
    const int next = copies.isEmpty() ? 1 : copies.lastKey() + 1;
    ::unlink(oldCopyName(stem, next).constData());
    ::unlink(newCopyName(stem, next).constData());
    if (!keep)
        ::unlink(recordName.constData());
}

} // namespace

QList<InterruptedWrite> RecoverInterruptedWrites(const QString& recoveryFolder)
{
    QList<InterruptedWrite> found;
    const QByteArray folder = EncodeFileName(recoveryFolder);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return found;
    QList<QByteArray> records;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(kRecordPrefix) && name.endsWith(kRecordSuffix))
            records << folder + '/' + name;
    }
    ::closedir(dir);
    std::sort(records.begin(), records.end());
    for (const QByteArray& record : std::as_const(records))
        recoverRecord(record, &found);
    return found;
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
    if (!WriteAllBytes(m_fd, bytes)) {
        m_error = problemOfErrno(m_path, errno);
        m_error.problem = FileProblem::Failed;
        close();
        return false;
    }
    return true;
}

bool ReportFile::sync()
{
    if (m_fd < 0)
        return false;
    const int failed = SyncToDisk(m_fd, WriteFaultPoint::ReportSync, EncodeFileName(m_path));
    if (failed != 0 && failed != EINVAL) {
        m_error = problemOfErrno(m_path, failed);
        m_error.problem = FileProblem::Failed;
        close();
        return false;
    }
    return true;
}

qint64 ReportFile::size() const
{
    struct stat st {};
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : -1;
}

bool ReportFile::cutTo(qint64 length)
{
    if (m_fd < 0 || length < 0)
        return false;
    if (::ftruncate(m_fd, length) != 0) {
        m_error = problemOfErrno(m_path, errno);
        m_error.problem = FileProblem::Failed;
        close();
        return false;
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
    const QByteArray name = EncodeFileName(path);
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

// ---- Moving, renaming, copying and removing whole files ----

namespace {

// A rename that never replaces: renameat2 where the file system offers it, else a second name
// made and the first removed, and on a file system without hard links a rename to a name just
// found free (nothing else of this program's writes it meanwhile).
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    struct stat there {};
    if (::lstat(to.constData(), &there) == 0)
        return EEXIST;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    if (::link(from.constData(), to.constData()) == 0) {
        if (::unlink(from.constData()) == 0)
            return 0;
        const int failed = errno;
        ::unlink(to.constData());
        return failed;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
        return errno;
    if (::lstat(to.constData(), &there) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Copies the open file from (as st describes it) to the free name to: a hidden new file beside it,
// filled, given the mode (and with keepAll the owner where it may, the extended attributes the
// target takes and the times), synced, renamed into place without replacing, and its folder
// synced. Nothing of it is left when a step fails.
int copyToNewName(int from, const struct stat& st, const QByteArray& to, bool keepAll)
{
    const QByteArray folder = folderOf(to);
    QByteArray name = to.mid(to.lastIndexOf('/') + 1);
    QByteArray partName = folder + "/." + name + ".XXXXXX";
    Fd part(::mkostemp(partName.data(), O_CLOEXEC));
    if (!part.valid())
        return errno;
    const auto fail = [&](int error) {
        ::unlink(partName.constData());
        return error;
    };
    if (int fault = TestFaultAt(MoveStep::CopyData, to))
        return fail(fault);
    if (!copyBytes(from, part.get(), st.st_size))
        return fail(errno ? errno : EIO);
    if (keepAll) {
        // Another user's file becomes the mover's where the owner cannot be kept, as with mv.
        if (::fchown(part.get(), st.st_uid, st.st_gid) != 0)
            (void)::fchown(part.get(), uid_t(-1), st.st_gid);
    }
    if (::fchmod(part.get(), st.st_mode & 07777) != 0)
        return fail(errno);
    if (keepAll) {
        const std::optional<Attributes> attributes = attributesThrough(
            [&](char* list, size_t size) { return ::flistxattr(from, list, size); },
            [&](const char* key, char* value, size_t size) { return ::fgetxattr(from, key, value, size); });
        // Set after the mode, so an ACL keeps the mask it holds. An attribute the target does not
        // take is left behind.
        if (attributes) {
            for (auto it = attributes->cbegin(); it != attributes->cend(); ++it)
                (void)::fsetxattr(part.get(), it.key().constData(), it.value().constData(), size_t(it.value().size()), 0);
        }
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (::futimens(part.get(), times) != 0)
            return fail(errno);
    }
    if (const int failed = SyncToDisk(part.get(), MoveStep::CopySync, to))
        return fail(failed);
    int placed = TestFaultAt(MoveStep::PlaceCopy, to);
    if (placed == 0)
        placed = renameNoReplace(partName, to);
    if (placed != 0)
        return fail(placed);
    if (const int failed = SyncFolderToDisk(folder, MoveStep::TargetFolderSync)) {
        // Not known to be on the disk: the source must stay the one copy that counts.
        ::unlink(to.constData());
        return failed;
    }
    return 0;
}

// Opens a regular file for copying without blocking on a pipe or a device.
int openForCopy(const QByteArray& path, Fd* fd, struct stat* st)
{
    fd->reset(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd->valid())
        return errno;
    if (::fstat(fd->get(), st) != 0)
        return errno;
    if (S_ISDIR(st->st_mode))
        return EISDIR;
    if (!S_ISREG(st->st_mode))
        return EINVAL;
    return 0;
}

} // namespace

bool NameIsTaken(const QString& path)
{
    struct stat st {};
    return ::lstat(EncodeFileName(path).constData(), &st) == 0;
}

int RenameWithoutReplacing(const QString& from, const QString& to)
{
    return renameNoReplace(EncodeFileName(from), EncodeFileName(to));
}

int MoveToFreeName(const QString& fromName, const QString& toName)
{
    const QByteArray from = EncodeFileName(fromName);
    const QByteArray to = EncodeFileName(toName);
    int renamed = TestFaultAt(MoveStep::Rename, from);
    if (renamed == 0)
        renamed = renameNoReplace(from, to);
    if (renamed != EXDEV)
        return renamed;

    struct stat link {};
    if (::lstat(from.constData(), &link) != 0)
        return errno;
    if (S_ISLNK(link.st_mode))
        return EXDEV; // a link is moved only where it can be renamed: a copy would not be a link
    Fd source;
    struct stat st {};
    if (int error = openForCopy(from, &source, &st))
        return error;
    if (int error = copyToNewName(source.get(), st, to, true))
        return error;
    int removed = TestFaultAt(MoveStep::RemoveSource, from);
    if (removed == 0 && ::unlink(from.constData()) != 0)
        removed = errno;
    if (removed != 0) {
        // The source stays where it was, so the copy goes again: one file, not two.
        ::unlink(to.constData());
        SyncFolder(folderOf(to));
        return removed;
    }
    SyncFolderToDisk(folderOf(from), MoveStep::SourceFolderSync);
    return 0;
}

int CopyToFreeName(const QString& fromName, const QString& toName)
{
    Fd source;
    struct stat st {};
    if (int error = openForCopy(EncodeFileName(fromName), &source, &st))
        return error;
    return copyToNewName(source.get(), st, EncodeFileName(toName), false);
}

int RemoveFileName(const QString& path)
{
    const QByteArray name = EncodeFileName(path);
    if (::unlink(name.constData()) != 0)
        return errno;
    SyncFolder(folderOf(name));
    return 0;
}
