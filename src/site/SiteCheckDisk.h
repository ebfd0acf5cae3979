// The disk as the site checks see it: regular files only (symbolic links followed), reads capped at
// kSiteReadCap, and answers remembered for the length of one check, so a site whose pages all link
// to the same few files asks the disk once per file.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

class SiteDisk {
public:
    virtual ~SiteDisk() = default;

    // A regular file that can be opened for reading. Folders, devices and pipes are not files here,
    // so no check ever waits on a pipe.
    virtual bool isFile(const QString& path);
    // The size of a regular file, or -1.
    virtual qint64 size(const QString& path);
    // At most kSiteReadCap bytes of a regular file; nothing when it cannot be opened.
    virtual std::optional<QByteArray> read(const QString& path);
    // Where a path leads with every symbolic link and ".." resolved; empty when it leads nowhere.
    virtual QString realPath(const QString& path);

private:
    struct Known {
        bool file = false; // a regular file that can be read
        bool link = false; // a symbolic link
    };
    const Known& know(const QString& path);

    QHash<QString, Known> m_known;
    QHash<QString, QString> m_realPath;
};

// True when path lies in folder (which ends in "/") or below it.
bool IsInFolder(const QString& path, const QString& folder);
