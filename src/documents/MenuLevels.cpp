/*
 * Decides which document-window menu items a menu level leaves out and hides them in the active
 * document window, saves the level chosen in the Options dialog, and switches the main window's
 * document buttons. The item lists come from the menu row table's level bits and custom-group
 * keys, built once on first use. MenuItemsHiddenAt turns a level string, plus the custom groups'
 * current switch values, into item names, and ApplyMenuSystem passes each name to HideMenuItem on
 * the active window.
 */
#include "documents/MenuLevels.h"

#include "documents/DocumentMenus.h"
#include "documents/Form2.h"
#include "platform/FrameLink.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

// Takes every named row whose level bits share any bit with the mask, in row-table order; rows
// with a null name are skipped.
QList<const char*> rowsHiddenAt(unsigned level)
{
    QList<const char*> items;
    for (const MenuRow& row : DocumentMenuRows())
        if ((row.levels & level) && row.name)
            items << row.name;
    return items;
}

// Group keys are compared byte for byte, so a row's group must be spelled exactly like the setting
// key.
QList<const char*> rowsOfGroup(const char* settingKey)
{
    QList<const char*> items;
    for (const MenuRow& row : DocumentMenuRows())
        if (row.customGroup && qstrcmp(row.customGroup, settingKey) == 0)
            items << row.name;
    return items;
}

} // namespace

// Built on the first call and returned unchanged afterwards, so the row table is read only once.
const QList<const char*>& BeginnerOnlyMenuItems()
{
    static const QList<const char*> items = rowsHiddenAt(MenuRow::BeginnerHides);
    return items;
}

const QList<const char*>& RareTagMenuItems()
{
    static const QList<const char*> items = rowsHiddenAt(MenuRow::IntermediateHides);
    return items;
}

// Each group points at its global switch string, so the switches are read afresh on every call
// while the item lists stay fixed.
const QList<MenuGroup>& CustomMenuGroups()
{
    // The Netscape and Java groups name no item of the document window; the anchor group is
    // stored but never consulted.
    static const QList<MenuGroup> groups = {
        {"StructMenu", &gMenuStruct, rowsOfGroup("StructMenu")},
        {"FormsMenu", &gMenuForms, rowsOfGroup("FormsMenu")},
        {"TablesMenu", &gMenuTables, rowsOfGroup("TablesMenu")},
        {"NetscapeMenu", &gMenuNetscape, {}},
        {"IEMenu", &gMenuIE, rowsOfGroup("IEMenu")},
        {"JavaMenu", &gMenuJava, {}},
    };
    return groups;
}

// For example, "beginner" yields the beginner-only names followed by the rare-tag names,
// "intermediate" only the rare-tag names, and "advanced" or any other string nothing; a row in
// both lists appears twice, which HideMenuItem tolerates.
QStringList MenuItemsHiddenAt(const QString& level)
{
    QStringList names;
    auto add = [&names](const QList<const char*>& items) {
        for (const char* item : items)
            names << QString::fromLatin1(item);
    };
    // Levels are compared with regard to case: "Beginner" hides nothing.
    if (level == QLatin1String("beginner"))
        add(BeginnerOnlyMenuItems());
    if (level == QLatin1String("intermediate") || level == QLatin1String("beginner"))
        add(RareTagMenuItems());
    if (level == QLatin1String("custom")) {
        for (const MenuGroup& group : CustomMenuGroups())
            if (*group.variable == QLatin1String("off"))
                add(group.items);
    }
    return names;
}

// Searches the whole subtree, so every menu and every action carrying the name is hidden, not just
// the first.
void HideMenuItem(QWidget* window, const QString& name)
{
    if (!window)
        return;
    // A submenu's title is its menu action; hiding it hides the whole submenu.
    for (QMenu* menu : window->findChildren<QMenu*>(name))
        menu->menuAction()->setVisible(false);
    for (QAction* action : window->findChildren<QAction*>(name))
        action->setVisible(false);
}

void ApplyMenuSystem(const QString& level)
{
    Form2* form = ActiveForm();
    if (!form)
        return;
    for (const QString& name : MenuItemsHiddenAt(level))
        HideMenuItem(form, name);
}

// The first set flag wins in the order minimal, typical, maximum, custom; with typical and custom
// both set the result is "intermediate", and with none set the current level is returned.
QString MenuSystemFromChoice(bool minimal, bool typical, bool maximum, bool custom, const QString& current)
{
    if (minimal)
        return QStringLiteral("beginner");
    if (typical)
        return QStringLiteral("intermediate");
    if (maximum)
        return QStringLiteral("advanced");
    if (custom)
        return QStringLiteral("custom");
    return current;
}

// A missing dialog or a missing button counts as unchecked, so with no dialog all four flags are
// false and the current level is saved again.
void SaveMenuSystemChoiceFrom(const QWidget* optionsDialog)
{
    auto chosen = [optionsDialog](const char* name) {
        const QAbstractButton* button =
            optionsDialog ? optionsDialog->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
        return button && button->isChecked();
    };
    gMenuSystem = MenuSystemFromChoice(chosen("Option6"), chosen("Option5"), chosen("Option3"),
                                       chosen("Option4"), gMenuSystem);
    if (gMenuSystem == QLatin1String("custom")) {
        // The seven group switches are written only at the custom level, before the level itself.
        const std::pair<Setting, const QString*> groups[] = {
            {Setting::StructMenu, &gMenuStruct},     {Setting::AnchorMenu, &gMenuAnchor},
            {Setting::FormsMenu, &gMenuForms},       {Setting::TablesMenu, &gMenuTables},
            {Setting::NetscapeMenu, &gMenuNetscape}, {Setting::IEMenu, &gMenuIE},
            {Setting::JavaMenu, &gMenuJava},
        };
        for (const auto& [group, variable] : groups)
            SaveSettingText(group, *variable);
    }
    SaveSettingText(Setting::MenuSystem, gMenuSystem);
}

void SaveMenuSystemChoice()
{
    // The Options dialog is the window of that name (the shown one, should an unloaded one linger);
    // without it the level stays.
    const QWidget* options = nullptr;
    // Takes the first window named OptionsFrm, but any later visible one replaces it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("OptionsFrm") && (!options || widget->isVisible()))
            options = widget;
    }
    SaveMenuSystemChoiceFrom(options);
}

void EnableDocumentButtons()
{
    // Never creates the main window just to switch its buttons.
    if (IFrame* frame = FrameIfLoaded())
        frame->setDocumentButtonsEnabled(true);
}

// Like EnableDocumentButtons, leaves an unloaded main window alone.
void DisableDocumentButtons()
{
    if (IFrame* frame = FrameIfLoaded())
        frame->setDocumentButtonsEnabled(false);
}
