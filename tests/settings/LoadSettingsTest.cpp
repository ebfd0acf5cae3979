/*
 * Checks LoadSettings, which reads the settings store into the program's g-prefixed globals, gives
 * the document font to the active document and gives stored tooltips to the main window's custom
 * buttons. SettingsFixture supplies a store file for each test, written key by key through
 * SaveSetting or whole through writeStoreFile. The tests cover the defaults of an empty store, the
 * text rules for each flag, colour and number key, the folder messages, the menu groups, the
 * favourite slots, and a store that cannot be read. Many tests first set a global to a value the
 * load must not produce, so a global left unchanged shows that the load skipped it.
 */
#include "settings/SettingsFixture.h"

#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/Toolbar.h"
#include "support/TestPlatform.h"

#include <QFileInfo>

#include <vector>

namespace {
// The tooltips of the main window's five custom buttons.
QStringList customTips()
{
    QStringList tips;
    // Buttons() is numbered from 1, and buttons 1 to 5 take their tips from the store keys
    // ButtonTextTip4 to ButtonTextTip8, as the tooltip test further down shows.
    for (int n = 1; n <= 5; ++n)
        tips << MainForm()->tbrCustom->Buttons(n)->toolTip();
    return tips;
}
} // namespace

namespace {

// These texts show only when a folder key is stored empty; an absent key gives the home folder and
// no message.
const QString kWorkingMessage = "Working Directory statements not found in Windows Registry.";
const QString kImageMessage = "Image Directory statements not found in Windows Registry.";

using LoadSettingsTest = SettingsFixture;

TEST_F(LoadSettingsTest, EmptyStoreGivesEveryDefaultAndNoMessage)
{
    // No store file exists yet, so every key reads as absent.
    LoadSettings();

    EXPECT_EQ(gDocFontName, "MS Sans Serif");
    EXPECT_EQ(gDocFontSize, 10);
    EXPECT_EQ(gTagsBold, 0);
    EXPECT_EQ(gTagFontName, "MS Sans Serif");
    // Not the program folder, which is read-only once installed: the user's home folder.
    EXPECT_EQ(gWorkingDirectory, QDir::homePath());
    EXPECT_EQ(gImageDirectory, QDir::homePath());
    EXPECT_NE(gWorkingDirectory, m_programFolder);
    // Program paths with nothing stored read as the text c:\, with no check of any path.
    EXPECT_EQ(gBrowser1Path, "c:\\");
    EXPECT_EQ(gBrowser2Path, "c:\\");
    EXPECT_EQ(gImageMapperPath, "c:\\");
    EXPECT_EQ(gFtpClientPath, "c:\\");
    EXPECT_EQ(gPrinterProgramPath, "c:\\");
    EXPECT_EQ(gRecentFileCount, 4);
    EXPECT_EQ(gShowFileList, 1);
    EXPECT_EQ(gAlignFileListLeft, 0);
    EXPECT_EQ(gBeginnerTableWizard, 1);
    EXPECT_EQ(gTagCaseUpper, 1);
    EXPECT_EQ(gBlankNewDoc, 0);
    EXPECT_EQ(gShowPageProps, 1);
    EXPECT_EQ(gStartNewDoc, 1);
    EXPECT_EQ(gOpenMRUDoc, 0);
    EXPECT_EQ(gRTFCascaded, 0);
    EXPECT_EQ(gHRPropsBox, 1);
    EXPECT_EQ(gEndingPTag, 1);
    EXPECT_EQ(gUseDivTag, 0);
    EXPECT_EQ(gBRCarriageReturn, 0);
    EXPECT_EQ(gColorTags, 1);
    EXPECT_EQ(gTagColor, 3277055);
    EXPECT_EQ(gColorTableTags, 1);
    EXPECT_EQ(gTableTagColor, 2793472);
    EXPECT_EQ(gColorQuotes, 1);
    EXPECT_EQ(gQuoteColor, 16711680);
    EXPECT_EQ(gColorComments, 1);
    EXPECT_EQ(gCommentColor, 10526880);
    EXPECT_EQ(gCommentItalic, 0);
    EXPECT_EQ(gWordWrap, 1);
    EXPECT_EQ(gMenuSystem, "");
    EXPECT_EQ(gMenuStruct, ""); // not "custom": the groups are not read
    // The list always has 21 slots, and slot 0 is never filled from the store.
    ASSERT_EQ(gFavoriteURLs.size(), 21);
    for (const QString& url : gFavoriteURLs)
        EXPECT_EQ(url, "");

    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    // Loading never writes the store.
    EXPECT_FALSE(QFileInfo::exists(m_storePath));
}

TEST_F(LoadSettingsTest, StoredValuesAreLoaded)
{
    // The key names are the exact spellings the loader looks up, mixed case included, such as
    // EndingPtag and useDIVtag.
    writeStoreFile("[Font]\nFontName=Courier New\nFontSize=14\nBold=1\nHTMLTagFont=Arial\n"
                   "[Directory]\nWorkingDirectory=/home/u/web\nImageDirectory=/home/u/web/img\n"
                   "[Apps]\nBrowser=/usr/bin/firefox\nBrowser2=/usr/bin/chromium\nImageMapper=/usr/bin/gimp\n"
                   "FTPClient=/usr/bin/filezilla\nPrinterProgram=/usr/bin/lp\n"
                   "[Startup]\nNumberOfMRUFiles=9\n"
                   "[Miscellaneous]\nShowFileList=off\nAlignFileListLeft=1\nBeginnerTableWizard=off\nTagCase=lower\n"
                   "BlankNewDoc=1\nShowPageProps=0\nStartNewDoc=0\nOpenMRUDoc=1\nRTFCascaded=1\nHRPropsBox=0\n"
                   "EndingPtag=0\nuseDIVtag=1\nBRcarriageReturn=1\nWordWrap=off\n"
                   "[ColoredTags]\nColorTags=off\nHTMLTagColor=255\nTableColorTags=off\nTableTagColor=65280\n"
                   "QuoteColorTags=off\nQuoteTagColor=0\nCommentColorTags=off\nCommentTagColor=8421504\n"
                   "CommentTagItalic=on\n"
                   "[Menu]\nMenuSystem=custom\nStructMenu=on\nAnchorMenu=on\nFormsMenu=off\nTablesMenu=on\n"
                   "NetscapeMenu=off\nIEMenu=on\nJavaMenu=on\n"
                   "[Favorite URLs]\nURL1=http://a.example/\nURL15=http://o.example/\nURL20=http://t.example/\n");
    LoadSettings();

    EXPECT_EQ(gDocFontName, "Courier New");
    EXPECT_EQ(gDocFontSize, 14);
    EXPECT_EQ(gTagsBold, 1);
    EXPECT_EQ(gTagFontName, "Arial");
    EXPECT_EQ(gWorkingDirectory, "/home/u/web");
    EXPECT_EQ(gImageDirectory, "/home/u/web/img");
    EXPECT_EQ(gBrowser1Path, "/usr/bin/firefox");
    EXPECT_EQ(gBrowser2Path, "/usr/bin/chromium");
    EXPECT_EQ(gImageMapperPath, "/usr/bin/gimp");
    EXPECT_EQ(gFtpClientPath, "/usr/bin/filezilla");
    EXPECT_EQ(gPrinterProgramPath, "/usr/bin/lp");
    EXPECT_EQ(gRecentFileCount, 9);
    EXPECT_EQ(gShowFileList, 0);
    EXPECT_EQ(gAlignFileListLeft, 1);
    EXPECT_EQ(gBeginnerTableWizard, 0);
    EXPECT_EQ(gTagCaseUpper, 0);
    EXPECT_EQ(gBlankNewDoc, 1);
    EXPECT_EQ(gShowPageProps, 0);
    EXPECT_EQ(gStartNewDoc, 0);
    EXPECT_EQ(gOpenMRUDoc, 1);
    EXPECT_EQ(gRTFCascaded, 1);
    EXPECT_EQ(gHRPropsBox, 0);
    EXPECT_EQ(gEndingPTag, 0);
    EXPECT_EQ(gUseDivTag, 1);
    EXPECT_EQ(gBRCarriageReturn, 1);
    EXPECT_EQ(gWordWrap, 0);
    EXPECT_EQ(gColorTags, 0);
    EXPECT_EQ(gTagColor, 255);
    EXPECT_EQ(gColorTableTags, 0);
    EXPECT_EQ(gTableTagColor, 65280);
    EXPECT_EQ(gColorQuotes, 0);
    EXPECT_EQ(gQuoteColor, 0);
    EXPECT_EQ(gColorComments, 0);
    EXPECT_EQ(gCommentColor, 8421504);
    EXPECT_EQ(gCommentItalic, 1);
    EXPECT_EQ(gMenuSystem, "custom");
    EXPECT_EQ(gMenuStruct, "on");
    EXPECT_EQ(gMenuAnchor, "on");
    EXPECT_EQ(gMenuForms, "off");
    EXPECT_EQ(gMenuTables, "on");
    EXPECT_EQ(gMenuNetscape, "off");
    EXPECT_EQ(gMenuIE, "on");
    EXPECT_EQ(gMenuJava, "on");
    // Slot n is filled from key URLn, so slot 0 stays empty and a missing key gives an empty slot.
    EXPECT_EQ(gFavoriteURLs[0], "");
    EXPECT_EQ(gFavoriteURLs[1], "http://a.example/");
    EXPECT_EQ(gFavoriteURLs[2], "");
    EXPECT_EQ(gFavoriteURLs[15], "http://o.example/");
    EXPECT_EQ(gFavoriteURLs[20], "http://t.example/");
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

// One row per stored text of a flag key: the rules compare exactly and treat empty by the key's own rule.
struct FlagCase {
    const char* section;
    const char* key;
    const char* stored; // nullptr: the key is absent
    // The global the load is expected to set from this key.
    int* variable;
    int expected;
};

// Googletest calls this to name each parameter row, so a failing row shows its section, key and
// stored text.
void PrintTo(const FlagCase& c, std::ostream* os)
{
    *os << c.section << "/" << c.key << "=" << (c.stored ? c.stored : "(absent)");
}

class LoadSettingsFlags : public SettingsFixture, public testing::WithParamInterface<FlagCase> {};

TEST_P(LoadSettingsFlags, StoredTextGivesFlag)
{
    const FlagCase& c = GetParam();
    // Leaving a key out is not the same as storing it empty: for OpenMRUDoc absent gives 0 but
    // empty gives 1, and for HRPropsBox absent gives 1 but empty gives 0.
    if (c.stored)
        SaveSetting(c.section, c.key, c.stored);
    *c.variable = 1 - c.expected; // the load must set it, not leave it
    LoadSettings();
    EXPECT_EQ(*c.variable, c.expected);
}

// The rows show three kinds of rule. Some keys are true only for one exact word: ShowFileList
// needs yes, so Yes gives 0. Others are true for any text except one exact word: AlignFileListLeft
// x gives 1, and Bold off gives 1. Spaces count too, so RTFCascaded "1 " gives 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, LoadSettingsFlags,
    testing::Values(
        FlagCase{"Miscellaneous", "ShowFileList", "yes", &gShowFileList, 1},
        FlagCase{"Miscellaneous", "ShowFileList", "", &gShowFileList, 1},
        FlagCase{"Miscellaneous", "ShowFileList", "off", &gShowFileList, 0},
        FlagCase{"Miscellaneous", "ShowFileList", "no", &gShowFileList, 0},
        FlagCase{"Miscellaneous", "ShowFileList", "Yes", &gShowFileList, 0},
        FlagCase{"Miscellaneous", "AlignFileListLeft", "0", &gAlignFileListLeft, 0},
        FlagCase{"Miscellaneous", "AlignFileListLeft", "", &gAlignFileListLeft, 0},
        FlagCase{"Miscellaneous", "AlignFileListLeft", "1", &gAlignFileListLeft, 1},
        FlagCase{"Miscellaneous", "AlignFileListLeft", "x", &gAlignFileListLeft, 1},
        FlagCase{"Miscellaneous", "BeginnerTableWizard", "", &gBeginnerTableWizard, 1},
        FlagCase{"Miscellaneous", "BeginnerTableWizard", "ON", &gBeginnerTableWizard, 0},
        FlagCase{"Miscellaneous", "TagCase", "upper", &gTagCaseUpper, 1},
        FlagCase{"Miscellaneous", "TagCase", "", &gTagCaseUpper, 1},
        FlagCase{"Miscellaneous", "TagCase", "lower", &gTagCaseUpper, 0},
        FlagCase{"Miscellaneous", "TagCase", "Upper", &gTagCaseUpper, 0},
        FlagCase{"Miscellaneous", "BlankNewDoc", "", &gBlankNewDoc, 0},
        FlagCase{"Miscellaneous", "BlankNewDoc", "0", &gBlankNewDoc, 0},
        FlagCase{"Miscellaneous", "BlankNewDoc", "1", &gBlankNewDoc, 1},
        FlagCase{"Miscellaneous", "BlankNewDoc", "yes", &gBlankNewDoc, 1},
        FlagCase{"Miscellaneous", "ShowPageProps", "", &gShowPageProps, 1},
        FlagCase{"Miscellaneous", "ShowPageProps", "0", &gShowPageProps, 0},
        FlagCase{"Miscellaneous", "StartNewDoc", "", &gStartNewDoc, 1},
        FlagCase{"Miscellaneous", "StartNewDoc", "0", &gStartNewDoc, 0},
        FlagCase{"Miscellaneous", "OpenMRUDoc", nullptr, &gOpenMRUDoc, 0},
        FlagCase{"Miscellaneous", "OpenMRUDoc", "", &gOpenMRUDoc, 1},
        FlagCase{"Miscellaneous", "OpenMRUDoc", "1", &gOpenMRUDoc, 1},
        FlagCase{"Miscellaneous", "OpenMRUDoc", "0", &gOpenMRUDoc, 0},
        FlagCase{"Miscellaneous", "RTFCascaded", "", &gRTFCascaded, 0},
        FlagCase{"Miscellaneous", "RTFCascaded", "1", &gRTFCascaded, 1},
        FlagCase{"Miscellaneous", "RTFCascaded", "1 ", &gRTFCascaded, 0},
        FlagCase{"Miscellaneous", "HRPropsBox", nullptr, &gHRPropsBox, 1},
        FlagCase{"Miscellaneous", "HRPropsBox", "", &gHRPropsBox, 0},
        FlagCase{"Miscellaneous", "HRPropsBox", "on", &gHRPropsBox, 0},
        FlagCase{"Miscellaneous", "EndingPtag", "", &gEndingPTag, 0},
        FlagCase{"Miscellaneous", "EndingPtag", "1", &gEndingPTag, 1},
        FlagCase{"Miscellaneous", "useDIVtag", "1", &gUseDivTag, 1},
        FlagCase{"Miscellaneous", "useDIVtag", "", &gUseDivTag, 0},
        FlagCase{"Miscellaneous", "BRcarriageReturn", "1", &gBRCarriageReturn, 1},
        FlagCase{"Miscellaneous", "BRcarriageReturn", "yes", &gBRCarriageReturn, 0},
        FlagCase{"Miscellaneous", "WordWrap", "", &gWordWrap, 1},
        FlagCase{"Miscellaneous", "WordWrap", "off", &gWordWrap, 0},
        FlagCase{"Font", "Bold", nullptr, &gTagsBold, 0},
        FlagCase{"Font", "Bold", "", &gTagsBold, 1},
        FlagCase{"Font", "Bold", "0", &gTagsBold, 0},
        FlagCase{"Font", "Bold", "off", &gTagsBold, 1},
        FlagCase{"ColoredTags", "ColorTags", "", &gColorTags, 1},
        FlagCase{"ColoredTags", "ColorTags", "off", &gColorTags, 0},
        FlagCase{"ColoredTags", "ColorTags", "On", &gColorTags, 0},
        FlagCase{"ColoredTags", "TableColorTags", "", &gColorTableTags, 1},
        FlagCase{"ColoredTags", "TableColorTags", "off", &gColorTableTags, 0},
        FlagCase{"ColoredTags", "QuoteColorTags", "", &gColorQuotes, 1},
        FlagCase{"ColoredTags", "QuoteColorTags", "off", &gColorQuotes, 0},
        FlagCase{"ColoredTags", "CommentColorTags", "", &gColorComments, 1},
        FlagCase{"ColoredTags", "CommentColorTags", "off", &gColorComments, 0},
        FlagCase{"ColoredTags", "CommentTagItalic", nullptr, &gCommentItalic, 0},
        FlagCase{"ColoredTags", "CommentTagItalic", "", &gCommentItalic, 1},
        FlagCase{"ColoredTags", "CommentTagItalic", "on", &gCommentItalic, 1},
        FlagCase{"ColoredTags", "CommentTagItalic", "off", &gCommentItalic, 0}));

TEST_F(LoadSettingsTest, EmptyTagFontGivesTheDefaultFontButEmptyDocumentFontStaysEmpty)
{
    // The tag font falls back to the default name when stored empty, but the document font keeps
    // the empty text.
    SaveSetting("Font", "HTMLTagFont", "");
    SaveSetting("Font", "FontName", "");
    LoadSettings();
    EXPECT_EQ(gTagFontName, "MS Sans Serif");
    EXPECT_EQ(gDocFontName, "");
}

struct ColorCase {
    const char* key;
    qint32* variable;
    qint32 defaultColor;
};

class LoadSettingsColors : public SettingsFixture, public testing::WithParamInterface<ColorCase> {};

TEST_P(LoadSettingsColors, EmptyGivesDefaultNumberIsTakenOtherTextKeepsPrevious)
{
    const ColorCase& c = GetParam();
    struct Row {
        QString stored;
        qint32 before;
        qint32 expected;
    };
    // Every row starts the global at 7, which no stored text here produces, so an expected 7
    // proves the load left the global alone. " 65280 " is trimmed and read, and "12.6" rounds to
    // 13. "red", "12abc", "&HFF" and a number too large for 32 bits all keep the 7.
    const std::vector<Row> rows = {
        {"", 7, c.defaultColor},
        {"255", 7, 255},
        {" 65280 ", 7, 65280},
        {"0", 7, 0},
        {"12.6", 7, 13},
        {"red", 7, 7},
        {"12abc", 7, 7},
        {"&HFF", 7, 7},
        {"99999999999", 7, 7},
    };
    for (const Row& row : rows) {
        // The same key is rewritten for each row, so each load sees only that row's text.
        SaveSetting("ColoredTags", c.key, row.stored);
        *c.variable = row.before;
        LoadSettings();
        EXPECT_EQ(*c.variable, row.expected) << c.key << "=" << row.stored.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, LoadSettingsColors,
                         testing::Values(ColorCase{"HTMLTagColor", &gTagColor, 3277055},
                                         ColorCase{"TableTagColor", &gTableTagColor, 2793472},
                                         ColorCase{"QuoteTagColor", &gQuoteColor, 16711680},
                                         ColorCase{"CommentTagColor", &gCommentColor, 10526880}));

TEST_F(LoadSettingsTest, FontSizeIsTheLeadingNumberToTheNearestWhole)
{
    struct Row {
        QString stored;
        int expected;
    };
    // The size is the leading number of the text, rounded to a whole: "12pt" gives 12, "12.6" 13,
    // "1e1" 10 as an exponent, ".5x" 1, and "9 9" stops at the space with 9. Text with no leading
    // number, "pt12" or "", gives 0.
    const std::vector<Row> rows = {
        {"12", 12},   {"12pt", 12}, {"pt12", 0}, {"12.6", 13}, {"12.4", 12}, {" 14", 14},
        {"", 0},      {"-3", -3},   {"1e1", 10}, {".5x", 1},   {"9 9", 9},
    };
    for (const Row& row : rows) {
        SaveSetting("Font", "FontSize", row.stored);
        // 99 matches no expected value, so a row expecting 0 shows that the load wrote the 0.
        gDocFontSize = 99;
        LoadSettings();
        EXPECT_EQ(gDocFontSize, row.expected) << row.stored.toStdString();
    }
}

TEST_F(LoadSettingsTest, FontSizeBeyondSixteenBitsKeepsPrevious)
{
    // 99999 is a number, but too large for sixteen bits, so the previous size is kept rather than
    // taken or turned into 0.
    SaveSetting("Font", "FontSize", "99999");
    gDocFontSize = 11;
    LoadSettings();
    EXPECT_EQ(gDocFontSize, 11);
}

TEST_F(LoadSettingsTest, RecentFileCountThatIsNoNumberKeepsPrevious)
{
    struct Row {
        QString stored;
        int before;
        int expected;
    };
    // Unlike the font size, the whole trimmed text must be a number. " 8 " is read, while "5x",
    // empty text and the too-large 100000 keep the previous count.
    const std::vector<Row> rows = {
        {"6", 2, 6}, {" 8 ", 2, 8}, {"abc", 7, 7}, {"", 7, 7}, {"5x", 7, 7}, {"100000", 7, 7},
    };
    for (const Row& row : rows) {
        SaveSetting("Startup", "NumberOfMRUFiles", row.stored);
        gRecentFileCount = row.before;
        LoadSettings();
        EXPECT_EQ(gRecentFileCount, row.expected) << row.stored.toStdString();
    }
}

TEST_F(LoadSettingsTest, EmptyWorkingDirectoryShowsOnlyItsMessageOnEveryRun)
{
    SaveSetting("Directory", "WorkingDirectory", "");
    SaveSetting("Directory", "ImageDirectory", "");
    // With both folders empty only the working-folder message shows. It shows on each call, so two
    // loads give two messages.
    LoadSettings();
    EXPECT_EQ(gWorkingDirectory, "");
    EXPECT_EQ(gImageDirectory, "");
    LoadSettings();

    const auto& calls = Fakes().messageBox->calls;
    ASSERT_EQ(calls.size(), 2);
    for (const MessageRequest& call : calls) {
        EXPECT_EQ(call.text, kWorkingMessage);
        EXPECT_EQ(call.style, vbOKOnly);
        EXPECT_EQ(call.title, "Quorvan");
    }
}

TEST_F(LoadSettingsTest, EmptyImageDirectoryAloneShowsTheImageMessage)
{
    SaveSetting("Directory", "WorkingDirectory", "/home/u/web");
    SaveSetting("Directory", "ImageDirectory", "");
    // Only the image folder is empty here, so its own message shows, once.
    LoadSettings();
    EXPECT_EQ(gWorkingDirectory, "/home/u/web");
    EXPECT_EQ(gImageDirectory, "");
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(Fakes().messageBox->calls[0].text, kImageMessage);
    EXPECT_EQ(Fakes().messageBox->calls[0].style, vbOKOnly);
    EXPECT_EQ(Fakes().messageBox->calls[0].title, "Quorvan");
}

TEST_F(LoadSettingsTest, MessageDoesNotStopLoading)
{
    SaveSetting("Directory", "WorkingDirectory", "");
    SaveSetting("Toolbox", "ButtonTextTip8", "last");
    // The main window is created before loading so that the custom buttons exist when the tooltips
    // are given out.
    MainForm();
    LoadSettings();
    EXPECT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(customTips().value(4), "last");
}

TEST_F(LoadSettingsTest, MenuGroupsAreReadOnlyForExactlyCustom)
{
    // Only the exact lowercase word custom reads the groups. A capital, a trailing space, another
    // level or empty text leave every group global as it was, while gMenuSystem takes the stored
    // text unchanged.
    for (const QString level : {"Custom", "custom ", "CUSTOM", "advanced", ""}) {
        SaveSetting("Menu", "MenuSystem", level);
        SaveSetting("Menu", "StructMenu", "on");
        SaveSetting("Menu", "JavaMenu", "on");
        gMenuStruct = "keep";
        gMenuJava = "keep";
        gMenuAnchor = "keep";
        LoadSettings();
        EXPECT_EQ(gMenuSystem, level);
        EXPECT_EQ(gMenuStruct, "keep") << level.toStdString();
        EXPECT_EQ(gMenuJava, "keep") << level.toStdString();
        EXPECT_EQ(gMenuAnchor, "keep") << level.toStdString();
    }
}

TEST_F(LoadSettingsTest, CustomMenuReadsGroupsWithOffForAbsentKeys)
{
    SaveSetting("Menu", "MenuSystem", "custom");
    SaveSetting("Menu", "TablesMenu", "on");
    // Each of the seven group globals is preset so the test can see that the load replaced it.
    for (QString* group : {&gMenuStruct, &gMenuAnchor, &gMenuForms, &gMenuTables, &gMenuNetscape, &gMenuIE, &gMenuJava})
        *group = "keep";
    LoadSettings();
    EXPECT_EQ(gMenuTables, "on");
    for (QString* group : {&gMenuStruct, &gMenuAnchor, &gMenuForms, &gMenuNetscape, &gMenuIE, &gMenuJava})
        EXPECT_EQ(*group, "off");
}

TEST_F(LoadSettingsTest, FavouriteSlotsAreRefilledFromTheStore)
{
    // Every slot is marked stale first, so the test can tell which slots the load rewrites.
    gFavoriteURLs = QStringList(21, "stale");
    SaveSetting("Favorite URLs", "URL3", "http://c.example/");
    // "URL 4" with a space is not the key URL4, so slot 4 reads as absent and becomes empty.
    SaveSetting("Favorite URLs", "URL 4", "not a slot key");
    LoadSettings();
    ASSERT_EQ(gFavoriteURLs.size(), 21);
    EXPECT_EQ(gFavoriteURLs[0], "stale"); // slot 0 is not one of the store's
    EXPECT_EQ(gFavoriteURLs[3], "http://c.example/");
    EXPECT_EQ(gFavoriteURLs[4], "");
    EXPECT_EQ(gFavoriteURLs[20], "");

    gFavoriteURLs.clear(); // even a list someone emptied comes back with all its slots
    LoadSettings();
    ASSERT_EQ(gFavoriteURLs.size(), 21);
    EXPECT_EQ(gFavoriteURLs[3], "http://c.example/");
}

TEST_F(LoadSettingsTest, ActiveDocumentTakesTheFont)
{
    // An installed family gives a name the document's rich-text box can take.
    const QString installed = InstalledFontFamilies().value(0);
    SaveSetting("Font", "FontName", installed);
    SaveSetting("Font", "FontSize", "15.6pt");
    MainForm()->show();
    RichTextBox* other = NewDocument()->RichTextBox1;
    other->setFontName("Serif");
    other->setFontSize(9);
    // The document created last is the active one, and only it takes the stored font; "15.6pt"
    // rounds to 16.
    RichTextBox* active = NewDocument()->RichTextBox1;
    LoadSettings();
    EXPECT_EQ(active->FontName(), installed);
    EXPECT_EQ(active->FontSize(), 16);
    EXPECT_EQ(other->FontName(), "Serif");
    EXPECT_EQ(other->FontSize(), 9);
}

// An empty name and a size of 0 are not applied, so the active document keeps its own font while
// gDocFontSize still becomes 0.
TEST_F(LoadSettingsTest, ActiveDocumentKeepsItsFontWhenTheStoredOneIsNoFont)
{
    SaveSetting("Font", "FontName", "");
    SaveSetting("Font", "FontSize", "pt12");
    MainForm()->show();
    RichTextBox* active = NewDocument()->RichTextBox1;
    active->setFontName("Serif");
    active->setFontSize(11);
    LoadSettings();
    EXPECT_EQ(gDocFontSize, 0);
    EXPECT_EQ(active->FontName(), "Serif");
    EXPECT_EQ(active->FontSize(), 11);
}

TEST_F(LoadSettingsTest, NoActiveDocumentIsNoFailure)
{
    SaveSetting("Font", "FontName", "Arial");
    // No document is open, so the font step has nothing to apply to.
    LoadSettings();
    EXPECT_EQ(gDocFontName, "Arial");
    EXPECT_EQ(gWordWrap, 1); // later steps ran
}

TEST_F(LoadSettingsTest, CustomButtonTooltipsComeFromKeysFourToEight)
{
    // Keys 3 and 9 fall outside the five buttons and are ignored; key 6 is stored empty.
    SaveSetting("Toolbox", "ButtonTextTip3", "not a button");
    SaveSetting("Toolbox", "ButtonTextTip4", "first");
    SaveSetting("Toolbox", "ButtonTextTip6", "");
    SaveSetting("Toolbox", "ButtonTextTip8", "fifth");
    SaveSetting("Toolbox", "ButtonTextTip9", "not a button");
    MainForm();
    LoadSettings();
    // An empty tip shows the button's own text, as every toolbar button does.
    EXPECT_EQ(customTips(), QStringList({"first", "CustomButton2", "CustomButton3", "CustomButton4", "fifth"}));
}

TEST_F(LoadSettingsTest, UnreadableStoreLeavesEveryVariableAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(m_storePath)); // exists, cannot be read as a file
    // reopenStore makes the settings layer take up the store path again, which is now a folder.
    reopenStore();
    gDocFontName = "Before";
    gDocFontSize = 13;
    gTagColor = 42;
    gRecentFileCount = 3;
    gShowFileList = 0;
    gMenuSystem = "advanced";
    gFavoriteURLs[5] = "http://before.example/";
    MainForm();
    const QStringList tipsBefore = customTips();
    LoadSettings();
    EXPECT_EQ(gDocFontName, "Before");
    EXPECT_EQ(gDocFontSize, 13);
    EXPECT_EQ(gTagColor, 42);
    EXPECT_EQ(gRecentFileCount, 3);
    EXPECT_EQ(gShowFileList, 0);
    EXPECT_EQ(gMenuSystem, "advanced");
    EXPECT_EQ(gFavoriteURLs[5], "http://before.example/");
    // Step 1 still gives both folders the home folder, so no folder message shows.
    EXPECT_EQ(gWorkingDirectory, QDir::homePath());
    EXPECT_EQ(gImageDirectory, QDir::homePath());
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_EQ(customTips(), tipsBefore);
}

// Loading reads the store as it is now: a setting another running copy changed since this one read
// the store (and which the Options dialog, loading as it opens, would otherwise write back as it
// was) is loaded.
TEST_F(LoadSettingsTest, LoadingTakesWhatAnotherRunningCopyChanged)
{
    SaveSetting("Font", "FontName", "Arial");
    LoadSettings();
    EXPECT_EQ(gDocFontName, "Arial");
    // The file is rewritten directly rather than through SaveSetting, so the second load sees the
    // change only if it reads the file again.
    QFile file(m_storePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Font]\nFontName=Courier\n");
    file.close();
    LoadSettings();
    EXPECT_EQ(gDocFontName, "Courier");
}

TEST_F(LoadSettingsTest, InMemoryChangesLastUntilTheNextLoad)
{
    SaveSetting("ColoredTags", "HTMLTagColor", "255");
    LoadSettings();
    gTagColor = 65280;          // a colour picked and then cancelled
    gWorkingDirectory = "/tmp"; // a project opened
    // Reloading overwrites both. The colour comes back from the store, and the working folder,
    // absent from the store, returns to the home folder.
    LoadSettings();
    EXPECT_EQ(gTagColor, 255);
    EXPECT_EQ(gWorkingDirectory, QDir::homePath());
}

} // namespace
