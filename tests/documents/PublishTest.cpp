/*
 * Tests FTP publishing at three levels: FtpUploadUrl building the target address, FtpUploadFile
 * and RunFtpUpload sending the bytes, and the frmFTP dialog that drives them. Tests that need a
 * real server start a Python FTP server as a child process rooted in a temporary directory, and
 * skip themselves when it cannot run. Tests of time-outs and cancelling use LoopbackFtpServer,
 * which can be told to hang after login or to withhold its final reply. Dialog tests queue a
 * handler on the fake modal runner and then call ShowPublishDialog; gPublishFile names the file
 * the dialog publishes and is cleared around each test. The fake message box records every message
 * the user would have seen.
 */
#include "documents/DocumentWindowFixture.h"
#include "documents/Publish.h"
#include "support/Deadline.h"
#include "support/LoopbackFtpServer.h"
#include "support/OddFiles.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {

// The same credentials go on the server's command line and into every request, so a login succeeds
// only when both match.
const QString kUser = QStringLiteral("webmaster");
// Tests also search error texts and the settings file for this password to show it never appears
// there.
const QString kPassword = QStringLiteral("s3cret-Pa55");

// A Python interpreter that has the FTP server library, or empty.
QString pythonWithFtpServer()
{
    // Tries the absolute path first and then a PATH lookup. A candidate counts only if importing
    // the library exits normally with code 0 within 10 s. An interpreter that cannot start makes
    // waitForFinished return false, so the loop moves on to the next candidate.
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return candidate;
    }
    // An empty result makes startFtpServer report the library as missing.
    return {};
}

// Listening on port 0 lets the operating system pick an unused port. The port is released when
// probe goes out of scope, before the server binds it. The function returns 0 when even the probe
// cannot listen.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Fixture for tests that need a real FTP server or the dialog. The server is optional per test:
// only tests that call START_FTP_SERVER_OR_SKIP start it.
class PublishTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // Cleared after the base setup so no file left over from an earlier test is offered to the
        // dialog.
        gPublishFile.clear();
        // Without a valid temporary directory the server would have no root to serve or write
        // into.
        ASSERT_TRUE(m_serverRoot.isValid());
    }

    void TearDown() override
    {
        // Only a started server is killed. Waiting up to 5 s makes sure the child has ended before
        // the fixture and its temporary root are destroyed.
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
        gPublishFile.clear();
        DocumentWindowFixture::TearDown();
    }

    // Starts a loopback FTP server rooted in m_serverRoot; false (with the reason) when it cannot run.
    bool startFtpServer(QString* why)
    {
        const QString python = pythonWithFtpServer();
        if (python.isEmpty()) {
            *why = QStringLiteral("the Python FTP server library (pyftpdlib) is not installed");
            return false;
        }
        m_port = freeLoopbackPort();
        // Merged channels let the failure message below quote stdout and stderr together.
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // Command-line options for the server: -p sets the port, -w grants write access, -d sets
        // the served root, -u and -P set the single login, and -i binds it to the loopback address
        // only.
        m_server.start(python, {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-p"),
                                QString::number(m_port), QStringLiteral("-w"), QStringLiteral("-d"), m_serverRoot.path(),
                                QStringLiteral("-u"), kUser, QStringLiteral("-P"), kPassword, QStringLiteral("-i"),
                                QStringLiteral("127.0.0.1")});
        if (!m_server.waitForStarted(10000)) {
            *why = QStringLiteral("the FTP server did not start");
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        // Polls for up to 15 s. Each attempt waits up to 200 ms for a connection and then sleeps
        // 100 ms. The loop stops early once the process has exited, because it will never start
        // listening.
        while (clock.elapsed() < 15000) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(200)) {
                socket.disconnectFromHost();
                return true;
            }
            if (m_server.state() == QProcess::NotRunning)
                break;
            QThread::msleep(100);
        }
        *why = QStringLiteral("the FTP server did not accept connections: ") + QString::fromLocal8Bit(m_server.readAll());
        return false;
    }

    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // A request to the fixture's server with its login and a 10-second time-out. The directory is
    // left at its default, so files land in the server root.
    FtpUploadRequest request(const QString& localPath) const
    {
        FtpUploadRequest r;
        r.server = server();
        r.user = kUser;
        r.password = kPassword;
        r.localPath = localPath;
        r.timeoutSeconds = 10;
        return r;
    }

    // The handler is queued before ShowPublishDialog so that it is waiting when the dialog is
    // shown. Returning dialog->result() makes the dialog's own accept or reject the modal result.
    void runDialog(const std::function<void(frmFTP*)>& handler)
    {
        Fakes().modal->handlers.push_back([handler](QDialog* dialog) {
            auto* d = qobject_cast<frmFTP*>(dialog);
            // The null check after EXPECT_NE lets a dialog of the wrong type fail the test without
            // being dereferenced.
            EXPECT_NE(d, nullptr);
            if (d)
                handler(d);
            return dialog->result();
        });
        ShowPublishDialog();
    }

    QTemporaryDir m_serverRoot;
    QProcess m_server;
    quint16 m_port = 0;
};

// GTEST_SKIP returns from the enclosing function, so this must be used directly in a test body and
// not inside a helper. The do/while(false) wrapper makes the macro a single statement.
#define START_FTP_SERVER_OR_SKIP()                                                                                    \
    do {                                                                                                               \
        QString why;                                                                                                   \
        if (!startFtpServer(&why))                                                                                     \
            GTEST_SKIP() << "No loopback FTP server: " << why.toStdString();                                           \
    } while (false)

TEST(FtpUploadUrlTest, Addresses)
{
    // In each case, an empty url means FtpUploadUrl must refuse the input by returning an invalid
    // QUrl.
    struct Case {
        const char* server;
        const char* directory;
        const char* name;
        const char* url; // empty: refused
    };
    // The cases show surrounding spaces trimmed, backslashes turned into slashes, extra slashes
    // dropped, credentials removed from the server, ftps kept, and spaces and '#' percent-encoded.
    // They also show non-FTP schemes, an empty server, an empty name and CR or LF in the directory
    // or name all refused.
    const Case cases[] = {
        {"ftp.example.com", "", "index.htm", "ftp://ftp.example.com/index.htm"},
        {"ftp.example.com", "public_html/site", "index.htm", "ftp://ftp.example.com/public_html/site/index.htm"},
        {" ftp.example.com ", "/www/", "a.htm", "ftp://ftp.example.com/www/a.htm"},
        {"ftp.example.com:2121", "a\\b", "a.htm", "ftp://ftp.example.com:2121/a/b/a.htm"},
        {"ftp://ftp.example.com/base", "sub", "a.htm", "ftp://ftp.example.com/base/sub/a.htm"},
        {"ftp://joe:pw@ftp.example.com", "", "a.htm", "ftp://ftp.example.com/a.htm"},
        {"ftps://secure.example.com", "", "a.htm", "ftps://secure.example.com/a.htm"},
        {"ftp.example.com", "my site", "my page#1.htm", "ftp://ftp.example.com/my%20site/my%20page%231.htm"},
        {"http://www.example.com", "", "a.htm", ""},
        {"file:///etc", "", "a.htm", ""},
        {"", "", "a.htm", ""},
        {"ftp.example.com", "www\r\nDELE x", "a.htm", ""},
        {"ftp.example.com", "", "a\nb.htm", ""},
        {"ftp.example.com", "", "", ""},
    };
    for (const Case& c : cases) {
        const QUrl url = FtpUploadUrl(QString::fromUtf8(c.server), QString::fromUtf8(c.directory), QString::fromUtf8(c.name));
        // *c.url is false only for an empty expected string. Comparing toEncoded() output checks
        // the percent-encoding exactly as it would be sent.
        if (*c.url)
            EXPECT_EQ(QString::fromLatin1(url.toEncoded()), QString::fromUtf8(c.url)) << c.server << " " << c.directory;
        else
            EXPECT_FALSE(url.isValid()) << c.server << " " << c.directory;
    }
}

TEST_F(PublishTest, UploadsTheFile)
{
    START_FTP_SERVER_OR_SKIP();
    // CRLF line ends must reach the server byte for byte. Only the file name reaches the server,
    // not the local "site/" folder.
    const QByteArray content("<HTML>\r\n<P>published</P>\r\n</HTML>\r\n");
    const QString local = writeFile(QStringLiteral("site/index.htm"), content);
    const FtpUploadResult result = FtpUploadFile(request(local));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(readFile(m_serverRoot.filePath(QStringLiteral("index.htm"))), content);
}

TEST_F(PublishTest, UploadsIntoAFolderAndReplacesAnOlderCopy)
{
    START_FTP_SERVER_OR_SKIP();
    QDir(m_serverRoot.path()).mkpath(QStringLiteral("www/docs"));
    // The old copy is longer than the new one, so a leftover tail would show if replacing did not
    // truncate. The name also contains a space.
    QFile old(m_serverRoot.filePath(QStringLiteral("www/docs/page two.htm")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old and much longer content than the new one");
    old.close();

    const QString local = writeFile(QStringLiteral("page two.htm"), "new");
    FtpUploadRequest r = request(local);
    r.directory = QStringLiteral("www/docs");
    const FtpUploadResult result = FtpUploadFile(r);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(readFile(m_serverRoot.filePath(QStringLiteral("www/docs/page two.htm"))), QByteArray("new"));
}

// A wrong password must give an error text that does not contain the password, and no file may
// appear on the server.
TEST_F(PublishTest, WrongPasswordFailsWithoutShowingIt)
{
    START_FTP_SERVER_OR_SKIP();
    const QString local = writeFile(QStringLiteral("index.htm"), "x");
    FtpUploadRequest r = request(local);
    r.password = QStringLiteral("wrong-Guess-77");
    const FtpUploadResult result = FtpUploadFile(r);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(result.error.contains(r.password));
    EXPECT_FALSE(QFileInfo::exists(m_serverRoot.filePath(QStringLiteral("index.htm"))));
}

TEST_F(PublishTest, MissingLocalFileOrBadServerIsRefusedBeforeConnecting)
{
    // Nothing listens on port 1, so each refusal here must come from checks made before any
    // connection is attempted.
    FtpUploadRequest r;
    r.server = QStringLiteral("127.0.0.1:1");
    r.localPath = path(QStringLiteral("missing.htm"));
    FtpUploadResult result = FtpUploadFile(r);
    EXPECT_FALSE(result.ok);
    // The missing-file error adds the detail line after CRLF. The dialog test at the end of this
    // file expects only the first line.
    EXPECT_EQ(result.error, QStringLiteral("Can't open file: ") + r.localPath + QStringLiteral("\r\nIt does not exist."));

    // A pipe is refused, not waited on.
    r.localPath = MakeFifo(path(QStringLiteral("pipe.htm")));
    FifoWatchdog watchdog(r.localPath);
    result = FtpUploadFile(r);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Can't open file: ") + r.localPath + QStringLiteral("\r\nIt is not a regular file")));

    r.server = QStringLiteral("http://127.0.0.1/");
    r.localPath = writeFile(QStringLiteral("a.htm"), "a");
    result = FtpUploadFile(r);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("\"http://127.0.0.1/\" is not the address of an FTP server."));
}

// Like request() but aimed at a LoopbackFtpServer, with a time-out chosen by the caller.
FtpUploadRequest hostileRequest(const LoopbackFtpServer& server, const QString& localPath, int timeoutSeconds)
{
    FtpUploadRequest r;
    r.server = QStringLiteral("127.0.0.1:%1").arg(server.port());
    r.user = kUser;
    r.password = kPassword;
    r.localPath = localPath;
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

TEST_F(PublishTest, EveryStepHonoursTheTimeOut)
{
    const QString local = writeFile(QStringLiteral("index.htm"), "<P>page</P>\r\n");
    // Each behaviour stalls at a different step. With NoFinalReply the whole file is received, so
    // the time-out has to cover the wait for the final reply after the transfer.
    for (const auto behaviour : {LoopbackFtpServer::Behaviour::HangAfterLogin, LoopbackFtpServer::Behaviour::NoFinalReply}) {
        LoopbackFtpServer server(behaviour);
        ASSERT_TRUE(server.listening());
        // Short of the library's own minute or two, the server hangs up: a one-second time-out
        // ends the upload long before.
        Deadline deadline([&] { server.hangUp(); }, std::chrono::seconds(30));
        UploadControl control;
        // The empty third argument means no progress callback is given.
        const FtpUploadResult result = RunFtpUpload(hostileRequest(server, local, 1), control, {});
        EXPECT_FALSE(deadline.passed()) << "the one-second time-out did not end it";
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.cancelled);
        // With a one-second time-out the message uses the singular "second".
        EXPECT_EQ(result.error, QStringLiteral("The server did not answer within 1 second."));
        if (behaviour == LoopbackFtpServer::Behaviour::NoFinalReply)
            EXPECT_EQ(server.received(), QByteArray("<P>page</P>\r\n"));
    }
}

TEST_F(PublishTest, AnUploadRunsBesideTheWindowAndCanBeCancelled)
{
    LoopbackFtpServer server(LoopbackFtpServer::Behaviour::HangAfterLogin);
    ASSERT_TRUE(server.listening());
    const QString local = writeFile(QStringLiteral("index.htm"), "x");
    // control is shared between the timer lambda, which cancels, and RunFtpUpload, which must
    // notice the cancel.
    UploadControl control;
    int ticks = 0;
    // The timer can fire only if this thread's event loop keeps running while RunFtpUpload waits.
    QTimer::singleShot(300, [&] { control.cancel(); });
    // Had the cancel not stopped it, the time-out would end it, not cancelled.
    const FtpUploadResult result = RunFtpUpload(hostileRequest(server, local, 30), control, [&] { ++ticks; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok);
    // The cancel itself came from a timer of the window thread, which kept running meanwhile.
    EXPECT_GE(ticks, 1);
}

TEST_F(PublishTest, AWorkingServerGetsTheFileWithProgressShown)
{
    LoopbackFtpServer server(LoopbackFtpServer::Behaviour::Complete);
    ASSERT_TRUE(server.listening());
    // 200000 bytes give the dialog time to show its progress controls while the upload runs.
    const QByteArray content(200000, 'p');
    gPublishFile = writeFile(QStringLiteral("big.htm"), content);
    bool progressShown = false;
    runDialog([&](frmFTP* d) {
        d->txtServer->setText(QStringLiteral("127.0.0.1:%1").arg(server.port()));
        d->txtUser->setText(kUser);
        d->txtPassword->setText(kPassword);
        // A zero-delay timer runs only once the dialog processes events during the upload, so it
        // captures whether the progress bar and Cancel are visible at that moment. After click()
        // returns, both must be hidden again.
        QTimer::singleShot(0, d, [&] { progressShown = d->ProgressBar1->isVisibleTo(d) && d->cmdCancel->isVisibleTo(d); });
        d->cmdUpload->click();
        EXPECT_FALSE(d->ProgressBar1->isVisibleTo(d));
        EXPECT_FALSE(d->cmdCancel->isVisibleTo(d));
        d->cmdClose->click();
    });
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(server.received(), content);
    // Exactly one message is shown, the one reporting the result.
    EXPECT_EQ(Fakes().messageBox->calls.size(), 1);
}

TEST_F(PublishTest, DialogCancelsAnUploadAndClosingStopsIt)
{
    LoopbackFtpServer server(LoopbackFtpServer::Behaviour::HangAfterLogin);
    ASSERT_TRUE(server.listening());
    gPublishFile = writeFile(QStringLiteral("page.htm"), "p");
    runDialog([&](frmFTP* d) {
        d->txtServer->setText(QStringLiteral("127.0.0.1:%1").arg(server.port()));
        // Had Cancel not stopped the upload, this time-out would end it, as failed.
        d->TimeoutSeconds = 60;
        // Clicking Cancel 300 ms into the upload must leave the status "Upload cancelled.",
        // re-enable Upload and show no message.
        QTimer::singleShot(300, d->cmdCancel, &QPushButton::click);
        d->cmdUpload->click();
        EXPECT_EQ(d->StatusBar1->text(), QStringLiteral("Upload cancelled."));
        EXPECT_TRUE(d->cmdUpload->isEnabled());
        d->cmdClose->click();
    });
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty()) << "a cancel needs no message";

    // Second round: rejecting the dialog while an upload runs must end the upload and leave the
    // dialog rejected and hidden.
    LoopbackFtpServer second(LoopbackFtpServer::Behaviour::HangAfterLogin);
    runDialog([&](frmFTP* d) {
        d->txtServer->setText(QStringLiteral("127.0.0.1:%1").arg(second.port()));
        // No time-out ends this one: closing stops it, or else the server hangs up at the deadline.
        d->TimeoutSeconds = 3600;
        QTimer::singleShot(300, d, [d] { d->reject(); });
        Deadline deadline([&] { second.hangUp(); });
        d->cmdUpload->click();
        EXPECT_FALSE(deadline.passed()) << "closing did not stop the upload";
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(PublishTest, DialogPublishesAndForgetsThePassword)
{
    START_FTP_SERVER_OR_SKIP();
    QDir(m_serverRoot.path()).mkpath(QStringLiteral("www"));
    gPublishFile = writeFile(QStringLiteral("site/page.htm"), "<P>page</P>\r\n");
    runDialog([&](frmFTP* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Publish file to Web server"));
        EXPECT_EQ(d->lblFile->text(), gPublishFile);
        EXPECT_EQ(d->txtPassword->echoMode(), QLineEdit::Password);
        // A 10-second time-out keeps a misbehaving upload from stalling the test.
        d->TimeoutSeconds = 10;
        d->txtServer->setText(server());
        d->txtUser->setText(kUser);
        d->txtPassword->setText(kPassword);
        d->txtDirectory->setText(QStringLiteral("www"));
        d->cmdUpload->click();
        // The password field is emptied after the upload.
        EXPECT_EQ(d->txtPassword->text(), QString());
        d->cmdClose->click();
    });
    EXPECT_EQ(readFile(m_serverRoot.filePath(QStringLiteral("www/page.htm"))), QByteArray("<P>page</P>\r\n"));
    const QString url = QStringLiteral("ftp://%1/www/page.htm").arg(server());
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{QStringLiteral("The file was published as ") + url + "."});

    // The login is remembered for next time, the password nowhere.
    EXPECT_EQ(GetSetting(QStringLiteral("Publish"), QStringLiteral("Server")), server());
    EXPECT_EQ(GetSetting(QStringLiteral("Publish"), QStringLiteral("User")), kUser);
    EXPECT_EQ(GetSetting(QStringLiteral("Publish"), QStringLiteral("Directory")), QStringLiteral("www"));
    // Reading the whole settings file, not a single key, catches the password stored under any
    // name.
    EXPECT_FALSE(readFile(path(QStringLiteral("config/Quorvan.ini"))).contains(kPassword.toUtf8()));
    // Reopening the dialog fills in the remembered server and user but leaves the password empty.
    runDialog([&](frmFTP* d) {
        EXPECT_EQ(d->txtServer->text(), server());
        EXPECT_EQ(d->txtUser->text(), kUser);
        EXPECT_EQ(d->txtPassword->text(), QString());
        d->cmdClose->click();
    });
}

TEST_F(PublishTest, DialogReportsAFailedUpload)
{
    START_FTP_SERVER_OR_SKIP();
    gPublishFile = writeFile(QStringLiteral("page.htm"), "p");
    runDialog([&](frmFTP* d) {
        d->TimeoutSeconds = 10;
        d->txtServer->setText(server());
        d->txtUser->setText(kUser);
        d->txtPassword->setText(QStringLiteral("not-it"));
        d->cmdUpload->click();
        // The status line reports the failure, and the single message box gives the reason without
        // the wrong password.
        EXPECT_EQ(d->StatusBar1->text(), QStringLiteral("Upload failed."));
        d->cmdClose->click();
    });
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_TRUE(Fakes().messageBox->calls[0].text.startsWith(QStringLiteral("The file could not be published.\r\n")));
    EXPECT_FALSE(Fakes().messageBox->calls[0].text.contains(QStringLiteral("not-it")));
}

// Input is checked before any connection is made. A missing file gives only the first line of the
// FtpUploadFile error, and a non-FTP address gives a hint that names the expected form.
TEST_F(PublishTest, DialogChecksItsInputFirst)
{
    gPublishFile = path(QStringLiteral("gone.htm"));
    runDialog([&](frmFTP* d) {
        d->txtServer->setText(QStringLiteral("ftp.example.com"));
        d->cmdUpload->click();
        d->cmdClose->click();
    });
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{QStringLiteral("Can't open file: ") + gPublishFile});

    Fakes().messageBox->calls.clear();
    gPublishFile = writeFile(QStringLiteral("here.htm"), "x");
    runDialog([&](frmFTP* d) {
        d->txtServer->setText(QStringLiteral("http://www.example.com"));
        d->cmdUpload->click();
        d->cmdClose->click();
    });
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{"Type the address of the FTP server, such as ftp.example.com."});
}

} // namespace
