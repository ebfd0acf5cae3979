#include "documents/DocumentWindowFixture.h"
#include "documents/OpenFromWeb.h"
#include "support/LoopbackHttpServer.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

namespace {

class OpenFromWebTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        ASSERT_TRUE(m_server.listen());
        m_server.serve("/page.htm", "<HTML>\r\n<P>from the web</P>\r\n</HTML>", "text/html");
        m_server.serve("/latin", "caf\xE9", "text/html; charset=ISO-8859-1");
        m_server.serve("/utf8", "gr\xC3\xBC\xC3\x9F", "text/html");
        m_server.redirect("/moved", "/page.htm");
        gFavoriteURLs = QStringList(kFavoriteURLSlots, QString());
    }
    void TearDown() override
    {
        gFavoriteURLs.clear();
        DocumentWindowFixture::TearDown();
    }

    // Shows the dialog and lets handler work it.
    void runDialog(const std::function<void(OpenFromWeb*)>& handler)
    {
        Fakes().modal->handlers.push_back([handler](QDialog* dialog) {
            auto* d = qobject_cast<OpenFromWeb*>(dialog);
            EXPECT_NE(d, nullptr);
            if (d)
                handler(d);
            return dialog->result();
        });
        ShowOpenFromWebDialog();
    }

    LoopbackHttpServer m_server;
};

TEST_F(OpenFromWebTest, FetchesAPage)
{
    const FetchResult result = FetchUrlText(m_server.url(QStringLiteral("/page.htm")), 5000);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_EQ(result.text, QStringLiteral("<HTML>\r\n<P>from the web</P>\r\n</HTML>"));
}

TEST_F(OpenFromWebTest, DecodesByTheNamedCharacterSetElseLikeFiles)
{
    EXPECT_EQ(FetchUrlText(m_server.url(QStringLiteral("/latin")), 5000).text, QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(FetchUrlText(m_server.url(QStringLiteral("/utf8")), 5000).text, QString::fromUtf8("gr\xC3\xBC\xC3\x9F"));
}

TEST_F(OpenFromWebTest, FollowsARedirect)
{
    const FetchResult result = FetchUrlText(m_server.url(QStringLiteral("/moved")), 5000);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.text.contains(QStringLiteral("from the web")));
}

TEST_F(OpenFromWebTest, ARedirectToAnotherSchemeIsRefusedAndSaysSo)
{
    m_server.redirect("/to-ftp", "ftp://127.0.0.1/secret.htm");
    m_server.redirect("/to-file", "file:///etc/passwd");
    for (const char* path : {"/to-ftp", "/to-file"}) {
        const FetchResult result = FetchUrlText(m_server.url(QString::fromLatin1(path)), 5000);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.text.isEmpty());
        EXPECT_TRUE(result.error.startsWith(QStringLiteral("The server sent the page on to ")))
            << result.error.toStdString();
        EXPECT_TRUE(result.error.endsWith(QStringLiteral("it was refused."))) << result.error.toStdString();
    }
}

TEST_F(OpenFromWebTest, TheTimeOutIsForEachStepNotTheWholePage)
{
    // Two seconds in all, a piece every tenth of a second: never a second without news.
    const QByteArray page(2000, 'w');
    m_server.trickle("/slow", page, 100, 100);
    const FetchResult result = FetchUrlText(m_server.url(QStringLiteral("/slow")), 1000);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.text.size(), page.size());
}

TEST_F(OpenFromWebTest, NotFoundIsAnError)
{
    const FetchResult result = FetchUrlText(m_server.url(QStringLiteral("/nothing")), 5000);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.httpStatus, 404);
    EXPECT_EQ(result.error, QStringLiteral("The server answered 404 Not Found."));
    EXPECT_TRUE(result.text.isEmpty());
}

TEST_F(OpenFromWebTest, SilentServerTimesOut)
{
    QElapsedTimer clock;
    clock.start();
    const FetchResult result = FetchUrlText(m_server.url(QStringLiteral("/silent")), 300);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("The server did not answer within 1 second."));
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(OpenFromWebTest, ClosedPortIsAnError)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    const FetchResult result = FetchUrlText(QStringLiteral("http://127.0.0.1:%1/").arg(port), 5000);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(WebAddressTest, OnlyWebAddressesAreFetched)
{
    struct Case {
        const char* text;
        const char* url; // empty: refused
    };
    const Case cases[] = {
        {"http://example.com/a.htm", "http://example.com/a.htm"},
        {"  https://example.com/  ", "https://example.com/"},
        {"example.com/index.html", "http://example.com/index.html"},
        {"file:///etc/passwd", ""},
        {"ftp://example.com/x", ""},
        {"javascript:alert(1)", ""},
        {"http://", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QUrl url = WebAddressFromText(QString::fromUtf8(c.text));
        if (*c.url)
            EXPECT_EQ(url.toString(), QString::fromUtf8(c.url)) << c.text;
        else
            EXPECT_FALSE(url.isValid()) << c.text;
    }
    // Refused before any request is made.
    const FetchResult local = FetchUrlText(QStringLiteral("file:///etc/passwd"), 1000);
    EXPECT_FALSE(local.ok);
    EXPECT_TRUE(local.text.isEmpty());
}

TEST_F(OpenFromWebTest, DialogOpensThePageAsANewDocument)
{
    gFavoriteURLs[1] = QStringLiteral("http://fav.example/");
    gFavoriteURLs[17] = QStringLiteral("http://mine.example/");
    runDialog([&](OpenFromWeb* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Open from the Web"));
        EXPECT_EQ(d->cboURL->count(), 2);
        EXPECT_EQ(d->cboURL->itemText(1), QStringLiteral("http://mine.example/"));
        d->cboURL->setEditText(m_server.url(QStringLiteral("/page.htm")));
        d->cmdOK->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Caption().startsWith(QStringLiteral("Untitled:")));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<HTML>\r\n<P>from the web</P>\r\n</HTML>"));
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_EQ(m_server.requests, QStringList{"/page.htm"});
}

TEST_F(OpenFromWebTest, DialogReportsAFailureAndStaysOpen)
{
    runDialog([&](OpenFromWeb* d) {
        const QString address = m_server.url(QStringLiteral("/nothing"));
        d->cboURL->setEditText(address);
        d->cmdOK->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
        EXPECT_EQ(Fakes().messageBox->calls[0].text,
                  QStringLiteral("Could not open ") + address + QStringLiteral("\r\nThe server answered 404 Not Found."));
        EXPECT_TRUE(d->cmdOK->isEnabled());
        d->cmdCancel->click();
    });
    EXPECT_EQ(ActiveForm(), nullptr);
    EXPECT_EQ(openWindowCount(), 0);
}

TEST_F(OpenFromWebTest, DialogTimesOut)
{
    runDialog([&](OpenFromWeb* d) {
        d->TimeoutMs = 200;
        d->cboURL->setEditText(m_server.url(QStringLiteral("/silent")));
        d->cmdOK->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        d->cmdCancel->click();
    });
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_TRUE(Fakes().messageBox->calls[0].text.endsWith(QStringLiteral("did not answer within 1 second.")));
    EXPECT_EQ(openWindowCount(), 0);
}

TEST_F(OpenFromWebTest, DialogShowsProgressAndCanBeCancelled)
{
    runDialog([&](OpenFromWeb* d) {
        d->cboURL->setEditText(m_server.url(QStringLiteral("/silent")));
        bool progressShown = false;
        QTimer::singleShot(300, d, [&] {
            progressShown = d->ProgressBar1->isVisibleTo(d);
            d->cmdCancel->click();
        });
        QElapsedTimer clock;
        clock.start();
        d->cmdOK->click();
        EXPECT_LT(clock.elapsed(), 3000) << "not the 30 seconds of the time-out";
        EXPECT_TRUE(progressShown);
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_EQ(openWindowCount(), 0);
}

TEST_F(OpenFromWebTest, DialogRefusesWhatIsNotAWebAddress)
{
    runDialog([&](OpenFromWeb* d) {
        d->cboURL->setEditText(QStringLiteral("file:///etc/passwd"));
        d->cmdOK->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        d->cmdCancel->click();
    });
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"Type the address of a web page, such as http://www.example.com/index.html"});
    EXPECT_TRUE(m_server.requests.isEmpty());
    EXPECT_EQ(openWindowCount(), 0);
}

} // namespace
