/*
 * Turns a file's or folder's details into text and shows them in a dialog of selectable labels.
 * ReadFileProperties fills FileProperties from QFileInfo, with SizeText giving the size and
 * PermissionText the rwx string. The dialog only displays the values it is given and reads no file
 * itself. Numbers and dates use the C locale.
 */
#include "settings/FilePropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>

QString SizeText(qint64 bytes)
{
    // Fixed number forms, so the same file reads the same whatever the desktop's language.
    QLocale numbers = QLocale::c();
    // This clears the OmitGroupSeparator flag that QLocale::c() sets, so the exact count gets
    // commas: 1536 gives "1,536".
    numbers.setNumberOptions(QLocale::DefaultNumberOptions);
    if (bytes < 1024)
        return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
    // Sizes use traditional units, powers of 1024, with one decimal. For example, 1536 gives "1.5
    // KB (1,536 bytes)".
    return QStringLiteral("%1 (%2 bytes)")
        .arg(numbers.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat), numbers.toString(bytes));
}

// Nine letters in owner, group, other order. For example, mode 0644 gives "rw-r--r--".
QString PermissionText(const QString& path)
{
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    const struct {
        QFileDevice::Permission flag;
        char letter;
    } bits[] = {
        {QFileDevice::ReadOwner, 'r'}, {QFileDevice::WriteOwner, 'w'}, {QFileDevice::ExeOwner, 'x'},
        {QFileDevice::ReadGroup, 'r'}, {QFileDevice::WriteGroup, 'w'}, {QFileDevice::ExeGroup, 'x'},
        {QFileDevice::ReadOther, 'r'}, {QFileDevice::WriteOther, 'w'}, {QFileDevice::ExeOther, 'x'},
    };
    QString text;
    for (const auto& bit : bits)
        text += (p & bit.flag) ? QLatin1Char(bit.letter) : QLatin1Char('-');
    return text;
}

std::optional<FileProperties> ReadFileProperties(const QString& path)
{
    const QFileInfo info(path);
    // A symbolic link to nothing also gives none, because exists() follows links.
    if (path.isEmpty() || !info.exists())
        return std::nullopt;
    FileProperties out;
    out.name = info.fileName();
    out.folder = info.absolutePath();
    // A folder gets no size: bytes and size stay as FileProperties makes them, so the Size row is
    // blank.
    if (info.isDir()) {
        out.type = QStringLiteral("Folder");
    } else {
        out.bytes = info.size();
        out.size = SizeText(out.bytes);
        // The MIME type's readable description, matched from the file's name and content.
        out.type = QMimeDatabase().mimeTypeForFile(info).comment();
    }
    // Local time in a fixed form, for example "2000-01-31 13:05:00".
    out.modified = QLocale::c().toString(info.lastModified(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    out.permissions = PermissionText(path);
    // owner() or group() is empty when the system has no name for the id, giving for example ",
    // staff".
    out.owner = QStringLiteral("%1, %2").arg(info.owner(), info.group());
    return out;
}

FilePropertiesDialog::FilePropertiesDialog(const FileProperties& properties, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FilePropertiesDialog"));
    setWindowTitle(QStringLiteral("%1 Properties").arg(properties.name));
    auto* form = new QFormLayout;
    // Each value label can be selected with the mouse so its text can be copied, and it carries an
    // object name so it can be found by name.
    auto row = [&](const char* objectName, const QString& label, const QString& value) {
        auto* text = new QLabel(value, this);
        text->setObjectName(QString::fromLatin1(objectName));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, text);
        return text;
    };
    lblName = row("lblName", QStringLiteral("Name:"), properties.name);
    lblFolder = row("lblFolder", QStringLiteral("Folder:"), properties.folder);
    lblType = row("lblType", QStringLiteral("Type:"), properties.type);
    lblSize = row("lblSize", QStringLiteral("Size:"), properties.size);
    lblModified = row("lblModified", QStringLiteral("Modified:"), properties.modified);
    lblPermissions = row("lblPermissions", QStringLiteral("Permissions:"), properties.permissions);
    lblOwner = row("lblOwner", QStringLiteral("Owner:"), properties.owner);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits rejected, so closing always ends the dialog through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}
