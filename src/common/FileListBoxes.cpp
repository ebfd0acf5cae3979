/*
 * Three list widgets show drives, folders and files. DriveListBox lists "/" plus every ready
 * mounted volume root. DirListBox shows the chain from the root down to the current folder, then
 * that folder's subfolders. Activating an entry moves the list to that entry's folder. FileListBox
 * lists the files of a folder that match a semicolon-separated wildcard pattern. Each box uses an
 * m_quiet flag to hold back its Change or Click signal while the program changes it.
 * ChangeFolderListToDrive moves a folder list to the chosen drive, or reports why it could not.
 */
#include "common/FileListBoxes.h"

#include "platform/Platform.h"
#include "settings/DirForm.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStyle>

namespace {

QString CleanFolder(const QString& path)
{
    // The path is made absolute and then cleaned, so "." and ".." parts and trailing slashes are
    // gone before paths are compared with m_path or with roots.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool IsUnder(const QString& path, const QString& root)
{
    // The root is handled on its own because root plus "/" would be "//".
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    // The slash after root keeps "/media/usbx" from counting as under "/media/usb".
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// A file list's pattern, compiled once so that a whole folder is matched without recompiling it
// for every name.
class FilePatternMatcher {
public:
    explicit FilePatternMatcher(const QString& pattern)
    {
        // An empty pattern matches every name; "*.htm;*.html" compiles to two expressions.
        const QStringList parts = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        m_matchesAll = parts.isEmpty();
        for (const QString& raw : parts) {
            const QString part = raw.trimmed();
            // A "*.*" or "*" anywhere in the list makes every name match, and compiling stops
            // there.
            if (part == QLatin1String("*.*") || part == QLatin1String("*")) {
                m_matchesAll = true;
                return;
            }
            // Each part becomes a wildcard expression compared without regard to case.
            m_expressions << QRegularExpression(QRegularExpression::wildcardToRegularExpression(part),
                                                QRegularExpression::CaseInsensitiveOption);
        }
    }

    bool matches(const QString& name) const
    {
        if (m_matchesAll)
            return true;
        for (const QRegularExpression& expression : m_expressions) {
            if (expression.match(name).hasMatch())
                return true;
        }
        return false;
    }

private:
    bool m_matchesAll = false;
    QList<QRegularExpression> m_expressions;
};

} // namespace

// ---- DriveListBox ----

DriveListBox::DriveListBox(QWidget* parent)
    : QComboBox(parent)
{
    // "/" is always listed first: contains() drops a volume that repeats a root, and "/" sorts
    // before every longer root.
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    roots.sort();
    for (const QString& root : std::as_const(roots))
        addItem(root, root);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        // Index changes made while m_quiet is set, as in selectDriveOf, emit no Change.
        if (!m_quiet)
            emit Change();
    });
}

QString DriveListBox::Drive() const
{
    return currentData().toString();
}

void DriveListBox::selectDriveOf(const QString& path)
{
    const QString clean = CleanFolder(path);
    int best = -1;
    qsizetype bestLength = -1;
    // The longest root containing the path wins, so "/media/usb/site" selects "/media/usb" over
    // "/"; with no match, best stays -1 and the selection is cleared.
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        if (IsUnder(clean, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    m_quiet = true;
    setCurrentIndex(best);
    m_quiet = false;
}

// ---- DirListBox ----

DirListBox::DirListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        setPath(item->data(Qt::UserRole).toString());
    });
}

bool DirListBox::setPath(const QString& path)
{
    // An empty path or one FolderOpenError rejects is refused, and the list keeps its old folder.
    if (path.isEmpty())
        return false;
    const QString clean = CleanFolder(path);
    if (!FolderOpenError(clean).isEmpty())
        return false;
    const bool changed = clean != m_path;
    m_path = clean;
    // The list is refilled even for an unchanged path, but Change is emitted only when the folder
    // differs.
    fill();
    if (changed)
        emit Change();
    return true;
}

QString DirListBox::entryPath(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(Qt::UserRole).toString() : QString();
}

void DirListBox::fill()
{
    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QString indentStep = QStringLiteral("  ");

    // The root, each folder on the way down, and the folder itself.
    QStringList chain{QStringLiteral("/")};
    // For "/srv/www/site" the chain is "/", "/srv", "/srv/www" and "/srv/www/site", indented 0 to
    // 3 steps and shown as "/", "srv", "www" and "site".
    const QStringList parts = m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString walked;
    for (const QString& part : parts) {
        walked += QLatin1Char('/') + part;
        chain << walked;
    }
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& folder = chain[depth];
        const QString name = depth == 0 ? folder : parts[depth - 1];
        auto* entry = new QListWidgetItem(openIcon, indentStep.repeated(depth) + name, this);
        // Each entry stores its full folder path, which entryPath and activation read back.
        entry->setData(Qt::UserRole, folder);
    }

    const QDir dir(m_path);
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    // Subfolders are indented one step deeper than the current folder's chain entry.
    const QString childIndent = indentStep.repeated(int(chain.size()));
    for (const QString& name : subfolders) {
        auto* entry = new QListWidgetItem(closedIcon, childIndent + name, this);
        entry->setData(Qt::UserRole, JoinFolderAndName(m_path, name));
    }
}

// ---- FileListBox ----

FileListBox::FileListBox(QWidget* parent)
    : QListWidget(parent)
{
    // Several files can be selected and dragged out, but nothing can be dropped in.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Click is emitted only for a real row changed by the user, not during a refresh or on
        // focus.
        if (!m_quiet && row >= 0)
            emit Click();
    });
}

void FileListBox::setPath(const QString& path)
{
    m_path = path;
    Refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    Refresh();
}

void FileListBox::setPathAndPattern(const QString& path, const QString& pattern)
{
    m_path = path;
    m_pattern = pattern;
    Refresh();
}

void FileListBox::Refresh()
{
    // m_quiet stays set for the whole rebuild, so clearing and refilling emit no Click; an empty
    // path leaves the list empty.
    m_quiet = true;
    clear();
    if (!m_path.isEmpty()) {
        const QDir dir(m_path);
        const QStringList names = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
        // The pattern is compiled once per refresh rather than once per file name.
        const FilePatternMatcher matcher(m_pattern);
        for (const QString& name : names) {
            if (matcher.matches(name))
                addItem(name);
        }
    }
    // The current row is reset, so no file starts out chosen and FileName gives an empty string.
    setCurrentRow(-1);
    m_quiet = false;
}

QString FileListBox::List(int index) const
{
    const QListWidgetItem* entry = item(index);
    // An index out of range gives an empty string instead of failing.
    return entry ? entry->text() : QString();
}

bool FileListBox::Selected(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry && entry->isSelected();
}

void FileListBox::setListIndex(int index)
{
    setCurrentRow(index);
}

QString FileListBox::FileName() const
{
    return List(currentRow());
}

void FileListBox::focusInEvent(QFocusEvent* event)
{
    // Taking the focus may make the first item current; that is no click of the user's.
    m_quiet = true;
    QListWidget::focusInEvent(event);
    m_quiet = false;
}

void ChangeFolderListToDrive(const DriveListBox* drives, DirListBox* folders)
{
    const QString root = drives->Drive();
    QString error = FolderOpenError(root);
    // A drive that FolderOpenError accepts but setPath still refuses is reported as not ready. On
    // any error the folder list is left unchanged.
    if (error.isEmpty() && !folders->setPath(root))
        error = QStringLiteral("Drive not ready.");
    if (!error.isEmpty()) {
        platform().desktop->beep();
        MsgBox(error, vbOKOnly);
    }
}

bool MatchesFilePattern(const QString& name, const QString& pattern)
{
    // The pattern is compiled afresh on every call.
    return FilePatternMatcher(pattern).matches(name);
}

QString JoinFolderAndName(const QString& folder, const QString& name)
{
    // A folder ending in "/" is joined without a second slash: "/" and "srv" give "/srv".
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}
