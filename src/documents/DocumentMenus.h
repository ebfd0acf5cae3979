// The document window's menu bar as one table: every menu, submenu, item and separator in menu
// order, with its object name, caption, shortcut, flags, the command it runs and the menu levels
// that hide it. Every document window builds its menus from these rows; the menu levels read them.
#pragma once

#include "platform/CommandTable.h"

#include <QList>
#include <QString>

class QMenu;
class QWidget;

struct MenuRow {
    enum Flag : unsigned {
        Submenu = 1,   // a menu of its own; rows naming it as their menu go into it
        Separator = 2,
        Checkable = 4,
        Checked = 8,
        Hidden = 16, // created invisible; the menu levels never show it
        WindowList = 32, // a menu that lists the open document windows at its end
    };
    enum Level : unsigned {
        BeginnerHides = 1,     // hidden at "beginner"
        IntermediateHides = 2, // hidden at "intermediate" and "beginner"
    };

    const char* menu = nullptr;     // the object name of the menu holding it; nullptr: the menu bar
    const char* name = nullptr;     // object name (a separator may have none)
    const char* caption = nullptr;  // as stored: "&" marks the access key
    Cmd command = Cmd::Count;       // Cmd::Count: runs nothing (a submenu or a separator)
    int index = 0;                  // handed to the command (a heading level, an arrangement)
    const char* shortcut = nullptr; // portable key text ("Ctrl+B")
    unsigned flags = 0;
    unsigned levels = 0;
    const char* customGroup = nullptr; // the "Menu" settings key whose "off" hides it at "custom"

    constexpr MenuRow with(unsigned flag) const
    {
        MenuRow row = *this;
        row.flags |= flag;
        return row;
    }
    constexpr MenuRow key(const char* keys) const
    {
        MenuRow row = *this;
        row.shortcut = keys;
        return row;
    }
    constexpr MenuRow hiddenAt(unsigned level) const
    {
        MenuRow row = *this;
        row.levels |= level;
        return row;
    }
    constexpr MenuRow group(const char* settingKey) const
    {
        MenuRow row = *this;
        row.customGroup = settingKey;
        return row;
    }
    bool isSubmenu() const { return flags & Submenu; }
    bool isSeparator() const { return flags & Separator; }
};

// The rows of the document window's menus, in menu order.
const QList<MenuRow>& DocumentMenuRows();
// The row of an object name, or nullptr.
const MenuRow* DocumentMenuRow(const QString& name);

// Refills the end of a window-list menu: a separator and one item per open document window, in the
// order they were opened, the active one checked; choosing one activates it.
void FillWindowList(QMenu* menu);

// Builds the rows into owner: top-level menus (returned in menu-bar order), submenus, items and
// separators, each named after its row. Items run their command with the owner as the command's
// window.
QList<QMenu*> BuildMenusFromRows(QWidget* owner, const QList<MenuRow>& rows);
