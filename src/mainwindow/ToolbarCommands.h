// The commands of the main window's toolbar buttons, the toolbars' own commands, and the status
// bar's date and time stamp.
#pragma once

#include "platform/CommandTable.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Form2;

// Button keys are compared without regard to letter case.
bool KeyIs(const QString& key, const char* expected);

// The command a toolbar's button or drop-down item runs, with the index it is given (a heading
// level, a form field type).
struct ToolbarCommand {
    const char* toolbar; // objectName of the toolbar
    const char* key;
    Cmd command;
    int index = 0;
};
const QList<ToolbarCommand>& ToolbarCommands();
std::optional<ToolbarCommand> ToolbarCommandOf(const QString& toolbar, const QString& key);

// The Form Wizard opened on its first page, not on one field type.
inline constexpr int kWholeFormWizard = -1;

// The settings number of custom button `position` (1 to 5): keys ButtonInsText<n> and so on.
inline int CustomButtonSettingNumber(int position) { return position + 3; }

// The Save button asks for a name while the caption's first eight characters are "Untitled" in
// any letter case.
bool CaptionNeedsSaveAs(const QString& caption);

// The status bar's stamp: "December 03, 2024   5:08 PM", the month named in the user's language.
QString DateTimeStampText(const QDateTime& when);
// The time panel's text: "5:08 PM".
QString TimePanelText(const QDateTime& when);

// The View > Toolbars items of the document windows: every open document window's item of that
// key ("List", "Table", "Form", "Custom") has its mark inverted (chosenIn's already was when
// alreadyFlipped), and chosenIn's new mark is stored under "Toolbars" as "on" or "off". The items
// only keep the marks and the setting: no toolbar is shown or hidden by them.
void ToggleToolbarItem(const QString& key, Form2* chosenIn, bool alreadyFlipped);
// Installs the four items' commands.
void InstallToolbarMenuItems();
// Installs the commands only the toolbars run, the browsers and outside programs, the save reminder
// before the dialogs that want it, and the frameset page.
void InstallToolbarCommands();
