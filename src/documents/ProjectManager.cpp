/*
 * Keeps up to kProjectMenuItems projects in settings, each as a name, a web page folder and an
 * image folder stored under one number, and shows them in a dialog for creating, opening and
 * removing. A number whose name is empty counts as free, so every read walks all the numbers and
 * skips the empty ones. Each list row holds its project's number in Qt::UserRole, and
 * selectedNumber() turns the current row back into that number, with 0 for no selection. Choosing
 * a row refills the three boxes from settings through currentRowChanged, and RefreshList rebuilds
 * the rows after every change.
 */
#include "documents/ProjectManager.h"

#include "documents/RecentFiles.h"
#include "platform/FileAccess.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Passed both to SetHelpContext and to the Help button's showTopic, so both reach the same topic.
constexpr int kHelpContext = 72;
bool isFolder(const QString& path) { return QFileInfo(path).isDir(); }

// A folder is taken as typed, a blank at either end a part of its name; nothing but blanks is none.
QString typedFolder(const QLineEdit* box)
{
    const QString typed = box->text();
    // Trimming only tests for blank text: WholePath gets the text as typed, so " pages" keeps its
    // leading blank. The result is an empty string when WholePath gives no value.
    return typed.trimmed().isEmpty() ? QString() : WholePath(typed).value_or(QString());
}

// Why a folder typed was not found, where a blank at an end of its name is easily missed.
QString blankAtAnEnd(const QLineEdit* box)
{
    const QString typed = box->text();
    // The blank-only test comes first, so front() and back() are read only on non-empty text. For
    // example, " pages" gets the note, while "pages" and "   " get none, because typedFolder
    // already treats blank text as no folder.
    if (typed.trimmed().isEmpty() || (!typed.front().isSpace() && !typed.back().isSpace()))
        return {};
    return QStringLiteral("\r\nIts name as typed begins or ends with a blank.");
}

} // namespace

Project ReadProject(int number)
{
    return Project{number, SettingText(SettingFamily::ProjectName, number),
                   SettingText(SettingFamily::ProjectFolder, number),
                   SettingText(SettingFamily::ProjectImageFolder, number)};
}

QList<Project> ReadProjects()
{
    QList<Project> projects;
    // Numbers with an empty name are skipped, so the list can have gaps. With slots 1 and 3 named,
    // it holds projects 1 and 3, and each keeps its own number.
    for (int n = 1; n <= kProjectMenuItems; ++n) {
        Project p = ReadProject(n);
        if (!p.name.isEmpty())
            projects << p;
    }
    return projects;
}

int FreeProjectNumber()
{
    // Returns the first number with an empty name, or 0 when all are taken; cmdCreate_Click
    // reports that 0 as a full list.
    for (int n = 1; n <= kProjectMenuItems; ++n)
        if (SettingText(SettingFamily::ProjectName, n).isEmpty())
            return n;
    return 0;
}

void StoreProject(const Project& project)
{
    SaveSettingText(SettingFamily::ProjectName, project.number, project.name);
    SaveSettingText(SettingFamily::ProjectFolder, project.number, project.folder);
    SaveSettingText(SettingFamily::ProjectImageFolder, project.number, project.imageFolder);
}

void RemoveProject(int number)
{
    // An empty name marks a free number; the keys read as missing do.
    StoreProject(Project{number, QString(), QString(), QString()});
}

ProjectManager::ProjectManager(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProjectManager"));
    setWindowTitle(QStringLiteral("Project Manager"));
    SetHelpContext(this, kHelpContext);

    lstProjects = named(new QListWidget(this), "lstProjects");
    txtProjectName = named(new QLineEdit(this), "txtProjectName");
    txtProjectFolder = named(new QLineEdit(this), "txtProjectFolder");
    txtImageFolder = named(new QLineEdit(this), "txtImageFolder");
    cmdBrowseFolder = named(new QPushButton(QStringLiteral("&Browse..."), this), "cmdBrowseFolder");
    cmdBrowseImage = named(new QPushButton(QStringLiteral("Bro&wse..."), this), "cmdBrowseImage");
    cmdCreate = named(new QPushButton(QStringLiteral("C&reate Project"), this), "cmdCreate");
    cmdOpen = named(new QPushButton(QStringLiteral("&Open Project"), this), "cmdOpen");
    cmdRemove = named(new QPushButton(QStringLiteral("&Remove Project"), this), "cmdRemove");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdHelp = named(new QPushButton(QStringLiteral("&Help"), this), "cmdHelp");

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Project &name:"), this), 0, 0);
    fields->addWidget(txtProjectName, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("&Web page folder:"), this), 1, 0);
    fields->addWidget(txtProjectFolder, 1, 1);
    fields->addWidget(cmdBrowseFolder, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("&Image folder:"), this), 2, 0);
    fields->addWidget(txtImageFolder, 2, 1);
    fields->addWidget(cmdBrowseImage, 2, 2);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdCreate, cmdOpen, cmdRemove, cmdCancel, cmdHelp})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Projects:"), this));
    left->addWidget(lstProjects);
    left->addLayout(fields);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    setMinimumWidth(TwipsToPixels(7200));

    connect(lstProjects, &QListWidget::currentRowChanged, this, [this] { lstProjects_Click(); });
    connect(lstProjects, &QListWidget::itemDoubleClicked, this, [this] { cmdOpen_Click(); });
    connect(cmdBrowseFolder, &QPushButton::clicked, this, &ProjectManager::cmdBrowseFolder_Click);
    connect(cmdBrowseImage, &QPushButton::clicked, this, &ProjectManager::cmdBrowseImage_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &ProjectManager::cmdCreate_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &ProjectManager::cmdOpen_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &ProjectManager::cmdRemove_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ProjectManager::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [] { platform().help->showTopic(kHelpContext); });

    RefreshList();
    // Creating starts from empty boxes; opening from the first project.
    if (gProjectMode == 0) {
        // Setting the row to -1 calls lstProjects_Click with number 0, which matches no project
        // and leaves the boxes as RefreshList filled them. That is why they are cleared explicitly
        // next.
        lstProjects->setCurrentRow(-1);
        txtProjectName->clear();
        txtProjectFolder->clear();
        txtImageFolder->clear();
        cmdCreate->setDefault(true);
        txtProjectName->setFocus();
    } else {
        cmdOpen->setDefault(true);
        lstProjects->setFocus();
    }
}

void ProjectManager::RefreshList()
{
    // Taken before clear(), so the same project stays selected after a rebuild. If that project is
    // gone, the first row is selected instead, or no row when the list is empty. For example,
    // removing the selected project 3 selects row 0.
    const int keep = selectedNumber();
    // Blocked so that clearing and refilling the list does not refill the boxes once per change.
    lstProjects->blockSignals(true);
    lstProjects->clear();
    int row = -1;
    for (const Project& p : ReadProjects()) {
        auto* item = new QListWidgetItem(p.name, lstProjects);
        item->setData(Qt::UserRole, p.number);
        if (p.number == keep)
            row = lstProjects->count() - 1;
    }
    lstProjects->blockSignals(false);
    // After clear() the current row is -1, so setting any real row here emits currentRowChanged
    // once with signals restored, and the boxes refill from that project.
    lstProjects->setCurrentRow(row >= 0 ? row : (lstProjects->count() > 0 ? 0 : -1));
    cmdOpen->setEnabled(lstProjects->count() > 0);
    cmdRemove->setEnabled(lstProjects->count() > 0);
}

int ProjectManager::selectedNumber() const
{
    const QListWidgetItem* item = lstProjects ? lstProjects->currentItem() : nullptr;
    // Project numbers start at 1, so 0 cannot be mistaken for a stored project.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void ProjectManager::lstProjects_Click()
{
    const int number = selectedNumber();
    // Reads the settings again rather than a copy. A number that matches nothing, such as 0,
    // leaves the boxes unchanged.
    for (const Project& p : ReadProjects()) {
        if (p.number != number)
            continue;
        txtProjectName->setText(p.name);
        txtProjectFolder->setText(p.folder);
        txtImageFolder->setText(p.imageFolder);
    }
}

void ProjectManager::cmdBrowseFolder_Click()
{
    // A cancelled dialog returns no value and leaves the box as it was.
    const QString start = txtProjectFolder->text().isEmpty() ? gWorkingDirectory : txtProjectFolder->text();
    if (const auto folder = platform().fileDialogs->folder(QStringLiteral("Web page folder"), start))
        txtProjectFolder->setText(*folder);
}

void ProjectManager::cmdBrowseImage_Click()
{
    // The search falls back from the image box, to the web page folder box, to gImageDirectory.
    QString start = txtImageFolder->text();
    if (start.isEmpty())
        start = txtProjectFolder->text().isEmpty() ? gImageDirectory : txtProjectFolder->text();
    if (const auto folder = platform().fileDialogs->folder(QStringLiteral("Image folder"), start))
        txtImageFolder->setText(*folder);
}

void ProjectManager::cmdCreate_Click()
{
    Project project;
    project.name = txtProjectName->text().trimmed();
    // Kept by their whole paths, which mean the same folders wherever the program is started.
    project.folder = typedFolder(txtProjectFolder);
    // A blank image box takes the web page folder, so one folder can serve both.
    project.imageFolder = txtImageFolder->text().trimmed().isEmpty() ? project.folder : typedFolder(txtImageFolder);
    if (project.name.isEmpty()) {
        MsgBox(QStringLiteral("Please type a name for the project."), vbExclamation);
        txtProjectName->setFocus();
        return;
    }
    // Names are compared exactly, so "Site" and "site" count as different projects.
    for (const Project& p : ReadProjects()) {
        if (p.name == project.name) {
            MsgBox(QStringLiteral("There is already a project named \"%1\".").arg(project.name), vbExclamation);
            txtProjectName->setFocus();
            return;
        }
    }
    if (!isFolder(project.folder)) {
        MsgBox(QStringLiteral("Please choose an existing folder for the web pages.") + blankAtAnEnd(txtProjectFolder),
               vbExclamation);
        txtProjectFolder->setFocus();
        return;
    }
    if (!isFolder(project.imageFolder)) {
        MsgBox(QStringLiteral("Please choose an existing folder for the images.") + blankAtAnEnd(txtImageFolder),
               vbExclamation);
        txtImageFolder->setFocus();
        return;
    }
    // A number is claimed only after every check has passed, so a rejected entry leaves no
    // settings behind.
    project.number = FreeProjectNumber();
    if (project.number == 0) {
        MsgBox(QStringLiteral("Five projects are kept at most. Please remove a project before creating a new one."),
               vbExclamation);
        return;
    }
    // The project is stored before the menu refresh and the opening read it by number. The dialog
    // closes whatever OpenProjectFolders returns.
    StoreProject(project);
    RefreshProjectMenu();
    OpenProjectFolders(project.number);
    accept();
}

void ProjectManager::cmdOpen_Click()
{
    const int number = selectedNumber();
    if (number == 0) {
        MsgBox(QStringLiteral("Please choose a project from the list."), vbExclamation);
        return;
    }
    // On failure the dialog stays open so another project can be chosen.
    if (OpenProjectFolders(number))
        accept();
}

void ProjectManager::cmdRemove_Click()
{
    const int number = selectedNumber();
    if (number == 0) {
        MsgBox(QStringLiteral("Please choose a project from the list."), vbExclamation);
        return;
    }
    // A nonzero number comes from currentItem(), so an item is selected here.
    const QString name = lstProjects->currentItem()->text();
    const int answer = MsgBox(QStringLiteral("Remove the project \"%1\" from the list?\r\n"
                                             "Its folders and files are not touched.")
                                  .arg(name),
                              vbYesNo | vbQuestion);
    if (answer != vbYes)
        return;
    // Only the settings and the menu entry are cleared. The boxes are emptied before RefreshList
    // selects the first remaining project and refills them. If no project is left, they stay empty
    // and Open and Remove are disabled.
    RemoveProject(number);
    HideProjectMenuItem(number);
    txtProjectName->clear();
    txtProjectFolder->clear();
    txtImageFolder->clear();
    RefreshList();
}

void ProjectManager::cmdCancel_Click() { reject(); }
