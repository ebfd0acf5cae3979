/*
 * Tests fetching web pages into documents. FetchUrlText is run against a loopback server that
 * serves fixed pages and redirects and records the paths requested, and against a threaded server
 * that sends raw answers. WebAddressFromText is tested on its own. The Open from the Web dialog is
 * shown through the fixture's faked modal run, with a handler filling the address and pressing
 * buttons. The checks cover error texts, the order in which character-set names count, redirect
 * limits and schemes, a time-out per step, size and unpacking limits, refusal of data that is not
 * text, peak memory use, and that a saved web page matches the same bytes opened and saved as a
 * file.
 */
#include "documents/DocumentWindowFixture.h"
#include "documents/OpenFromWeb.h"
#include "support/Deadline.h"
#include "support/LoopbackHttpServer.h"
#include "support/Sanitizers.h"
#include "support/ThreadedHttpServer.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTimer>

#include <optional>

namespace {

// The process's resident memory in kB, as /proc/self/status gives it: "VmRSS" now, "VmHWM" the most
// since the peak was last reset.
qint64 residentKb(const QByteArray& field)
{
    // The field is read from Linux's /proc. The function returns -1 when the file cannot be read
    // or the field is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts counting the process's peak memory afresh.
bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // The result is true only when the file opens and the single byte is written. The caller
    // asserts on it, so a kernel without this file fails the test.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QByteArray encoded(const char* encoding, const QString& text)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

QByteArray pngBytes()
{
    // Gives a small image whose bytes are not text, to be served under various types.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The start of a ZIP archive: a local file header for "index.htm", stored, then its bytes.
QByteArray zipBytes()
{
    // The lengths are passed with the literals so that their NUL bytes are kept.
    QByteArray zip("PK\x03\x04\x0A\x00\x00\x00\x00\x00\x00\x00\x21\x00", 14);
    zip += QByteArray("\x12\x34\x56\x78\x06\x00\x00\x00\x06\x00\x00\x00\x09\x00\x00\x00", 16);
    return zip + "index.htm<HTML>";
}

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
        // The favourites list has all its slots empty, so the dialog offers only the slots a test
        // fills.
        gFavoriteURLs = QStringList(kFavoriteURLSlots, QString());
    }
    void TearDown() override
    {
        // Clears the favourites so no later test sees this fixture's slots.
        gFavoriteURLs.clear();
        DocumentWindowFixture::TearDown();
    }

    // Shows the dialog and lets handler work it.
    void runDialog(const std::function<void(OpenFromWeb*)>& handler)
    {
        // The handler is queued before the dialog is shown. What it returns, the dialog's result,
        // stands for what the faked modal run gives back.
        Fakes().modal->handlers.push_back([handler](QDialog* dialog) {
            auto* d = qobject_cast<OpenFromWeb*>(dialog);
            EXPECT_NE(d, nullptr);
            // If the dialog is of another type, the failure is recorded and the handler is
            // skipped.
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
    // The last argument is the time-out in milliseconds.
    const FetchResult result = FetchUrlText(m_server.url(QStringLiteral("/page.htm")), 5000);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_EQ(result.text, QStringLiteral("<HTML>\r\n<P>from the web</P>\r\n</HTML>"));
}

TEST_F(OpenFromWebTest, DecodesByTheNamedCharacterSetElseLikeFiles)
{
    // /latin names ISO-8859-1 in its header. /utf8 names no character set and is read as a file
    // would be, here as UTF-8.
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
    // Both redirects leave http. Neither must be fetched: the result is a failure with an empty
    // text and an error naming the redirect.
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
    // Six seconds in all, a piece every tenth of a second: never near five seconds without news,
    // however loaded the machine.
    const QByteArray page(6000, 'w');
    // 6000 bytes sent 100 at a time every 100 ms makes 60 pieces over about six seconds, longer
    // than the 5000 ms time-out passed below.
    m_server.trickle("/slow", page, 100, 100);
    const FetchResult result = FetchUrlText(m_server.url(QStringLiteral("/slow")), 5000);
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
    // If the fetch never gives up, the Deadline hangs up the server so the test still ends.
    // passed() then reports that it had to.
    Deadline deadline([this] { m_server.hangUp(); });
    const FetchResult result = FetchUrlText(m_server.url(QStringLiteral("/silent")), 300);
    EXPECT_FALSE(deadline.passed()) << "the fetch did not give up by itself";
    EXPECT_FALSE(result.ok);
    // 300 ms is reported as "1 second", so the message rounds the time-out up to whole seconds.
    EXPECT_EQ(result.error, QStringLiteral("The server did not answer within 1 second."));
}

TEST_F(OpenFromWebTest, ClosedPortIsAnError)
{
    // The port of a listener that is closed again is expected to refuse connections. Only a
    // non-empty error is required, not a particular text.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    const FetchResult result = FetchUrlText(QStringLiteral("http://127.0.0.1:%1/").arg(port), 5000);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

// The answers of a server, each fetched as the dialog fetches a page: the page that opens, or why
// none does; and never much more memory held than the largest page the program takes.
TEST_F(OpenFromWebTest, ServerAnswersGiveThePageOrSayWhyNot)
{
    const QString polish = QString::fromUtf8("Zażółć gęślą jaźń");
    const QString japanese = QString::fromUtf8("日本語のページ");
    // Uses the same cause text as a file that is refused as not text.
    const QString notText = FileError{FileProblem::NotText}.cause();
    const QByteArray html = "Content-Type: text/html\r\n";
    const QString metaHead = QStringLiteral("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                                            "charset=windows-1250\"></HEAD><BODY>");
    const QString metaCharsetHead =
        QStringLiteral("<html><head><meta charset=\"shift_jis\"><title>t</title></head><body>");
    const QString xmlHead = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<html><body>");

    ThreadedHttpServer server;
    ASSERT_TRUE(server.start());
    // Hops 0, 1 and 2 each send a 301 to the next one, so /chain/0 reaches /chain/3 after three
    // redirects.
    for (int hop = 0; hop < 3; ++hop)
        server.answer("/chain/" + QByteArray::number(hop),
                      ThreadedHttpServer::response("301 Moved Permanently",
                                                   "Location: /chain/" + QByteArray::number(hop + 1) + "\r\n", ""));
    server.answer("/chain/3", ThreadedHttpServer::response("200 OK", html, "<P>the final page</P>"));
    // The two paths redirect to each other, so only the redirect limit ends the fetch.
    server.answer("/loop/a", ThreadedHttpServer::response("302 Found", "Location: /loop/b\r\n", ""));
    server.answer("/loop/b", ThreadedHttpServer::response("302 Found", "Location: /loop/a\r\n", ""));
    // A 300 answer carries a body, but it is reported as an error rather than opened.
    server.answer("/choices", ThreadedHttpServer::response("300 Multiple Choices", html, "<P>pick one</P>"));
    // The chunk-size line "10000" is hexadecimal, 65536 bytes, matching the data that follows. The
    // stream never ends, so the 32 MB limit must stop it.
    server.answerEndlessly("/endless",
                           "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n",
                           "10000\r\n" + QByteArray(0x10000, 'w') + "\r\n");
    // 64 MB of one letter, deflated to a few kilobytes.
    server.answer("/bomb", ThreadedHttpServer::response("200 OK", html + "Content-Encoding: deflate\r\n",
                                                        qCompress(QByteArray(64 << 20, 'a'), 9).mid(4)));
    server.answer("/png", ThreadedHttpServer::response("200 OK", "Content-Type: image/png\r\n", pngBytes()));
    server.answer("/png-as-html", ThreadedHttpServer::response("200 OK", html, pngBytes()));
    server.answer("/zip", ThreadedHttpServer::response("200 OK", "Content-Type: application/zip\r\n", zipBytes()));
    // The explicit length of 10 keeps the NUL inside the body.
    server.answer("/nul", ThreadedHttpServer::response("200 OK", html, QByteArray("<P>a\0b</P>", 10)));
    // The header names no character set, so the windows-1250 named in the page's META tag must
    // decode it.
    server.answer("/cp1250",
                  ThreadedHttpServer::response("200 OK", html, metaHead.toLatin1() + encoded("windows-1250", polish)));
    server.answer("/sjis", ThreadedHttpServer::response("200 OK", html,
                                                        metaCharsetHead.toLatin1() + encoded("Shift_JIS", japanese)));
    // The encoding comes from the XML declaration, for a type that is not text/html.
    server.answer("/xml1250", ThreadedHttpServer::response("200 OK", "Content-Type: application/xhtml+xml\r\n",
                                                           xmlHead.toLatin1() + encoded("windows-1250", polish)));
    // The body claims deflate but is not compressed. It fails with the same message as the
    // oversized unpacking.
    server.answer("/damaged", ThreadedHttpServer::response("200 OK", html + "Content-Encoding: deflate\r\n",
                                                           "not packed at all"));
    // A name the server gives that no table knows leaves the page's own to count.
    server.answer("/unknown-named",
                  ThreadedHttpServer::response("200 OK", "Content-Type: text/html; charset=x-none\r\n",
                                               metaHead.toLatin1() + encoded("windows-1250", polish)));
    // What the server names counts before what the page says.
    server.answer("/header-wins", ThreadedHttpServer::response("200 OK", "Content-Type: text/html; charset=utf-8\r\n",
                                                               metaHead.toLatin1() + polish.toUtf8()));

    struct Case {
        const char* path;
        QString text;  // the page's text when it opens
        QString error; // else why not
    };
    const Case cases[] = {
        {"/chain/0", QStringLiteral("<P>the final page</P>"), {}},
        {"/loop/a", {}, QStringLiteral("The server sent the page on more than 10 times; it was not followed further.")},
        {"/choices", {}, QStringLiteral("The server answered 300 Multiple Choices.")},
        {"/endless", {}, QStringLiteral("The page is larger than 32 MB.")},
        {"/bomb", {}, QStringLiteral("The page could not be unpacked: it is damaged, or it unpacks to far more than "
                                     "the server sent, as a page made to fill the memory does.")},
        {"/damaged", {}, QStringLiteral("The page could not be unpacked: it is damaged, or it unpacks to far more than "
                                        "the server sent, as a page made to fill the memory does.")},
        {"/png", {}, notText},
        {"/png-as-html", {}, notText},
        {"/zip", {}, notText},
        {"/nul", {}, notText},
        {"/cp1250", metaHead + polish, {}},
        {"/sjis", metaCharsetHead + japanese, {}},
        {"/xml1250", xmlHead + polish, {}},
        {"/header-wins", metaHead + polish, {}},
        {"/unknown-named", metaHead + polish, {}},
    };
    for (const Case& c : cases) {
        // Peak use is measured from the current resident size after resetting the peak, so each
        // case counts only its own fetch.
        const qint64 before = residentKb("VmRSS");
        ASSERT_TRUE(resetPeakMemory());
        const FetchResult result = FetchUrlText(server.url(QString::fromLatin1(c.path)), 5000);
        // grown is in kB, so the limit of 48 * 1024 in the check below is 48 MB, or 160 MB under a
        // sanitizer's allocator.
        const qint64 grown = residentKb("VmHWM") - before;
        if (c.error.isEmpty()) {
            EXPECT_TRUE(result.ok) << c.path << ": " << result.error.toStdString();
            EXPECT_EQ(result.httpStatus, 200) << c.path;
            EXPECT_EQ(result.text, c.text) << c.path;
        } else {
            EXPECT_FALSE(result.ok) << c.path;
            EXPECT_EQ(result.error, c.error) << c.path;
            EXPECT_TRUE(result.text.isEmpty()) << c.path;
        }
        // The page itself, and what comes in while it is looked at; a sanitizer's allocator keeps
        // the pieces read on the way resident too.
        EXPECT_LT(grown, (kOwnAllocator ? 48 : 160) * 1024)
            << c.path << ": the peak grew by " << grown / 1024 << " MB";
    }
    // The first four requests are the chain in order, and the final page is fetched only once.
    EXPECT_EQ(server.requests().mid(0, 4), QStringList({"/chain/0", "/chain/1", "/chain/2", "/chain/3"}));
    EXPECT_EQ(server.requests().count(QStringLiteral("/chain/3")), 1);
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
        // An empty expected url marks a case that must give an invalid QUrl.
        if (*c.url)
            EXPECT_EQ(url.toString(), QString::fromUtf8(c.url)) << c.text;
        else
            EXPECT_FALSE(url.isValid()) << c.text;
    }
    // Refused before any request is made.
    const FetchResult local = FetchUrlText(QStringLiteral("file:///etc/passwd"), 1000);
    // FetchUrlText refuses the file scheme itself, not only the dialog.
    EXPECT_FALSE(local.ok);
    EXPECT_TRUE(local.text.isEmpty());
}

TEST_F(OpenFromWebTest, DialogOpensThePageAsANewDocument)
{
    // Favourite slots 1 and 17 are filled. The handler checks the combo's count and its second
    // item against them.
    gFavoriteURLs[1] = QStringLiteral("http://fav.example/");
    gFavoriteURLs[17] = QStringLiteral("http://mine.example/");
    runDialog([&](OpenFromWeb* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Open from the Web"));
        EXPECT_EQ(d->cboURL->count(), 2);
        EXPECT_EQ(d->cboURL->itemText(1), QStringLiteral("http://mine.example/"));
        d->cboURL->setEditText(m_server.url(QStringLiteral("/page.htm")));
        // OK fetches the page and closes the dialog as accepted.
        d->cmdOK->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Caption().startsWith(QStringLiteral("Untitled:")));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<HTML>\r\n<P>from the web</P>\r\n</HTML>"));
    // The page opens untitled, unchanged and with Save off. Exactly one request reached the
    // server.
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_EQ(m_server.requests, QStringList{"/page.htm"});
}

// What the user sees of the answers that used to open as empty or garbled pages.
TEST_F(OpenFromWebTest, DialogOpensTheFinalPageOrSaysWhyNot)
{
    m_server.redirect("/r/0", "/r/1");
    m_server.redirect("/r/1", "/r/2");
    m_server.redirect("/r/2", "/page.htm");
    // A redirect to itself ends only at the limit.
    m_server.redirect("/loop", "/loop");
    // The PNG is served as text/html. It is refused for its bytes, not its type.
    m_server.serve("/picture", pngBytes(), "text/html");
    // Chains of ten and of eleven redirects: ten are followed, an eleventh is not.
    for (const QByteArray chain : {QByteArray("/ten/"), QByteArray("/eleven/")}) {
        // /ten/0 through /ten/9 redirect and /ten/10 serves the page: ten redirects. The eleven
        // chain has one more hop, the eleventh redirect, from /eleven/10.
        const int hops = chain == "/ten/" ? 10 : 11;
        for (int hop = 0; hop < hops; ++hop)
            m_server.redirect(chain + QByteArray::number(hop), chain + QByteArray::number(hop + 1));
        m_server.serve(chain + QByteArray::number(hops), "<P>the end of the chain</P>", "text/html");
    }
    ThreadedHttpServer answers;
    ASSERT_TRUE(answers.start());
    answers.answer("/no-content", ThreadedHttpServer::response("204 No Content", "", ""));
    answers.answer("/reset-content", ThreadedHttpServer::response("205 Reset Content", "", ""));
    answers.answer("/empty", ThreadedHttpServer::response("200 OK", "Content-Type: text/html\r\n", ""));
    struct Case {
        QString address;
        std::optional<QString> opened; // the new document's text; none: a message and no document
        const char* cause;
    };
    // Builds an address on the loopback server.
    const auto local = [&](const char* path) { return m_server.url(QString::fromLatin1(path)); };
    const Case cases[] = {
        {local("/r/0"), QStringLiteral("<HTML>\r\n<P>from the web</P>\r\n</HTML>"), ""},
        {local("/loop"), std::nullopt, "The server sent the page on more than 10 times; it was not followed further."},
        {local("/ten/0"), QStringLiteral("<P>the end of the chain</P>"), ""},
        {local("/eleven/0"), std::nullopt, "The server sent the page on more than 10 times; it was not followed further."},
        {local("/picture"), std::nullopt, "It is not a text file (it holds NUL bytes, as pictures and programs do)."},
        {answers.url("/no-content"), std::nullopt, "The server sent no page: it answered 204 No Content."},
        {answers.url("/reset-content"), std::nullopt, "The server sent no page: it answered 205 Reset Content."},
        {answers.url("/empty"), QString(), ""}, // a page that is empty is a page
    };
    for (const Case& c : cases) {
        const QString& address = c.address;
        const int windowsBefore = openWindowCount();
        Fakes().messageBox->calls.clear();
        runDialog([&](OpenFromWeb* d) {
            d->cboURL->setEditText(address);
            d->cmdOK->click();
            // After a failure the dialog stays open, so Cancel closes it and the next case can
            // run.
            if (d->result() != QDialog::Accepted)
                d->cmdCancel->click();
        });
        SCOPED_TRACE(address.toStdString());
        if (c.opened) {
            EXPECT_EQ(openWindowCount(), windowsBefore + 1);
            ASSERT_NE(ActiveForm(), nullptr);
            EXPECT_EQ(ActiveForm()->RichTextBox1->Text(), *c.opened);
            EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
        } else {
            EXPECT_EQ(openWindowCount(), windowsBefore);
            // A failure shows one message: "Could not open", the address, CR LF, then the cause.
            EXPECT_EQ(Fakes().messageBox->texts(),
                      QStringList{QStringLiteral("Could not open ") + address + QStringLiteral("\r\n")
                                  + QString::fromLatin1(c.cause)});
        }
    }
    // The eleventh redirect is refused without being followed.
    EXPECT_TRUE(m_server.requests.contains("/ten/10"));
    EXPECT_TRUE(m_server.requests.contains("/eleven/10"));
    EXPECT_FALSE(m_server.requests.contains("/eleven/11"));
}

// A page that declares its encoding keeps it when saved: what that encoding lacks is written as
// character references, so the page still reads right by its declaration.
TEST_F(OpenFromWebTest, APageIsSavedInTheEncodingItDeclares)
{
    // The page declares windows-1250.
    const QByteArray head = "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">"
                            "</HEAD><BODY>";
    m_server.serve("/cp1250", head + encoded("windows-1250", QString::fromUtf8("Zażółć")), "text/html");
    runDialog([&](OpenFromWeb* d) {
        d->cboURL->setEditText(m_server.url(QStringLiteral("/cp1250")));
        d->cmdOK->click();
    });
    ASSERT_NE(ActiveForm(), nullptr);
    const QString file = path("page.htm");
    Fakes().fileDialogs->saveAnswers.push_back(answer(file));
    ActiveForm()->FileSaveAs_Click();
    // The file is compared as Latin-1 so that any byte shows. The head is kept, the non-ASCII
    // letters are written as decimal character references, and saving adds the final CR LF.
    EXPECT_EQ(QString::fromLatin1(readFile(file)), QString::fromLatin1(head + "Za&#380;&#243;&#322;&#263;\r\n"));
}

// A page is kept as the server sent it, as a file's bytes are: it opens as the same bytes read from
// a file open, and saved it gives what that file gives saved (the bytes themselves, when they end
// in a line end).
TEST_F(OpenFromWebTest, APageKeepsTheBytesTheServerSent)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* type;
        QString text; // as the window shows it
    };
    const auto u8 = [](const char* text) { return QString::fromUtf8(text); };
    // Each body is compared with the text the window shows. LF and lone CR become CR LF, one
    // trailing line end is stripped, and a UTF-16 byte-order mark stays as the character U+FEFF.
    const Case cases[] = {
        {"plain.txt", "line one\nline two\n", "text/plain", u8("line one\r\nline two")},
        {"crlf.htm", "<HTML>\r\n<P>x</P>\r\n</HTML>\r\n", "text/html", u8("<HTML>\r\n<P>x</P>\r\n</HTML>")},
        {"cr.htm", "<P>a</P>\r<P>b</P>\r", "text/html", u8("<P>a</P>\r\n<P>b</P>")},
        {"two-ends.txt", "a\n\n", "text/plain", u8("a\r\n")},
        {"no-end.htm", "<P>no end</P>", "text/html", u8("<P>no end</P>")},
        // A declaration of UTF-16 in a page's ASCII bytes is read as UTF-8, as files are read.
        {"utf16-named.htm", "<html><head><meta charset=\"utf-16\"></head><body>plain</body></html>\n", "text/html",
         u8("<html><head><meta charset=\"utf-16\"></head><body>plain</body></html>")},
        {"utf16-named-utf8.htm", "<html><head><meta charset=\"UTF-16LE\"></head><body>caf\xC3\xA9</body></html>\n",
         "text/html", u8("<html><head><meta charset=\"UTF-16LE\"></head><body>caf\u00e9</body></html>")},
        // ISO-8859-1 is read as Windows-1252, as files are read.
        {"latin1.htm", "<meta charset=\"iso-8859-1\"><p>\x93quoted\x94 caf\xE9</p>\n", "text/html",
         u8("<meta charset=\"iso-8859-1\"><p>\u201cquoted\u201d caf\u00e9</p>")},
        {"utf16le.txt", QByteArray("\xFF\xFEh\0i\0\n\0", 8), "text/plain", QChar(0xFEFF) + u8("hi")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray address = "/" + QByteArray(c.name);
        m_server.serve(address, c.bytes, c.type);
        runDialog([&](OpenFromWeb* d) {
            d->cboURL->setEditText(m_server.url(QString::fromLatin1(address)));
            d->cmdOK->click();
        });
        Form2* web = ActiveForm();
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->RichTextBox1->Text(), c.text);
        const QString webSaved = path(QStringLiteral("web-") + c.name);
        Fakes().fileDialogs->saveAnswers.push_back(answer(webSaved));
        web->FileSaveAs_Click();

        // The same bytes are opened from a file. Both windows must show the same text and save the
        // same bytes.
        ASSERT_TRUE(OpenDocumentFile(writeFile(QStringLiteral("file-") + c.name, c.bytes)));
        Form2* file = ActiveForm();
        ASSERT_NE(file, web);
        EXPECT_EQ(file->RichTextBox1->Text(), web->RichTextBox1->Text());
        const QString fileSaved = path(QStringLiteral("file-saved-") + c.name);
        Fakes().fileDialogs->saveAnswers.push_back(answer(fileSaved));
        file->FileSaveAs_Click();

        // The web page and the file, saved the same way, must give identical bytes.
        EXPECT_EQ(readFile(webSaved), readFile(fileSaved));
        // Saving adds a line end only where the last line had none.
        if (QByteArray(c.name) != "no-end.htm")
            EXPECT_EQ(readFile(webSaved), c.bytes);
        // Neither the open nor either save asked a question.
        EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    }
}

// Saved where its characters need more than the program writes of the encoding it was read in, a
// page says which encoding that was.
TEST_F(OpenFromWebTest, SavingAsksInTheNameOfTheEncodingThePageWasReadIn)
{
    const QString russian = QString::fromUtf8("Привет");
    // The page declares windows-1251 in a META CHARSET tag.
    const QByteArray head = "<HTML><HEAD><META CHARSET=\"windows-1251\"></HEAD><BODY>";
    m_server.serve("/cp1251", head + encoded("windows-1251", russian) + "\r\n", "text/html");
    runDialog([&](OpenFromWeb* d) {
        d->cboURL->setEditText(m_server.url(QStringLiteral("/cp1251")));
        d->cmdOK->click();
    });
    ASSERT_NE(ActiveForm(), nullptr);
    EXPECT_EQ(ActiveForm()->RichTextBox1->Text(), QString::fromLatin1(head) + russian);
    const QString file = path("page.txt");
    Fakes().fileDialogs->saveAnswers.push_back(answer(file));
    // Answers the question shown below with Yes, so the page is saved in UTF-8.
    Fakes().messageBox->answers.push_back(vbYes);
    ActiveForm()->FileSaveAs_Click();
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"Some characters of this document have no place in ASCII: the page was read in "
                          "windows-1251, which this program writes as ASCII.\r\nSave the file in UTF-8 instead?"});
    // The file is UTF-8, keeping the declaration as written and ending with the CR LF that saving
    // adds.
    EXPECT_EQ(readFile(file), head + russian.toUtf8() + "\r\n");
}

TEST_F(OpenFromWebTest, DialogReportsAFailureAndStaysOpen)
{
    runDialog([&](OpenFromWeb* d) {
        const QString address = m_server.url(QStringLiteral("/nothing"));
        d->cboURL->setEditText(address);
        d->cmdOK->click();
        // After the failure the dialog is not accepted and OK is enabled again, so another address
        // can be tried.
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
        // The dialog's own time-out is set before OK. 200 ms is reported as "1 second".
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
        // The timer fires while OK's click is still fetching. It records whether the progress bar
        // shows, then presses Cancel.
        QTimer::singleShot(300, d, [&] {
            progressShown = d->ProgressBar1->isVisibleTo(d);
            d->cmdCancel->click();
        });
        // Had Cancel not stopped the fetch, its time-out would end it, with a message.
        d->cmdOK->click();
        EXPECT_TRUE(progressShown);
        EXPECT_EQ(d->result(), QDialog::Rejected);
        // Cancel rejects and hides the dialog with no message and no window.
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_EQ(openWindowCount(), 0);
}

TEST_F(OpenFromWebTest, DialogRefusesWhatIsNotAWebAddress)
{
    runDialog([&](OpenFromWeb* d) {
        // A non-web address is refused before any request, with a message asking for a web
        // address.
        d->cboURL->setEditText(QStringLiteral("file:///etc/passwd"));
        d->cmdOK->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        d->cmdCancel->click();
    });
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"Type the address of a web page, such as http://www.example.com/index.html"});
    // The server saw no request at all.
    EXPECT_TRUE(m_server.requests.isEmpty());
    EXPECT_EQ(openWindowCount(), 0);
}

} // namespace
