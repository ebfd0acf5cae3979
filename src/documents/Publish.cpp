#include "documents/Publish.h"

#include "documents/SaveDocument.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/SettingsStore.h"
#include "site/FileHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <curl/curl.h>

#include <mutex>

namespace {

constexpr int kHelpContext = 71;
const QString kSection = QStringLiteral("Publish");

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

size_t readFromFile(char* buffer, size_t size, size_t count, void* userData)
{
    auto* file = static_cast<QFile*>(userData);
    const qint64 n = file->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// Holds a secret's bytes and wipes them when done.
struct Secret {
    QByteArray bytes;
    explicit Secret(const QString& text) : bytes(text.toUtf8()) {}
    ~Secret() { bytes.fill('\0'); }
};

} // namespace

QUrl FtpUploadUrl(const QString& server, const QString& directory, const QString& fileName)
{
    const QString trimmed = server.trimmed();
    if (trimmed.isEmpty() || fileName.isEmpty() || hasControlCharacter(trimmed) || hasControlCharacter(directory)
        || hasControlCharacter(fileName))
        return {};
    QUrl base(trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("ftp://") + trimmed,
              QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    if (!base.isValid() || base.host().isEmpty() || (scheme != QLatin1String("ftp") && scheme != QLatin1String("ftps")))
        return {};
    // Credentials travel only through the login options, never inside the address.
    base.setUserInfo(QString());

    QStringList folders;
    // A path typed into the server box counts as the first folders.
    QString path = base.path() + QLatin1Char('/') + directory;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        folders << QString::fromLatin1(QUrl::toPercentEncoding(part));
    folders << QString::fromLatin1(QUrl::toPercentEncoding(fileName));

    const QString text = scheme + QStringLiteral("://") + base.authority(QUrl::FullyEncoded) + QLatin1Char('/')
                         + folders.join(QLatin1Char('/'));
    return QUrl::fromEncoded(text.toLatin1(), QUrl::StrictMode);
}

FtpUploadResult FtpUploadFile(const FtpUploadRequest& request)
{
    FtpUploadResult result;
    const QString fileName = QFileInfo(request.localPath).fileName();
    const QUrl url = FtpUploadUrl(request.server, request.directory, fileName);
    if (!url.isValid()) {
        result.error = QStringLiteral("\"%1\" is not the address of an FTP server.").arg(request.server.trimmed());
        return result;
    }
    QFile file(request.localPath);
    if (QFileInfo(request.localPath).isDir() || !file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Can't open file: ") + request.localPath;
        return result;
    }

    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = QStringLiteral("The FTP transfer could not be started.");
        return result;
    }

    const QByteArray address = url.toEncoded();
    const QByteArray user = request.user.toUtf8();
    const Secret password(request.password);
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readFromFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, &file);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(file.size()));
    if (!request.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.bytes.constData());
    }
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(request.timeoutSeconds));
    // A transfer that stalls for the time-out is given up.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(request.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        const QString detail = QString::fromUtf8(errorText).trimmed();
        result.error = detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
        return result;
    }
    result.ok = true;
    return result;
}

frmFTP::frmFTP(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFTP"));
    setWindowTitle(QStringLiteral("Publish file to Web server"));
    SetHelpContext(this, kHelpContext);

    lblFile = named(new QLabel(gPublishFile, this), "lblFile");
    txtServer = named(new QLineEdit(GetSetting(kSection, QStringLiteral("Server")), this), "txtServer");
    txtServer->setPlaceholderText(QStringLiteral("ftp.example.com"));
    txtUser = named(new QLineEdit(GetSetting(kSection, QStringLiteral("User")), this), "txtUser");
    txtPassword = named(new QLineEdit(this), "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtDirectory = named(new QLineEdit(GetSetting(kSection, QStringLiteral("Directory")), this), "txtDirectory");
    StatusBar1 = named(new QLabel(this), "StatusBar1");

    cmdUpload = named(new QPushButton(QStringLiteral("&Upload"), this), "cmdUpload");
    cmdUpload->setDefault(true);
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    cmdHelp = named(new QPushButton(QStringLiteral("&Help"), this), "cmdHelp");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File:"), lblFile);
    form->addRow(QStringLiteral("FTP &server:"), txtServer);
    form->addRow(QStringLiteral("&User name:"), txtUser);
    form->addRow(QStringLiteral("&Password:"), txtPassword);
    form->addRow(QStringLiteral("&Directory:"), txtDirectory);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUpload);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    setMinimumWidth(TwipsToPixels(6000));

    connect(cmdUpload, &QPushButton::clicked, this, &frmFTP::cmdUpload_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmFTP::cmdClose_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [] { platform().help->showTopic(kHelpContext); });
}

frmFTP::~frmFTP() { txtPassword->clear(); }

void frmFTP::cmdUpload_Click()
{
    if (!FileExists(gPublishFile)) {
        MsgBox(QStringLiteral("Can't open file: ") + gPublishFile, vbExclamation);
        return;
    }
    const QString fileName = QFileInfo(gPublishFile).fileName();
    const QUrl url = FtpUploadUrl(txtServer->text(), txtDirectory->text(), fileName);
    if (!url.isValid()) {
        MsgBox(QStringLiteral("Type the address of the FTP server, such as ftp.example.com."), vbExclamation);
        txtServer->setFocus();
        return;
    }
    // The login values are remembered for the next time, the password never.
    SaveSetting(kSection, QStringLiteral("Server"), txtServer->text().trimmed());
    SaveSetting(kSection, QStringLiteral("User"), txtUser->text());
    SaveSetting(kSection, QStringLiteral("Directory"), txtDirectory->text());

    FtpUploadRequest request;
    request.server = txtServer->text();
    request.directory = txtDirectory->text();
    request.user = txtUser->text();
    request.password = txtPassword->text();
    request.localPath = gPublishFile;
    request.timeoutSeconds = TimeoutSeconds;
    txtPassword->clear();

    cmdUpload->setEnabled(false);
    StatusBar1->setText(QStringLiteral("Uploading ") + fileName + QStringLiteral("..."));
    DoEvents();
    SetBusyCursor(true);
    const FtpUploadResult result = FtpUploadFile(request);
    request.password.fill(QLatin1Char('\0'));
    SetBusyCursor(false);
    cmdUpload->setEnabled(true);

    if (!result.ok) {
        StatusBar1->setText(QStringLiteral("Upload failed."));
        MsgBox(QStringLiteral("The file could not be published.\r\n") + result.error, vbExclamation);
        return;
    }
    StatusBar1->setText(QStringLiteral("Published ") + url.toDisplayString());
    MsgBox(QStringLiteral("The file was published as ") + url.toDisplayString() + QStringLiteral("."), vbInformation);
}

void frmFTP::cmdClose_Click() { reject(); }

void frmFTP::done(int result)
{
    txtPassword->clear();
    QDialog::done(result);
}

void ShowPublishDialog()
{
    ShowModal(DefaultInstance<frmFTP>::get());
    DefaultInstance<frmFTP>::unload();
}
