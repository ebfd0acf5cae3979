// Publishing: the "Publish file to Web server" dialog uploads the document named by gPublishFile to
// an FTP server. The password is asked at every upload and kept nowhere.
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class QLabel;
class QLineEdit;
class QPushButton;

struct FtpUploadRequest {
    QString server;    // a host name, host:port, or an ftp:// or ftps:// address
    QString directory; // folder on the server, relative to the login folder; may be empty
    QString user;
    QString password;
    QString localPath;
    int timeoutSeconds = 30; // for connecting, and for a transfer that stalls
};

struct FtpUploadResult {
    bool ok = false;
    QString error;
};

// The address a file is uploaded to: scheme://host[:port]/directory/name, every folder and the name
// percent-encoded; any user name or password in the server text is dropped. Invalid when the server
// is not an FTP address or a part holds a control character.
QUrl FtpUploadUrl(const QString& server, const QString& directory, const QString& fileName);

// Uploads request.localPath to the server under its own file name.
FtpUploadResult FtpUploadFile(const FtpUploadRequest& request);

class frmFTP : public QDialog {
    Q_OBJECT
public:
    explicit frmFTP(QWidget* parent = nullptr);
    ~frmFTP() override;

    QLabel* lblFile = nullptr;
    QLineEdit* txtServer = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtDirectory = nullptr;
    QPushButton* cmdUpload = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* StatusBar1 = nullptr;

    void cmdUpload_Click();
    void cmdClose_Click();

    int TimeoutSeconds = 30;

protected:
    void done(int result) override;
};

// Shows the dialog modally for gPublishFile.
void ShowPublishDialog();
