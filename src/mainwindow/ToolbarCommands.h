// What the main window's toolbar buttons and status bar write, as plain functions of their inputs:
// the tags each button hands to the editing primitives, the form-field type each form button
// presets, and the date and time stamp. The handlers in ToolbarCommands.cpp apply them.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class Form2;

// One insertion of a button: start and end tags for InsertTagPair, or, with an empty end, one text
// for InsertAtSelection. Tags are written upper case; the primitives apply the tag case.
struct ToolbarInsertion {
    QString start;
    QString end;
    bool lineEndAfter = false; // a CR LF follows, outside the tag case and the undo snapshot
    bool operator==(const ToolbarInsertion&) const = default;
};

// Button keys are compared without regard to letter case.
bool KeyIs(const QString& key, const char* expected);

// The Format toolbar's buttons ("Bold" to "Comment"; not "Format", "Heading" or "HR", which open a
// dialog or nothing) and its menu items ("H1" to "H6", "BRClearLeft", "BRClearRight", "BRClearAll").
std::optional<ToolbarInsertion> FormatButtonInsertion(const QString& key, bool useDivTag, bool brLineEnd);
std::optional<ToolbarInsertion> FormatMenuInsertion(const QString& key, bool brLineEnd);
// The List toolbar's tag buttons ("UL", "OL", "DL", "LI", "DT", "DD").
std::optional<ToolbarInsertion> ListButtonInsertion(const QString& key);
// The Table toolbar's tag buttons ("Table", "Table Row", "Table Header", "Table Data").
std::optional<ToolbarInsertion> TableButtonInsertion(const QString& key);
// The Link toolbar's "Table Wizard" menu ("Tabletags", "Rowtags", "Headertags", "Datatags").
std::optional<ToolbarInsertion> TableMenuInsertion(const QString& key);
// A custom button's texts: a pair when the end text is given, else the start text alone.
ToolbarInsertion CustomButtonInsertion(const QString& startText, const QString& endText);
// The settings number of custom button `position` (1 to 5): keys ButtonInsText<n> and so on.
inline int CustomButtonSettingNumber(int position) { return position + 3; }

// The Form Wizard field type a Form toolbar button ("Form Textbox" ...) or a Link toolbar Form
// Wizard menu item ("Textbox" ...) presets; nothing for other keys.
std::optional<int> FormFieldTypeOfButton(const QString& key);
std::optional<int> FormFieldTypeOfMenuItem(const QString& key);

// The Save button asks for a name while the caption's first eight characters are "Untitled" in
// any letter case.
bool CaptionNeedsSaveAs(const QString& caption);

// The status bar's stamp: "December 03, 2024   5:08 PM" (English month names whatever the locale).
QString DateTimeStampText(const QDateTime& when);
// The time panel's text: "5:08 PM".
QString TimePanelText(const QDateTime& when);

// Applies an insertion to the active document window through the editing primitives.
void ApplyToolbarInsertion(const ToolbarInsertion& insertion);

// The View > Toolbars items of the document windows: every open document window's item of that
// key ("List", "Table", "Form", "Custom") takes the new check mark, the choice is stored under
// "Toolbars", and the main window's toolbar is shown or hidden with it.
void SetSwitchableToolbarShown(const QString& key, bool shown);
// Connects the four items of every document window made from now on (idempotent).
void InstallToolbarMenuItems();
