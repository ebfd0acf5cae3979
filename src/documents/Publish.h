// Publishing: the "Publish file to Web server" dialog uploads the document named by gPublishFile to
// an FTP server. The password is asked at every upload and kept nowhere.
#pragma once

#include <QDialog>
#include <QString>
#include <QList>
#include <QUrl>

#include <atomic>
#include <functional>
#include <mutex>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

struct FtpUploadRequest {
    QString server;    // a host name, host:port, or an ftp:// or ftps:// address
    QString directory; // folder on the server, relative to the login folder; may be empty
    QString user;
    QString password;
    QString localPath;
    // For every step: connecting, each reply of the server (the last one after the file too), and
    // a transfer that stalls.
    int timeoutSeconds = 30;
};

struct FtpUploadResult {
    bool ok = false;
    bool cancelled = false;
    QString error;
};

// What a running upload shares with the window that waits for it. Any thread may cancel; the
// upload stops at once, whatever step it is in.
class UploadControl {
public:
    void cancel();
    bool cancelled() const { return m_cancelled; }
    std::atomic<qint64> sent{0};
    std::atomic<qint64> total{0};

    // The upload's own sockets, so a cancel can shut them while it waits on one.
    void addSocket(int fd);
    void removeSocket(int fd);

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    QList<int> m_sockets;
};

// The address a file is uploaded to: scheme://host[:port]/directory/name, every folder and the name
// percent-encoded; any user name or password in the server text is dropped. Invalid when the server
// is not an FTP address or a part holds a control character.
QUrl FtpUploadUrl(const QString& server, const QString& directory, const QString& fileName);

// Uploads request.localPath to the server under its own file name, on the calling thread.
FtpUploadResult FtpUploadFile(const FtpUploadRequest& request, UploadControl* control = nullptr);

// Runs FtpUploadFile on a thread of its own while the calling thread goes on handling events, so
// the windows stay live and the upload can be cancelled; onTick runs on the calling thread every
// few hundredths of a second until the upload ends.
FtpUploadResult RunFtpUpload(const FtpUploadRequest& request, UploadControl& control,
                             const std::function<void()>& onTick = {});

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
    QPushButton* cmdCancel = nullptr; // shown while an upload runs
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StatusBar1 = nullptr;

    void cmdUpload_Click();
    void cmdClose_Click();
    void cmdCancel_Click();

    int TimeoutSeconds = 30;

protected:
    void done(int result) override;

private:
    UploadControl* m_upload = nullptr; // the upload running, if any
    bool m_closeAfterUpload = false;
};

// Shows the dialog modally for gPublishFile.
void ShowPublishDialog();
