/*
 * Keeps the recent files, favourite URLs and projects in settings, and mirrors them onto menu
 * items of the main window and of every open document window. Each window's items are QActions
 * named with a prefix and an index, where index 0 is the separator; they are created hidden by
 * createItems and found again by name through itemsNamed. The add functions shift entries down in
 * settings and write the new one at slot 1, and the load and refresh functions then copy the
 * settings into every window's items. Project items set the working, image and save folders
 * through OpenProjectFolders.
 */
#include "documents/RecentFiles.h"

#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/ProjectManager.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "platform/FilePaneLink.h"
#include "platform/FrameLink.h"
#include "platform/DefaultInstance.h"
#include "platform/FileAccess.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

// Set by ShowProjectManager before the dialog is shown: 0 from the New item, 1 from the Open item.
int gProjectMode = 0;

namespace {

constexpr int kFavoriteSlots = 20;
// SaveFavoriteURL shifts entries only within slots 1 to 15, while reading covers all 20.
constexpr int kAutomaticFavoriteSlots = 15;

// Builds a list indexed by the number after the prefix, leaving null gaps. "mnuRecentFile_3" alone
// gives four entries, of which only index 3 is set; a name whose suffix is not a number is
// skipped.
QList<QAction*> itemsNamed(const QObject* window, const QString& prefix)
{
    QList<QAction*> items;
    if (!window)
        return items;
    // Direct children only: the main window holds the document windows, and their items too.
    for (QAction* action : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = action->objectName();
        if (!name.startsWith(prefix))
            continue;
        bool ok = false;
        const int index = name.mid(prefix.size()).toInt(&ok);
        if (!ok || index < 0)
            continue;
        if (items.size() <= index)
            items.resize(index + 1);
        items[index] = action;
    }
    return items;
}

// Creates count+1 hidden actions: index 0 is a separator, and items 1 to count have placeholder
// captions until filled. A null before appends them to the end of the menu.
QList<QAction*> createItems(QObject* owner, QMenu* menu, QAction* before, const QString& prefix,
                            const QString& designCaption, int count, const std::function<void(int)>& onClick)
{
    QList<QAction*> items;
    for (int i = 0; i <= count; ++i) {
        auto* action = new QAction(owner);
        action->setObjectName(prefix + QString::number(i));
        if (i == 0) {
            action->setSeparator(true);
        } else {
            action->setText(designCaption + QString::number(i));
            if (onClick)
                QObject::connect(action, &QAction::triggered, owner, [onClick, i] { onClick(i); });
        }
        action->setVisible(false);
        menu->insertAction(before, action);
        items << action;
    }
    return items;
}

// The main window and every document window whose entry is in use; a window that is gone is skipped.
QList<QObject*> windowsWithMenus()
{
    QList<QObject*> windows;
    if (QWidget* frame = FrameWindowIfLoaded())
        windows << frame;
    // Slot 0 is never a document window and is skipped, and both lists bound the loop.
    for (int i = 1; i < gDocuments.size() && i < gDocStates.size(); ++i) {
        Form2* form = gDocuments[i];
        if (form && !gDocStates[i].Closed && !form->isUnloaded())
            windows << form;
    }
    return windows;
}

// Menus take "&" as an access-key marker; a path or name holding one must show it as it is.
QString menuText(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The data holds the path as stored, while the text may hold doubled ampersands: "R&D.htm" shows
// as "R&&D.htm". The text is used only for an item that was never filled.
QString itemValue(const QAction* action)
{
    const QVariant value = action->data();
    return value.isValid() ? value.toString() : action->text();
}

} // namespace

bool IsEmptyRecentSlot(const QString& value) { return value.left(8) == kNotUsed; }

// A path already listed keeps its place rather than moving to the top; the menus are refilled
// either way.
void UpdateRecentFiles(const QString& path)
{
    if (!IsOnRecentFilesMenu(path))
        AddRecentFile(path);
    LoadRecentFiles();
    RefreshProjectMenu();
}

bool IsOnRecentFilesMenu(const QString& path)
{
    // Read from the list itself rather than from the menu captions: only ten items exist, and a
    // menu not filled yet would let a listed file in a second time.
    for (int n = 1; n <= gRecentFileCount; ++n) {
        const QString value = SettingText(SettingFamily::RecentFile, n);
        if (!IsEmptyRecentSlot(value) && value == path)
            return true;
    }
    return false;
}

// Every slot equal to from is renamed, and the menus are refilled only when one changed.
void RenameRecentFile(const QString& from, const QString& to)
{
    bool listed = false;
    for (int n = 1; n <= gRecentFileCount; ++n) {
        if (SettingText(SettingFamily::RecentFile, n) == from) {
            SaveSettingText(SettingFamily::RecentFile, n, to);
            listed = true;
        }
    }
    if (listed) {
        LoadRecentFiles();
        RefreshProjectMenu();
    }
}

// Each used slot moves down one, and the last slot's entry is dropped. With slots 1=A, 2 empty and
// 3=B, the result is 1=path, 2=A and 3=B, because the empty slot 2 is skipped and slot 3 is not
// overwritten.
void AddRecentFile(const QString& path)
{
    for (int n = gRecentFileCount - 1; n >= 1; --n) {
        const QString value = SettingText(SettingFamily::RecentFile, n);
        if (!IsEmptyRecentSlot(value))
            SaveSettingText(SettingFamily::RecentFile, n + 1, value);
    }
    SaveSettingText(SettingFamily::RecentFile, 1, path);
}

// The separator is shown once any slot is used; slots past the item count find no item and are
// skipped.
void FillRecentFileItems(const QList<QAction*>& items)
{
    for (int n = 1; n <= gRecentFileCount; ++n) {
        const QString value = SettingText(SettingFamily::RecentFile, n);
        if (IsEmptyRecentSlot(value))
            continue;
        if (QAction* separator = items.value(0))
            separator->setVisible(true);
        if (QAction* item = items.value(n)) {
            item->setText(menuText(value));
            item->setData(value);
            item->setVisible(true);
        }
    }
}

void LoadRecentFiles()
{
    for (QObject* window : windowsWithMenus())
        FillRecentFileItems(RecentFileItemsOf(window));
}

void AddFavoriteURL(const QString& url)
{
    if (!IsFavoriteURL(url))
        SaveFavoriteURL(url);
    LoadFavoriteURLs();
}

bool IsFavoriteURL(const QString& url)
{
    for (int n = 1; n <= kFavoriteSlots; ++n)
        if (SettingText(SettingFamily::FavoriteURL, n) == url)
            return true;
    return false;
}

void SaveFavoriteURL(const QString& url)
{
    // Slot 15 is overwritten by slot 14, and its old value is lost; empty slots are not copied.
    for (int n = kAutomaticFavoriteSlots - 1; n >= 1; --n) {
        const QString value = SettingText(SettingFamily::FavoriteURL, n);
        if (!value.isEmpty())
            SaveSettingText(SettingFamily::FavoriteURL, n + 1, value);
    }
    SaveSettingText(SettingFamily::FavoriteURL, 1, url);
}

void LoadFavoriteURLs()
{
    // Pads the list with empty strings up to kFavoriteURLSlots entries before writing by slot
    // number; an empty setting leaves its entry as it was.
    while (gFavoriteURLs.size() < kFavoriteURLSlots)
        gFavoriteURLs.append(QString());
    for (int n = 1; n <= kFavoriteSlots; ++n) {
        const QString value = SettingText(SettingFamily::FavoriteURL, n);
        if (!value.isEmpty())
            gFavoriteURLs[n] = value;
    }
}

void FillProjectItems(const QList<QAction*>& items)
{
    for (const Project& project : ReadProjects()) {
        if (QAction* separator = items.value(0))
            separator->setVisible(true);
        // The item with the project's number shows its name, escaped for the menu, while data
        // keeps the name as stored.
        if (QAction* item = items.value(project.number)) {
            item->setText(menuText(project.name));
            item->setData(project.name);
            item->setVisible(true);
        }
    }
}

void RefreshProjectMenu()
{
    for (QObject* window : windowsWithMenus())
        FillProjectItems(ProjectRecentItemsOf(window));
}

// Hides that number's item in every window, then hides the separator if no item from 1 up is still
// visible. A number below 1 hides no item but still rechecks the separator.
void HideProjectMenuItem(int number)
{
    for (QObject* window : windowsWithMenus()) {
        const QList<QAction*> items = ProjectRecentItemsOf(window);
        if (QAction* item = items.value(number); item && number >= 1)
            item->setVisible(false);
        bool anyVisible = false;
        for (int n = 1; n < items.size(); ++n)
            anyVisible = anyVisible || (items[n] && items[n]->isVisible());
        if (QAction* separator = items.value(0); separator && !anyVisible)
            separator->setVisible(false);
    }
}

QList<QAction*> CreateRecentFileItems(QObject* owner, QMenu* menu, QAction* before,
                                      const std::function<void(int)>& onClick)
{
    return createItems(owner, menu, before, QStringLiteral("mnuRecentFile_"), QStringLiteral("RecentFile"),
                       kRecentFileMenuItems, onClick);
}

// Project items have no anchor and go to the end of the Projects menu.
QList<QAction*> CreateProjectRecentItems(QObject* owner, QMenu* menu, const std::function<void(int)>& onClick)
{
    return createItems(owner, menu, nullptr, QStringLiteral("mnuProjectRecent_"),
                       QStringLiteral("mnuRecentProject"), kProjectMenuItems, onClick);
}

QList<QAction*> RecentFileItemsOf(const QObject* window)
{
    return itemsNamed(window, QStringLiteral("mnuRecentFile_"));
}

QList<QAction*> ProjectRecentItemsOf(const QObject* window)
{
    return itemsNamed(window, QStringLiteral("mnuProjectRecent_"));
}

// Index 0 is the separator, and it and unknown items are ignored. The path is copied into
// gOpenFileName before a pristine first window is unloaded, because the item may belong to that
// window.
void DocumentRecentFileClick(Form2* form, int index)
{
    const QAction* item = RecentFileItemsOf(form).value(index);
    if (!item || index < 1)
        return;
    gOpenFileName = itemValue(item);
    // The clicked window may be the one that gives way below; nothing of it is used after this.
    if (Form2* active = ActiveForm(); IsPristineFirstWindow(active))
        active->Unload();
    OpenDocumentFile(gOpenFileName);
    SetSaveButtonEnabled(false);
    // Focus goes to whichever window is active after opening, which may be the new document.
    if (Form2* active = ActiveForm())
        active->RichTextBox1->SetFocus();
    LoadRecentFiles();
}

// The same as for a document window, minus unloading a pristine window, disabling the save button
// and moving focus.
void MainRecentFileClick(int index)
{
    QWidget* frame = FrameWindowIfLoaded();
    if (!frame)
        return;
    const QAction* item = RecentFileItemsOf(frame).value(index);
    if (!item || index < 1)
        return;
    gOpenFileName = itemValue(item);
    OpenDocumentFile(gOpenFileName);
    LoadRecentFiles();
}

namespace {

// What is wrong with a project's stored folder; nothing for a folder there, or none stored. A
// relative name would be taken from wherever the program was started.
QString projectFolderProblem(const QString& folder)
{
    // For example, "site" gives "is stored without its whole path", and "/srv/site" with no such
    // folder gives "is missing".
    if (folder.isEmpty())
        return {};
    if (!folder.startsWith(QLatin1Char('/')))
        return QStringLiteral("is stored without its whole path");
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("is missing");
    return {};
}

} // namespace

// Checks both folders before changing anything. The web page folder is checked first, so when both
// are wrong only it is reported, and the globals are left untouched. An empty folder passes, and
// the globals then become empty.
bool OpenProjectFolders(int number)
{
    const Project project = ReadProject(number);
    const std::pair<QString, QString> folders[] = {{QStringLiteral("web page folder"), project.folder},
                                                   {QStringLiteral("image folder"), project.imageFolder}};
    for (const auto& [what, folder] : folders) {
        const QString wrong = projectFolderProblem(folder);
        if (wrong.isEmpty())
            continue;
        MsgBox(QStringLiteral("The ") + what + QStringLiteral(" of the project \"") + project.name + QStringLiteral("\" ")
                   + wrong + QStringLiteral(":\r\n") + PrintableFileName(folder)
                   + QStringLiteral("\r\nThe working, image and save folders stay as they were."),
               vbExclamation);
        return false;
    }
    gWorkingDirectory = project.folder;
    gImageDirectory = project.imageFolder;
    // The save folder always follows the web page folder.
    gSaveDirectory = gWorkingDirectory;
    // The folder list refuses an empty path and keeps the folder it showed.
    if (gWorkingDirectory.isEmpty())
        return true;
    if (IFrame* frame = FrameIfLoaded(); frame && frame->filePane())
        frame->filePane()->showFolder(gWorkingDirectory);
    return true;
}

void ShowProjectManager(int mode)
{
    gProjectMode = mode;
    ShowModal(DefaultInstance<ProjectManager>::get());
    DefaultInstance<ProjectManager>::unload();
}

void AddRecentMenuItems(Form2* form)
{
    // Without both menus, no items are created for the form.
    if (!form->FileMenu || !form->mnuProjects)
        return;
    // The click handlers hold a QPointer, so a click that arrives after the form is gone does
    // nothing.
    QPointer<Form2> guarded(form);
    form->mnuProjectRecent = CreateProjectRecentItems(form, form->mnuProjects, [guarded](int index) {
        if (guarded)
            guarded->mnuProjectRecent_Click(index);
    });
    // The recent files, above Exit.
    form->mnuRecentFile = CreateRecentFileItems(form, form->FileMenu, form->sepFileExit, [guarded](int index) {
        if (guarded)
            guarded->mnuRecentFile_Click(index);
    });
}

void Form2::mnuRecentFile_Click(int Index) { DocumentRecentFileClick(this, Index); }

void Form2::mnuProjectNew_Click() { ShowProjectManager(0); }

void Form2::mnuProjectOpen_Click() { ShowProjectManager(1); }

void Form2::mnuProjectRecent_Click(int Index)
{
    // The index is the project number; 0, the separator, is ignored.
    if (Index >= 1)
        OpenProjectFolders(Index);
}
