/*
 * Builds the Choose Folder dialog and the folder checks it uses. The constructor lists the mounted
 * volumes, sets up a tree that shows only folders, connects the signals and calls Form_Load.
 * Form_Load opens the current folder, then gChosenFolder when that can be opened, and clears
 * gChosenFolder. A click in the tree, setDir1Path and Drive1_Change all end in Dir1_Change, which
 * copies m_dirPath into the text box.
 */
#include "settings/DirForm.h"

#include "platform/DefaultInstance.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include <cerrno>
#include <dirent.h>

namespace {

const QString kDriveNotReady = QStringLiteral("Drive not ready.");
const QString kPermissionDenied = QStringLiteral("Permission denied.");
const QString kDriveIoError = QStringLiteral("Drive I/O error.");

// Empty when the system knows no volume for the path. Drive1's item data and the comparison in
// Drive1_Change use this root form.
QString VolumeRootOf(const QString& path)
{
    const QStorageInfo storage(path);
    return storage.isValid() ? storage.rootPath() : QString();
}

} // namespace

QString FolderOpenError(const QString& folder)
{
    if (folder.isEmpty())
        return kDriveNotReady;
    const QFileInfo info(folder);
    // A missing path and a path to a file both give the message of an unmounted drive.
    if (!info.exists() || !info.isDir())
        return kDriveNotReady;
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return kDriveNotReady;
    // Listing a folder needs read permission, and entering it needs execute (search) permission.
    if (!info.isReadable() || !info.isExecutable())
        return kPermissionDenied;
    // Reading the folder itself shows what the checks above cannot: a failing medium.
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return FolderErrorForErrno(errno);
    ::closedir(listing);
    return {};
}

QString FolderErrorForErrno(int error)
{
    switch (error) {
    case EIO: return kDriveIoError;
    case EACCES:
    case EPERM: return kPermissionDenied;
    // Every other error number, such as ENOENT or ENOTDIR, reads as a drive that is not ready.
    default: return kDriveNotReady;
    }
}

DirForm::DirForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DirForm"));
    setWindowTitle(QStringLiteral("Choose Folder"));
    setModal(true);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setReadOnly(true);
    // Rooting the model at "/" lets index() reach any absolute folder.
    m_model->setRootPath(QStringLiteral("/"));

    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_model);
    // Only the name column stays visible.
    for (int column = 1; column < m_model->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->setHeaderHidden(true);
    Dir1->setSelectionMode(QAbstractItemView::SingleSelection);

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    QStringList roots;
    // Duplicate roots are dropped and the rest sorted, so each volume root appears once.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    roots.sort();
    for (const QString& root : roots)
        Drive1->addItem(root, root);

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* left = new QVBoxLayout;
    left->addWidget(Text1);
    left->addWidget(Dir1, 1);
    left->addWidget(Drive1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(420, 340);

    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // While setDir1Path moves the tree, this returns early. That way m_dirPath keeps
                // the cleaned path and Dir1_Change runs once, after the move.
                if (m_settingPath || !current.isValid())
                    return;
                m_dirPath = m_model->filePath(current);
                Dir1_Change();
            });
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Either button, Esc or the close box unloads the form, so the next use loads it afresh.
    connect(this, &QDialog::finished, this, [this] {
        if (DefaultInstance<DirForm>::ifLoaded() == this)
            DefaultInstance<DirForm>::unloadLater();
    });

    Form_Load();
}

DirForm::~DirForm() = default;

bool DirForm::setDir1Path(const QString& path)
{
    if (!FolderOpenError(path).isEmpty())
        return false;
    // For example, "/home/a/../b/" becomes "/home/b", the form that m_model->index and
    // VolumeRootOf compare.
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QModelIndex index = m_model->index(folder);
    m_dirPath = folder;
    m_settingPath = true;
    // Every ancestor is expanded so the new current item is visible in the tree.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        Dir1->expand(parent);
    Dir1->setCurrentIndex(index);
    Dir1->expand(index);
    Dir1->scrollTo(index);
    m_settingPath = false;
    Dir1_Change();
    return true;
}

void DirForm::selectDriveOf(const QString& path)
{
    const QString root = VolumeRootOf(path);
    if (root.isEmpty())
        return;
    int row = Drive1->findData(root);
    // Blocking signals keeps the new index from running Drive1_Change, which would move the tree.
    // A root mounted after the list was filled is added to it.
    const QSignalBlocker blocker(Drive1);
    if (row < 0) {
        Drive1->addItem(root, root);
        row = Drive1->count() - 1;
    }
    Drive1->setCurrentIndex(row);
}

void DirForm::Form_Load()
{
    setDir1Path(QDir::currentPath());
    setDir1Path(gChosenFolder); // an empty or unusable start folder leaves the current folder
    // Cleared so that Cancel leaves it empty; only OK fills it again.
    gChosenFolder.clear();
    Text1->setText(Dir1Path());
    selectDriveOf(QDir::currentPath());
}

void DirForm::Dir1_Change()
{
    Text1->setText(Dir1Path());
}

void DirForm::Drive1_Change()
{
    const QString root = Drive1->currentData().toString();
    // A volume opens at the folder open before when that folder lies on it, else at its root.
    QString folder = root;
    // For example, with m_dirPath "/home/u/docs", picking "/" reopens "/home/u/docs", while
    // picking "/media/usb" opens "/media/usb".
    if (!m_dirPath.isEmpty() && VolumeRootOf(m_dirPath) == root)
        folder = m_dirPath;
    const QString error = FolderOpenError(folder);
    if (error.isEmpty() && setDir1Path(folder))
        return;
    // The list keeps showing the volume picked; the tree stays where it was.
    platform().desktop->beep();
    // setDir1Path checks again. If it fails after an empty error, the general "Drive not ready."
    // is shown.
    MsgBox(error.isEmpty() ? kDriveNotReady : error, vbOKOnly);
}

void DirForm::Command1_Click()
{
    gChosenFolder = Text1->text(); // taken as typed; not checked
    accept();
}

void DirForm::Command2_Click()
{
    reject();
}

DirForm* DirFormInstance() { return DefaultInstance<DirForm>::get(); }
bool DirFormLoaded() { return DefaultInstance<DirForm>::loaded(); }
