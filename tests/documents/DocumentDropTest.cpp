// Files dropped onto a document's text: a page becomes a link, a picture a sized image tag, other
// files nothing; the drop writes into the window that received it.
#include "mainwindow/FilePaneFixture.h"
#include "platform/CommandTable.h"
#include "site/LinkCheck.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <tuple>

namespace {

// Fixture for drops onto a document. It sets up a site with a page and a 40 by 20 GIF under
// images/, with upper-case tags as the default.
class DocumentDropTest : public FilePaneFixture {
protected:
    void SetUp() override
    {
        FilePaneFixture::SetUp();
        // Upper-case tags are the default here; single tests set it to zero for lower case.
        gTagCaseUpper = 1;
        m_page = siteFile(QStringLiteral("Index.HTM"), "<HTML></HTML>");
        m_logo = gif(QStringLiteral("images/Logo.gif"), 40, 20);
    }

    // Sends a real drop with the given data to a document's text.
    static bool sendDrop(Form2* form, QMimeData* data)
    {
        QWidget* target = form->RichTextBox1->viewport();
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        // Both the drag enter and the drop must be accepted for the drop to count as handled by
        // the document.
        return enter.isAccepted() && drop.isAccepted();
    }

    // Full path of the site's Index.HTM page, which drops insert as a link.
    QString m_page;
    // Full path of images/Logo.gif, 40 by 20 pixels, which drops insert as a sized image tag.
    QString m_logo;
};

TEST_F(DocumentDropTest, PageOnAnEmptySelectionLeavesTheCaretInsideTheLink)
{
    Form2* form = untitled();
    form->RichTextBox1->setText(QStringLiteral("<BODY>\r\n</BODY>"));
    form->RichTextBox1->setSelStart(6);
    form->RichTextBox1_DragDrop({m_page});
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<BODY><A HREF=\"Index.HTM\"></A>\r\n</BODY>"));
    // The opening tag `<A HREF="Index.HTM">` is 20 characters, so the caret sits at 6 + 20,
    // between the opening and closing tags, ready for the link text.
    EXPECT_EQ(form->RichTextBox1->SelStart(), 6 + 20);
    EXPECT_EQ(form->RichTextBox1->SelLength(), 0);
    // Typing fills in the link text.
    form->RichTextBox1->setSelText(QStringLiteral("Home"));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<BODY><A HREF=\"Index.HTM\">Home</A>\r\n</BODY>"));
    EXPECT_TRUE(changed(form));
    // The drop also records the dropped page's folder, the site folder, as the browsed folder.
    EXPECT_EQ(gBrowsedDir, m_site);
}

TEST_F(DocumentDropTest, PageOnASelectionWrapsItInLowerCase)
{
    gTagCaseUpper = 0;
    Form2* form = untitled();
    form->RichTextBox1->setText(QStringLiteral("go Home now"));
    form->RichTextBox1->select(3, 4);
    form->RichTextBox1_DragDrop({m_page});
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("go <a href=\"Index.HTM\">Home</a> now"));
    // The caret lands after the closing tag: 3 for "go ", 20 for the opening tag, 4 for "Home" and
    // 4 for "</a>", making 31.
    EXPECT_EQ(form->RichTextBox1->SelStart(), 31);
    EXPECT_EQ(form->RichTextBox1->SelLength(), 0);
}

TEST_F(DocumentDropTest, PictureReplacesTheSelectionWithASizedTag)
{
    Form2* form = untitled();
    form->RichTextBox1->setText(QStringLiteral("a [old] b"));
    form->RichTextBox1->select(2, 5);
    form->RichTextBox1_DragDrop({m_logo});
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("a <IMG SRC=\"Logo.gif\" WIDTH=\"40\" HEIGHT=\"20\"> b"));
    // The selected "[old]" is replaced, and the caret goes after the 43-character image tag.
    EXPECT_EQ(form->RichTextBox1->SelStart(), 2 + 43);
}

TEST_F(DocumentDropTest, LinkAndSourceAreRelativeToTheSavedDocument)
{
    const QString home = siteFile(QStringLiteral("home.htm"), "");
    ASSERT_TRUE(OpenDocumentFile(home));
    Form2* form = ActiveForm();
    form->RichTextBox1_DragDrop({m_logo});
    // The document is saved at the site's top, so the picture's source keeps its images/ folder.
    // The drop also remembers that folder as the relative link.
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<IMG SRC=\"images/Logo.gif\" WIDTH=\"40\" HEIGHT=\"20\">"));
    EXPECT_EQ(gRelativeLink, QStringLiteral("images/"));

    const QString deep = siteFile(QStringLiteral("images/deep.htm"), "");
    ASSERT_TRUE(OpenDocumentFile(deep));
    Form2* inner = ActiveForm();
    inner->RichTextBox1_DragDrop({m_page});
    // A document inside images/ reaches the top-level page through "../".
    EXPECT_EQ(inner->RichTextBox1->Text(), QStringLiteral("<A HREF=\"../Index.HTM\"></A>"));
}

TEST_F(DocumentDropTest, OtherFilesInsertNothingButTakeTheFocus)
{
    const QString png = siteFile(QStringLiteral("logo.png"), "x");
    const QString jpeg = siteFile(QStringLiteral("photo.jpeg"), "x");
    const QString asp = siteFile(QStringLiteral("shop.asp"), "x");
    MainForm()->show();
    Form2* form = untitled();
    form->RichTextBox1->setText(QStringLiteral("text"));
    pane()->File1->setFocus();
    // PNG, JPEG and ASP files are all of a kind that inserts nothing.
    form->RichTextBox1_DragDrop({png, jpeg, asp});
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("text"));
    // The focus move is only checked after pending events run, because the check waits for that
    // processing.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->RichTextBox1);
}

TEST_F(DocumentDropTest, ReminderComesFirstForUntitledDocumentsWhenDue)
{
    struct Case {
        const char* setting; // nullptr: not stored
        bool untitledDocument;
        int reminders;
    } const cases[] = {
        {nullptr, true, 1}, {"", true, 1}, {"on", true, 1}, {"off", true, 0}, {"on", false, 0},
    };
    // Each case restarts the fixture, so the site files are made again and only the SaveWarning
    // setting differs. A null setting leaves the setting unwritten.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "(missing)") + (c.untitledDocument ? " untitled" : " saved"));
        restart();
        gTagCaseUpper = 1;
        m_page = siteFile(QStringLiteral("Index.HTM"), "");
        m_logo = gif(QStringLiteral("images/Logo.gif"), 40, 20);
        if (c.setting)
            misc(QStringLiteral("SaveWarning"), QString::fromLatin1(c.setting));
        Form2* form = nullptr;
        if (c.untitledDocument) {
            form = untitled();
        } else {
            ASSERT_TRUE(OpenDocumentFile(siteFile(QStringLiteral("saved.htm"), "")));
            form = ActiveForm();
        }
        int reminders = 0;
        // The reminder command checks that the text is still empty when it runs, which proves the
        // reminder comes before the tag is inserted.
        InstallCommand(Cmd::Save_warning, [&] {
            ++reminders;
            EXPECT_EQ(form->RichTextBox1->Text(), QString());
        });
        form->RichTextBox1_DragDrop({m_logo});
        EXPECT_EQ(reminders, c.reminders);
        // Whether or not a reminder ran, the drop still inserts the image tag.
        EXPECT_TRUE(form->RichTextBox1->Text().startsWith(QStringLiteral("<IMG")));
    }
}

TEST_F(DocumentDropTest, ReminderReadsTheSettingAndTheCaptionInExactCase)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"on", "Untitled:1", true},  {"", "Untitled:1", true},    {"ON", "Untitled:1", false},
        {"On", "Untitled:1", false}, {"on", "untitled:1", false}, {"on", "UNTITLED:1", false},
    };
    // The setting must be exactly "on" or empty, and the caption must be exactly "Untitled:1". Any
    // other letter case turns the reminder off.
    for (const auto& [setting, caption, due] : cases)
        EXPECT_EQ(SaveReminderDue(QString::fromLatin1(setting), QString::fromLatin1(caption), Qt::CaseSensitive), due)
            << setting << " " << caption;

    Form2* form = untitled();
    // The same case rule holds through a real drop: "ON" gives no reminder and an untouched tag,
    // while "on" gives one.
    misc(QStringLiteral("SaveWarning"), QStringLiteral("ON"));
    int reminders = 0;
    InstallCommand(Cmd::Save_warning, [&] { ++reminders; });
    form->RichTextBox1_DragDrop({m_logo});
    EXPECT_EQ(reminders, 0);
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<IMG SRC=\"Logo.gif\" WIDTH=\"40\" HEIGHT=\"20\">"));
    misc(QStringLiteral("SaveWarning"), QStringLiteral("on"));
    form->RichTextBox1_DragDrop({m_logo});
    EXPECT_EQ(reminders, 1);
}

TEST_F(DocumentDropTest, SavingInTheReminderMakesTheLinkRelative)
{
    Form2* form = untitled();
    // The reminder saves the untitled document into the site folder. The drop then reads the
    // document's new path, so the source becomes relative to that path.
    InstallCommand(Cmd::Save_warning, [&] { ASSERT_TRUE(SaveDocumentWindow(form, m_site + QStringLiteral("/saved.htm"))); });
    form->RichTextBox1_DragDrop({m_logo});
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<IMG SRC=\"images/Logo.gif\" WIDTH=\"40\" HEIGHT=\"20\">"));
}

TEST_F(DocumentDropTest, DropOntoAWindowThatIsNotActiveWritesIntoIt)
{
    const QString deep = siteFile(QStringLiteral("images/deep.htm"), "");
    ASSERT_TRUE(OpenDocumentFile(deep));
    Form2* background = ActiveForm();
    Form2* active = untitled();
    ASSERT_EQ(ActiveForm(), active);
    int reminders = 0;
    InstallCommand(Cmd::Save_warning, [&] { ++reminders; });
    // The background window was saved inside images/, so its link climbs one folder. The untitled
    // active window gets nothing.
    background->RichTextBox1_DragDrop({m_page});
    EXPECT_EQ(background->RichTextBox1->Text(), QStringLiteral("<A HREF=\"../Index.HTM\"></A>"));
    EXPECT_EQ(active->RichTextBox1->Text(), QString());
    EXPECT_EQ(reminders, 0); // the receiving window is saved; the untitled one is not asked about
    // Receiving the drop makes the background window the active one.
    EXPECT_EQ(ActiveForm(), background);
}

TEST_F(DocumentDropTest, SeveralFilesAreWrittenWholeOneAfterTheOther)
{
    const QString other = siteFile(QStringLiteral("about.html"), "");
    Form2* form = untitled();
    form->RichTextBox1_DragDrop({m_page, m_logo, other});
    // Each file is written whole after the one before, in the order dropped. The about.html page
    // still becomes a link.
    EXPECT_EQ(form->RichTextBox1->Text(),
              QStringLiteral("<A HREF=\"Index.HTM\"></A><IMG SRC=\"Logo.gif\" WIDTH=\"40\" HEIGHT=\"20\">"
                             "<A HREF=\"about.html\"></A>"));
    // After the last insert, the caret sits at the end of the text.
    EXPECT_EQ(form->RichTextBox1->SelStart(), form->RichTextBox1->TextLength());
}

// Each dropped name is escaped as the folder part is, so the link names the dropped file as a
// browser, and the program's own link check, read it.
TEST_F(DocumentDropTest, EveryDroppedNameIsEscapedSoTheLinkOpensTheFile)
{
    struct Case {
        const char* file; // under the site folder, where home.htm is
        const char* markup;
    };
    const Case cases[] = {
        {"sub #1/a#b.htm", "<A HREF=\"sub %231/a%23b.htm\"></A>"},
        {"sub #1/50%20off.htm", "<A HREF=\"sub %231/50%2520off.htm\"></A>"},
        {"sub #1/x?y.htm", "<A HREF=\"sub %231/x%3Fy.htm\"></A>"},
        {"sub #1/q\"x.htm", "<A HREF=\"sub %231/q%22x.htm\"></A>"},
        {"sub #1/pic 1#.JPG", "<IMG SRC=\"sub %231/pic 1%23.JPG\" WIDTH=\"4\" HEIGHT=\"3\">"},
        {"sub #1/plain name.html", "<A HREF=\"sub %231/plain name.html\"></A>"},
        {"sub #1/Übung.htm", "<A HREF=\"sub %231/Übung.htm\"></A>"},
        // Browsers drop blanks around a value, and tabs and line ends anywhere in it.
        {"sub #1/ lead.htm", "<A HREF=\"sub %231/%20lead.htm\"></A>"},
        {"sub #1/new\nline.htm", "<A HREF=\"sub %231/new%0Aline.htm\"></A>"},
        {"sub #1/tab\t.htm", "<A HREF=\"sub %231/tab%09.htm\"></A>"},
        // A character reference in the value would be read as the character it stands for.
        {"sub #1/R&amp;D.htm", "<A HREF=\"sub %231/R%26amp;D.htm\"></A>"},
        // A ":" would make what precedes it another scheme ("Re:", even "javascript:"), and a "\" is
        // read as "/", in a name beside the page and in a folder's.
        {"Re:notes.htm", "<A HREF=\"Re%3Anotes.htm\"></A>"},
        {"javascript:alert(1);.htm", "<A HREF=\"javascript%3Aalert(1);.htm\"></A>"},
        {"back\\slash.htm", "<A HREF=\"back%5Cslash.htm\"></A>"},
        {"back\\d/x.htm", "<A HREF=\"back%5Cd/x.htm\"></A>"},
        {"Re:d/a:b.gif", "<IMG SRC=\"Re%3Ad/a%3Ab.gif\" WIDTH=\"4\" HEIGHT=\"3\">"},
    };
    ASSERT_TRUE(OpenDocumentFile(siteFile(QStringLiteral("home.htm"), "")));
    Form2* form = ActiveForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = QString::fromUtf8(c.file);
        // Names that count as pictures are written as 4 by 3 GIFs so their tag gets a size; all
        // others are written as plain site files.
        const QString path = KindOfDroppedFile(file) == DroppedFileKind::Image ? gif(file, 4, 3) : siteFile(file);
        form->RichTextBox1->setText(QString());
        form->RichTextBox1_DragDrop({path});
        const QString markup = form->RichTextBox1->Text();
        EXPECT_EQ(markup, QString::fromUtf8(c.markup));
        const qsizetype open = markup.indexOf(QLatin1Char('"'));
        // Takes the attribute value between the first two double quotes of the markup. The
        // escaping keeps any quote in the name from ending the value early.
        const QString value = markup.mid(open + 1, markup.indexOf(QLatin1Char('"'), open + 1) - open - 1);
        // Resolving the value against the site folder must give back the exact dropped path, so
        // the escaping and the link check agree.
        EXPECT_EQ(PageValueFile(value.toUtf8(), m_site + QLatin1Char('/')), path);
    }
}

TEST_F(DocumentDropTest, RealDropOfAPaneDragReachesTheHandler)
{
    Form2* form = untitled();
    // Mime data built as a file drag from a list of paths. It is owned here, since the synthetic
    // events do not take it.
    std::unique_ptr<QMimeData> data(FileDragData({m_page}));
    EXPECT_TRUE(sendDrop(form, data.get()));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<A HREF=\"Index.HTM\"></A>"));
}

TEST_F(DocumentDropTest, RealDropOfAPictureFromTheFileListWritesItsTag)
{
    // The file pane shows images/ with Logo.gif current, so its own drag data carries that
    // picture.
    pane()->showFolder(m_site + QStringLiteral("/images"));
    makeCurrent(QStringLiteral("Logo.gif"));
    Form2* form = untitled();
    std::unique_ptr<QMimeData> data(pane()->File1->DragData());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(sendDrop(form, data.get()));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<IMG SRC=\"Logo.gif\" WIDTH=\"40\" HEIGHT=\"20\">"));
}

TEST_F(DocumentDropTest, PlainTextDragsAreLeftToTheTextControl)
{
    Form2* form = untitled();
    QMimeData data;
    data.setText(QStringLiteral("plain"));
    const QPointF at(5, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->RichTextBox1->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->RichTextBox1->viewport(), &drop);
    // Plain text is left to the text control, so no link or image markup may appear.
    EXPECT_FALSE(form->RichTextBox1->Text().contains(QStringLiteral("HREF")));
    EXPECT_FALSE(form->RichTextBox1->Text().contains(QStringLiteral("IMG")));
}

} // namespace
