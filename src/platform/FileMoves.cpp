#include "platform/FileMoves.h"

#include "platform/FileAccess.h"
#include "platform/Platform.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int RemovalError(const QString& path)
{
    const QByteArray name = EncodeFileName(path);
    struct statx file {};
    if (::statx(AT_FDCWD, name.constData(), AT_SYMLINK_NOFOLLOW, STATX_UID, &file) != 0)
        return errno;
    const QByteArray folder = FolderOfFileName(name);
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    struct statx dir {};
    if (::statx(AT_FDCWD, folder.constData(), 0, STATX_UID | STATX_MODE, &dir) != 0)
        return errno;
    // In a sticky folder (as /tmp) only the file's owner, the folder's or the superuser removes it.
    const uid_t user = ::geteuid();
    if ((dir.stx_mode & S_ISVTX) && user != 0 && user != file.stx_uid && user != dir.stx_uid)
        return EPERM;
    // Not even the superuser removes an immutable file, or one from an immutable or append-only
    // folder.
    constexpr quint64 kFixed = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    if ((file.stx_attributes & file.stx_attributes_mask & kFixed) || (dir.stx_attributes & dir.stx_attributes_mask & kFixed))
        return EPERM;
    return 0;
}

bool AskToReplaceFile(const QString& path, const QString& title)
{
    return MsgBox(PrintableFileName(path) + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
                  vbYesNo | vbExclamation | vbDefaultButton2, title)
        == vbYes;
}
