/*
 * Checks how user levels hide items in the active document window's menus, how the options
 * dialog's choice is turned into a stored level, and how toolbar buttons are switched off and on
 * when documents are absent or present. ApplyMenuSystem acts only on the active document window
 * and only hides. The expected sets come from the tables BeginnerOnlyMenuItems, RareTagMenuItems
 * and CustomMenuGroups, so the checks follow the tables when they change. SaveMenuSystemChoice
 * reads radio buttons and the gMenu globals, then writes through the settings store that
 * SettingsFixture isolates per test.
 */
#include "settings/SettingsFixture.h"

#include "documents/Form2.h"
#include "documents/DocumentMenus.h"
#include "documents/MenuLevels.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/Toolbar.h"
#include "settings/OptionsFrm.h"
#include "support/TestPlatform.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>

#include <memory>
#include <set>

namespace {

// Names ApplyMenuSystem works on that are submenu titles in the document window.
const std::set<QString> kSubmenus = {"mnuLogicFont", "mnuIEtags", "mnuTable", "mnuAdvanced", "HeadElements"};

// Duplicates are removed so that a name listed in several tables is checked only once.
QStringList allTableNames()
{
    QStringList names;
    for (const char* n : BeginnerOnlyMenuItems())
        names << n;
    for (const char* n : RareTagMenuItems())
        names << n;
    for (const MenuGroup& g : CustomMenuGroups())
        for (const char* n : g.items)
            names << n;
    names.removeDuplicates();
    return names;
}

// A document window, active in the main window, that carries every item of the tables (adding the
// ones it does not build itself) and a few items no level touches.
class MenuLevelsTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // ApplyMenuSystem acts on the active document window, so the main window is shown and the
        // new form made the active subwindow before anything is applied.
        MainForm()->show();
        form = new Form2();
        QMdiSubWindow* sub = MainForm()->addChild(form);
        sub->show();
        MainForm()->mdiArea->setActiveSubWindow(sub);
        ASSERT_EQ(ActiveForm(), form);
        // Parented to the form, so findChild on the form reaches the added items as well as the
        // form's own.
        auto* holder = new QMenu(QStringLiteral("Test items"), form);
        for (const QString& name : allTableNames() + kKept) {
            // Names the form already builds are kept as they are, so their own creation flags
            // still apply.
            if (form->findChild<QAction*>(name) || form->findChild<QMenu*>(name))
                continue;
            // A submenu name is given to both the QMenu and its title action, plus one inner item,
            // so it can be found either way and hiding it can be seen on the title.
            if (kSubmenus.count(name)) {
                auto* menu = new QMenu(name, form);
                menu->setObjectName(name);
                menu->menuAction()->setObjectName(name);
                menu->addAction(QStringLiteral("inside ") + name)->setObjectName(name + "_inside");
                holder->addMenu(menu);
            } else {
                holder->addAction(name)->setObjectName(name);
            }
        }
    }

    void TearDown() override
    {
        UnloadMainForm();
        SettingsFixture::TearDown();
    }

    // False when the item, or the title of the submenu of that name, is hidden.
    bool visible(const QString& name) const
    {
        // Submenus are judged by their title action, since hiding a menu's contents alone would
        // not remove it from the menu bar.
        if (auto* menu = form->findChild<QMenu*>(name))
            return menu->menuAction()->isVisible();
        auto* action = form->findChild<QAction*>(name);
        // A name the form lacks is itself a failure, instead of silently counting as hidden.
        EXPECT_NE(action, nullptr) << name.toStdString();
        return action && action->isVisible();
    }

    // Every table item is hidden exactly when listed or created hidden; the kept items stay visible.
    void expectHiddenExactly(const QStringList& hidden) const
    {
        for (const QString& name : allTableNames()) {
            const MenuRow* row = DocumentMenuRow(name);
            // Rows flagged Hidden start invisible whatever the level. Names the fixture adds have
            // no row, so row is null for them.
            const bool createdHidden = row && (row->flags & MenuRow::Hidden);
            EXPECT_EQ(visible(name), !hidden.contains(name) && !createdHidden) << name.toStdString();
        }
        for (const QString& name : kKept)
            EXPECT_TRUE(visible(name)) << name.toStdString();
    }

    static QStringList names(const QList<const char*>& list)
    {
        QStringList out;
        for (const char* n : list)
            out << n;
        return out;
    }

    // Names in no table; every level must leave them visible.
    const QStringList kKept = {"mnuKeptBody", "mnuKeptEM", "mnuKeptStrong", "mnuKeptBold"};
    Form2* form = nullptr;
};

TEST_F(MenuLevelsTest, TablesHoldTheListedItems)
{
    // The counts pin the table sizes, so adding or removing an item means updating these numbers
    // as well.
    EXPECT_EQ(BeginnerOnlyMenuItems().size(), 17);
    EXPECT_EQ(RareTagMenuItems().size(), 27);
    ASSERT_EQ(CustomMenuGroups().size(), 6);
    EXPECT_STREQ(CustomMenuGroups()[0].settingKey, "StructMenu");
    EXPECT_STREQ(CustomMenuGroups()[5].settingKey, "JavaMenu");
}

TEST_F(MenuLevelsTest, BeginnerHidesBothTables)
{
    // Beginner hides the union of both tables. HeadElements stays visible because no beginner or
    // rare-tag list hides it.
    ApplyMenuSystem(QStringLiteral("beginner"));
    expectHiddenExactly(names(BeginnerOnlyMenuItems()) + names(RareTagMenuItems()));
    EXPECT_FALSE(visible("mnuAdvanced"));
    EXPECT_FALSE(visible("mnuTable"));
    EXPECT_FALSE(visible("sep4"));
    EXPECT_TRUE(visible("HeadElements"));
}

TEST_F(MenuLevelsTest, IntermediateHidesOnlyTheRareTags)
{
    ApplyMenuSystem(QStringLiteral("intermediate"));
    expectHiddenExactly(names(RareTagMenuItems()));
    // Spot checks on rare tags across several menus, so a table entry mistyped into an unused name
    // shows up as a visible item.
    for (const char* name : {"BASE", "ISINDEX", "LINK", "NEXTID", "mnuInsertNoBreak", "mnuInsertWordBreak",
                             "mnuStrikethru", "mnuFootNote", "CITE", "mnuCode", "mnuKBD", "SAMP", "VAR"})
        EXPECT_FALSE(visible(name)) << name;
    EXPECT_TRUE(visible("mnuAdvanced"));
    EXPECT_TRUE(visible("mnuTableMaker"));
}

TEST_F(MenuLevelsTest, OtherLevelsHideNothing)
{
    // Groups are switched off so that only a true custom level could hide anything. Each level
    // string below, including capitalised, empty and blank-led forms, hides nothing, so matching
    // is exact and case-sensitive.
    gMenuStruct = gMenuForms = gMenuTables = gMenuIE = "off";
    for (const char* level : {"advanced", "", "Beginner", "INTERMEDIATE", "Custom", "expert", " beginner"}) {
        ApplyMenuSystem(QString::fromLatin1(level));
        expectHiddenExactly({});
    }
}

TEST_F(MenuLevelsTest, HiddenSubmenuTitleHidesItsMenuAction)
{
    ApplyMenuSystem(QStringLiteral("beginner"));
    // Hiding a submenu name hides its title action, which takes the whole submenu off the menu
    // bar.
    auto* menu = form->findChild<QMenu*>("mnuLogicFont");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->menuAction()->isVisible());
    EXPECT_FALSE(form->mnuAdvanced->menuAction()->isVisible());
}

struct CustomCase {
    QString* variable;
    QString value;
    QStringList hidden;
};

TEST_F(MenuLevelsTest, CustomHidesTheGroupsSwitchedOff)
{
    // Only four groups switch off a table item: Tables, Struct, Forms and IE each hide one title.
    // Netscape, Java and Anchor hide none of the table names. A group counts as off only for the
    // exact lower-case string.
    const std::vector<CustomCase> cases = {
        {&gMenuTables, "off", {"mnuTable"}},
        {&gMenuStruct, "off", {"HeadElements"}},
        {&gMenuForms, "off", {"mnuForm"}},
        {&gMenuIE, "off", {"mnuIEtags"}},
        {&gMenuNetscape, "off", {}},
        {&gMenuJava, "off", {}},
        {&gMenuAnchor, "off", {}},
        {&gMenuTables, "OFF", {}}, // exact case only
        {&gMenuTables, "Off", {}},
        {&gMenuTables, "", {}},
    };
    for (const CustomCase& c : cases) {
        // A fresh window for every case: hidden items never come back.
        TearDown();
        SetUp();
        // All seven groups start on, and the case then switches off just its own one.
        for (QString* v : {&gMenuStruct, &gMenuAnchor, &gMenuForms, &gMenuTables, &gMenuNetscape, &gMenuIE,
                           &gMenuJava})
            *v = "on";
        *c.variable = c.value;
        ApplyMenuSystem(QStringLiteral("custom"));
        // Labels each failure with the value and expected list, since all cases run in one test
        // body.
        SCOPED_TRACE(c.value.toStdString() + " " + c.hidden.join(',').toStdString());
        expectHiddenExactly(c.hidden);
    }
}

TEST_F(MenuLevelsTest, CustomWithEveryGroupOffHidesTheirItemsOnly)
{
    for (QString* v : {&gMenuStruct, &gMenuAnchor, &gMenuForms, &gMenuTables, &gMenuNetscape, &gMenuIE, &gMenuJava})
        *v = "off";
    ApplyMenuSystem(QStringLiteral("custom"));
    // With every group off, only the four titles tied to groups are hidden.
    expectHiddenExactly({"HeadElements", "mnuForm", "mnuTable", "mnuIEtags"});
}

TEST_F(MenuLevelsTest, AHigherLevelLaterBringsNothingBack)
{
    ApplyMenuSystem(QStringLiteral("beginner"));
    // Advanced hides nothing, and nothing restores what beginner hid.
    ApplyMenuSystem(QStringLiteral("advanced"));
    EXPECT_FALSE(visible("mnuAdvanced"));
    EXPECT_FALSE(visible("VAR"));
}

TEST_F(MenuLevelsTest, ANewWindowStartsWithTheFullMenu)
{
    ApplyMenuSystem(QStringLiteral("beginner"));
    // A window created after a level was applied starts with its full menu, and a later level acts
    // only on the window that is then active.
    auto* second = new Form2();
    QMdiSubWindow* sub = MainForm()->addChild(second);
    sub->show();
    MainForm()->mdiArea->setActiveSubWindow(sub);
    ASSERT_EQ(ActiveForm(), second);
    EXPECT_TRUE(second->mnuAdvanced->menuAction()->isVisible());
    ApplyMenuSystem(QStringLiteral("advanced"));
    EXPECT_TRUE(second->mnuAdvanced->menuAction()->isVisible());
    EXPECT_FALSE(form->mnuAdvanced->menuAction()->isVisible());
}

TEST_F(MenuLevelsTest, MissingItemsAndNoWindowAreSkipped)
{
    // Without the fixture's extra items, beginner must skip the names this form lacks and still
    // hide the ones it has.
    auto* bare = new Form2(); // builds only its own items
    QMdiSubWindow* sub = MainForm()->addChild(bare);
    sub->show();
    MainForm()->mdiArea->setActiveSubWindow(sub);
    ApplyMenuSystem(QStringLiteral("beginner"));
    EXPECT_FALSE(bare->mnuAdvanced->menuAction()->isVisible());
    EXPECT_TRUE(bare->FileMenu->menuAction()->isVisible());

    UnloadMainForm();
    // With no main window there is no active document; the call must neither fail nor load the
    // main window again.
    ApplyMenuSystem(QStringLiteral("beginner")); // no main window, no document: nothing happens
    EXPECT_FALSE(MainFormLoaded());
}

// --- SaveMenuSystemChoice -----------------------------------------------------------------------

class SaveMenuSystemChoiceTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // This widget stands in for the options dialog. SaveMenuSystemChoice finds it and its
        // buttons by these object names, as the test that destroys the widget shows.
        options = std::make_unique<QWidget>();
        options->setObjectName("OptionsFrm");
        for (const char* name : {"Option6", "Option5", "Option3", "Option4"}) {
            auto* b = new QRadioButton(options.get());
            b->setObjectName(name);
            // Auto-exclusive off lets several buttons be checked at once, and lets a checked
            // button be set back to unchecked between cases.
            b->setAutoExclusive(false);
        }
    }
    void choose(const char* name) { options->findChild<QRadioButton*>(name)->setChecked(true); }
    std::unique_ptr<QWidget> options;
};

TEST_F(SaveMenuSystemChoiceTest, OptionButtonsGiveTheLevelInTheirOrder)
{
    // The four flags belong to Option6, Option5, Option3 and Option4, and the first true flag
    // wins. For example, (false, false, true, true) gives "advanced" even though the custom flag
    // is set. With none set, the fallback is returned as given.
    EXPECT_EQ(MenuSystemFromChoice(true, true, true, true, "x"), "beginner");
    EXPECT_EQ(MenuSystemFromChoice(false, true, true, true, "x"), "intermediate");
    EXPECT_EQ(MenuSystemFromChoice(false, false, true, true, "x"), "advanced");
    EXPECT_EQ(MenuSystemFromChoice(false, false, false, true, "x"), "custom");
    EXPECT_EQ(MenuSystemFromChoice(false, false, false, false, "x"), "x");
}

TEST_F(SaveMenuSystemChoiceTest, CustomWritesTheSevenGroupsAndTheLevel)
{
    gMenuStruct = "off";
    gMenuAnchor = "on";
    gMenuForms = "off";
    gMenuTables = "on";
    gMenuNetscape = "off";
    gMenuIE = "on";
    gMenuJava = "off";
    choose("Option4");
    SaveMenuSystemChoice();
    EXPECT_EQ(gMenuSystem, "custom");
    EXPECT_EQ(GetSetting("Menu", "MenuSystem"), "custom");
    EXPECT_EQ(GetSetting("Menu", "StructMenu", "?"), "off");
    EXPECT_EQ(GetSetting("Menu", "AnchorMenu", "?"), "on");
    EXPECT_EQ(GetSetting("Menu", "FormsMenu", "?"), "off");
    EXPECT_EQ(GetSetting("Menu", "TablesMenu", "?"), "on");
    EXPECT_EQ(GetSetting("Menu", "NetscapeMenu", "?"), "off");
    EXPECT_EQ(GetSetting("Menu", "IEMenu", "?"), "on");
    EXPECT_EQ(GetSetting("Menu", "JavaMenu", "?"), "off");
    // Written in their order, the level last.
    const QByteArray file = readStoreFile();
    const QList<QByteArray> order = {"StructMenu", "AnchorMenu", "FormsMenu", "TablesMenu",
                                     "NetscapeMenu", "IEMenu", "JavaMenu", "MenuSystem"};
    qsizetype previous = -1;
    for (const QByteArray& key : order) {
        const qsizetype at = file.indexOf(key + "=");
        EXPECT_GT(at, previous) << key.toStdString();
        previous = at;
    }
}

TEST_F(SaveMenuSystemChoiceTest, TypicalWritesOnlyTheLevel)
{
    // A stored group value that differs from the global shows that a non-custom level writes no
    // group keys. TablesMenu keeps "off" and StructMenu stays absent.
    SaveSetting("Menu", "TablesMenu", "off");
    gMenuTables = "on";
    choose("Option5");
    SaveMenuSystemChoice();
    EXPECT_EQ(gMenuSystem, "intermediate");
    EXPECT_EQ(GetSetting("Menu", "MenuSystem"), "intermediate");
    EXPECT_EQ(GetSetting("Menu", "TablesMenu"), "off");
    EXPECT_EQ(GetSetting("Menu", "StructMenu", "absent"), "absent");
}

TEST_F(SaveMenuSystemChoiceTest, EachButtonGivesItsLevel)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Option6", "beginner"}, {"Option5", "intermediate"}, {"Option3", "advanced"}, {"Option4", "custom"}};
    // Every button is cleared first, so only the one chosen for this case is checked.
    for (const auto& [button, level] : cases) {
        for (auto* b : options->findChildren<QRadioButton*>())
            b->setChecked(false);
        choose(button);
        SaveMenuSystemChoice();
        EXPECT_EQ(gMenuSystem, level);
        EXPECT_EQ(GetSetting("Menu", "MenuSystem"), level);
    }
}

TEST_F(SaveMenuSystemChoiceTest, NoneSelectedKeepsTheLevelAndStoresIt)
{
    // With no button checked the current level is kept, yet it is still written to the settings.
    gMenuSystem = "advanced";
    SaveMenuSystemChoice();
    EXPECT_EQ(gMenuSystem, "advanced");
    EXPECT_EQ(GetSetting("Menu", "MenuSystem"), "advanced");
}

TEST_F(SaveMenuSystemChoiceTest, WithoutTheOptionsDialogTheLevelStays)
{
    // Destroying the widget removes the dialog completely. The stored level is then the unchanged
    // global.
    options.reset();
    gMenuSystem = "beginner";
    SaveMenuSystemChoice();
    EXPECT_EQ(gMenuSystem, "beginner");
    EXPECT_EQ(GetSetting("Menu", "MenuSystem"), "beginner");
}

// --- Document buttons ---------------------------------------------------------------------------

class DocumentButtonsTest : public testing::Test {
protected:
    // Calling MainForm() creates the main window, so each test starts with its own toolbars.
    void SetUp() override { MainForm(); }
    void TearDown() override { UnloadMainForm(); }

    // The toolbars other helpers add later, made here when the main window lacks them.
    void addMissingToolbars()
    {
        // Button counts per toolbar. Slot 3 of each is a separator, so the checks must tell
        // separators from buttons.
        const std::pair<const char*, int> sizes[] = {{"tbrLink", 16},  {"tbrFormat", 16}, {"tbrList", 12},
                                                     {"tbrForm", 11},  {"tbrTable", 6},   {"tbrCustom", 5},
                                                     {"tbrCustomold", 5}};
        for (const auto& [name, count] : sizes) {
            if (MainForm()->findChild<Toolbar*>(name))
                continue;
            auto* bar = new Toolbar(name, name, MainForm());
            for (int i = 1; i <= count; ++i) {
                if (i == 3)
                    bar->addSeparatorButton();
                else
                    bar->addButton(QStringLiteral("B%1").arg(i), "d", "t");
            }
        }
    }

    static Toolbar* bar(const char* name) { return MainForm()->findChild<Toolbar*>(name); }
};

TEST_F(DocumentButtonsTest, DisableLeavesNewAndOpenAndSwitchesTheRestOff)
{
    addMissingToolbars();
    DisableDocumentButtons();
    Toolbar* file = bar("tbrFile");
    ASSERT_NE(file, nullptr);
    // Thirteen slots on the file toolbar. New and Open stay enabled with no document, and every
    // other keyed button is switched off.
    ASSERT_EQ(file->count(), 13);
    EXPECT_TRUE(file->button("New")->isEnabled());
    EXPECT_TRUE(file->button("Open")->isEnabled());
    for (const char* key : {"Save", "Print", "Cut", "Copy", "Paste", "Find", "Spellcheck", "Color Picker", "FTP"})
        EXPECT_FALSE(file->button(key)->isEnabled()) << key;
    for (const char* name : {"tbrLink", "tbrFormat", "tbrList", "tbrForm", "tbrTable", "tbrCustom"}) {
        Toolbar* t = bar(name);
        ASSERT_NE(t, nullptr) << name;
        // Separators are skipped because only real buttons are expected to be switched off.
        for (int i = 1; i <= t->count(); ++i)
            if (t->Buttons(i) && !t->Buttons(i)->isSeparator())
                EXPECT_FALSE(t->Buttons(i)->isEnabled()) << name << " " << i;
    }
    // tbrCustomold is left alone by DisableDocumentButtons.
    for (int i = 1; i <= bar("tbrCustomold")->count(); ++i)
        EXPECT_TRUE(bar("tbrCustomold")->Buttons(i)->isEnabled()) << i;
}

TEST_F(DocumentButtonsTest, EnableSwitchesEverythingBackOn)
{
    addMissingToolbars();
    DisableDocumentButtons();
    // Disabling a tbrCustomold button by hand shows whether EnableDocumentButtons reaches that
    // toolbar; it must stay off.
    bar("tbrCustomold")->Buttons(1)->setEnabled(false);
    EnableDocumentButtons();
    for (const char* name : {"tbrFile", "tbrLink", "tbrFormat", "tbrList", "tbrForm", "tbrTable", "tbrCustom"}) {
        Toolbar* t = bar(name);
        for (int i = 1; i <= t->count(); ++i)
            EXPECT_TRUE(t->Buttons(i)->isEnabled()) << name << " " << i;
    }
    EXPECT_FALSE(bar("tbrCustomold")->Buttons(1)->isEnabled()); // touched by neither
}

TEST_F(DocumentButtonsTest, CustomToolbarBeyondFiveIsNotTouched)
{
    addMissingToolbars();
    Toolbar* custom = bar("tbrCustom");
    // A sixth button on tbrCustom keeps its state, while button 5 is switched off: only the first
    // five are handled.
    QAction* sixth = custom->addButton("Extra", "d", "t");
    DisableDocumentButtons();
    EXPECT_TRUE(sixth->isEnabled());
    EXPECT_FALSE(custom->Buttons(5)->isEnabled());
}

TEST_F(DocumentButtonsTest, AbsentToolbarsAreSkipped)
{
    // Only the toolbars the main window builds itself.
    DisableDocumentButtons();
    // Only the toolbars the main window builds exist here. The missing ones must be skipped while
    // the file toolbar still changes.
    EXPECT_FALSE(bar("tbrFile")->button("Save")->isEnabled());
    EnableDocumentButtons();
    EXPECT_TRUE(bar("tbrFile")->button("Save")->isEnabled());
}

TEST_F(DocumentButtonsTest, WithoutAMainWindowNothingIsCreated)
{
    // With the main window unloaded, both calls must do nothing and must not create it again.
    UnloadMainForm();
    DisableDocumentButtons();
    EnableDocumentButtons();
    EXPECT_FALSE(MainFormLoaded());
}

} // namespace
