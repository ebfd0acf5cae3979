// Pages as their users leave them for others: ACLs, extended attributes, an unusual mode, a folder
// whose default ACL a new file would take, a second name. For the tests of what a write keeps.
#pragma once

#include "support/OddFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using FileAttributes = QMap<QByteArray, QByteArray>;

// Every extended attribute of a file, by name; its ACL is "system.posix_acl_access".
inline FileAttributes AttributesOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    FileAttributes attributes;
    QByteArray names(1 << 16, '\0');
    const ssize_t length = ::listxattr(name.constData(), names.data(), size_t(names.size()));
    EXPECT_GE(length, 0) << path.toStdString();
    names.resize(qMax<ssize_t>(length, 0));
    for (const QByteArray& key : names.split('\0')) {
        if (key.isEmpty())
            continue;
        QByteArray value(1 << 16, '\0');
        const ssize_t size = ::getxattr(name.constData(), key.constData(), value.data(), size_t(value.size()));
        EXPECT_GE(size, 0) << key.toStdString();
        value.resize(qMax<ssize_t>(size, 0));
        attributes.insert(key, value);
    }
    return attributes;
}

// Sets an extended attribute; false with errno set when it cannot be.
inline bool SetAttribute(const QString& path, const QByteArray& name, const QByteArray& value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name.constData(), value.constData(), size_t(value.size()), 0)
        == 0;
}

// An ACL as the file system keeps it: the owner, the owning group and others with the rights of
// mode (for a file, its lowest nine bits), and a further user with the rights userRights (0 to 7),
// which widens the mask over the group to cover them.
inline QByteArray PosixAcl(mode_t mode, uid_t user, int userRights)
{
    const auto entry = [](quint16 tag, int rights, quint32 id) {
        QByteArray bytes;
        for (const quint32 part : {quint32(tag) | quint32(rights) << 16, id})
            for (int shift = 0; shift < 32; shift += 8)
                bytes += char((part >> shift) & 0xFF);
        return bytes;
    };
    constexpr quint32 kNoId = 0xFFFFFFFF;
    const int group = (mode >> 3) & 7;
    QByteArray acl("\x02\x00\x00\x00", 4); // the format's version
    acl += entry(0x01, (mode >> 6) & 7, kNoId);    // owner
    acl += entry(0x02, userRights, quint32(user)); // the further user
    acl += entry(0x04, group, kNoId);              // owning group
    acl += entry(0x10, group | userRights, kNoId); // mask
    acl += entry(0x20, mode & 7, kNoId);           // others
    return acl;
}

// One way a page is dressed.
struct PageDress {
    const char* name;
    mode_t mode = 0644;
    bool aclForAnotherUser = false;      // read and write for one further user
    FileAttributes attributes;           // set on the page
    bool folderGivesNewFilesAnAcl = false; // a default ACL on its folder, set after the page was made
    bool secondName = false;             // a hard link beside it, so it is written in place
    int anotherUsersRights = 6;          // the further user's rights in the page's ACL
};

// The dresses every write must keep, each with what it makes of the page.
inline QList<PageDress> PageDresses()
{
    return {
        {"an ACL for another user and a user attribute", 0640, true, {{"user.comment", "x"}}},
        {"a user attribute and an unusual mode", 0604, false, {{"user.mime_type", "text/html"}, {"user.empty", ""}}},
        {"the set-user-id and set-group-id bits", 06750},
        {"the sticky bit and set-group-id without group execution", 03664},
        {"nothing, in a folder whose default ACL a new file would take", 0640, false, {}, true},
        {"an ACL and a second name", 0640, true, {{"user.comment", "linked"}}, false, true},
        // The new file has an ACL of its own from the start, naming the same user with more rights.
        {"an ACL giving another user less than the folder's default ACL gives new files", 0640, true, {}, true, false, 4},
    };
}

// What a page is to the people who use it, beyond its content.
struct PageIdentity {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    FileAttributes attributes;
    friend bool operator==(const PageIdentity&, const PageIdentity&) = default;
};

inline PageIdentity IdentityOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return PageIdentity{st.st_mode & 07777, st.st_uid, st.st_gid, AttributesOf(path)};
}

inline void PrintTo(const PageIdentity& identity, std::ostream* out)
{
    *out << "mode " << std::oct << identity.mode << std::dec << ", owner " << identity.owner << ", group "
         << identity.group << ", attributes";
    for (auto it = identity.attributes.cbegin(); it != identity.attributes.cend(); ++it)
        *out << ' ' << it.key().toStdString() << '=' << it.value().toHex().toStdString();
}

// Makes the page name with bytes in a folder of its own under parent, dressed as dress says.
// Empty when the file system there keeps no ACLs or user attributes.
inline QString MakeDressedPage(const QString& parent, const PageDress& dress, const QString& name, const QByteArray& bytes)
{
    const QString folder = parent + '/' + QString::fromUtf8(dress.name);
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString page = folder + '/' + name;
    {
        QFile f(page);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_EQ(::chmod(QFile::encodeName(page).constData(), dress.mode), 0);
    const uid_t another = OrdinaryUserId() + 1;
    bool kept = !dress.aclForAnotherUser || SetAttribute(page, "system.posix_acl_access", PosixAcl(dress.mode, another, dress.anotherUsersRights));
    for (auto it = dress.attributes.cbegin(); kept && it != dress.attributes.cend(); ++it)
        kept = SetAttribute(page, it.key(), it.value());
    if (kept && dress.folderGivesNewFilesAnAcl)
        kept = SetAttribute(folder, "system.posix_acl_default", PosixAcl(0770, another, 7));
    if (!kept) {
        EXPECT_TRUE(errno == ENOTSUP || errno == EOPNOTSUPP) << std::strerror(errno);
        return QString();
    }
    if (dress.secondName)
        EXPECT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(page + ".2").constData()), 0);
    return page;
}
