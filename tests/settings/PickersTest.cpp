/*
 * Tests the pickers: the relative link from the active document's caption to a browsed folder or
 * file, browsing through the shared common dialog, colour picking and its hex digits, splitting
 * hex back into parts, and the swatch caption colour. Dialogs are answered by fake file dialogs
 * whose queued answers (openAnswers, colorAnswers) are consumed one per call, and each call's
 * request is recorded in calls for checking. Picker results live in globals that the fixture
 * clears before and after every test. Tests that need a document open one with OpenDocumentWindow,
 * which makes it the active window whose caption MakeRelativePath reads.
 */
#include "documents/Form2.h"
#include "mainwindow/MDIForm1.h"
#include "platform/CommonDialog.h"
#include "settings/Pickers.h"
#include "support/TestPlatform.h"

#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Resets all five text results and the colour number, so a value left by one test cannot satisfy
// another's expectation.
void ClearPickerResults()
{
    for (QString* text : {&gBrowsedDir, &gRelativeLink, &gPickedColorHex, &gColorCancelled, &gChosenFolder})
        text->clear();
    gPickedColor = 0;
}

// Builds an open-dialog answer holding exactly one chosen path, as if the user picked that file
// and pressed OK.
FileDialogAnswer Chosen(const QString& path)
{
    FileDialogAnswer answer;
    answer.paths = {path};
    return answer;
}

class PickersTest : public testing::Test {
protected:
    void SetUp() override { ClearPickerResults(); }
    // Closing every document window leaves no active form behind, so the next test sees only the
    // documents it opens itself.
    void TearDown() override
    {
        if (MainFormLoaded())
            MainForm()->mdiArea->closeAllSubWindows();
        ClearPickerResults();
    }
};

// ---- MakeRelativePath ----

struct RelativeCase {
    // Caption is the document's path as its window shows it; browsedDir is the chosen folder; link
    // is the expected folder link, ending in "/" or empty.
    const char* caption;
    const char* browsedDir;
    const char* link;
};

// Example "/web/a/b/index.htm" to "/web/c": the common folder is "/web", the document sits two
// levels below it, so two "../" then "c/". Untitled captions and an empty or relative folder give
// "". Characters that would change how a link is read ('#', '?', '"', '%', ':', '\\', tab, line
// end) become percent codes, while inner blanks and non-ASCII letters stay; a leading blank is
// escaped only when it starts the link.
const RelativeCase kRelativeCases[] = {
    {"/web/index.htm", "/web/pics", "pics/"},
    {"/web/index.htm", "/web/pics/big", "pics/big/"},
    {"/web/index.htm", "/web/pics/", "pics/"},                 // trailing "/" accepted
    {"/web/index.htm", "/web", ""},                            // same folder
    {"/web/index.htm", "/web/", ""},
    {"/web/index.htm", "/Web", "../Web/"},                      // letter case counts here
    {"/web/site/index.htm", "/web/sample", "../sample/"},      // sibling
    {"/web/a/b/index.htm", "/web/c", "../../c/"},
    {"/web/a/index.htm", "/web/b/c", "../b/c/"},
    {"/web/sub/index.htm", "/web", "../"},                     // parent: only steps up
    {"/web/a/b/index.htm", "/web", "../../"},
    {"/web/index.htm", "/", "../"},                            // a file in the root folder
    {"/web/a/b/index.htm", "/", "../../../"},
    {"/web/index.htm", "/webx", "../webx/"},                   // shared prefix is no common folder
    {"/web/pics/index.htm", "/web/pic", "../pic/"},
    {"/web/a/index.htm", "/web/ab", "../ab/"},
    {"/index.htm", "/pics", "pics/"},                          // document in the root folder
    {"/index.htm", "/", ""},
    {"Untitled:2", "/pics", ""},                               // untitled document
    {"untitled:7", "/web/pics", ""},
    {"/web/index.htm", "", ""},                                // nothing chosen
    {"/web/index.htm", "/web/my pics", "my pics/"},            // blanks stay as typed
    {"/my site/index.htm", "/my site/img", "img/"},
    {"/web/my pics/index.htm", "/web/my docs", "../my docs/"},
    {"/web/index.htm", "/web/a#b", "a%23b/"},                  // '#' would start a fragment
    {"/web/index.htm", "/web/q?\"%", "q%3F%22%25/"},
    {"/web/#1/index.htm", "/web/#2", "../%232/"},
    {"/web/index.htm", "/web/Übung", "Übung/"},
    {"/web/index.htm", "/web/R&amp;D", "R%26amp;D/"},          // would read as a character reference
    {"/web/index.htm", "/web/ x", "%20x/"},                    // a blank around a value is dropped
    {"/web/a/index.htm", "/web/ x", "../ x/"},
    {"/web/index.htm", "/web/t\tab/n\nl", "t%09ab/n%0Al/"},    // and tabs and line ends anywhere
    {"/web/index.htm", "/web/Re:d", "Re%3Ad/"},                // would be read as a scheme
    {"/web/index.htm", "/web/back\\d", "back%5Cd/"},           // would be read as "/"
    {"/web/a/index.htm", "/web/x:y\\z", "../x%3Ay%5Cz/"},
    {"/web/index.htm", "pics", ""},                            // no common folder at all
};

// Each row goes straight through RelativeLinkFor; caption and folder are printed on failure so the
// failing row can be found.
TEST_F(PickersTest, RelativeLinkTable)
{
    for (const RelativeCase& c : kRelativeCases) {
        EXPECT_EQ(RelativeLinkFor(QString::fromUtf8(c.caption), QString::fromUtf8(c.browsedDir)),
                  QString::fromUtf8(c.link))
            << "document " << c.caption << ", folder " << c.browsedDir;
    }
}

// The new form becomes the active subwindow, so ActiveForm() returns it and its caption drives
// MakeRelativePath until another window is activated.
Form2* OpenDocumentWindow(const QString& caption)
{
    MDIForm1* main = MainForm();
    main->show();
    auto* form = new Form2;
    form->setCaption(caption);
    QMdiSubWindow* sub = main->addChild(form);
    sub->show();
    main->mdiArea->setActiveSubWindow(sub);
    return form;
}

// Without an argument MakeRelativePath reads gBrowsedDir and writes gRelativeLink; with a folder
// it returns the link instead. Trace: from "/srv/site/pages" to "/srv/site/images" the common
// folder is "/srv/site", one step up, so "../images/".
TEST_F(PickersTest, MakeRelativePathReadsTheActiveDocumentsCaption)
{
    OpenDocumentWindow(QStringLiteral("/srv/site/pages/index.htm"));
    ASSERT_NE(ActiveForm(), nullptr);
    gBrowsedDir = QStringLiteral("/srv/site/images");
    MakeRelativePath();
    EXPECT_EQ(gRelativeLink, "../images/");
    EXPECT_EQ(MakeRelativePath(QStringLiteral("/srv/site/pages/gif")), "gif/");
    EXPECT_EQ(gRelativeLink, "../images/") << "the value form leaves the shared result alone";

    // Activating an untitled document must replace the stale link with "", since there is no
    // folder to measure from.
    OpenDocumentWindow(QStringLiteral("Untitled:3"));
    gRelativeLink = QStringLiteral("stale/");
    MakeRelativePath();
    EXPECT_EQ(gRelativeLink, "");
}

// With no document window there is no caption, so the shared link is cleared rather than left
// holding the old value.
TEST_F(PickersTest, MakeRelativePathWithNoDocumentGivesEmpty)
{
    if (MainFormLoaded())
        MainForm()->mdiArea->closeAllSubWindows();
    ASSERT_EQ(ActiveForm(), nullptr);
    gBrowsedDir = QStringLiteral("/web/pics");
    gRelativeLink = QStringLiteral("old/");
    MakeRelativePath();
    EXPECT_EQ(gRelativeLink, "");
}

// ---- BrowseForFile ----

TEST_F(PickersTest, BrowsedFileOfSplitsPathNameAndFolder)
{
    struct Case {
        const char* path;
        const char* title;
        const char* folder;
        const char* dir;
    };
    // Folder keeps its trailing "/" and dir drops it; a bare name with no folder gives "" for
    // both.
    const Case cases[] = {
        {"/web/pics/a.gif", "a.gif", "/web/pics/", "/web/pics"},
        {"/a.gif", "a.gif", "/", "/"}, // the root folder must not read as "nothing chosen"
        {"/my site/big pic.jpeg", "big pic.jpeg", "/my site/", "/my site"},
        {"a.gif", "a.gif", "", ""},
    };
    for (const Case& c : cases) {
        const BrowsedFile file = BrowsedFileOf(QString::fromUtf8(c.path), QString::fromUtf8(c.title));
        EXPECT_EQ(file.path, c.path);
        EXPECT_EQ(file.name, c.title);
        EXPECT_EQ(file.folder, c.folder) << c.path;
        EXPECT_EQ(file.dir, c.dir) << c.path;
    }
}

// The pipe-separated filter becomes Qt name filters, with ";" turned into a blank and "*.*" into
// "*". FilterIndex 2 counts from one and arrives as index 1. The request carries no file name
// although FileName holds an old choice, and CancelError is left true afterwards.
TEST_F(PickersTest, BrowseForFileUsesTheCallersFilterAndFolder)
{
    CommonDialog* dialog = MainForm()->CommonDialog1;
    dialog->Filter = QStringLiteral("Images|*.gif;*.jpg|All Files|*.*");
    dialog->FilterIndex = 2;
    dialog->InitDir = QStringLiteral("/web/pics");
    dialog->FileName = QStringLiteral("/old/choice.htm");
    dialog->CancelError = false;
    Fakes().fileDialogs->openAnswers.push_back(Chosen(QStringLiteral("/web/pics/logo.gif")));

    const auto chosen = BrowseForFile();

    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, "/web/pics/logo.gif");
    EXPECT_EQ(chosen->name, "logo.gif");
    EXPECT_EQ(chosen->folder, "/web/pics/");
    EXPECT_EQ(chosen->dir, "/web/pics");
    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
    const FileDialogRequest& request = Fakes().fileDialogs->calls[0].request;
    EXPECT_EQ(request.title, "Browse...");
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(request.startFolder, "/web/pics");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.nameFilters, QStringList({"Images (*.gif *.jpg)", "All Files (*)"}));
    EXPECT_TRUE(dialog->CancelError);
    EXPECT_EQ(gBrowsedDir, "") << "a browse leaves the file pane's folder alone";
}

TEST_F(PickersTest, BrowseForFileGivenAFilterSetsItAndTheFolderOnTheDialog)
{
    CommonDialog* dialog = MainForm()->CommonDialog1;
    dialog->InitDir = QStringLiteral("/kept");
    Fakes().fileDialogs->openAnswers = {Chosen(QStringLiteral("/web/a.htm")), Chosen(QStringLiteral("/web/b.htm"))};

    // Without a folder argument the dialog's InitDir "/kept" is used; calls.value returns an empty
    // request rather than failing when a call is missing.
    EXPECT_EQ(BrowseForFile(QStringLiteral("Pages|*.htm|All Files|*.*"), 2)->name, "a.htm");
    const FileDialogRequest first = Fakes().fileDialogs->calls.value(0).request;
    EXPECT_EQ(first.nameFilters, QStringList({"Pages (*.htm)", "All Files (*)"}));
    EXPECT_EQ(first.filterIndex, 1);
    EXPECT_EQ(first.startFolder, "/kept");

    // A folder argument replaces the start folder for that call.
    EXPECT_EQ(BrowseForFile(QStringLiteral("Pages|*.htm"), 1, QStringLiteral("/web"))->name, "b.htm");
    EXPECT_EQ(Fakes().fileDialogs->calls.value(1).request.startFolder, "/web");
}

TEST_F(PickersTest, BrowseForFileCancelGivesNothing)
{
    // An empty answer stands for Cancel: one dialog call, no result, and LastError reports
    // cdlCancel.
    Fakes().fileDialogs->openAnswers.push_back(std::nullopt);

    EXPECT_FALSE(BrowseForFile());

    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 1);
    EXPECT_EQ(MainForm()->CommonDialog1->LastError(), cdlCancel);
}

TEST_F(PickersTest, BrowseForFileTakesTheFirstOfSeveralFiles)
{
    CommonDialog* dialog = MainForm()->CommonDialog1;
    dialog->Flags = cdlOFNAllowMultiselect;
    FileDialogAnswer answer;
    answer.paths = {QStringLiteral("/web/a.gif"), QStringLiteral("/web/b.gif")};
    Fakes().fileDialogs->openAnswers.push_back(answer);

    const auto chosen = BrowseForFile();
    // Flags is reset before the asserts, because a failing ASSERT returns early and would leave
    // multiselect on the shared dialog.
    dialog->Flags = 0;

    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, "/web/a.gif");
    EXPECT_EQ(chosen->name, "a.gif");
    EXPECT_EQ(chosen->dir, "/web");
}

TEST_F(PickersTest, FileInTheRootFolderLinksUpFromTheDocument)
{
    // The root folder is the only common folder with "/web/index.htm", one level up, so the link
    // is "../a.gif".
    OpenDocumentWindow(QStringLiteral("/web/index.htm"));
    Fakes().fileDialogs->openAnswers.push_back(Chosen(QStringLiteral("/a.gif")));
    const auto chosen = BrowseForFile();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(RelativeLinkTo(*chosen), "../a.gif");
}

// A chosen file's name is escaped as its folder is, so the link the dialogs write names that file.
TEST_F(PickersTest, AChosenFilesNameIsEscapedAsItsFolderIs)
{
    // A name already holding "%20" is escaped to "%2520", so the link names that exact file
    // instead of decoding to a blank; blanks in names stay as typed.
    OpenDocumentWindow(QStringLiteral("/web/pages/index.htm"));
    const struct {
        const char* path;
        const char* link;
    } cases[] = {
        {"/web/sub #1/a#b.htm", "../sub %231/a%23b.htm"},
        {"/web/pages/50%20off.gif", "50%2520off.gif"},
        {"/web/pages/x?y.htm", "x%3Fy.htm"},
        {"/web/pages/q\"x.jpg", "q%22x.jpg"},
        {"/web/pages/pic 1.gif", "pic 1.gif"},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(RelativeLinkTo(BrowsedFileOf(path, QFileInfo(path).fileName())), QString::fromUtf8(c.link)) << c.path;
    }
}

// ---- PickColor and SplitHexColor ----

TEST_F(PickersTest, HexDigitsReadRedGreenBlue)
{
    // The colour number holds red in its low byte and blue in its high byte; the hex gives red,
    // green, blue, two digits each. Trace: 130944 is 0x01FF80, so red 80, green FF, blue 01 gives
    // "80FF01"; 2748 is 0xABC, giving "BC0A00".
    const struct {
        qint32 value;
        const char* hex;
    } cases[] = {
        {255, "FF0000"},      // red
        {16711680, "0000FF"}, // blue
        {32768, "008000"},    // green 0x80
        {0, "000000"},
        {2748, "BC0A00"},     // three digits ABC
        {130944, "80FF01"},   // five digits 1FF80
        {0xFFFFFF, "FFFFFF"},
        {0x123456, "563412"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexFromColorNumber(c.value), c.hex) << c.value;
}

// PickColor appends to gPickedColorHex instead of replacing it, so a caller wanting only the new
// digits must clear it first. Success leaves gColorCancelled empty.
TEST_F(PickersTest, PickColorSetsNumberAndAppendsHex)
{
    Fakes().fileDialogs->colorAnswers.push_back(130944);
    gPickedColorHex = QStringLiteral("#");
    const auto picked = PickColor();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->number, 130944);
    EXPECT_EQ(picked->hex, "80FF01");
    EXPECT_EQ(gPickedColor, 130944);
    EXPECT_EQ(gPickedColorHex, "#80FF01");
    EXPECT_EQ(gColorCancelled, "");
    EXPECT_TRUE(MainForm()->CommonDialog1->CancelError);

    // Not emptied by the caller: the new digits go after the old ones.
    Fakes().fileDialogs->colorAnswers.push_back(255);
    PickColor();
    EXPECT_EQ(gPickedColor, 255);
    EXPECT_EQ(gPickedColorHex, "#80FF01FF0000");
}

// Cancel sets gColorCancelled to "true" and leaves both the number and the hex as they were.
TEST_F(PickersTest, PickColorCancelKeepsTheCallersColour)
{
    gPickedColor = 42;
    gPickedColorHex = QStringLiteral("ABCDEF");
    Fakes().fileDialogs->colorAnswers.push_back(std::nullopt);
    EXPECT_FALSE(PickColor());
    EXPECT_EQ(gColorCancelled, "true");
    EXPECT_EQ(gPickedColor, 42);
    EXPECT_EQ(gPickedColorHex, "ABCDEF");
}

// The colour dialog is opened with an empty title even though DialogTitle still holds the file
// dialog's, and DialogTitle itself is left unchanged.
TEST_F(PickersTest, PickColorKeepsTheFileDialogTitleOffTheColourDialog)
{
    CommonDialog* dialog = MainForm()->CommonDialog1;
    dialog->DialogTitle = QStringLiteral("Browse...");
    Fakes().fileDialogs->colorAnswers.push_back(0);
    PickColor();
    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
    EXPECT_EQ(Fakes().fileDialogs->calls[0].kind, FakeFileDialogs::Kind::Color);
    EXPECT_EQ(Fakes().fileDialogs->calls[0].title, "");
    EXPECT_EQ(dialog->DialogTitle, "Browse...");
    EXPECT_EQ(gPickedColorHex, "000000");
}

// Characters one and two give red, three and four green, five and six blue, case-insensitive;
// missing pairs count 0 and a lone digit is the high one, so "8" is 128. A non-hex character
// counts 0: "ZZ10G1" reads 0, 16, 0*16+1. An empty string gives grey 192.
TEST_F(PickersTest, SplitHexColorTable)
{
    const struct {
        const char* hex;
        int red;
        int green;
        int blue;
    } cases[] = {
        {"FF8000", 255, 128, 0},
        {"ff8000", 255, 128, 0},
        {"FF", 255, 0, 0},
        {"", 192, 192, 192},
        {"000000", 0, 0, 0},
        {"0A0B0C", 10, 11, 12},
        {"ABCDEF12", 171, 205, 239}, // past the sixth character is ignored
        {"8", 128, 0, 0},
        {"ZZ10G1", 0, 16, 1},         // not a digit counts 0
        {" 1", 1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitHexColor(QString::fromLatin1(c.hex)), QColor(c.red, c.green, c.blue)) << c.hex;
}

TEST_F(PickersTest, PickedHexSplitsBackToTheChosenParts)
{
    // Round trip: 0x01FF80 gives "80FF01", which splits to red 128, green 255, blue 1.
    Fakes().fileDialogs->colorAnswers.push_back(0x01FF80); // blue 1, green FF, red 80
    const auto picked = PickColor();
    ASSERT_TRUE(picked);
    EXPECT_EQ(SplitHexColor(picked->hex), QColor(128, 255, 1));
}

} // namespace

namespace {

// Each channel is scaled to 0..1 and linearised with the sRGB curve, weighted into relative
// luminance, and the ratio (lighter + 0.05) / (darker + 0.05) runs from 1 for equal colours to 21
// for black on white.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](int channel) {
            const double v = channel / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Channels step 0, 15, ... 255, 18 values each, 5832 colours; ASSERT stops at the first failing
// colour so one bad threshold does not flood the output.
TEST(SwatchCaption, StaysReadableOnEveryColour)
{
    // The contrast text needs to be read easily (4.5:1), over a grid of colours in every hue.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                const QColor color(r, g, b);
                ASSERT_GE(ContrastRatio(SwatchCaptionColor(color), color), 4.5) << r << "," << g << "," << b;
            }
    const struct {
        QColor color;
        QColor caption;
    } cases[] = {{Qt::black, Qt::white}, {Qt::white, Qt::black}, {Qt::yellow, Qt::black},
                 {Qt::blue, Qt::white},  {Qt::red, Qt::black},   {QColor(0, 0, 128), Qt::white}};
    // Spot checks show bright colours such as yellow and pure red take a black caption, while dark
    // ones such as blue and navy take white.
    for (const auto& c : cases)
        EXPECT_EQ(SwatchCaptionColor(c.color), c.caption) << c.color.name().toStdString();
    // PaintSwatch puts the colour in the Window role and the caption colour chosen for it in
    // WindowText.
    QLabel swatch(QStringLiteral("Select"));
    PaintSwatch(&swatch, Qt::black);
    EXPECT_EQ(swatch.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(swatch.palette().color(QPalette::WindowText), QColor(Qt::white));
}
