/*
 * Tests the document window's menu commands on the main window fixture: the save reminder that
 * precedes the media dialogs, which command each item runs and with what index, how Check Links
 * and Site Rover set the site globals, the frameset page, the Window menu's moves, list and
 * arrangements, the Help items and F1, the search-engine prompt, and hidden items that do nothing.
 * recordCommands replaces dialog commands with recorders, so tests see what ran without any dialog
 * opening. item finds items of a control array by their index through DocumentMenuRows. SetUp
 * fixes upper-case tags, colouring off and an English (United States) locale, and TearDown
 * restores the earlier locale.
 */
#include "mainwindow/MainWindowFixture.h"
#include "platform/CommandTable.h"

#include "commands/MenuCommands.h"
#include "documents/DocumentMenus.h"
#include "mainwindow/WindowMenu.h"
#include "site/FileHelpers.h"
#include "support/PictureFiles.h"

#include <QAction>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

class DocumentMenuCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gTagCaseUpper = 1;
        gColorTags = 0;
        MainForm()->show();
        // Fixed so that text whose format depends on the locale, such as the date in the frameset
        // page's comment, matches the expected strings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // m_locale was default-constructed along with the fixture, so it holds whatever default
        // locale was in force before SetUp changed it.
        QLocale::setDefault(m_locale);
        MainWindowFixture::TearDown();
    }

    // An empty caption keeps the one NewDocument gives; the tests rely on it being "Untitled:1"
    // for the first document.
    static Form2* document(const QString& caption = QString())
    {
        Form2* form = NewDocument();
        if (!caption.isEmpty())
            form->setCaption(caption);
        return form;
    }

    // Without an index, returns the first action of that name. With one, it counts the rows of
    // that name before the wanted index. For example, rows of a name with indexes 0, 2 and 3 give
    // at = 1 for index 2, so the second action found is returned. Returns nullptr when no row has
    // that index.
    static QAction* item(const Form2* form, const char* name, int index = -1)
    {
        if (index < 0)
            return form->findChild<QAction*>(QLatin1String(name));
        // Items of a control array share their name; the rows give their order.
        int at = 0;
        for (const MenuRow& row : DocumentMenuRows()) {
            if (!row.name || qstrcmp(row.name, name) != 0)
                continue;
            if (row.index == index)
                return form->findChildren<QAction*>(QLatin1String(name)).value(at);
            ++at;
        }
        return nullptr;
    }

    // A failed ASSERT here returns from choose only, yet the test is still marked failed.
    static void choose(const Form2* form, const char* name, int index = -1)
    {
        QAction* action = item(form, name, index);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    // Each dialog command named appends "name" and the number of modal dialogs shown before it.
    void recordCommands(std::initializer_list<Cmd> commands)
    {
        // Each replacement appends "name index" to calls, together with how many Save_warning
        // dialogs the fake modal had shown by then. remindersBefore of 1, 2, 3… therefore shows
        // exactly one reminder before each dialog.
        for (Cmd command : commands)
            InstallCommand(command, [this, command](const CommandArgs& args) {
                calls << QStringLiteral("%1 %2").arg(CommandName(command)).arg(args.index);
                remindersBefore << Fakes().modal->shown.count(QStringLiteral("Save_warning"));
            });
    }

    // One entry per recorded command run, such as "LinkGraph 0".
    QStringList calls;
    // Parallel to calls: the Save_warning count at the moment of each run.
    QList<qsizetype> remindersBefore;
    QLocale m_locale;
};

// ---- The save reminder ----

struct ReminderCase {
    // With nullptr, the SaveWarning key is never written for that case.
    const char* setting; // nullptr: absent
    const char* caption;
    bool fromMenu;
    bool fromToolbar;
};

TEST_F(DocumentMenuCommandsTest, ReminderComparesExactlyFromTheMenusAndIgnoresCaseFromTheToolbar)
{
    // From the menu, the reminder shows only when the setting is absent, empty or exactly "on" and
    // the caption begins with exactly "Untitled". From the toolbar, letter case is ignored in both
    // the setting and the caption. " on", "off" and captions that are paths never show it.
    const ReminderCase cases[] = {
        {nullptr, "Untitled:1", true, true},   {"on", "Untitled:1", true, true},
        {"", "Untitled:1", true, true},        {"ON", "Untitled:1", false, true},
        {"On", "Untitled:1", false, true},     {"off", "Untitled:1", false, false},
        {" on", "Untitled:1", false, false},   {"on", "untitled:1", false, true},
        {"on", "UNTITLED draft", false, true}, {"on", "/site/page.htm", false, false},
        {"", "/site/Untitled.htm", false, false},
    };
    recordCommands({Cmd::LinkText, Cmd::LinkGraph});
    Form2* form = document();
    int store = 0;
    for (const ReminderCase& c : cases) {
        // A new store file for each case, so an earlier case's SaveWarning cannot carry over and
        // "absent" truly means absent.
        SetSettingsFileForTesting(m_dir.filePath(QStringLiteral("config/reminder%1.ini").arg(++store)));
        if (c.setting)
            misc(QStringLiteral("SaveWarning"), QString::fromLatin1(c.setting));
        form->setCaption(QString::fromLatin1(c.caption));
        const QString what = QStringLiteral("\"%1\" %2").arg(QString::fromLatin1(c.setting ? c.setting : "(absent)"),
                                                            QString::fromLatin1(c.caption));

        // Cleared between the menu and toolbar checks, so each is counted on its own.
        Fakes().modal->shown.clear();
        choose(form, "mnuHypertext");
        EXPECT_EQ(Fakes().modal->shown.size(), c.fromMenu ? 1 : 0) << "menu " << what.toStdString();

        Fakes().modal->shown.clear();
        MainForm()->tbrLink->button(QStringLiteral("Image"))->trigger();
        EXPECT_EQ(Fakes().modal->shown.size(), c.fromToolbar ? 1 : 0) << "toolbar " << what.toStdString();
    }
    // The recorders run after any reminder, so there are two calls per case whether or not a
    // reminder showed.
    EXPECT_EQ(calls.size(), 2 * std::size(cases)) << "the dialog opens every time";
}

TEST_F(DocumentMenuCommandsTest, FiveMenuItemsShowTheReminderAndThenTheirDialog)
{
    // One recorder per item below, in the order the items are chosen.
    recordCommands({Cmd::LinkText, Cmd::LinkGraph, Cmd::EMBEDITEM, Cmd::Usemap, Cmd::BGSound});
    Form2* form = document();
    for (const char* name : {"mnuHypertext", "Graphics", "mnuembed", "mnuImageMap", "mnuBGSound"})
        choose(form, name);
    EXPECT_EQ(calls, QStringList({"LinkText 0", "LinkGraph 0", "EMBEDITEM 0", "Usemap 0", "BGSound 0"}));
    EXPECT_EQ(remindersBefore, QList<qsizetype>({1, 2, 3, 4, 5})) << "each reminder before its dialog";

    // A saved document: the dialogs alone.
    form->setCaption(m_dir.filePath(QStringLiteral("page.htm")));
    calls.clear();
    Fakes().modal->shown.clear();
    choose(form, "Graphics");
    EXPECT_EQ(calls, QStringList({"LinkGraph 0"}));
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
}

TEST_F(DocumentMenuCommandsTest, WithNoPageOpenTheMediaItemsOpenTheirDialogsAsTheImageItemDoes)
{
    // A real 20 by 10 picture, since OK on the image map dialog checks the picture file.
    const QString picture = WritePicture(m_dir.filePath(QStringLiteral("map.png")), QSize(20, 10));
    const struct {
        Cmd command; // what the menu item runs
        const char* dialog;
        QList<std::pair<const char*, QString>> boxes; // the boxes OK needs filled
        const char* ok;
    } cases[] = {
        {Cmd::Graphics, "LinkGraph", {{"GraphText", "a.wav"}}, "LgraphOK"},
        // Done on the first step checks the picture and the map name, as Next does.
        {Cmd::mnuImageMap, "Usemap", {{"Text8", picture}, {"Text1", "map"}}, "Command2"},
        {Cmd::mnuBGSound, "BGSound", {{"Text1", "a.wav"}}, "Command2"},
        {Cmd::Marquee, "Marquee", {{"Text1", "Hello"}}, "Command1"},
        {Cmd::mnuembed, "EMBEDITEM", {{"Text1", "a.wav"}}, "Command3"},
    };
    // Every case below must open its dialog with no document window at all.
    ASSERT_FALSE(AnyDocumentOpen());
    for (const auto& c : cases) {
        Fakes().modal->shown.clear();
        int result = -1;
        // The handler fills each listed box by name, whether it is a line edit or a plain text
        // edit, and clicks OK. Its returned value is the dialog's result, which is kept for the
        // check below.
        Fakes().modal->handlers.push_back([&](QDialog* dialog) {
            for (const auto& [name, value] : c.boxes) {
                QWidget* box = Child<QWidget>(dialog, name);
                if (auto* line = qobject_cast<QLineEdit*>(box))
                    line->setText(value);
                else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
                    text->setPlainText(value);
            }
            if (auto* ok = Child<QPushButton>(dialog, c.ok))
                ok->click();
            result = dialog->result();
            return result;
        });
        RunCommand(c.command);
        EXPECT_EQ(Fakes().modal->shown, QStringList{QString::fromLatin1(c.dialog)}) << c.dialog;
        // Accepted shows that OK passed the dialog's checks even with no page to write to.
        EXPECT_EQ(result, QDialog::Accepted) << c.dialog << ": OK writes nothing and closes";
    }
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    // Accepting a dialog must not open a page for its text.
    EXPECT_FALSE(AnyDocumentOpen());
}

// ---- How the dialogs are shown ----

TEST_F(DocumentMenuCommandsTest, MenuItemsOpenTheirWindows)
{
    // Every command these items reach is recorded, so no real dialog opens.
    recordCommands({Cmd::DateTime, Cmd::Pulldown, Cmd::frmScriptTags, Cmd::Stats, Cmd::OptionsFrm, Cmd::Convert,
                    Cmd::GlobalReplace, Cmd::Vowels, Cmd::Float, Cmd::Marquee, Cmd::Applet, Cmd::TableSizeForm,
                    Cmd::AboutFrm, Cmd::FormatChar, Cmd::BGCOLOR});
    Form2* form = document();
    // The three conversion items all run Convert with index 0.
    const std::pair<const char*, const char*> items[] = {
        {"mnuDate", "DateTime 0"},         {"mnuAdvDropdown", "Pulldown 0"},  {"mnuScriptTags", "frmScriptTags 0"},
        {"mnuWebPageStats", "Stats 0"},    {"mnuPrefs", "OptionsFrm 0"},      {"HTMLCnvrt", "Convert 0"},
        {"mnuListCnvrt", "Convert 0"},     {"TblCnvrt", "Convert 0"},         {"mnuGlobalReplace", "GlobalReplace 0"},
        {"mnuChars", "Vowels 0"},          {"mnuFloatFrame", "Float 0"},      {"mnuMarquee", "Marquee 0"},
        {"mnuJavaApplet", "Applet 0"},     {"mnuTableMaker", "TableSizeForm 0"}, {"About", "AboutFrm 0"},
        {"mnuFormatChar", "FormatChar 0"}, {"mnuPageProps", "BGCOLOR 0"},
    };
    for (const auto& [name, expected] : items) {
        calls.clear();
        choose(form, name);
        EXPECT_EQ(calls, QStringList({QString::fromLatin1(expected)})) << name;
    }
}

TEST_F(DocumentMenuCommandsTest, CheckLinksOpensTheSiteManagerModallyOnTheSavedPage)
{
    recordCommands({Cmd::SiteMngr});
    const QString page = m_dir.filePath(QStringLiteral("site/docs/page.htm"));
    Form2* form = document(page);
    // Set to 1 first, so the check below shows that the command itself clears both.
    gSiteWholeSite = gSiteWholeSite2 = 1;
    choose(form, "mnuVerifyLinks");
    EXPECT_EQ(calls, QStringList({"SiteMngr 1"})) << "index 1: modal";
    EXPECT_EQ(gSiteWholeSite, 0);
    EXPECT_EQ(gSiteWholeSite2, 0);
    EXPECT_EQ(gSitePath, page);
    // The page's folder, ending in a separator.
    EXPECT_EQ(gSiteFolder, m_dir.filePath(QStringLiteral("site/docs/")));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(DocumentMenuCommandsTest, CheckLinksRefusesAnUntitledPageInAnyLetterCase)
{
    recordCommands({Cmd::SiteMngr});
    // A value that must survive the refusal.
    gSitePath = QStringLiteral("kept");
    for (const char* caption : {"Untitled:1", "untitled:2"}) {
        Form2* form = document(QString::fromLatin1(caption));
        choose(form, "mnuVerifyLinks");
    }
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_EQ(Fakes().messageBox->calls.size(), 2);
    for (const MessageRequest& request : Fakes().messageBox->calls) {
        EXPECT_EQ(request.text, QStringLiteral("File must be saved before verifying links."));
        EXPECT_EQ(request.style, vbOKOnly);
        EXPECT_EQ(request.title, kAppTitle);
    }
    EXPECT_EQ(gSitePath, QStringLiteral("kept"));
}

TEST_F(DocumentMenuCommandsTest, SiteRoverOpensTheSiteManagerModelessForTheWholeSite)
{
    recordCommands({Cmd::SiteMngr});
    // The same marker shows that Site Rover leaves the page path alone.
    gSitePath = QStringLiteral("kept");
    Form2* form = document();
    choose(form, "mnuSiteRover");
    EXPECT_EQ(calls, QStringList({"SiteMngr 0"})) << "index 0: modeless";
    EXPECT_EQ(gSiteWholeSite, 1);
    EXPECT_EQ(gSiteWholeSite2, 1);
    EXPECT_EQ(gSitePath, QStringLiteral("kept")) << "nothing else is set";
}

// ---- The frameset page ----

const QString kFramesetPage = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\" \"http://www.w3.org/TR/REC-html40/frameset.dtd\">\r\n"
    "\r\n"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE>Our Frames</TITLE>\r\n"
    "</HEAD>\r\n"
    "\r\n"
    "<!-- Created on December 24, 2003  at 11:42 PM -->\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "</HTML>");

TEST_F(DocumentMenuCommandsTest, FrameWizardWritesTheFramesetPageThenShowsTheChooser)
{
    // The fixed clock gives the date and time written into the page's comment.
    Fakes().clock->fixed = QDateTime(QDate(2003, 12, 24), QTime(23, 42, 30));
    // Lower-case tags are chosen to show that the frameset page is written in upper case
    // regardless.
    gTagCaseUpper = 0;
    gDocTitle = QStringLiteral("Our Frames");
    int buildingSeen = -1;
    Form2* pageSeen = nullptr;
    // The chooser is replaced so it records the building flag and the active window at the moment
    // it opens.
    InstallCommand(Cmd::Frames, [&] {
        buildingSeen = gBuildingNewDoc;
        pageSeen = ActiveForm();
    });
    Form2* first = document();
    first->RichTextBox1->setText(QStringLiteral("first page"));
    choose(first, "mnuFrameMaker");

    Form2* page = ActiveForm();
    ASSERT_NE(page, first);
    EXPECT_EQ(page->Caption(), QStringLiteral("Untitled:2"));
    EXPECT_EQ(page->RichTextBox1->Text(), kFramesetPage) << "upper case whatever the tag case";
    EXPECT_EQ(first->RichTextBox1->Text(), QStringLiteral("first page"));
    EXPECT_TRUE(page->subWindow()->isMaximized());
    EXPECT_FALSE(changed(page));
    EXPECT_TRUE(TagColorFormatAt(page->RichTextBox1, 1).hasProperty(QTextFormat::ForegroundBrush))
        << "coloured though colouring is off";
    // The caret on the first of the four empty lines after the comment.
    RichTextBox* text = page->RichTextBox1;
    // The +5 skips "-->" and the line break after it, landing at the start of the first empty
    // line.
    EXPECT_EQ(text->SelStart(), text->Text().indexOf(QStringLiteral("-->")) + 5);
    EXPECT_EQ(pageSeen, page);
    EXPECT_EQ(buildingSeen, 0) << "the chooser opens after the page is complete";
}

TEST_F(DocumentMenuCommandsTest, FramesetCaretFindsTheEmptyLineHoweverLongTheTitle)
{
    InstallCommand(Cmd::Frames, [] {});
    // Titles of 0, 900 and 5000 characters shift the comment further and further along the text.
    for (int length : {0, 900, 5000}) {
        gDocTitle = QString(length, QLatin1Char('t'));
        Form2* form = document();
        choose(form, "mnuFrameMaker");
        RichTextBox* text = ActiveForm()->RichTextBox1;
        const QString all = text->Text();
        // The caret has to land just after the comment's own line break, followed by the three
        // remaining empty lines and the closing tag.
        EXPECT_EQ(text->SelStart(), all.indexOf(QStringLiteral("-->\r\n")) + 5) << length;
        EXPECT_EQ(all.mid(text->SelStart()), QStringLiteral("\r\n\r\n\r\n\r\n</HTML>")) << length;
    }
}

// ---- The Window menu ----

TEST_F(DocumentMenuCommandsTest, MoveToPreviousAndNextDocumentGoRoundTheOpenWindows)
{
    Form2* one = document();
    Form2* two = document();
    Form2* three = document();
    ASSERT_EQ(ActiveForm(), three);
    // Moving from the last of three windows wraps round to the first.
    choose(three, "mnuWindowMoveNext");
    EXPECT_EQ(ActiveForm(), one) << "after the last comes the first";
    choose(one, "mnuWindowMoveNext");
    EXPECT_EQ(ActiveForm(), two);
    choose(two, "mnuWindowMovePrevious");
    EXPECT_EQ(ActiveForm(), one);
    choose(one, "mnuWindowMovePrevious");
    EXPECT_EQ(ActiveForm(), three) << "before the first comes the last";

    // A closed window is left out.
    if (DocState* state = DocStateOf(one))
        state->Changed = false;
    one->Unload();
    // Lets the unloaded window be deleted before the next move looks at the list.
    flushDeletes();
    choose(three, "mnuWindowMoveNext");
    EXPECT_EQ(ActiveForm(), two);
}

TEST_F(DocumentMenuCommandsTest, MoveWithOneWindowStaysOnIt)
{
    Form2* only = document();
    choose(only, "mnuWindowMoveNext");
    choose(only, "mnuWindowMovePrevious");
    EXPECT_EQ(ActiveForm(), only);
}

TEST_F(DocumentMenuCommandsTest, WindowMenuListsTheOpenDocumentsWithTheActiveOneChecked)
{
    Form2* one = document();
    Form2* two = document(QStringLiteral("/site/Fish & Chips.htm"));
    // Emitting the signal builds the list without opening the menu.
    Q_EMIT two->Windowmenu->aboutToShow();
    QList<QAction*> entries = two->Windowmenu->findChildren<QAction*>(QStringLiteral("mnuWindowList"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&1 Untitled:1"));
    // The "&" of the caption is doubled, so it shows as written instead of marking an access key;
    // the "&1 " and "&2 " prefixes give the keys.
    EXPECT_EQ(entries[1]->text(), QStringLiteral("&2 /site/Fish && Chips.htm"));
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());
    const QList<QAction*> actions = two->Windowmenu->actions();
    // mnuCloseAll stands fourth from the end, so with two documents listed, three actions follow
    // it.
    EXPECT_EQ(actions.indexOf(item(two, "mnuCloseAll")), actions.size() - 4) << "the list ends the menu";

    entries[0]->trigger();
    EXPECT_EQ(ActiveForm(), one);

    // Shown again, the list is rebuilt, not added to.
    Q_EMIT one->Windowmenu->aboutToShow();
    Q_EMIT one->Windowmenu->aboutToShow();
    // The old entries have to be deleted before findChildren counts them.
    flushDeletes();
    entries = one->Windowmenu->findChildren<QAction*>(QStringLiteral("mnuWindowList"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0]->isChecked());
    // The menu's action count matches the first build's.
    EXPECT_EQ(one->Windowmenu->actions().size(), actions.size());
}

TEST_F(DocumentMenuCommandsTest, TileAndCascadeArrangeTheDocumentWindows)
{
    Form2* one = document();
    Form2* two = document();
    const QRect area = MainForm()->mdiArea->viewport()->rect();

    // Horizontal tiling splits the height and gives the first window the rounded-up half; a height
    // of 101 gives 51 and 50.
    choose(two, "mnuWindowArrange", kTileHorizontal);
    EXPECT_FALSE(one->subWindow()->isMaximized());
    EXPECT_EQ(one->subWindow()->geometry(), QRect(0, 0, area.width(), (area.height() + 1) / 2));
    EXPECT_EQ(two->subWindow()->geometry().top(), (area.height() + 1) / 2);
    EXPECT_EQ(ActiveForm(), two) << "the active window stays active";

    choose(two, "mnuWindowArrange", kTileVertical);
    EXPECT_EQ(one->subWindow()->geometry(), QRect(0, 0, (area.width() + 1) / 2, area.height()));
    EXPECT_EQ(two->subWindow()->geometry().left(), (area.width() + 1) / 2);

    choose(two, "mnuWindowArrange", kCascade);
    EXPECT_LT(one->subWindow()->geometry().top(), two->subWindow()->geometry().top());
    EXPECT_LT(one->subWindow()->geometry().left(), two->subWindow()->geometry().left());
}

TEST_F(DocumentMenuCommandsTest, CascadedWindowsAreLargeEnoughToEditInAndTheActiveOneIsInFront)
{
    Form2* one = document();
    Form2* two = document();
    Form2* three = document();
    MainForm()->mdiArea->setActiveSubWindow(one->subWindow());
    const QRect area = MainForm()->mdiArea->viewport()->rect();

    choose(one, "mnuWindowArrange", kCascade);

    // Each cascaded window is two thirds of the area in both directions, rounded down.
    const QSize size(area.width() * 2 / 3, area.height() * 2 / 3);
    for (Form2* form : {one, two, three}) {
        EXPECT_FALSE(form->subWindow()->isMaximized());
        EXPECT_EQ(form->subWindow()->size(), size);
        EXPECT_TRUE(area.contains(form->subWindow()->geometry()));
    }
    // The others in the order they were opened, the active one last and in front.
    EXPECT_EQ(two->subWindow()->pos(), area.topLeft());
    EXPECT_LT(two->subWindow()->y(), three->subWindow()->y());
    EXPECT_LT(three->subWindow()->y(), one->subWindow()->y());
    EXPECT_LT(three->subWindow()->x(), one->subWindow()->x());
    // The last window in stacking order is the one in front.
    EXPECT_EQ(MainForm()->mdiArea->subWindowList(QMdiArea::StackingOrder).last(), one->subWindow());
    EXPECT_EQ(ActiveForm(), one);
}

TEST_F(DocumentMenuCommandsTest, ArrangeIconsLinesMinimisedWindowsUpAlongTheBottom)
{
    Form2* one = document();
    Form2* two = document();
    Form2* three = document();
    choose(three, "mnuWindowArrange", kTileVertical);
    // Kept to show that arranging icons leaves a window that is not minimised where it was.
    const QRect before = three->subWindow()->geometry();
    one->subWindow()->showMinimized();
    two->subWindow()->showMinimized();
    // Moved away from the bottom so the arrangement must bring it back to the bottom-left corner.
    one->subWindow()->move(200, 40);
    choose(three, "mnuWindowArrange", kArrangeIcons);
    const QRect area = MainForm()->mdiArea->viewport()->rect();
    EXPECT_EQ(one->subWindow()->geometry().left(), 0);
    EXPECT_EQ(one->subWindow()->geometry().bottom(), area.bottom());
    EXPECT_EQ(two->subWindow()->geometry().left(), one->subWindow()->geometry().right() + 1);
    EXPECT_EQ(three->subWindow()->geometry(), before) << "windows that are not minimised stay";
}

TEST(WindowArrangement, CascadesTakeTwoThirdsAndStartAgainAtTheCorner)
{
    // A 300 by 150 area gives windows of 200 by 100, each stepped 20 down and right.
    EXPECT_EQ(CascadeRects(QRect(0, 0, 300, 150), 3, 20),
              QList<QRect>({QRect(0, 0, 200, 100), QRect(20, 20, 200, 100), QRect(40, 40, 200, 100)}));
    // Only three steps fit below: the fourth window starts again at the corner.
    EXPECT_EQ(CascadeRects(QRect(10, 5, 600, 180), 5, 20),
              QList<QRect>({QRect(10, 5, 400, 120), QRect(30, 25, 400, 120), QRect(50, 45, 400, 120),
                            QRect(70, 65, 400, 120), QRect(10, 5, 400, 120)}));
    // A step of 50 leaves no room in a 30 by 30 area for windows of 20 by 20, so both start at the
    // corner.
    EXPECT_EQ(CascadeRects(QRect(0, 0, 30, 30), 2, 50), QList<QRect>({QRect(0, 0, 20, 20), QRect(0, 0, 20, 20)}));
    EXPECT_TRUE(CascadeRects(QRect(), 2, 20).isEmpty());
    // An empty area or zero windows gives no rectangles.
    EXPECT_TRUE(CascadeRects(QRect(0, 0, 300, 150), 0, 20).isEmpty());
}

TEST(WindowArrangement, TilesShareTheAreaAndIconsWrapUpwards)
{
    // 50 rows split three ways give 17, 17 and 16: the earlier tiles take the rounded-up share and
    // the last takes what remains.
    EXPECT_EQ(TileRects(QRect(0, 0, 100, 50), 3, true),
              QList<QRect>({QRect(0, 0, 100, 17), QRect(0, 17, 100, 17), QRect(0, 34, 100, 16)}));
    EXPECT_EQ(TileRects(QRect(0, 0, 10, 40), 2, false), QList<QRect>({QRect(0, 0, 5, 40), QRect(5, 0, 5, 40)}));
    EXPECT_TRUE(TileRects(QRect(0, 0, 10, 40), 0, false).isEmpty());
    // Icons fill the bottom row from the left. The third would end at 120, past the width of 100,
    // so it wraps to the row above at y 80.
    EXPECT_EQ(IconRects(QRect(0, 0, 100, 100), {QSize(40, 10), QSize(40, 10), QSize(40, 10)}),
              QList<QRect>({QRect(0, 90, 40, 10), QRect(40, 90, 40, 10), QRect(0, 80, 40, 10)}));
}

// ---- The Help menu ----

TEST_F(DocumentMenuCommandsTest, HelpItemsOpenTheirTopicsAndF1KeepsTheLastOne)
{
    Form2* form = document();
    // Each Help item paired with the topic number it must open.
    const std::pair<const char*, int> items[] = {
        {"mnuHowto", 40}, {"mnuUploadToWeb", 42}, {"mnuTutorial", 10}, {"mnuHTMLtagRef", 33}};
    for (const auto& [name, topic] : items) {
        Fakes().help->topics.clear();
        choose(form, name);
        EXPECT_EQ(Fakes().help->topics, QList<int>({topic})) << name;
    }
    // One F1 shortcut, a direct child of the main window, serves every document.
    auto* f1 = MainForm()->findChild<QShortcut*>(QStringLiteral("HelpShortcut"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->key(), QKeySequence(Qt::Key_F1));
    form->RichTextBox1->setFocus();
    Fakes().help->topics.clear();
    Q_EMIT f1->activated();
    // F1 reopens the last topic chosen, here the tag reference's 33.
    EXPECT_EQ(Fakes().help->topics, QList<int>({33})) << "F1 opens the glossary again";

    choose(form, "Help");
    EXPECT_EQ(Fakes().help->contentsShown, 1);
    Q_EMIT f1->activated();
    EXPECT_EQ(Fakes().help->contentsShown, 2) << "after Contents, F1 opens the contents";
    // Contents replaces the kept topic, so no topic is opened.
    EXPECT_EQ(Fakes().help->topics, QList<int>({33}));
}

TEST_F(DocumentMenuCommandsTest, EachWindowKeepsItsOwnHelpTopic)
{
    Form2* one = document();
    Form2* two = document();
    // One F1 for the main window; before any Help item, F1 in a document window opens the contents.
    auto* f1 = MainForm()->findChild<QShortcut*>(QStringLiteral("HelpShortcut"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(f1, nullptr);
    one->RichTextBox1->setFocus();
    Q_EMIT f1->activated();
    EXPECT_EQ(Fakes().help->contentsShown, 1);
    choose(one, "mnuTutorial");
    choose(two, "mnuHowto");
    Fakes().help->topics.clear();
    // The main window is activated first, then focus moves into each document, so each F1 reads
    // its own window's topic.
    MainForm()->activateWindow();
    one->RichTextBox1->setFocus();
    Q_EMIT f1->activated();
    two->RichTextBox1->setFocus();
    Q_EMIT f1->activated();
    EXPECT_EQ(Fakes().help->topics, QList<int>({10, 40}));
}

TEST_F(DocumentMenuCommandsTest, SearchEnginesAskFirstAndOpenThePageOnYes)
{
    Form2* form = document();
    form->RichTextBox1->setText(QStringLiteral("page"));
    // Yes answers the first prompt and No the second.
    Fakes().messageBox->answers = {vbYes, vbNo};
    choose(form, "mnuSubmitToSearch");
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    const MessageRequest& request = Fakes().messageBox->calls[0];
    EXPECT_EQ(request.text, QStringLiteral("You must be connected to the Internet to use this function.\r\n\r\n"
                                           "Would you like to continue?"));
    EXPECT_EQ(request.style, vbYesNo) << "Yes and No, no icon";
    EXPECT_EQ(request.title, kAppTitle);
    // Yes opens help/submit.html from the program folder.
    EXPECT_EQ(Fakes().shell->opened, QStringList({m_programFolder + QStringLiteral("/help/submit.html")}));

    choose(form, "mnuSubmitToSearch");
    EXPECT_EQ(Fakes().shell->opened.size(), 1) << "No opens nothing";
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("page"));
    // Nothing is started as a program.
    EXPECT_TRUE(Fakes().shell->started.isEmpty());
}

// ---- Items without action ----

TEST_F(DocumentMenuCommandsTest, HiddenItemsWithoutADialogDoNothing)
{
    Form2* form = document();
    form->RichTextBox1->setText(QStringLiteral("page"));
    // Cleared so that changed() below can show the items leave the page unmarked.
    DocStateOf(form)->Changed = false;
    // The style items stand in a hidden submenu.
    EXPECT_FALSE(form->findChild<QMenu*>(QStringLiteral("mnuCSS"))->menuAction()->isVisible());
    for (const char* name : {"mnuFormatStyleManager", "mnuFormatInlineStyle", "mnuHTMLChecker", "mnuToolbox"}) {
        QAction* action = item(form, name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // Both items stay hidden after being triggered.
    EXPECT_FALSE(item(form, "mnuHTMLChecker")->isVisible());
    EXPECT_FALSE(item(form, "mnuToolbox")->isVisible());
    EXPECT_TRUE(item(form, "mnuToolbox")->isChecked()) << "keeps its mark";
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("page"));
    EXPECT_FALSE(changed(form));
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

} // namespace
