/*
 * Reads a local file whole into memory and uploads it with libcurl to an FTP or FTPS address built
 * from the server, folder and file name, on a worker thread while the dialog keeps handling
 * events. UploadControl is the state the two threads share: the progress callback writes sent,
 * each socket the transfer opens is registered, and Cancel or closing the window calls cancel,
 * which shuts those sockets so a blocked transfer returns at once. frmFTP saves every login value
 * except the password, runs RunFtpUpload, draws progress from its tick, then reports the result.
 * Closing during an upload only cancels, and the dialog closes itself once RunFtpUpload returns.
 */
#include "documents/Publish.h"

#include "documents/SaveDocument.h"
#include "platform/DefaultInstance.h"
#include "platform/FileAccess.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/SettingKeys.h"
#include "site/FileHelpers.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <curl/curl.h>

#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Used both as the dialog's help context and as the topic the Help button opens.
constexpr int kHelpContext = 71;

// A pasted tab or line break in any box therefore makes FtpUploadUrl return an invalid address
// before libcurl sees it.
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// The file's bytes, handed to the transfer piece by piece.
struct Upload {
    QByteArray bytes;
    // How many bytes have been handed to libcurl so far.
    qint64 offset = 0;
};

// libcurl's read callback copies at most size*count bytes from offset and advances it; returning 0
// at the end tells libcurl the file is complete. For a 10 000-byte file and a 16 384-byte buffer,
// the first call copies 10 000 and the second returns 0.
size_t readFromMemory(char* buffer, size_t size, size_t count, void* userData)
{
    auto* upload = static_cast<Upload*>(userData);
    const qint64 n = qMin<qint64>(qint64(size * count), upload->bytes.size() - upload->offset);
    memcpy(buffer, upload->bytes.constData() + upload->offset, size_t(n));
    upload->offset += n;
    return size_t(n);
}

// Watches a transfer: stops it when cancelled, and when the server keeps the last reply back for
// longer than the time-out once the whole file is sent (the library's own wait there is a minute,
// whatever its settings say).
struct Watch {
    UploadControl* control = nullptr;
    // The file size, compared with the uploaded count to tell when the whole file has gone.
    qint64 total = 0;
    int timeoutSeconds = 30;
    // A default time point means the whole file has not yet been seen as sent; the first callback
    // that sees it sent stamps the time.
    std::chrono::steady_clock::time_point sentAll{};
    bool timedOut = false;
};

// libcurl's transfer-info callback, of which only the uploaded count is used; a non-zero return
// aborts the transfer. With a 30-second time-out and the file fully sent, the first later call
// stamps sentAll, and a call more than 30 s after that sets timedOut and aborts. For an empty
// file, total is 0, so the clock starts at the first call.
int onProgress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto* watch = static_cast<Watch*>(userData);
    if (watch->control) {
        watch->control->sent = qint64(uploaded);
        if (watch->control->cancelled())
            return 1;
    }
    if (qint64(uploaded) >= watch->total) {
        const auto now = std::chrono::steady_clock::now();
        if (watch->sentAll == std::chrono::steady_clock::time_point{})
            watch->sentAll = now;
        else if (now - watch->sentAll > std::chrono::seconds(watch->timeoutSeconds)) {
            watch->timedOut = true;
            return 1;
        }
    }
    return 0;
}

// libcurl's open-socket callback creates the socket itself, with SOCK_CLOEXEC so child processes
// do not inherit it, and registers it so cancel can shut it; addSocket shuts it at once if the
// cancel came first.
curl_socket_t openSocket(void* userData, curlsocktype, curl_sockaddr* address)
{
    const curl_socket_t fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (fd != CURL_SOCKET_BAD)
        static_cast<UploadControl*>(userData)->addSocket(fd);
    return fd;
}

int closeSocket(void* userData, curl_socket_t fd)
{
    // The descriptor is removed before it is closed, so a later cancel cannot shut another file
    // that reuses the same number.
    static_cast<UploadControl*>(userData)->removeSocket(fd);
    return ::close(fd);
}

// For example, 1 gives "1 second" and 30 gives "30 seconds".
QString waitedTooLong(int seconds)
{
    return QStringLiteral("The server did not answer within %1 %2.")
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

// Holds a secret's bytes and wipes them when done.
struct Secret {
    QByteArray bytes;
    explicit Secret(const QString& text) : bytes(text.toUtf8()) {}
    // The password bytes are zeroed when FtpUploadFile returns, which is after curl_easy_cleanup.
    ~Secret() { bytes.fill('\0'); }
};

} // namespace

QUrl FtpUploadUrl(const QString& server, const QString& directory, const QString& fileName)
{
    const QString trimmed = server.trimmed();
    // An empty server or file name, or a control character anywhere, gives an empty QUrl, which
    // callers see as invalid.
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
    // SkipEmptyParts drops doubled, leading and trailing slashes, so "/a//b/" gives a and b. Each
    // part is percent-encoded, so "#" or "?" in a name stays in the path.
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        folders << QString::fromLatin1(QUrl::toPercentEncoding(part));
    folders << QString::fromLatin1(QUrl::toPercentEncoding(fileName));

    // The authority carries host and port only, because the user info was cleared above.
    const QString text = scheme + QStringLiteral("://") + base.authority(QUrl::FullyEncoded) + QLatin1Char('/')
                         + folders.join(QLatin1Char('/'));
    return QUrl::fromEncoded(text.toLatin1(), QUrl::StrictMode);
}

// The flag is set before the lock is taken, and addSocket appends under the lock before it reads
// the flag. A socket opened at the same moment is therefore either in the list when this loop runs
// or shut by addSocket itself.
void UploadControl::cancel()
{
    m_cancelled = true;
    // A transfer waiting on a socket wakes at once; the library closes the socket itself.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const int fd : std::as_const(m_sockets))
        ::shutdown(fd, SHUT_RDWR);
}

void UploadControl::addSocket(int fd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sockets.append(fd);
    if (m_cancelled)
        ::shutdown(fd, SHUT_RDWR);
}

void UploadControl::removeSocket(int fd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sockets.removeOne(fd);
}

// Builds the address, reads the file, configures libcurl, runs the transfer, then sorts the
// outcome into cancelled, timed out, failed or ok, in that order of precedence.
FtpUploadResult FtpUploadFile(const FtpUploadRequest& request, UploadControl* control)
{
    FtpUploadResult result;
    // Only the file name goes to the server; the local folders do not.
    const QString fileName = QFileInfo(request.localPath).fileName();
    const QUrl url = FtpUploadUrl(request.server, request.directory, fileName);
    if (!url.isValid()) {
        result.error = QStringLiteral("\"%1\" is not the address of an FTP server.").arg(request.server.trimmed());
        return result;
    }
    // Read whole first: a pipe or a device is refused rather than waited on.
    Upload upload;
    FileError fileError;
    if (auto bytes = ReadFileBytes(request.localPath, &fileError)) {
        upload.bytes = *bytes;
    } else {
        // The "\r\n" puts the path and the cause on separate lines of the message box.
        result.error = QStringLiteral("Can't open file: ") + request.localPath + QStringLiteral("\r\n") + fileError.cause();
        return result;
    }
    // When no control is passed, a local one lets the callbacks always have a target; it lives
    // until after curl_easy_cleanup.
    UploadControl ownControl;
    if (!control)
        control = &ownControl;
    // Set before the transfer, so the window can size its progress bar from the first tick.
    control->total = upload.bytes.size();

    static std::once_flag curlReady;
    // curl_global_init runs once per process; call_once guards it because uploads can start on
    // different threads.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = QStringLiteral("The FTP transfer could not be started.");
        return result;
    }

    const QByteArray address = url.toEncoded();
    const QByteArray user = request.user.toUtf8();
    const Secret password(request.password);
    // libcurl writes its detailed message here during the transfer, and it is read after
    // curl_easy_perform.
    char errorText[CURL_ERROR_SIZE] = {};
    // A zero or negative time-out becomes 1 second, since a zero would switch off several of
    // libcurl's limits set below.
    const long timeout = qMax(1, request.timeoutSeconds);
    Watch watch;
    watch.control = control;
    watch.total = upload.bytes.size();
    watch.timeoutSeconds = int(timeout);

    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    // Limits the transfer to FTP and FTPS whatever the address says.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readFromMemory);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.bytes.size()));
    // With no user name, no login is set, and libcurl logs in anonymously.
    if (!request.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.bytes.constData());
    }
    // Keeps libcurl from using signals for its time-outs, which is needed because the transfer
    // runs off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Every step has the same time: connecting, each reply of the server, a stalled transfer.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, timeout * 1000);
    // Below 1 byte a second for the whole time-out, libcurl ends the transfer with
    // CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
    // Progress must be switched on for the transfer-info callback to be called at all.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    // The socket callbacks get the control, while the progress callback gets the Watch.
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, control);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, control);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Cancelling is checked first because it surfaces as a callback abort or as a socket error
    // from the shut socket, and the user should see "cancelled" rather than either.
    if (control->cancelled()) {
        result.cancelled = true;
        result.error = QStringLiteral("The upload was cancelled.");
        return result;
    }
    if (watch.timedOut || code == CURLE_OPERATION_TIMEDOUT) {
        result.error = waitedTooLong(int(timeout));
        return result;
    }
    if (code != CURLE_OK) {
        // libcurl's own detailed text is preferred; the generic text for the code is the fallback.
        const QString detail = QString::fromUtf8(errorText).trimmed();
        result.error = detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
        return result;
    }
    result.ok = true;
    return result;
}

// The worker thread fills result and sets finished, while this thread runs an event loop whose 30
// ms timer calls onTick and quits once finished is true. The result is read only after join, so
// the worker's write is complete by then. The last onTick after join shows the final sent count.
FtpUploadResult RunFtpUpload(const FtpUploadRequest& request, UploadControl& control,
                             const std::function<void()>& onTick)
{
    FtpUploadResult result;
    std::atomic<bool> finished{false};
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (onTick)
            onTick();
        if (finished)
            loop.quit();
    });
    std::thread worker([&] {
        result = FtpUploadFile(request, &control);
        finished = true;
    });
    tick.start(30);
    loop.exec();
    worker.join();
    if (onTick)
        onTick();
    return result;
}

// The fields are filled from saved settings, except the password, which starts empty each time;
// Cancel and the progress bar stay hidden until an upload runs.
frmFTP::frmFTP(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFTP"));
    setWindowTitle(QStringLiteral("Publish file to Web server"));
    SetHelpContext(this, kHelpContext);

    lblFile = named(new QLabel(gPublishFile, this), "lblFile");
    txtServer = named(new QLineEdit(SettingText(Setting::PublishServer), this), "txtServer");
    txtServer->setPlaceholderText(QStringLiteral("ftp.example.com"));
    txtUser = named(new QLineEdit(SettingText(Setting::PublishUser), this), "txtUser");
    txtPassword = named(new QLineEdit(this), "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtDirectory = named(new QLineEdit(SettingText(Setting::PublishDirectory), this), "txtDirectory");
    StatusBar1 = named(new QLabel(this), "StatusBar1");
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setVisible(false);

    cmdUpload = named(new QPushButton(QStringLiteral("&Upload"), this), "cmdUpload");
    cmdUpload->setDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    cmdCancel->setVisible(false);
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
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(ProgressBar1);
    layout->addWidget(StatusBar1);
    setMinimumWidth(TwipsToPixels(6000));

    connect(cmdUpload, &QPushButton::clicked, this, &frmFTP::cmdUpload_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmFTP::cmdClose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFTP::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [] { platform().help->showTopic(kHelpContext); });
}

// Leaves no typed password in the field when the dialog is destroyed.
frmFTP::~frmFTP() { txtPassword->clear(); }

// Checks the file and the address, saves the settings, copies the fields into a request, then runs
// the upload with a nested event loop. If the dialog is deleted while that loop runs, self turns
// null, and neither the tick nor the code after it touches widgets.
void frmFTP::cmdUpload_Click()
{
    if (!FileExists(gPublishFile)) {
        MsgBox(QStringLiteral("Can't open file: ") + gPublishFile, vbExclamation);
        return;
    }
    const QString fileName = QFileInfo(gPublishFile).fileName();
    // This is the same address FtpUploadFile will build, kept here for the success message.
    const QUrl url = FtpUploadUrl(txtServer->text(), txtDirectory->text(), fileName);
    if (!url.isValid()) {
        MsgBox(QStringLiteral("Type the address of the FTP server, such as ftp.example.com."), vbExclamation);
        txtServer->setFocus();
        return;
    }
    // The login values are remembered for the next time, the password never.
    SaveSettingText(Setting::PublishServer, txtServer->text().trimmed());
    SaveSettingText(Setting::PublishUser, txtUser->text());
    SaveSettingText(Setting::PublishDirectory, txtDirectory->text());

    FtpUploadRequest request;
    request.server = txtServer->text();
    request.directory = txtDirectory->text();
    request.user = txtUser->text();
    request.password = txtPassword->text();
    request.localPath = gPublishFile;
    request.timeoutSeconds = TimeoutSeconds;
    // The box is cleared right after the copy, so it is empty while the upload runs and the next
    // upload asks again.
    txtPassword->clear();

    // The upload runs beside the window, which shows how far it got and can stop it.
    UploadControl control;
    m_upload = &control;
    m_closeAfterUpload = false;
    const QString uploading = QStringLiteral("Uploading ") + fileName + QStringLiteral("...");
    StatusBar1->setText(uploading);
    cmdUpload->setEnabled(false);
    cmdCancel->setVisible(true);
    cmdCancel->setEnabled(true);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    QPointer<frmFTP> self(this);
    const FtpUploadResult result = RunFtpUpload(request, control, [&] {
        if (!self)
            return;
        const qint64 total = control.total;
        // A maximum of 0 makes the bar a busy indicator for an empty file. Otherwise it shows a
        // percentage: 2 500 of 10 000 bytes sent gives 25, computed in qint64 so sent*100 cannot
        // overflow for a large file.
        ProgressBar1->setMaximum(total > 0 ? 100 : 0);
        if (total > 0)
            ProgressBar1->setValue(int(control.sent * 100 / total));
    });
    request.password.fill(QLatin1Char('\0'));
    if (!self)
        return;
    m_upload = nullptr;
    ProgressBar1->setVisible(false);
    cmdCancel->setVisible(false);
    cmdUpload->setEnabled(true);
    // A close asked for during the upload is carried out now; the base done is called because the
    // override would only clear the field again.
    if (m_closeAfterUpload) {
        QDialog::done(QDialog::Rejected);
        return;
    }

    // A cancel only changes the status text and shows no message box.
    if (result.cancelled) {
        StatusBar1->setText(QStringLiteral("Upload cancelled."));
        return;
    }
    if (!result.ok) {
        StatusBar1->setText(QStringLiteral("Upload failed."));
        MsgBox(QStringLiteral("The file could not be published.\r\n") + result.error, vbExclamation);
        return;
    }
    // The display form shows the address with its percent escapes decoded.
    StatusBar1->setText(QStringLiteral("Published ") + url.toDisplayString());
    MsgBox(QStringLiteral("The file was published as ") + url.toDisplayString() + QStringLiteral("."), vbInformation);
}

// Does nothing when no upload runs; the button is disabled so repeated clicks do not repeat the
// cancel.
void frmFTP::cmdCancel_Click()
{
    if (!m_upload)
        return;
    cmdCancel->setEnabled(false);
    StatusBar1->setText(QStringLiteral("Cancelling..."));
    m_upload->cancel();
}

void frmFTP::cmdClose_Click() { reject(); }

// Reached by Close, Escape and the window's close button. During an upload it only cancels and
// returns, and cmdUpload_Click closes the dialog once RunFtpUpload has returned.
void frmFTP::done(int result)
{
    txtPassword->clear();
    // Closing while an upload runs stops it; the window closes once it has.
    if (m_upload) {
        m_closeAfterUpload = true;
        m_upload->cancel();
        return;
    }
    QDialog::done(result);
}

// Shows the shared instance modally and unloads it once ShowModal returns.
void ShowPublishDialog()
{
    ShowModal(DefaultInstance<frmFTP>::get());
    DefaultInstance<frmFTP>::unload();
}
