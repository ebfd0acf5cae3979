/*
 * Checks the HTML stripper at three levels. StripHtml turns markup into plain text: tags,
 * entities, quoted attribute values and source line ends. StripHtmlLines shows how that text is
 * cut into lines of about eighty characters. StripHtmlCommand is run on a real document window
 * against fake file dialogs and message boxes. The fakes hand out their queued answers in order
 * and record each request, so every command test first queues the save path and the reply to the
 * view question, then inspects the written bytes and the recorded calls.
 */
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/HtmlStripper.h"
#include "documents/RichTextBox.h"
#include "mainwindow/MDIForm1.h"
#include "platform/CommonDialog.h"
#include "support/TestPlatform.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Ninety-three dashes, the text an HR tag produces. With the CR LF around it a rule is already
// longer than 80 characters, so it closes its line at once.
const QString kRule = QString(93, QLatin1Char('-'));
// Compared character for character with the prompt shown after a successful write, so a change to
// its wording must change this constant too.
const QString kQuestion = QStringLiteral(
    "Current Active Document has been stripped of its HTML code.  Would you like to view the stripped file?");

struct StripCase {
    const char* name;
    QString input;
    QString expected; // the file's text without its final CR LF
};

const StripCase kStripCases[] = {
    {"BreakLowerCase", "Hello<br>World", "Hello\r\nWorld"},
    {"BreakUpperCase", "Hello<BR>World", "Hello\r\nWorld"},
    {"BreakWithAttributesIsDropped", "a<BR CLEAR=ALL>b", "ab"},
    {"BreakWithBlankIsDropped", "a<br >b", "ab"},
    {"BreakWithSlashIsDropped", "a<br/>b", "ab"},
    // The rule takes the buffer past 80 characters: it is written at once, and an empty last line follows.
    {"RuleWithAttributes", "x<HR WIDTH=\"50%\">", "x\r\n" + kRule + "\r\n\r\n"},
    {"ListItems", "<ul><li>one<LI>two</ul>", "\r\none\r\ntwo"},
    {"ListItemWithAttributesIsDropped", "<li type=disc>one", "one"},
    {"HeadingEnd", "<H1>Title</H1>Text", "Title\r\nText"},
    {"HeadAndDocumentEnds", "<html><head><title>T</title></head><body>B</body></html>", "T\r\nB\r\n"},
    {"HeadingEndWithoutNumberStaysInTag", "</H>x>y", "\r\nx>y"},
    {"CenterEnd", "<center>c</CENTER>d", "c\r\nd"},
    // A tag ends at its first ">" outside a quoted value, as browsers read it.
    {"ImageMarkerDropsAQuotedGreaterThan", "see <IMG SRC=\"a.gif\" ALT=\"a > b\"> here", "see  [IMAGE]  here"},
    {"QuotedGreaterThanBeforeTheImagesSource", "<P>one <IMG ALT=\"a > b\" SRC=\"x.gif\"> two</P>", "one  [IMAGE]  two"},
    {"QuotedGreaterThanInAnyTag", "<A HREF=\"p.htm\" TITLE='x>y' onclick=\"return a>b\">link</A> <BR>x",
     "link \r\nx"},
    {"RuleWithAQuotedGreaterThan", "a<HR TITLE=\"a>b\">b", "a\r\n" + kRule + "\r\n\r\nb"},
    {"GreaterThanInAnUnquotedValueEndsTheTag", "<P TITLE=a>b\">c", "b\">c"},
    {"QuoteNeverClosedEndsAtTheFirstGreaterThanAfterIt", "a<P TITLE=\"x>y z", "ay z"},
    // A quote starts a value only right after the "=" that follows a name.
    {"QuoteAfterAnEqualsSignInAnUnquotedValue", "a<a href=x=\"y>z\" title=t>w</a>", "az\" title=t>w"},
    {"QuoteWhereANameBelongs", "a<P =\"x>y\" z>b", "ay\" z>b"},
    {"CommentRunsToItsEnd", "a<!-- b > c -->d", "ad"},
    {"DeclarationEndsAtItsFirstGreaterThan", "<!x a=\"b>c\">d", "c\">d"},
    {"QuotesOutsideTagsAreText", "5 > 3 \"x>y\" <B>b</B>", "5 > 3 \"x>y\" b"},
    {"ImageMarkerLowerCase", "a<img src=x.gif>b", "a [IMAGE] b"},
    {"OtherTagsDropped", "<p align=center><b>bold</b></p>", "bold"},
    {"NamedEntities", "&quot;q&quot; a&nbsp;b &lt;t&gt; &amp;", "\"q\" a b <t> &"},
    {"EntitiesAnyCase", "&QUOT;&Amp;&LT;", "\"&<"},
    {"OUmlautToPlainO", "sch&ouml;n &Ouml;l", "schon ol"},
    {"NTilde", "ma&ntilde;ana", QStringLiteral("ma\u00F1ana")},
    {"AccentedLettersToBaseLetter", "caf&eacute; &Auml;rger gar&ccedil;on &aelig;on &yacute;",
     "cafe arger garcon aeon y"},
    {"UnknownEntityLosesAmpersand", "&copy; 1998 &#169;", "copy; 1998 #169;"},
    {"EntityWithoutSemicolonNotDecoded", "Tom &amp Jerry", "Tom amp Jerry"},
    {"LoneAmpersand", "A & B", "A  B"},
    {"LineEndsBecomeBlanks", "line1\r\nline2\r\n\r\nline3", "line1 line2  line3"},
    {"UnclosedTagEndsOutput", "abc<def ghi", "abc"},
    {"UnclosedBreakEndsOutput", "abc<br", "abc"},
    {"LessThanAtEnd", "abc<", "abc"},
    {"Empty", "", ""},
    {"NonAsciiKept", QStringLiteral("gr\u00FC\u00DFe \u20AC"), QStringLiteral("gr\u00FC\u00DFe \u20AC")},
};

// gtest uses this overload, found by argument-dependent lookup, to print a parameter. A failing
// case is then shown by its name instead of a byte dump of the struct.
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class StripHtmlCases : public testing::TestWithParam<StripCase> {};

TEST_P(StripHtmlCases, GivesExactText)
{
    // Comparing std::string copies lets gtest print both texts readably when they differ.
    EXPECT_EQ(StripHtml(GetParam().input).toStdString(), GetParam().expected.toStdString());
}

// Each case's name becomes its test name, so names must stay unique and hold only letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(HtmlStripper, StripHtmlCases, testing::ValuesIn(kStripCases),
                         [](const testing::TestParamInfo<StripCase>& info) { return std::string(info.param.name); });

// ---- 80-column lines ----

TEST(HtmlStripper, LongParagraphIsCutIntoLinesOfEighty)
{
    // 200 characters with no markup are cut at fixed widths: 80, 80, and the remaining 40.
    const QString text = QString(200, QLatin1Char('a'));
    const QStringList lines = StripHtmlLines(text);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QString(80, QLatin1Char('a')));
    EXPECT_EQ(lines[1], QString(80, QLatin1Char('a')));
    EXPECT_EQ(lines[2], QString(40, QLatin1Char('a')));
}

TEST(HtmlStripper, CutFallsInsideAWord)
{
    // 78 x's plus " word rest" is 88 characters. The cut at 80 keeps "x…x w" and leaves "ord
    // rest", so lines are not wrapped at blanks.
    const QString text = QString(78, QLatin1Char('x')) + QStringLiteral(" word rest");
    const QStringList lines = StripHtmlLines(text);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString(78, QLatin1Char('x')) + QStringLiteral(" w"));
    EXPECT_EQ(lines[1], QStringLiteral("ord rest"));
}

TEST(HtmlStripper, ExactlyEightyGivesAnEmptyLastLine)
{
    // A line is closed once it reaches 80, so exactly 80 characters leave an empty line behind it.
    const QStringList lines = StripHtmlLines(QString(80, QLatin1Char('b')));
    EXPECT_EQ(lines, QStringList({QString(80, QLatin1Char('b')), QString()}));
}

TEST(HtmlStripper, LineBreakCarryingPastEightyMakesLongerLine)
{
    // The width is checked only after a break's CR LF is added, so 79 characters plus CR LF give
    // an 81-character line.
    const QString text = QString(79, QLatin1Char('a')) + QStringLiteral("<br>b");
    const QStringList lines = StripHtmlLines(text);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString(79, QLatin1Char('a')) + QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0].size(), 81);
    EXPECT_EQ(lines[1], QStringLiteral("b"));
}

TEST(HtmlStripper, RuleAloneFillsALine)
{
    // With an empty buffer the rule still brings its leading CR LF, giving a first line of 2 + 93
    // + 2 = 97 characters.
    const QStringList lines = StripHtmlLines(QStringLiteral("<HR>after"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "\r\n" + kRule + "\r\n");
    EXPECT_EQ(lines[1], QStringLiteral("after"));
}

TEST(HtmlStripper, ImageMarkerCarriesPastEighty)
{
    // 75 characters plus the 9-character " [IMAGE] " make 84. The marker is added whole before the
    // width check, so it is not split across lines.
    const QString text = QString(75, QLatin1Char('c')) + QStringLiteral("<IMG SRC=a.gif>d");
    const QStringList lines = StripHtmlLines(text);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString(75, QLatin1Char('c')) + QStringLiteral(" [IMAGE] "));
    EXPECT_EQ(lines[1], QStringLiteral("d"));
}

TEST(HtmlStripper, UnclosedTagWritesWhatWasCollected)
{
    // The unclosed tag stops the scan, but the 85 characters already gathered are still cut and
    // returned as 80 plus 5.
    const QString text = QString(85, QLatin1Char('e')) + QStringLiteral("<b");
    EXPECT_EQ(StripHtmlLines(text), QStringList({QString(80, QLatin1Char('e')), QStringLiteral("eeeee")}));
}

TEST(HtmlStripper, LongDocumentIsLinear)
{
    // A quadratic scan would take far longer than the test's time limit on this size.
    QString text;
    // Twenty thousand copies of a short paragraph, close to a million characters in all.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("<p>Some <b>bold</b> text &amp; more.<br>\r\n");
    const QString stripped = StripHtml(text);
    // The source CR LF after each break becomes one blank, hence " Some" at the start of the
    // second paragraph.
    EXPECT_TRUE(stripped.startsWith(QStringLiteral("Some bold text & more.\r\n Some")));
}

// ---- The command ----

FileDialogAnswer Chosen(const QString& path)
{
    // One chosen path with filter index 1, the same index the Text Files filter has in the save
    // request.
    FileDialogAnswer answer;
    answer.paths = {path};
    answer.filterIndex = 1;
    return answer;
}

// A file that cannot be opened reads as empty, so a file that was never written fails any
// comparison with non-empty content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class HtmlStripperCommand : public testing::Test {
protected:
    void SetUp() override
    {
        // An invalid temporary directory aborts the test here, before any file path is built from
        // it.
        ASSERT_TRUE(m_dir.isValid());
        // Clearing the document tables before and after each test keeps windows from other tests
        // from counting as open documents.
        ResetDocumentTablesForTesting();
        m_form = NewDocument();
        // The expected output "Title\r\n Cafe\r\nBar\r\n" follows from this text: </H1> gives CR
        // LF, the source CR LF a blank, &eacute; an e, <BR> a CR LF, and the file gets a final CR
        // LF.
        m_form->RichTextBox1->setText(QStringLiteral("<H1>Title</H1>\r\n<P>Caf&eacute;<BR>Bar</P>"));
    }
    void TearDown() override { ResetDocumentTablesForTesting(); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    Form2* m_form = nullptr;
};

TEST_F(HtmlStripperCommand, WritesFileAndAsksToView)
{
    auto& fakes = Fakes();
    fakes.fileDialogs->saveAnswers.push_back(Chosen(path(QStringLiteral("out.txt"))));
    // No declines viewing, so the command ends after writing and the single question.
    fakes.messageBox->answers.push_back(vbNo);
    const QString before = m_form->RichTextBox1->Text();

    StripHtmlCommand(m_form);

    EXPECT_EQ(ReadAll(path(QStringLiteral("out.txt"))), QByteArray("Title\r\n Cafe\r\nBar\r\n"));
    ASSERT_EQ(fakes.messageBox->calls.size(), 1);
    const MessageRequest& question = fakes.messageBox->calls[0];
    EXPECT_EQ(question.text, kQuestion);
    EXPECT_EQ(question.title, QStringLiteral("HTML Stripper"));
    EXPECT_EQ(question.buttons(), vbYesNo);
    // Icon 0 means the question carries no icon flag, only the Yes/No buttons.
    EXPECT_EQ(question.icon(), 0);
    // The document itself is untouched.
    EXPECT_EQ(m_form->RichTextBox1->Text(), before);
    // Writing the stripped copy neither renames the document nor gives it a path.
    EXPECT_EQ(m_form->Caption(), QStringLiteral("Untitled:1"));
}

TEST_F(HtmlStripperCommand, SaveDialogStartsEmptyAndConfirmsOverwrite)
{
    auto& fakes = Fakes();
    // The shared dialog is preset with a file name and multi-select. The request checked below
    // shows that the command clears both instead of inheriting them.
    MainForm()->CommonDialog1->FileName = QStringLiteral("/some/page.htm");
    MainForm()->CommonDialog1->Flags = cdlOFNAllowMultiselect;

    StripHtmlCommand(m_form);

    // No save answer is queued, so the fake dialog returns nothing, which the command takes as a
    // cancel.
    ASSERT_EQ(fakes.fileDialogs->calls.size(), 1);
    const FileDialogRequest& request = fakes.fileDialogs->calls[0].request;
    EXPECT_EQ(fakes.fileDialogs->calls[0].kind, FakeFileDialogs::Kind::Save);
    EXPECT_EQ(request.title, QStringLiteral("Save Stripped File As..."));
    EXPECT_TRUE(request.fileName.isEmpty());
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_FALSE(request.multiSelect);
    ASSERT_EQ(request.nameFilters.size(), 3);
    // The filter index matches the list position: nameFilters[1] is the text filter.
    EXPECT_EQ(request.filterIndex, 1); // Text Files
    EXPECT_TRUE(request.nameFilters[1].contains(QStringLiteral("*.txt")));
    // Cancel: nothing written, no message.
    EXPECT_TRUE(fakes.messageBox->calls.isEmpty());
}

TEST_F(HtmlStripperCommand, YesOpensTheStrippedFile)
{
    auto& fakes = Fakes();
    const QString out = path(QStringLiteral("view.txt"));
    fakes.fileDialogs->saveAnswers.push_back(Chosen(out));
    fakes.messageBox->answers.push_back(vbYes);

    StripHtmlCommand(m_form);

    // Yes opens the written file as a document, which the document tables then report as open.
    EXPECT_TRUE(IsDocumentOpen(out));
    EXPECT_EQ(fakes.messageBox->calls.size(), 1);
}

TEST_F(HtmlStripperCommand, RefusesThePathOfAnOpenDocument)
{
    auto& fakes = Fakes();
    const QString own = path(QStringLiteral("page.htm"));
    QFile original(own);
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    original.write("<H1>Title</H1>\r\n");
    original.close();
    // Giving the window this path as its caption makes the document tables report it as open;
    // IsDocumentOpen is what the command checks before writing.
    m_form->setCaption(own);
    ASSERT_TRUE(IsDocumentOpen(own));
    fakes.fileDialogs->saveAnswers.push_back(Chosen(own));
    fakes.fileDialogs->saveAnswers.push_back(Chosen(path(QStringLiteral("other.txt"))));
    // OK dismisses the refusal warning, then No answers the view question that follows the second,
    // accepted path.
    fakes.messageBox->answers = {vbOK, vbNo};

    StripHtmlCommand(m_form);

    EXPECT_EQ(ReadAll(own), QByteArray("<H1>Title</H1>\r\n"));
    EXPECT_EQ(fakes.fileDialogs->calls.size(), 2);
    ASSERT_EQ(fakes.messageBox->calls.size(), 2);
    EXPECT_EQ(fakes.messageBox->calls[0].text,
              QStringLiteral("This file is open in a document window.  Please choose another file name."));
    EXPECT_EQ(fakes.messageBox->calls[0].icon(), vbExclamation);
    EXPECT_EQ(fakes.messageBox->calls[1].text, kQuestion);
    EXPECT_EQ(ReadAll(path(QStringLiteral("other.txt"))), QByteArray("Title\r\n Cafe\r\nBar\r\n"));
}

TEST_F(HtmlStripperCommand, RefusedPathThenCancelWritesNothing)
{
    auto& fakes = Fakes();
    // Only the caption is set; no file is created, so a refused write would leave no trace on
    // disk.
    m_form->setCaption(path(QStringLiteral("page.htm")));
    fakes.fileDialogs->saveAnswers.push_back(Chosen(path(QStringLiteral("page.htm"))));

    StripHtmlCommand(m_form);

    EXPECT_FALSE(QFile::exists(path(QStringLiteral("page.htm"))));
    // The one message is the refusal. With no second save answer the reopened dialog cancels, and
    // no question is asked.
    EXPECT_EQ(fakes.messageBox->calls.size(), 1);
}

TEST_F(HtmlStripperCommand, UnwritableFileIsReported)
{
    auto& fakes = Fakes();
    // The parent folders do not exist in the temporary directory, so opening the file for writing
    // fails.
    fakes.fileDialogs->saveAnswers.push_back(Chosen(path(QStringLiteral("missing/folder/out.txt"))));

    StripHtmlCommand(m_form);

    ASSERT_EQ(fakes.messageBox->calls.size(), 1);
    const MessageRequest& message = fakes.messageBox->calls[0];
    EXPECT_EQ(message.text, QStringLiteral("Error encountered while trying to open file."));
    EXPECT_EQ(message.title, QStringLiteral("Open Error"));
    EXPECT_EQ(message.icon(), vbExclamation);
    // The failure gives a single OK-only warning, and the view question is never asked.
    EXPECT_EQ(message.buttons(), vbOKOnly);
}

TEST_F(HtmlStripperCommand, EmptyDocumentWritesOneEmptyLine)
{
    auto& fakes = Fakes();
    m_form->RichTextBox1->setText(QString());
    fakes.fileDialogs->saveAnswers.push_back(Chosen(path(QStringLiteral("empty.txt"))));
    fakes.messageBox->answers.push_back(vbNo);

    StripHtmlCommand(m_form);

    // Empty text still yields one empty line, written as a lone CR LF.
    EXPECT_EQ(ReadAll(path(QStringLiteral("empty.txt"))), QByteArray("\r\n"));
}

TEST_F(HtmlStripperCommand, ReplacesAnExistingFileWhole)
{
    auto& fakes = Fakes();
    const QString out = path(QStringLiteral("old.txt"));
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // 500 bytes, far longer than the new content, show that the file is truncated rather than
    // overwritten only at the front.
    old.write(QByteArray(500, 'z'));
    old.close();
    m_form->RichTextBox1->setText(QStringLiteral("new"));
    fakes.fileDialogs->saveAnswers.push_back(Chosen(out));
    fakes.messageBox->answers.push_back(vbNo);

    StripHtmlCommand(m_form);

    EXPECT_EQ(ReadAll(out), QByteArray("new\r\n"));
}

TEST_F(HtmlStripperCommand, NonAsciiWrittenAsUtf8)
{
    auto& fakes = Fakes();
    m_form->RichTextBox1->setText(QStringLiteral("ma&ntilde;ana \u20AC"));
    fakes.fileDialogs->saveAnswers.push_back(Chosen(path(QStringLiteral("u.txt"))));
    fakes.messageBox->answers.push_back(vbNo);

    StripHtmlCommand(m_form);

    // The decoded ñ and the euro sign kept from the input are both encoded as UTF-8 in the file.
    EXPECT_EQ(ReadAll(path(QStringLiteral("u.txt"))), QStringLiteral("ma\u00F1ana \u20AC\r\n").toUtf8());
}

} // namespace
