/*
 * Checks ResolveDocumentLink, which turns a link written in a page into a file path. Relative
 * links resolve against the page's folder, absolute paths and file URLs are taken as given, and a
 * fallback folder is used when the page name is no path. A percent-escaped folder name is decoded
 * only when the undecoded path does not exist.
 */
#include "media/MediaPaths.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(MediaPaths, ALinkIsFoundFromTheDocumentsFolderOrTheFallback)
{
    const QString page = QStringLiteral("/site/pages/index.htm");
    EXPECT_EQ(ResolveDocumentLink(QStringLiteral("pics/a.gif"), page, QStringLiteral("/other")), "/site/pages/pics/a.gif");
    // "../" climbs out of /site/pages, giving /site/a.wav.
    EXPECT_EQ(ResolveDocumentLink(QStringLiteral("../a.wav"), page, QString()), "/site/a.wav");
    EXPECT_EQ(ResolveDocumentLink(QStringLiteral("/abs/b.wav"), page, QString()), "/abs/b.wav");
    EXPECT_EQ(ResolveDocumentLink(QStringLiteral("file:///abs/c.wav"), page, QString()), "/abs/c.wav");
    // "Untitled:3" gives no folder, so the link resolves against the fallback /pictures/.
    EXPECT_EQ(ResolveDocumentLink(QStringLiteral("a.gif"), QStringLiteral("Untitled:3"), QStringLiteral("/pictures/")),
              "/pictures/a.gif");
    // An empty link gives an empty path, whatever the page.
    EXPECT_EQ(ResolveDocumentLink(QString(), page, QString()), "");
}

TEST(MediaPaths, FolderNamesTheBrowsesEncodedAreDecodedWhenThePlainNameIsNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a#b")));
    QFile file(dir.filePath(QStringLiteral("a#b/s.wav")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    // "a%23b" does not exist as written, but the decoded "a#b" does, so the decoded path is
    // returned.
    EXPECT_EQ(ResolveDocumentLink(QStringLiteral("a%23b/s.wav"), page, QString()), dir.filePath(QStringLiteral("a#b/s.wav")));
    // Neither "100%25" nor a decoded form names an existing file, so the link is kept undecoded.
    EXPECT_EQ(ResolveDocumentLink(QStringLiteral("100%25/none.wav"), page, QString()),
              dir.filePath(QStringLiteral("100%25/none.wav")));
}

} // namespace
