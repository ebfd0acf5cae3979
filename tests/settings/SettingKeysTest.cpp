#include "settings/SettingsFixture.h"

#include "settings/SettingKeys.h"

#include <QSet>

#include <vector>

namespace {

// Every key as the program has always stored it: section, key, the text a missing key reads as, and
// the text of one stored value. The stored texts of a flag are the key's own spelling.
struct KeyCase {
    Setting setting;
    const char* section;
    const char* key;
    const char* missing;
    const char* stored;
};

const std::vector<KeyCase>& keyCases()
{
    using enum Setting;
    static const std::vector<KeyCase> cases = {
        {FontName, "Font", "FontName", "MS Sans Serif", "Courier New"},
        {FontSize, "Font", "FontSize", "10", "14"},
        {Bold, "Font", "Bold", "0", "1"},
        {HTMLTagFont, "Font", "HTMLTagFont", "MS Sans Serif", "Arial"},
        {RecentFontName, "Font", "RecentFontName", "", "Verdana"},
        {WorkingDirectory, "Directory", "WorkingDirectory", nullptr, "/home/u/web"},
        {ImageDirectory, "Directory", "ImageDirectory", nullptr, "/home/u/web/img"},
        {Browser, "Apps", "Browser", "c:\\", "/usr/bin/firefox"},
        {Browser2, "Apps", "Browser2", "c:\\", "c:\\"},
        {Override, "Apps", "Override", "0", "1"},
        {ImageMapper, "Apps", "ImageMapper", "c:\\", "/usr/bin/gimp"},
        {FTPClient, "Apps", "FTPClient", "c:\\", "/usr/bin/filezilla"},
        {PrinterProgram, "Apps", "PrinterProgram", "c:\\", "/usr/bin/lp"},
        {NumberOfMRUFiles, "Startup", "NumberOfMRUFiles", "4", "6"},
        {ShowFileList, "Miscellaneous", "ShowFileList", "yes", "off"},
        {AlignFileListLeft, "Miscellaneous", "AlignFileListLeft", "0", "1"},
        {FileList, "Miscellaneous", "FileList", "both", "html"},
        {BeginnerTableWizard, "Miscellaneous", "BeginnerTableWizard", "on", "off"},
        {TagCase, "Miscellaneous", "TagCase", "upper", "lower"},
        {BlankNewDoc, "Miscellaneous", "BlankNewDoc", "0", "1"},
        {ShowPageProps, "Miscellaneous", "ShowPageProps", "1", "0"},
        {StartNewDoc, "Miscellaneous", "StartNewDoc", "1", "0"},
        {OpenMRUDoc, "Miscellaneous", "OpenMRUDoc", "0", "1"},
        {RTFCascaded, "Miscellaneous", "RTFCascaded", "0", "1"},
        {HRPropsBox, "Miscellaneous", "HRPropsBox", "1", "0"},
        {EndingPtag, "Miscellaneous", "EndingPtag", "1", "0"},
        {UseDIVtag, "Miscellaneous", "useDIVtag", "0", "1"},
        {BRcarriageReturn, "Miscellaneous", "BRcarriageReturn", "0", "1"},
        {WordWrap, "Miscellaneous", "WordWrap", "on", "off"},
        {TipOfTheDay, "Miscellaneous", "TipOfTheDay", "on", "off"},
        {MainMenuBox, "Miscellaneous", "MainMenuBox", "on", "off"},
        {SaveWarning, "Miscellaneous", "SaveWarning", "on", "off"},
        {PicViewerFirstTime, "Miscellaneous", "PicViewerFirstTime", "1", "0"},
        {Path, "Miscellaneous", "Path", "", "/opt/quorvan/bin"},
        {EmailAddress, "Miscellaneous", "EmailAddress", "", "me@example.com"},
        {DailyTipNumber, "Miscellaneous", "DailyTipNumber", "", "3"},
        {PicViewerLeftXCoord, "Miscellaneous", "PicViewerLeftXCoord", "", "-150"},
        {PicViewerLeftYCoord, "Miscellaneous", "PicViewerLeftYCoord", "", "300"},
        {PicViewerWindowXSize, "Miscellaneous", "PicViewerWindowXSize", "", "4800"},
        {PicViewerWindowYSize, "Miscellaneous", "PicViewerWindowYSize", "", "3600"},
        {ColorTags, "ColoredTags", "ColorTags", "on", "on"},
        {HTMLTagColor, "ColoredTags", "HTMLTagColor", "3277055", "255"},
        {TableColorTags, "ColoredTags", "TableColorTags", "on", "off"},
        {TableTagColor, "ColoredTags", "TableTagColor", "2793472", "65280"},
        {QuoteColorTags, "ColoredTags", "QuoteColorTags", "on", "on"},
        {QuoteTagColor, "ColoredTags", "QuoteTagColor", "16711680", "0"},
        {CommentColorTags, "ColoredTags", "CommentColorTags", "on", "on"},
        {CommentTagColor, "ColoredTags", "CommentTagColor", "10526880", "-1"},
        {CommentTagItalic, "ColoredTags", "CommentTagItalic", "off", "on"},
        {MenuSystem, "Menu", "MenuSystem", "", "custom"},
        {StructMenu, "Menu", "StructMenu", "off", "on"},
        {AnchorMenu, "Menu", "AnchorMenu", "off", "off"},
        {FormsMenu, "Menu", "FormsMenu", "off", "on"},
        {TablesMenu, "Menu", "TablesMenu", "off", "on"},
        {NetscapeMenu, "Menu", "NetscapeMenu", "off", "off"},
        {IEMenu, "Menu", "IEMenu", "off", "on"},
        {JavaMenu, "Menu", "JavaMenu", "off", "off"},
        {ListToolbar, "Toolbars", "List", "off", "on"},
        {TableToolbar, "Toolbars", "Table", "off", "off"},
        {FormToolbar, "Toolbars", "Form", "off", "on"},
        {CustomToolbar, "Toolbars", "Custom", "off", "on"},
        {LeftXCoord, "Window", "LeftXCoord", "0", "0"},
        {LeftYCoord, "Window", "LeftYCoord", "0", "120"},
        {WindowXSize, "Window", "WindowXSize", "5000", "9000"},
        {WindowYSize, "Window", "WindowYSize", "5000", "7000"},
        {FileListWidth, "Window", "FileListWidth", "", "2400"},
        {File1Top, "Window", "File1Top", "", "3105"},
        {PublishServer, "Publish", "Server", "", "ftp.example.com"},
        {PublishUser, "Publish", "User", "", "me"},
        {PublishDirectory, "Publish", "Directory", "", "/www"},
    };
    return cases;
}

struct FamilyCase {
    SettingFamily family;
    int n;
    const char* section;
    const char* key;
    const char* missing;
    const char* stored;
};

const std::vector<FamilyCase>& familyCases()
{
    using enum SettingFamily;
    static const std::vector<FamilyCase> cases = {
        {RecentFile, 1, "Startup", "RecentFile1", "Not Used", "/home/u/web/index.html"},
        {RecentFile, 2, "Startup", "RecentFile2", "Not Used", "Not Used"},
        {RecentFile, 12, "Startup", "RecentFile12", "Not Used", "/home/u/web/old.html"},
        {FavoriteURL, 1, "Favorite URLs", "URL1", "", "http://a.example/"},
        {FavoriteURL, 20, "Favorite URLs", "URL20", "", "http://t.example/"},
        {ProjectName, 1, "Projects", "1_ProjectName", "", "Club"},
        {ProjectFolder, 1, "Projects", "1_ProjectFolder", "", "/home/u/club"},
        {ProjectImageFolder, 1, "Projects", "1_ImageFolder", "", "/home/u/club/img"},
        {ProjectName, 5, "Projects", "5_ProjectName", "", "Shop"},
        {ButtonTextTip, 4, "Toolbox", "ButtonTextTip4", "", "Bold"},
        {ButtonInsText, 4, "Toolbox", "ButtonInsText4", "", "<B>"},
        {ButtonIns2Text, 4, "Toolbox", "ButtonIns2Text4", "", "</B>"},
        {ButtonTextTip, 8, "Toolbox", "ButtonTextTip8", "", "Rule"},
    };
    return cases;
}

// The file the cases above make, written key by key in their order as the program always wrote it.
const char* const kOldFile = R"([Font]
FontName=Courier New
FontSize=14
Bold=1
HTMLTagFont=Arial
RecentFontName=Verdana

[Directory]
WorkingDirectory=/home/u/web
ImageDirectory=/home/u/web/img

[Apps]
Browser=/usr/bin/firefox
Browser2=c:\
Override=1
ImageMapper=/usr/bin/gimp
FTPClient=/usr/bin/filezilla
PrinterProgram=/usr/bin/lp

[Startup]
NumberOfMRUFiles=6

[Miscellaneous]
ShowFileList=off
AlignFileListLeft=1
FileList=html
BeginnerTableWizard=off
TagCase=lower
BlankNewDoc=1
ShowPageProps=0
StartNewDoc=0
OpenMRUDoc=1
RTFCascaded=1
HRPropsBox=0
EndingPtag=0
useDIVtag=1
BRcarriageReturn=1
WordWrap=off
TipOfTheDay=off
MainMenuBox=off
SaveWarning=off
PicViewerFirstTime=0
Path=/opt/quorvan/bin
EmailAddress=me@example.com
DailyTipNumber=3
PicViewerLeftXCoord=-150
PicViewerLeftYCoord=300
PicViewerWindowXSize=4800
PicViewerWindowYSize=3600

[ColoredTags]
ColorTags=on
HTMLTagColor=255
TableColorTags=off
TableTagColor=65280
QuoteColorTags=on
QuoteTagColor=0
CommentColorTags=on
CommentTagColor=-1
CommentTagItalic=on

[Menu]
MenuSystem=custom
StructMenu=on
AnchorMenu=off
FormsMenu=on
TablesMenu=on
NetscapeMenu=off
IEMenu=on
JavaMenu=off

[Toolbars]
List=on
Table=off
Form=on
Custom=on

[Window]
LeftXCoord=0
LeftYCoord=120
WindowXSize=9000
WindowYSize=7000
FileListWidth=2400
File1Top=3105

[Publish]
Server=ftp.example.com
User=me
Directory=/www
)";

// The family keys, added after the keys above in the order of familyCases().
const char* const kOldFamilyLines[] = {
    "RecentFile1=/home/u/web/index.html",
    "RecentFile2=Not Used",
    "RecentFile12=/home/u/web/old.html",
    "URL1=http://a.example/",
    "URL20=http://t.example/",
    "1_ProjectName=Club",
    "1_ProjectFolder=/home/u/club",
    "1_ImageFolder=/home/u/club/img",
    "5_ProjectName=Shop",
    "ButtonTextTip4=Bold",
    "ButtonInsText4=<B>",
    "ButtonIns2Text4=</B>",
    "ButtonTextTip8=Rule",
};

using SettingKeysTest = SettingsFixture;

TEST_F(SettingKeysTest, TheTableHoldsEveryKeyOnceInTheOrderOfItsNames)
{
    const QList<SettingRow>& table = SettingTable();
    QSet<int> covered;
    for (const KeyCase& c : keyCases())
        covered.insert(int(c.setting));
    ASSERT_EQ(table.size(), covered.size()) << "every key has one case here";
    ASSERT_EQ(table.size(), qsizetype(keyCases().size()));
    QSet<QString> places;
    for (qsizetype i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].setting, Setting(i)) << "row " << i;
        EXPECT_FALSE(places.contains(table[i].section + u'/' + table[i].key)) << table[i].key.toStdString();
        places.insert(table[i].section + u'/' + table[i].key);
    }
    for (qsizetype i = 0; i < SettingFamilyTable().size(); ++i)
        EXPECT_EQ(SettingFamilyTable()[i].family, SettingFamily(i)) << "family " << i;
}

TEST_F(SettingKeysTest, EveryKeyHasItsSectionNameAndDefault)
{
    for (const KeyCase& c : keyCases()) {
        const SettingRow& row = SettingInfo(c.setting);
        EXPECT_EQ(row.section, c.section) << c.key;
        EXPECT_EQ(row.key, c.key);
        const QString missing = c.missing ? QString::fromLatin1(c.missing) : QDir::homePath();
        EXPECT_EQ(SettingText(c.setting), missing) << c.key;
    }
    for (const FamilyCase& c : familyCases()) {
        EXPECT_EQ(SettingFamilyKey(c.family, c.n), c.key);
        EXPECT_EQ(SettingFamilyInfo(c.family).section, c.section) << c.key;
        EXPECT_EQ(SettingText(c.family, c.n), c.missing) << c.key;
    }
    // Reading never writes.
    EXPECT_FALSE(QFileInfo::exists(m_storePath));
}

TEST_F(SettingKeysTest, TheOldFileIsWhatTheStoreWritesKeyByKey)
{
    for (const KeyCase& c : keyCases())
        SaveSetting(c.section, c.key, c.stored);
    EXPECT_EQ(readStoreFile(), QByteArray(kOldFile));
}

// A value read from the old file by its kind and written back by its kind gives the same file.
TEST_F(SettingKeysTest, EveryValueOfTheOldFileReadsAndWritesBackAsItWas)
{
    // The family keys join the old file through the store's own writer, as the program wrote them.
    writeStoreFile(kOldFile);
    for (const FamilyCase& c : familyCases())
        SaveSetting(c.section, c.key, c.stored);
    const QByteArray written = readStoreFile();
    for (const char* line : kOldFamilyLines)
        EXPECT_TRUE(written.contains(QByteArray(line) + '\n')) << line;

    struct Read {
        Setting setting;
        SettingKind kind;
        QString text;
        bool flag = false;
        std::optional<double> number;
        std::optional<qint32> color;
    };
    std::vector<Read> reads;
    for (const KeyCase& c : keyCases()) {
        Read read{c.setting, SettingInfo(c.setting).kind, SettingText(c.setting)};
        EXPECT_EQ(read.text, c.stored) << c.key;
        switch (read.kind) {
        case SettingKind::Flag: read.flag = SettingFlag(c.setting); break;
        case SettingKind::Number: read.number = SettingNumber(c.setting); break;
        case SettingKind::Color: read.color = SettingColor(c.setting); break;
        case SettingKind::Text: break;
        }
        reads.push_back(read);
    }
    QStringList familyTexts;
    for (const FamilyCase& c : familyCases())
        familyTexts << SettingText(c.family, c.n);

    QFile::remove(m_storePath);
    reopenStore();
    for (const Read& read : reads) {
        switch (read.kind) {
        case SettingKind::Text: SaveSettingText(read.setting, read.text); break;
        case SettingKind::Flag: SaveSettingFlag(read.setting, read.flag); break;
        case SettingKind::Number:
            ASSERT_TRUE(read.number.has_value()) << SettingInfo(read.setting).key.toStdString();
            SaveSettingNumber(read.setting, qint64(*read.number));
            break;
        case SettingKind::Color:
            ASSERT_TRUE(read.color.has_value()) << SettingInfo(read.setting).key.toStdString();
            SaveSettingColor(read.setting, *read.color);
            break;
        }
    }
    for (qsizetype i = 0; i < familyTexts.size(); ++i)
        SaveSettingText(familyCases()[i].family, familyCases()[i].n, familyTexts[i]);
    EXPECT_EQ(readStoreFile(), written);
}

TEST_F(SettingKeysTest, TheOldFileReadsAsItsValues)
{
    writeStoreFile(kOldFile);
    EXPECT_TRUE(SettingFlag(Setting::Bold));
    EXPECT_FALSE(SettingFlag(Setting::TagCase));
    EXPECT_FALSE(SettingFlag(Setting::ShowFileList));
    EXPECT_TRUE(SettingFlag(Setting::Override));
    EXPECT_FALSE(SettingFlag(Setting::TipOfTheDay));
    EXPECT_TRUE(SettingFlag(Setting::ListToolbar));
    EXPECT_FALSE(SettingFlag(Setting::TableToolbar));
    EXPECT_EQ(SettingNumber(Setting::FontSize), 14);
    EXPECT_EQ(SettingNumber(Setting::PicViewerLeftXCoord), -150);
    EXPECT_EQ(SettingNumber(Setting::PicViewerFirstTime), 0);
    EXPECT_EQ(SettingColor(Setting::HTMLTagColor), 255);
    EXPECT_EQ(SettingColor(Setting::CommentTagColor), -1);
}

TEST_F(SettingKeysTest, MissingKeysGiveTheirDefaultsByKind)
{
    EXPECT_FALSE(SettingFlag(Setting::Bold));
    EXPECT_TRUE(SettingFlag(Setting::TagCase));
    EXPECT_TRUE(SettingFlag(Setting::ShowFileList));
    EXPECT_FALSE(SettingFlag(Setting::Override));
    EXPECT_TRUE(SettingFlag(Setting::MainMenuBox));
    EXPECT_FALSE(SettingFlag(Setting::CommentTagItalic));
    EXPECT_FALSE(SettingFlag(Setting::CustomToolbar));
    EXPECT_EQ(SettingNumber(Setting::FontSize), 10);
    EXPECT_EQ(SettingNumber(Setting::NumberOfMRUFiles), 4);
    EXPECT_EQ(SettingNumber(Setting::PicViewerFirstTime), 1);
    EXPECT_EQ(SettingNumber(Setting::FileListWidth), 0);
    EXPECT_EQ(SettingNumber(Setting::PicViewerWindowXSize), std::nullopt);
    EXPECT_EQ(SettingColor(Setting::HTMLTagColor), 3277055);
    EXPECT_EQ(SettingColor(Setting::TableTagColor), 2793472);
    EXPECT_EQ(SettingColor(Setting::QuoteTagColor), 16711680);
    EXPECT_EQ(SettingColor(Setting::CommentTagColor), 10526880);
}

TEST_F(SettingKeysTest, EmptyAndUnreadableValuesByKind)
{
    writeStoreFile("[ColoredTags]\nHTMLTagColor=\nTableTagColor=red\nCommentTagItalic=\n"
                   "[Font]\nHTMLTagFont=\nFontName=\nFontSize=12pt\n"
                   "[Startup]\nNumberOfMRUFiles=5x\n"
                   "[Miscellaneous]\nAlignFileListLeft=\nBlankNewDoc=\nPicViewerFirstTime=1.4\n");
    EXPECT_EQ(SettingColor(Setting::HTMLTagColor), 3277055);
    EXPECT_EQ(SettingColor(Setting::TableTagColor), std::nullopt);
    EXPECT_TRUE(SettingFlag(Setting::CommentTagItalic));
    EXPECT_EQ(SettingText(Setting::HTMLTagFont), "MS Sans Serif");
    EXPECT_EQ(SettingText(Setting::FontName), "");
    EXPECT_EQ(SettingNumber(Setting::FontSize), 12);
    EXPECT_EQ(SettingNumber(Setting::NumberOfMRUFiles), std::nullopt);
    EXPECT_FALSE(SettingFlag(Setting::AlignFileListLeft));
    EXPECT_FALSE(SettingFlag(Setting::BlankNewDoc));
    EXPECT_EQ(SettingNumber(Setting::PicViewerFirstTime), 1.4);
}

// Each flag stores the two texts it always stored, whoever writes it.
TEST_F(SettingKeysTest, FlagsStoreTheirOwnSpelling)
{
    struct Row {
        Setting setting;
        const char* section;
        const char* key;
        const char* on;
        const char* off;
    };
    using enum Setting;
    const std::vector<Row> rows = {
        {Bold, "Font", "Bold", "1", "0"},
        {Override, "Apps", "Override", "1", "0"},
        {ShowFileList, "Miscellaneous", "ShowFileList", "yes", "off"},
        {AlignFileListLeft, "Miscellaneous", "AlignFileListLeft", "1", "0"},
        {BeginnerTableWizard, "Miscellaneous", "BeginnerTableWizard", "on", "off"},
        {TagCase, "Miscellaneous", "TagCase", "upper", "lower"},
        {BlankNewDoc, "Miscellaneous", "BlankNewDoc", "1", "0"},
        {ShowPageProps, "Miscellaneous", "ShowPageProps", "1", "0"},
        {StartNewDoc, "Miscellaneous", "StartNewDoc", "1", "0"},
        {OpenMRUDoc, "Miscellaneous", "OpenMRUDoc", "1", "0"},
        {RTFCascaded, "Miscellaneous", "RTFCascaded", "1", "0"},
        {HRPropsBox, "Miscellaneous", "HRPropsBox", "1", "0"},
        {EndingPtag, "Miscellaneous", "EndingPtag", "1", "0"},
        {UseDIVtag, "Miscellaneous", "useDIVtag", "1", "0"},
        {BRcarriageReturn, "Miscellaneous", "BRcarriageReturn", "1", "0"},
        {WordWrap, "Miscellaneous", "WordWrap", "on", "off"},
        {TipOfTheDay, "Miscellaneous", "TipOfTheDay", "on", "off"},
        {MainMenuBox, "Miscellaneous", "MainMenuBox", "on", "off"},
        {SaveWarning, "Miscellaneous", "SaveWarning", "on", "off"},
        {ColorTags, "ColoredTags", "ColorTags", "on", "off"},
        {TableColorTags, "ColoredTags", "TableColorTags", "on", "off"},
        {QuoteColorTags, "ColoredTags", "QuoteColorTags", "on", "off"},
        {CommentColorTags, "ColoredTags", "CommentColorTags", "on", "off"},
        {CommentTagItalic, "ColoredTags", "CommentTagItalic", "on", "off"},
        {ListToolbar, "Toolbars", "List", "on", "off"},
        {TableToolbar, "Toolbars", "Table", "on", "off"},
        {FormToolbar, "Toolbars", "Form", "on", "off"},
        {CustomToolbar, "Toolbars", "Custom", "on", "off"},
    };
    qsizetype flags = 0;
    for (const SettingRow& row : SettingTable())
        flags += row.kind == SettingKind::Flag ? 1 : 0;
    EXPECT_EQ(flags, qsizetype(rows.size())) << "every flag has a row here";
    for (const Row& row : rows) {
        SaveSettingFlag(row.setting, true);
        EXPECT_EQ(GetSetting(row.section, row.key), row.on) << row.key;
        EXPECT_TRUE(SettingFlag(row.setting)) << row.key;
        SaveSettingFlag(row.setting, false);
        EXPECT_EQ(GetSetting(row.section, row.key), row.off) << row.key;
        EXPECT_FALSE(SettingFlag(row.setting)) << row.key;
    }
    // The File List menu items store "no" where the Options dialog stores "off".
    SaveSettingFlag(ShowFileList, false, kYesNo);
    EXPECT_EQ(GetSetting("Miscellaneous", "ShowFileList"), "no");
    EXPECT_FALSE(SettingFlag(ShowFileList));
}

TEST_F(SettingKeysTest, ToolbarNamesFindTheirKeys)
{
    EXPECT_EQ(ToolbarSetting("List"), Setting::ListToolbar);
    EXPECT_EQ(ToolbarSetting("Custom"), Setting::CustomToolbar);
    EXPECT_EQ(ToolbarSetting("custom"), std::nullopt);
    EXPECT_EQ(ToolbarSetting("File"), std::nullopt);
}

TEST_F(SettingKeysTest, ClearingPutsEveryLoadedVariableBack)
{
    writeStoreFile(kOldFile);
    LoadSettings();
    ClearSettingsVariables();
    for (const QString* text : {&gDocFontName, &gTagFontName, &gWorkingDirectory, &gImageDirectory, &gBrowser1Path,
                                &gBrowser2Path, &gImageMapperPath, &gFtpClientPath, &gPrinterProgramPath,
                                &gMenuSystem, &gMenuStruct, &gMenuAnchor, &gMenuForms, &gMenuTables, &gMenuNetscape,
                                &gMenuIE, &gMenuJava})
        EXPECT_TRUE(text->isEmpty()) << text->toStdString();
    for (const int* number : {&gDocFontSize, &gTagsBold, &gRecentFileCount, &gShowFileList, &gAlignFileListLeft,
                              &gBeginnerTableWizard, &gTagCaseUpper, &gBlankNewDoc, &gShowPageProps, &gStartNewDoc,
                              &gOpenMRUDoc, &gRTFCascaded, &gHRPropsBox, &gEndingPTag, &gUseDivTag,
                              &gBRCarriageReturn, &gWordWrap, &gColorTags, &gTagColor, &gColorTableTags,
                              &gTableTagColor, &gColorQuotes, &gQuoteColor, &gColorComments, &gCommentColor,
                              &gCommentItalic})
        EXPECT_EQ(*number, 0);
    EXPECT_EQ(gFavoriteURLs, QStringList(kFavoriteURLSlots));
}

} // namespace
