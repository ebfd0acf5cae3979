// Three short lists kept in the settings and mirrored into menus or shared variables: the recent
// files (section "Startup", "RecentFile1" newest), the favourite URLs (section "Favorite URLs",
// "URL1" to "URL20") and the projects (section "Projects", "<n>_ProjectName" and its folders).
#pragma once

#include "settings/SettingKeys.h"

#include <QList>
#include <QString>

#include <functional>

class Form2;
class QAction;
class QMenu;
class QObject;

// 0 when the project manager is to create a project, 1 when it is to open one.
extern int gProjectMode;

// The item arrays: item 0 a separator, then the numbered items. Only ten recent files and five
// projects can show, whatever the settings hold.
inline constexpr int kRecentFileMenuItems = 10;
inline constexpr int kProjectMenuItems = 5;
// A slot whose first eight characters are "Not Used" is empty.
bool IsEmptyRecentSlot(const QString& value);

// Puts a path on the recent-file list unless it is listed already (a listed path keeps its place),
// then refills the recent-file and project menus.
void UpdateRecentFiles(const QString& path);
// Whether the path is one of the first gRecentFileCount entries of the list.
bool IsOnRecentFilesMenu(const QString& path);
// A file that was renamed or moved keeps its places on the list under its new path; the menus are
// refilled when it was listed.
void RenameRecentFile(const QString& from, const QString& to);
// Shifts the list down by one slot and stores the path first; the last entry drops off.
void AddRecentFile(const QString& path);
// Fills the recent-file items of the main window and of every open document window.
void LoadRecentFiles();

// Remembers a URL used in a dialog in the automatic slots 1 to 15, then reloads gFavoriteURLs.
void AddFavoriteURL(const QString& url);
// Whether the URL is stored in any of the twenty slots.
bool IsFavoriteURL(const QString& url);
// Shifts slots 1 to 15 down by one and stores the URL in slot 1; slots 16 to 20 stay.
void SaveFavoriteURL(const QString& url);
// Copies every non-empty slot into gFavoriteURLs; empty slots leave the array as it was.
void LoadFavoriteURLs();

// Fills the project items of the main window and of every open document window.
void RefreshProjectMenu();
// Hides project item n everywhere (the separator too when no project item is left), for a project
// the project manager removed; RefreshProjectMenu itself never hides.
void HideProjectMenuItem(int number);

// Building and filling the item arrays. The items are children of owner (the window), named
// "mnuRecentFile_<i>" and "mnuProjectRecent_<i>", hidden until filled; onClick gets the item index.
QList<QAction*> CreateRecentFileItems(QObject* owner, QMenu* menu, QAction* before,
                                      const std::function<void(int)>& onClick);
QList<QAction*> CreateProjectRecentItems(QObject* owner, QMenu* menu, const std::function<void(int)>& onClick);
// The arrays of a window, indexed as created; empty when it has none.
QList<QAction*> RecentFileItemsOf(const QObject* window);
QList<QAction*> ProjectRecentItemsOf(const QObject* window);
// One window's share of LoadRecentFiles and RefreshProjectMenu. Nothing is ever hidden.
void FillRecentFileItems(const QList<QAction*>& items);
void FillProjectItems(const QList<QAction*>& items);

// The handlers of the items.
// A document window's recent file: an untouched "Untitled:1" gives way, the file opens, the Save
// button is disabled and the menus are refilled; the list order stays.
void DocumentRecentFileClick(Form2* form, int index);
// The main window's recent file: the file opens and the menus are refilled.
void MainRecentFileClick(int index);
// Switches the working, image and save folders to project number n and shows its folder. A web
// page folder that is missing, or stored without its whole path, is named instead and the folders
// stay as they were: false.
bool OpenProjectFolders(int number);
// gProjectMode = mode, then the project manager, modally.
void ShowProjectManager(int mode);

// Adds the recent projects (to File > Projects) and the recent files (above Exit) to a document
// window's File menu.
void AddRecentMenuItems(Form2* form);
