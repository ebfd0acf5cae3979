#include "documents/DocumentMenus.h"
#include "mainwindow/FrameCommands.h"
#include "mainwindow/ToolbarCommands.h"
#include "platform/CommandTable.h"
#include "support/TestPlatform.h"

#include <QSet>

namespace {

// Commands whose window a later piece of work builds; their menu items and buttons stand in place.
// Each feature that installs its handler takes its name off this list.
const QStringList kWaiting = {};

TEST(CommandTable, EveryCommandWithoutAHandlerIsOneStillWaiting)
{
    QStringList missing;
    for (int i = 0; i < int(Cmd::Count); ++i)
        if (!HasCommand(Cmd(i)))
            missing << CommandName(Cmd(i));
    QStringList expected = kWaiting;
    expected.sort();
    missing.sort();
    EXPECT_EQ(missing, expected);
}

TEST(CommandTable, EveryMenuItemAndButtonNamesACommandOfTheTable)
{
    QSet<QString> used;
    for (const QList<MenuRow>* rows : {&DocumentMenuRows(), &FrameMenuRows()}) {
        for (const MenuRow& row : *rows) {
            if (row.isSubmenu() || row.isSeparator())
                continue;
            EXPECT_NE(row.command, Cmd::Count) << row.name;
            used << CommandName(row.command);
        }
    }
    for (const ToolbarCommand& row : ToolbarCommands())
        used << CommandName(row.command);
    // Every command is reached from somewhere: a menu, a toolbar, or another command.
    const QSet<QString> reachedOtherwise = {"tbrCustomButton", "HRForm", "LinkText", "LinkGraph", "EMBEDITEM",
                                            "Usemap",          "BGSound", "Save_warning", "Frames", "WebWiz",
                                            "SiteMngr"};
    for (int i = 0; i < int(Cmd::Count); ++i) {
        const QString name = CommandName(Cmd(i));
        EXPECT_TRUE(used.contains(name) || reachedOtherwise.contains(name)) << name.toStdString();
    }
}

TEST(CommandTable, HandlersTakeTheirArgumentsAndAMissingOneStandsInPlace)
{
    ClearCommands();
    EXPECT_FALSE(RunCommand(Cmd::Bold));
    int seen = 0;
    InstallCommand(Cmd::heading, [&](const CommandArgs& args) { seen = args.index; });
    EXPECT_TRUE(RunCommand(Cmd::heading, 3));
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(CommandByName("mnuHypertext"), Cmd::mnuHypertext);
    EXPECT_FALSE(CommandByName("nothing"));
}

} // namespace
