// Menu levels of the document windows and the toolbar buttons that need a document.
#pragma once

#include <QList>
#include <QString>

class QWidget;

// Hides the menu items the level leaves out in the active document window. Only ever hides: a
// window keeps what it got. Names the window does not carry are skipped.
void ApplyMenuSystem(const QString& level);
// Toolbar buttons of the main window that need a document: on before the first document opens,
// off when the last one closes ("New" and "Open" stay on).
void EnableDocumentButtons();
void DisableDocumentButtons();

// The level's tables as data, for the procedures above and their tests.
struct MenuGroup {
    const char* settingKey; // in section "Menu"
    QString* variable;      // "off" (exact case) switches the group's items off
    QList<const char*> items;
};
const QList<const char*>& BeginnerOnlyMenuItems();  // hidden at "beginner"
const QList<const char*>& RareTagMenuItems();       // hidden at "intermediate" and "beginner"
const QList<MenuGroup>& CustomMenuGroups();         // consulted at "custom", in this order
// The names ApplyMenuSystem hides for a level, given the custom groups' current values.
QStringList MenuItemsHiddenAt(const QString& level);
// Hides every item, action or submenu title, of that name below window; missing names do nothing.
void HideMenuItem(QWidget* window, const QString& name);
