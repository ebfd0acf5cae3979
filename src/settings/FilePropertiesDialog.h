// The properties of one file as the file pane shows them: name, folder, size, modification time,
// permissions and type. The texts are gathered apart from the dialog, which only shows them.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;

struct FileProperties {
    QString name;
    QString folder;
    qint64 bytes = 0;
    QString size;        // "12 bytes", or "1.2 kB (1,234 bytes)"; empty for a folder
    QString modified;    // "yyyy-MM-dd hh:mm:ss", local time
    QString permissions; // "rwxr-x---": owner, group, others
    QString owner;       // "user, group"
    QString type;        // the desktop's description of the file type, "Folder" for a folder
};

// Nothing when the path names no file or folder.
std::optional<FileProperties> ReadFileProperties(const QString& path);
QString SizeText(qint64 bytes);
QString PermissionText(const QString& path);

class FilePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit FilePropertiesDialog(const FileProperties& properties, QWidget* parent = nullptr);

    QLabel* lblName = nullptr;
    QLabel* lblFolder = nullptr;
    QLabel* lblSize = nullptr;
    QLabel* lblModified = nullptr;
    QLabel* lblPermissions = nullptr;
    QLabel* lblOwner = nullptr;
    QLabel* lblType = nullptr;
};
