/*
 * Checks the file pane's pure helper functions, which need no window or folder. A table of names
 * is run through every classifier at once, so each name is held to one answer per table. Separate
 * tests cover the pristine-window rule, the save reminder, the text of image tags and page links
 * in both letter cases, file patterns, joining a folder with a name, and the drag data the pane
 * builds and reads back. Each case uses SCOPED_TRACE with its input, so a failure names the row
 * that broke.
 */
#include "documents/DocumentTables.h"
// The file pane's rules that need no window: kinds of file, patterns, the tags it writes and the
// pristine-window test.
#include "common/FileListBoxes.h"
#include "documents/DocumentDrop.h"
#include "mainwindow/FilePane.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// One name and the answer each of the four classifiers must give for it.
struct KindCase {
    const char* name;
    DoubleClickKind doubleClick;
    bool viewable;
    bool checkable;
    DroppedFileKind dropped;
};

// Extensions match in any letter case. Only .gif and .jpg count as images on a double-click or a
// drop; .bmp is viewable but otherwise Other. A name ending in a page extension is a page,
// whatever comes before it.
const KindCase kKindCases[] = {
    {"index.htm", DoubleClickKind::Page, false, true, DroppedFileKind::Page},
    {"INDEX.HTM", DoubleClickKind::Page, false, true, DroppedFileKind::Page},
    {"page.html", DoubleClickKind::Page, false, true, DroppedFileKind::Page},
    {"Page.HTML", DoubleClickKind::Page, false, true, DroppedFileKind::Page},
    {"index.shtml", DoubleClickKind::Page, false, true, DroppedFileKind::Page},
    {"page.Htm", DoubleClickKind::Page, false, true, DroppedFileKind::Page},
    {"shop.asp", DoubleClickKind::Page, false, false, DroppedFileKind::None},
    {"form.cgi", DoubleClickKind::Page, false, false, DroppedFileKind::None},
    {"script.js", DoubleClickKind::Page, false, false, DroppedFileKind::None},
    {"mail.pl", DoubleClickKind::Page, false, false, DroppedFileKind::None},
    {"ajs", DoubleClickKind::Other, false, false, DroppedFileKind::None},       // ".js" needs its dot
    {"logo.gif", DoubleClickKind::Image, true, false, DroppedFileKind::Image},
    {"photo.JPG", DoubleClickKind::Image, true, false, DroppedFileKind::Image},
    {"photo.jpeg", DoubleClickKind::Other, false, false, DroppedFileKind::None},
    {"logo.bmp", DoubleClickKind::Other, true, false, DroppedFileKind::None},
    {"logo.png", DoubleClickKind::Other, false, false, DroppedFileKind::None},
    {"notes.txt", DoubleClickKind::Other, false, false, DroppedFileKind::None},
    {"style.css", DoubleClickKind::Other, false, false, DroppedFileKind::None},
    {"pic.gif.htm", DoubleClickKind::Page, false, true, DroppedFileKind::Page}, // a page name wins
    {"", DoubleClickKind::Other, false, false, DroppedFileKind::None},
};

// Every row is checked against all four functions, so a name cannot be a page in one table and an
// image in another.
TEST(FilePaneKinds, EachNameGetsItsKindInEveryTable)
{
    for (const KindCase& c : kKindCases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KindOfDoubleClick(name), c.doubleClick);
        EXPECT_EQ(IsViewableImageName(name), c.viewable);
        EXPECT_EQ(IsCheckablePageName(name), c.checkable);
        EXPECT_EQ(KindOfDroppedFile(name), c.dropped);
    }
}

// Only "Untitled:1" in any letter case, with no changes, is pristine. "Untitled:10" fails, so the
// number must be exactly 1; a path in front also fails.
TEST(FilePaneKinds, PristineFirstDocumentIsUnchangedUntitledOne)
{
    struct Case {
        const char* caption;
        bool changed;
        bool pristine;
    } const cases[] = {
        {"Untitled:1", false, true},
        {"UNTITLED:1", false, true},
        {"untitled:1", false, true},
        {"Untitled:1", true, false},
        {"Untitled:2", false, false},
        {"Untitled:10", false, false},
        {"/web/Untitled:1", false, false},
        {"/web/index.htm", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(IsPristineFirstDocument(QString::fromLatin1(c.caption), c.changed), c.pristine);
    }
}

// The last argument picks upper-case or lower-case tag and attribute names, while the link and
// file name keep their case. An empty link gives the bare name.
TEST(FilePaneKinds, ImageTagInBothCasesKeepsNameAndLinkCase)
{
    EXPECT_EQ(ImageTagText(QStringLiteral("Images/"), QStringLiteral("Logo.GIF"), QSize(88, 31), true),
              QStringLiteral("<IMG SRC=\"Images/Logo.GIF\" WIDTH=\"88\" HEIGHT=\"31\">"));
    EXPECT_EQ(ImageTagText(QStringLiteral("Images/"), QStringLiteral("Logo.GIF"), QSize(88, 31), false),
              QStringLiteral("<img src=\"Images/Logo.GIF\" width=\"88\" height=\"31\">"));
    EXPECT_EQ(ImageTagText(QString(), QStringLiteral("a.jpg"), QSize(1024, 768), true),
              QStringLiteral("<IMG SRC=\"a.jpg\" WIDTH=\"1024\" HEIGHT=\"768\">"));
}

// With no size, meaning the picture could not be read, WIDTH and HEIGHT are left out entirely.
TEST(FilePaneKinds, ImageTagOfAnUnreadablePictureHasNoSize)
{
    EXPECT_EQ(ImageTagText(QStringLiteral("../"), QStringLiteral("broken.gif"), std::nullopt, true),
              QStringLiteral("<IMG SRC=\"../broken.gif\">"));
    EXPECT_EQ(ImageTagText(QStringLiteral("../"), QStringLiteral("broken.gif"), std::nullopt, false),
              QStringLiteral("<img src=\"../broken.gif\">"));
}

// The selected text goes between the tags; an empty selection gives an empty anchor.
TEST(FilePaneKinds, PageLinkWrapsTheSelectionInBothCases)
{
    EXPECT_EQ(PageLinkText(QStringLiteral("sub/"), QStringLiteral("Index.htm"), QString(), true),
              QStringLiteral("<A HREF=\"sub/Index.htm\"></A>"));
    EXPECT_EQ(PageLinkText(QStringLiteral("sub/"), QStringLiteral("Index.htm"), QStringLiteral("Home"), false),
              QStringLiteral("<a href=\"sub/Index.htm\">Home</a>"));
}

// The reminder is due when the setting is "on" in any case or empty, and the caption starts with
// "Untitled:" in any case. A saved file whose name merely contains "Untitled" does not qualify.
TEST(FilePaneKinds, SaveReminderIsDueForUntitledWhileTheWarningIsOnOrEmpty)
{
    struct Case {
        const char* setting;
        const char* caption;
        bool due;
    } const cases[] = {
        {"on", "Untitled:1", true},      {"ON", "Untitled:3", true},  {"", "Untitled:1", true},
        {"On", "untitled:2", true},      {"off", "Untitled:1", false}, {"no", "Untitled:1", false},
        {"on", "/web/index.htm", false}, {"", "/web/Untitled.htm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.caption);
        EXPECT_EQ(SaveReminderDue(QString::fromLatin1(c.setting), QString::fromLatin1(c.caption)), c.due);
    }
}

// Patterns are separated by semicolons. "*.*", "*" and an empty pattern each match every name,
// even one without a dot; blanks around a pattern are ignored; and "?" matches any one character,
// a dot included.
TEST(FilePaneKinds, PatternsMatchWithoutRegardToCase)
{
    const QString both = QStringLiteral("*.shtml;*.jpg;*.html;*.htm;*.gif;*.asp");
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } const cases[] = {
        {"index.htm", "*.shtml;*.jpg;*.html;*.htm;*.gif;*.asp", true},
        {"INDEX.HTM", "*.shtml;*.jpg;*.html;*.htm;*.gif;*.asp", true},
        {"photo.JPG", "*.jpg;*.gif", true},
        {"photo.jpeg", "*.jpg;*.gif", false},
        {"index.htm", "*.jpg;*.gif", false},
        {"notes.txt", "*.*", true},
        {"README", "*.*", true}, // every file, with or without a dot
        {"README", "*", true},
        {"README", "", true},
        {"a.htm", " *.htm ", true},
        {"a.htmx", "*.htm", false},
        {"a.htm", "a?htm", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.pattern);
        EXPECT_EQ(MatchesFilePattern(QString::fromLatin1(c.name), QString::fromLatin1(c.pattern)), c.matches);
    }
    // Uses the six-pattern list with an upper-case name to check the case rule against a list, not
    // only against a single pattern.
    EXPECT_TRUE(MatchesFilePattern(QStringLiteral("x.SHTML"), both));
}

// A slash is added only when the folder does not end with one, so the root "/" gives "/index.htm"
// and not "//index.htm".
TEST(FilePaneKinds, FolderAndNameJoinWithOneSlash)
{
    EXPECT_EQ(JoinFolderAndName(QStringLiteral("/"), QStringLiteral("index.htm")), QStringLiteral("/index.htm"));
    EXPECT_EQ(JoinFolderAndName(QStringLiteral("/web"), QStringLiteral("index.htm")), QStringLiteral("/web/index.htm"));
    EXPECT_EQ(JoinFolderAndName(QStringLiteral("/web/"), QStringLiteral("index.htm")), QStringLiteral("/web/index.htm"));
}

TEST(FilePaneKinds, DragDataCarriesUrlsAndPaths)
{
    // The blank in "a b.htm" must survive the round trip through a file URL.
    std::unique_ptr<QMimeData> data(FileDragData({QStringLiteral("/web/a b.htm"), QStringLiteral("/web/logo.gif")}));
    ASSERT_TRUE(data->hasUrls());
    EXPECT_EQ(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/web/a b.htm")),
                                         QUrl::fromLocalFile(QStringLiteral("/web/logo.gif"))}));
    // The plain-text form lists the paths one per line, with no newline after the last.
    EXPECT_EQ(data->text(), QStringLiteral("/web/a b.htm\n/web/logo.gif"));
    EXPECT_EQ(DroppedLocalFiles(data.get()), (QStringList{QStringLiteral("/web/a b.htm"), QStringLiteral("/web/logo.gif")}));
}

// A text-only payload gives no files, a remote URL is skipped while a local one beside it is kept,
// and a null pointer gives an empty list.
TEST(FilePaneKinds, OnlyLocalFilesCountAsDroppedFiles)
{
    QMimeData text;
    text.setText(QStringLiteral("/web/index.htm"));
    EXPECT_TRUE(DroppedLocalFiles(&text).isEmpty());
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.htm")), QUrl::fromLocalFile(QStringLiteral("/b.htm"))});
    EXPECT_EQ(DroppedLocalFiles(&remote), QStringList{QStringLiteral("/b.htm")});
    EXPECT_TRUE(DroppedLocalFiles(nullptr).isEmpty());
}

} // namespace
