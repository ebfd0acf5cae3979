/*
 * Tests the version check in two layers. The first layer checks the pure rules: parsing a version
 * file, comparing its version with the program's own, building the messages and the CheckVersion
 * flow, which uses an injected fetcher. The second layer drives a shown AboutFrm against a
 * loopback HTTP server. There, clicking Command2 fetches VersionFileUrl and, only for a newer
 * version, WhatsNewUrl. It then fills Label6 and Text1 and shows or hides Label7, Label8 and
 * Frame1. Each fixture test gets a fresh box whose URLs point at that server, so no test reaches
 * the real site.
 */
#include "mainwindow/AboutFrm.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/VersionCheck.h"
#include "support/Deadline.h"
#include "support/LoopbackHttpServer.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>

namespace {

// A port on 127.0.0.1 that nothing listens on.
quint16 closedPort()
{
    // Listening on port 0 lets the system pick a free port. Closing the probe releases it, so a
    // connection there is refused rather than left hanging.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// One row of the parse table; version and date are read only when valid is true.
struct ParseCase {
    const char* body;
    bool valid;
    const char* version;
    const char* date;
};

TEST(VersionCheckRules, ParseVersionFile)
{
    // Text before the first colon, trimmed, is the version and must begin with a digit; the
    // trimmed rest is the date. For example, " 99 : May 1, 1999\n" gives "99" and "May 1, 1999",
    // while "v98.05" and "beta" are rejected.
    const ParseCase cases[] = {
        {"98.05:4/15/98", true, "98.05", "4/15/98"},
        {"98.05:4/15/98\r\n", true, "98.05", "4/15/98"},      // the file's line end is not part of the date
        {" 99 : May 1, 1999\n", true, "99", "May 1, 1999"},
        {"98.1:10:30 on 6/1/98", true, "98.1", "10:30 on 6/1/98"}, // the first colon splits
        {"\xEF\xBB\xBF" "98.05:4/15/98", true, "98.05", "4/15/98"},
        {"98.05", false, nullptr, nullptr},                   // no colon
        {"99", false, nullptr, nullptr},
        {"", false, nullptr, nullptr},
        {":4/15/98", false, nullptr, nullptr},                // no version before the colon
        {"v98.05:4/15/98", false, nullptr, nullptr},
        {"<html><a href=\"http://x\">", false, nullptr, nullptr}, // an error page
        {"98.:4/15/98", true, "98.", "4/15/98"},               // its leading number is 98
        {"98.05b:4/15/98", true, "98.05b", "4/15/98"},         // a letter after the number
        {"beta:4/15/98", false, nullptr, nullptr},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.body);
        const auto file = ParseVersionFile(QString::fromUtf8(c.body));
        // ASSERT stops the test here, so a row whose validity is wrong never dereferences an empty
        // optional.
        ASSERT_EQ(file.has_value(), c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(file->version, QString::fromLatin1(c.version));
        EXPECT_EQ(file->date, QString::fromLatin1(c.date));
    }
}

TEST(VersionCheckRules, NewerOnlyWhenGreaterThanOwnVersion)
{
    // The own version is 98.04, and only the leading number is compared, as a decimal. So 98.1
    // beats 98.04, 98.040 equals it, and 98.04c counts as 98.04 and is therefore not newer.
    const std::pair<const char*, bool> cases[] = {
        {"98.05", true}, {"98.05b", true}, {"98.1", true}, {"99", true}, {"98.04", false}, {"98.04c", false},
        {"98.040", false}, {"98.03", false}, {"97", false}, {"98", false},
    };
    for (const auto& [version, newer] : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(version)), newer) << version;
}

TEST(VersionCheckRules, Messages)
{
    // The second sentence differs between the two messages; both embed the file's version and date
    // verbatim.
    const VersionFile file{QStringLiteral("98.05"), QStringLiteral("4/15/98")};
    EXPECT_EQ(NewerVersionMessage(file),
              QStringLiteral("The current version of Quorvan is version 98.05 released on 4/15/98.  You are using "
                             "version 98.04.  Click the link below to download the current version:"));
    EXPECT_EQ(CurrentVersionMessage(file),
              QStringLiteral("The current version of Quorvan is version 98.05 released on 4/15/98.  You are using "
                             "the current version."));
}

TEST(VersionCheckRules, WhatsNewLineEndsBecomeOneBreakEach)
{
    // Each of LF, CRLF and lone CR becomes exactly one LF, so "one\r\ntwo\r\n" keeps two breaks,
    // not four.
    EXPECT_EQ(WhatsNewForDisplay(QStringLiteral("one\ntwo")), QStringLiteral("one\ntwo"));
    EXPECT_EQ(WhatsNewForDisplay(QStringLiteral("one\r\ntwo\r\n")), QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(WhatsNewForDisplay(QStringLiteral("one\rtwo")), QStringLiteral("one\ntwo"));
}

TEST(VersionCheckRules, NothingFetchedMeansTheCheckWasNotMade)
{
    // A fetcher that returns no text stands for any fetch failure; the outcome must then be
    // NotMade, never the current-version note.
    const auto outcome = CheckVersion([](const QString&) { return std::optional<QString>(); },
                                      QStringLiteral("v"), QStringLiteral("w"));
    EXPECT_EQ(outcome.kind, VersionCheckOutcome::Kind::NotMade);
    EXPECT_EQ(outcome.message, kSiteUnreachableMessage);
    EXPECT_FALSE(outcome.message.contains(kCurrentVersionNote));
    EXPECT_FALSE(outcome.whatsNew.has_value());
}

TEST(VersionCheckRules, WhatsNewIsFetchedOnlyForANewerVersion)
{
    QStringList fetched;
    // The factory builds a fetcher that records every URL it is asked for. It returns the given
    // body for "v" and "news" for anything else, so the recorded list shows whether what's-new was
    // requested.
    auto fetcher = [&fetched](const QString& body) {
        return [&fetched, body](const QString& url) -> std::optional<QString> {
            fetched << url;
            return url == QLatin1String("v") ? body : QStringLiteral("news");
        };
    };
    // 98.04 equals the own version, so only the version file may be fetched.
    CheckVersion(fetcher(QStringLiteral("98.04:today")), QStringLiteral("v"), QStringLiteral("w"));
    EXPECT_EQ(fetched, QStringList{QStringLiteral("v")});
    fetched.clear();
    // 98.05 is newer, so "w" is fetched second and its text becomes whatsNew.
    const auto outcome = CheckVersion(fetcher(QStringLiteral("98.05:today")), QStringLiteral("v"), QStringLiteral("w"));
    EXPECT_EQ(fetched, (QStringList{QStringLiteral("v"), QStringLiteral("w")}));
    EXPECT_EQ(outcome.whatsNew.value_or(QString()), QStringLiteral("news"));
}

TEST(VersionCheckRules, DefaultAddressesAreTheProjectsOwn)
{
    EXPECT_EQ(kVersionFileAddress, QStringLiteral("https://quorvan.example.org/version.txt"));
    EXPECT_TRUE(kWhatsNewAddress.startsWith(kMakerWebAddress));
    EXPECT_TRUE(kDownloadPageAddress.startsWith(kMakerWebAddress));
    // A freshly built box must already carry the default addresses and a positive timeout without
    // any setup.
    AboutFrm box;
    EXPECT_EQ(box.VersionFileUrl, kVersionFileAddress);
    EXPECT_EQ(box.WhatsNewUrl, kWhatsNewAddress);
    EXPECT_GT(box.TimeoutMs, 0);
}

// SetUp needs the server listening before its URLs are taken, and show() makes isVisible checks in
// the tests meaningful. The 5000 ms timeout is long enough that only the timeout test sees it
// expire.
class AboutBoxTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(m_server.listen());
        m_box = new AboutFrm();
        m_box->VersionFileUrl = m_server.url(QStringLiteral("/version.txt"));
        m_box->WhatsNewUrl = m_server.url(QStringLiteral("/whatsnew.txt"));
        m_box->TimeoutMs = 5000;
        m_box->show();
    }
    void TearDown() override
    {
        // The box is deleted before the base fixture tears down.
        delete m_box;
        MainWindowFixture::TearDown();
    }

    LoopbackHttpServer m_server;
    AboutFrm* m_box = nullptr;
};

TEST_F(AboutBoxTest, DesignedTexts)
{
    EXPECT_EQ(m_box->windowTitle(), QStringLiteral("About Quorvan 98"));
    EXPECT_TRUE(m_box->Label2->text().contains(QStringLiteral("98.04")));
    EXPECT_EQ(m_box->Label3->text(), kMakerWebAddress);
    EXPECT_EQ(m_box->Label4->text(), QStringLiteral("Email: ") + kMakerEmailAddress);
    EXPECT_EQ(m_box->Frame1->title(), QStringLiteral("Version Information"));
    EXPECT_EQ(m_box->Label8->text(), QStringLiteral("Read What's New in the current version of Quorvan:"));
    EXPECT_EQ(m_box->Command2->text(), QStringLiteral("Check current version"));
    EXPECT_EQ(m_box->Command1->text(), QStringLiteral("&OK"));
    // Before any check the pane is empty and the version frame is hidden.
    EXPECT_TRUE(m_box->Text1->toPlainText().isEmpty());
    EXPECT_FALSE(m_box->Frame1->isVisible());
}

TEST_F(AboutBoxTest, NewerVersionShowsItsMessageAndWhatsNew)
{
    // The trailing CRLF must not reach the date shown in Label6.
    m_server.serve("/version.txt", "98.05:4/15/98\r\n");
    m_server.serve("/whatsnew.txt", "Faster\nSmaller");
    m_box->Command2->click();
    EXPECT_TRUE(m_box->Frame1->isVisible());
    // Showing the version frame grows the box to a fixed height given in twips.
    EXPECT_EQ(m_box->height(), TwipsToPixels(8145));
    EXPECT_EQ(m_box->Label6->text(),
              QStringLiteral("The current version of Quorvan is version 98.05 released on 4/15/98.  You are using "
                             "version 98.04.  Click the link below to download the current version:"));
    EXPECT_TRUE(m_box->Label7->isVisible());
    EXPECT_TRUE(m_box->Label8->isVisible());
    EXPECT_EQ(m_box->Text1->toPlainText(), QStringLiteral("Faster\nSmaller"));
    // "Faster\nSmaller" must form two paragraphs, showing the LF survived as one break.
    EXPECT_EQ(m_box->Text1->document()->blockCount(), 2);
    EXPECT_EQ(m_server.requests, (QStringList{QStringLiteral("/version.txt"), QStringLiteral("/whatsnew.txt")}));
    EXPECT_TRUE(m_box->Command1->isEnabled());
    EXPECT_TRUE(m_box->Command2->isEnabled());
}

TEST_F(AboutBoxTest, SecondCheckShowsTheWhatsNewTextOnce)
{
    // Clicking twice must replace the pane's text rather than append to it, and CRLFs are
    // normalised as in WhatsNewForDisplay.
    m_server.serve("/version.txt", "98.1:6/1/98");
    m_server.serve("/whatsnew.txt", "One line\r\nTwo lines\r\n");
    m_box->Command2->click();
    m_box->Command2->click();
    EXPECT_EQ(m_box->Text1->toPlainText(), QStringLiteral("One line\nTwo lines\n"));
}

TEST_F(AboutBoxTest, SameVersionSaysCurrentAndHidesTheDownloadLink)
{
    // With the same version, what's-new is never requested, the download link and its caption are
    // hidden, and the pane shows only the current-version note.
    m_server.serve("/version.txt", "98.04:4/1/98");
    m_box->Command2->click();
    EXPECT_EQ(m_box->Label6->text(), QStringLiteral("The current version of Quorvan is version 98.04 released on 4/1/98.  "
                                                    "You are using the current version."));
    EXPECT_FALSE(m_box->Label7->isVisible());
    EXPECT_FALSE(m_box->Label8->isVisible());
    EXPECT_EQ(m_box->Text1->toPlainText(), QStringLiteral("You are using the current version."));
    EXPECT_EQ(m_server.requests, QStringList{QStringLiteral("/version.txt")});
}

TEST_F(AboutBoxTest, UnreachableSiteSaysTheCheckCouldNotBeMade)
{
    // This points the box at a refused port so the fetch fails at once.
    m_box->VersionFileUrl = QStringLiteral("http://127.0.0.1:%1/version.txt").arg(closedPort());
    m_box->Command2->click();
    EXPECT_EQ(m_box->Label6->text(), kSiteUnreachableMessage);
    EXPECT_FALSE(m_box->Label6->text().contains(kCurrentVersionNote));
    EXPECT_NE(m_box->Text1->toPlainText(), kCurrentVersionNote);
    // Label7 stays visible, but Label8 is hidden and Text1 is not shown.
    EXPECT_TRUE(m_box->Label7->isVisible()); // the download page is still there to look at
    EXPECT_FALSE(m_box->Label8->isVisible());
    // No empty text pane under the buttons: the box grows only to show the message.
    EXPECT_FALSE(m_box->Text1->isVisible());
    EXPECT_LT(m_box->height(), TwipsToPixels(kGrownHeightTwips));
}

TEST_F(AboutBoxTest, MissingVersionFileSaysTheCheckCouldNotBeMade)
{
    // Nothing is served at the path, so the server answers 404 and the pane stays empty.
    m_box->Command2->click(); // 404
    EXPECT_EQ(m_box->Label6->text(), kSiteUnreachableMessage);
    EXPECT_TRUE(m_box->Text1->toPlainText().isEmpty());
}

TEST_F(AboutBoxTest, MalformedVersionFilesSayTheCheckCouldNotBeMade)
{
    // The same box is clicked once per body. Every body here fails to parse, giving the unreadable
    // message, which is distinct from the unreachable one.
    for (const QByteArray& body : {QByteArray("99"), QByteArray("new version soon"), QByteArray(""),
                                   QByteArray("<html><body>Moved: see elsewhere</body></html>")}) {
        SCOPED_TRACE(body.toStdString());
        m_server.serve("/version.txt", body);
        m_box->Command2->click();
        EXPECT_EQ(m_box->Label6->text(), kVersionUnreadableMessage);
        EXPECT_NE(m_box->Text1->toPlainText(), kCurrentVersionNote);
    }
}

TEST_F(AboutBoxTest, ServerThatNeverAnswersTimesOut)
{
    // "/silent" is never answered. The box's 300 ms timeout is expected to end the check before
    // the Deadline's hang-up fires, and passed() reports whether it fired.
    m_box->VersionFileUrl = m_server.url(QStringLiteral("/silent"));
    m_box->TimeoutMs = 300;
    Deadline deadline([this] { m_server.hangUp(); });
    m_box->Command2->click();
    EXPECT_FALSE(deadline.passed()) << "the check did not give up by itself";
    EXPECT_EQ(m_box->Label6->text(), kSiteUnreachableMessage);
    // Both buttons must be usable again after a timed-out check.
    EXPECT_TRUE(m_box->Command1->isEnabled());
    EXPECT_TRUE(m_box->Command2->isEnabled());
}

TEST_F(AboutBoxTest, ServerTextIsShownAsPlainTextNeverAsMarkup)
{
    // The body contains markup and an image address; Label6 must keep the characters as text.
    m_server.serve("/version.txt", "98.05:<b>soon</b><img src=\"http://127.0.0.1/x.gif\">");
    m_server.serve("/whatsnew.txt", "<script>alert(1)</script>");
    m_box->Command2->click();
    EXPECT_EQ(m_box->Label6->textFormat(), Qt::PlainText);
    EXPECT_TRUE(m_box->Label6->text().contains(QStringLiteral("<b>soon</b><img src=")));
    EXPECT_EQ(m_box->Text1->toPlainText(), QStringLiteral("<script>alert(1)</script>"));
    // Only the two files were asked for: nothing in the text was followed.
    EXPECT_EQ(m_server.requests.size(), 2);
}

TEST_F(AboutBoxTest, WhatsNewThatCannotBeFetchedLeavesTheBoxAsItWas)
{
    // What's-new is not served here, so its fetch fails. The newer-version message is still shown,
    // and the pane is left empty.
    m_server.serve("/version.txt", "98.05:4/15/98");
    m_box->Command2->click(); // what's new: 404
    EXPECT_TRUE(m_box->Label6->text().startsWith(QStringLiteral("The current version of Quorvan is version 98.05")));
    EXPECT_TRUE(m_box->Text1->toPlainText().isEmpty());
}

TEST_F(AboutBoxTest, LinksOpenTheirAddresses)
{
    // A press and release inside each link counts as a click. The fake shell records each address
    // opened, in click order.
    const QPoint inside(2, 2);
    for (QLabel* label : {m_box->Label3, m_box->Label7}) {
        QMouseEvent press(QEvent::MouseButtonPress, inside, label->mapToGlobal(inside), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, label->mapToGlobal(inside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &press);
        QCoreApplication::sendEvent(label, &release);
    }
    EXPECT_EQ(Fakes().shell->opened, (QStringList{kMakerWebAddress, kDownloadPageAddress}));
}

// One hover case: the widget the mouse moves over and the expected link colours and boldness
// afterwards.
struct HoverCase {
    const char* over;
    // An invalid colour means the test expects the neutral colour it set, that is, no change.
    QColor label3; // invalid: stays as it was
    QColor label7;
    bool label7Bold;
};

TEST_F(AboutBoxTest, LinkColoursFollowTheMouse)
{
    const QColor blue(0, 0, 255), white(255, 255, 255), purple(128, 0, 128);
    const QColor neutral(0, 255, 0);
    // Moving over Label3 turns it blue, and over the form or Picture1 turns it white. Label7 does
    // the same over itself and the frame and its labels. Over Text1, Label7 turns purple and loses
    // bold.
    const HoverCase cases[] = {
        {"Label3", blue, QColor(), true},
        {"AboutFrm", white, QColor(), true},
        {"Picture1", white, QColor(), true},
        {"Label7", QColor(), blue, true},
        {"Frame1", QColor(), white, true},
        {"Label6", QColor(), white, true},
        {"Label8", QColor(), white, true},
        {"Text1", QColor(), purple, false},
    };
    // The frame must be shown so that its children exist on screen and can receive the move event.
    m_box->Frame1->show();
    for (const HoverCase& c : cases) {
        SCOPED_TRACE(c.over);
        // Both links start from a colour no rule gives, so a missing or a wrong change shows.
        for (QLabel* link : {m_box->Label3, m_box->Label7}) {
            QPalette palette = link->palette();
            palette.setColor(QPalette::WindowText, neutral);
            link->setPalette(palette);
            QFont font = link->font();
            font.setBold(true);
            link->setFont(font);
        }
        const QString name = QString::fromLatin1(c.over);
        // Mouse events for a QPlainTextEdit are delivered to its viewport, so Text1's case targets
        // that widget.
        QWidget* target = name == QLatin1String("AboutFrm") ? static_cast<QWidget*>(m_box)
            : name == QLatin1String("Text1")                ? m_box->Text1->viewport()
                                                            : m_box->findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr);
        const QPoint at(1, 1);
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);

        // Label3's colour is checked in every case, so a rule that wrongly touches the other link
        // also fails.
        EXPECT_EQ(m_box->Label3->palette().color(QPalette::WindowText), c.label3.isValid() ? c.label3 : neutral);
        EXPECT_EQ(m_box->Label7->palette().color(QPalette::WindowText), c.label7.isValid() ? c.label7 : neutral);
        EXPECT_EQ(m_box->Label7->font().bold(), c.label7Bold);
    }
}

TEST_F(AboutBoxTest, OkClosesTheBox)
{
    // OK must hide the box and end the dialog with the Accepted result.
    m_box->Command1->click();
    EXPECT_FALSE(m_box->isVisible());
    EXPECT_EQ(m_box->result(), int(QDialog::Accepted));
}

} // namespace
