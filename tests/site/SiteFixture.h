// A web site in a temporary folder for the site checks' tests, and a disk double whose reads of
// chosen files fail (the tests run with rights that no file mode takes away).
#pragma once

#include "site/SiteCheckDisk.h"
#include "site/SiteCheckScan.h"
#include "support/OddFiles.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

class FailingReadDisk : public SiteDisk {
public:
    QSet<QString> unreadable;
    QStringList reads;
    std::optional<QByteArray> read(const QString& path, FileError* error = nullptr) override
    {
        reads << path;
        if (unreadable.contains(path))
            return std::nullopt;
        return SiteDisk::read(path, error);
    }
};

// How pages mark the anchor "top", and whether a link to it (written as link) finds it: NAME or
// ID, any quoting, blanks around "=", names compared whole with letter case ignored.
struct AnchorForm {
    const char* target;
    bool good;
    const char* link = "top";
};
inline const AnchorForm kAnchorForms[] = {
    {"<A NAME=top>", true},
    {"<A NAME=\"top\">", true},
    {"<a name=\"Top\">", true},
    {"<A NAME='top'>", true},
    {"<A NAME = \"top\">", true},
    {"<a name =top >", true},
    {"<a\r\nname=\r\n'top'>", true},
    {"<A ID=\"top\">", true},
    {"<h2 id=top>", true},
    {"<div class=\"x\" id = 'TOP'>", true},
    {"<span id=\"top\"></span>", true, "TOP"},
    {"<a name=\"top\"/>", true},
    {"<A NAME=topic>", false},
    {"<A NAME=\"topic\">", false},
    {"<A ID=\"stop\">", false},
    {"<A NAME=\"to\">", false},
    {"<div data-id=\"top\">", false},
    {"<p hid=\"top\">", false},
    {"<A TITLE=\"top\" CLASS=top>", false},
    {"<A ID=\"\">", false},
    {"", false},
    // Only NAME and ID attributes name anchors: not their letters inside another attribute's value,
    // inside a NAME or ID value, or in the page's words.
    {"<A TITLE=\"see NAME=top here\">", false},
    {"<IMG ALT='ID=top x'>", false},
    {"<A NAME=\"a ID=top b\">", false},
    {"<A ID='a NAME=top'>", false},
    {"<A TITLE=NAME=top>", false},
    {"<A TITLE=\"<A NAME=top>\">", false},
    {"<P>NAME=top</P>", false},
    {"</A NAME=top>", false},
    {"<A NAME=\"x\" ID=\"top\">", true},
    {"<A TITLE=\"a>b\" NAME=top>", true},
    {"<A TITLE=\"x\"NAME='top'>", true},
    {"<A TITLE=x/ NAME=top>", true},
    {"<A CLASS NAME=top>", true},
    // An empty anchor names the page itself.
    {"", true, ""},
    // Character references are decoded in both, as browsers decode them.
    {"<A NAME=\"a&amp;b\">", true, "a&amp;b"},
    {"<A ID=\"a&b\">", true, "a&amp;b"},
    {"<A NAME=\"caf&#233;\">", true, "caf&eacute;"},
    {"<A NAME=\"a&amp;b\">", false, "a&amp;amp;b"},
};

// Names no check may read as a page, as a site's folder may hold them: links into the system's
// folders (/proc, /sys and /dev), a folder, a pipe, a link to nothing; each with the cause that
// refusing it gives.
struct NoPageCase {
    const char* name;
    const char* target; // a link's target, or what to make: "<folder>", "<pipe>", "<missing>"
    FileProblem cause;
    bool link = true;   // the name is a symbolic link to the target
};
inline const NoPageCase kNoPages[] = {
    {"environ.html", "/proc/self/environ", FileProblem::System},
    {"status.html", "/proc/self/status", FileProblem::System},
    {"self.html", "/proc/self", FileProblem::System},
    {"seqnum.html", "/sys/kernel/uevent_seqnum", FileProblem::System},
    {"null.html", "/dev/null", FileProblem::System},
    {"zero.html", "/dev/zero", FileProblem::System},
    {"folder.html", "<folder>", FileProblem::Folder, false},
    {"folder-link.html", "<folder>", FileProblem::Folder},
    {"pipe.html", "<pipe>", FileProblem::NotRegular, false},
    {"pipe-link.html", "<pipe>", FileProblem::NotRegular},
    {"nowhere.html", "<missing>", FileProblem::Missing},
};

// "Can't open file: ", the path, and on a line of its own why.
inline QString CantOpenText(const QString& path, FileProblem cause)
{
    return QStringLiteral("Can't open file: ") + path + QStringLiteral("\r\n") + FileError{cause}.cause();
}

class SiteFixture : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The site's main folder, ending in "/".
    QString root() const { return m_dir.path() + QStringLiteral("/site/"); }

    QString write(const QString& name, const QByteArray& bytes) { return writeAt(root() + name, bytes); }
    QString write(const char* name, const QByteArray& bytes) { return write(QString::fromUtf8(name), bytes); }
    // A file beside the site's main folder, or below that.
    QString writeOutside(const char* name, const QByteArray& bytes)
    {
        return writeAt(outside() + QString::fromUtf8(name), bytes);
    }
    QString writeAt(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
        return path;
    }

    QString outside() const { return m_dir.path() + QLatin1Char('/'); }

    // Makes c at path (its folder made too); a pipe comes with a watchdog that frees whatever
    // blocks on it, so a fault fails the test instead of hanging it.
    std::unique_ptr<FifoWatchdog> makeNoPage(const NoPageCase& c, const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString made = c.link ? outside() + QString::fromUtf8(c.name) + QStringLiteral(".target") : path;
        std::unique_ptr<FifoWatchdog> watchdog;
        const QByteArray target = c.target;
        if (target == "<folder>")
            QDir().mkpath(made);
        else if (target == "<pipe>")
            watchdog = std::make_unique<FifoWatchdog>(MakeFifo(made));
        if (c.link)
            EXPECT_TRUE(QFile::link(target.startsWith('<') ? made : QString::fromUtf8(target), path));
        return watchdog;
    }
    // A file of size bytes, ending in tail (the rest is a hole of zero bytes).
    QString writeSized(const char* name, qint64 size, const QByteArray& tail)
    {
        const QString path = write(name, "");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(size - tail.size()) && f.seek(size - tail.size())
                    && f.write(tail) == tail.size());
        return path;
    }

    QByteArray readFile(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The rows less the "Missing Title" row of each page that holds no TITLE element at all: most
    // pages these tests write are bits of markup without a title, and what they test is their
    // values (that row is tested with the values in TagValuesTest). checkedPage names the page of
    // the one-page check's rows; a crawl's rows name their own.
    QList<SiteRow> valueRows(const QList<SiteRow>& rows, const QString& checkedPage = QString()) const
    {
        QList<SiteRow> kept;
        for (const SiteRow& row : rows) {
            const QString page = checkedPage.isEmpty() ? row.third : checkedPage;
            if (row.text == QLatin1String("Missing Title") && row.location.isEmpty()
                && !readFile(page).toLower().contains("<title"))
                continue;
            kept << row;
        }
        return kept;
    }

    static QStringList texts(const QList<SiteRow>& rows)
    {
        QStringList list;
        for (const SiteRow& row : rows)
            list << row.text + QLatin1Char('|') + row.status + QLatin1Char('|') + QString::number(row.icon);
        return list;
    }
    // The one-page check's rows whole: "text|status|title|location|icon".
    static QStringList pageTexts(const QList<SiteRow>& rows)
    {
        QStringList list;
        for (const SiteRow& row : rows)
            list << QStringList{row.text, row.status, row.third, row.location, QString::number(row.icon)}.join('|');
        return list;
    }

    QTemporaryDir m_dir;
};
