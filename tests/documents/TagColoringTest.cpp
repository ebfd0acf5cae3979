/*
 * Covers three things: the HTML and script scanners, the choice of script or HTML colouring by
 * caption, and tag colouring on a document window. Scanner cases are tables of text with a letter
 * map of the expected run kinds, which kindMap builds from the runs. The fixture sets the global
 * colour settings before each window test and puts the scan's yield setting back afterwards.
 * Window tests cover colours and fonts, the option flags, the state left untouched, and the status
 * text and busy pointer. They also cover Esc, a second run, and a window that closes or is edited
 * mid-scan. The rest follow colours through edits, undo, redo and Replace All, and through
 * painting that fills only the blocks in view.
 */
#include "DocumentWindowFixture.h"

#include "documents/TagColorLayer.h"
#include "documents/TagColoring.h"
#include "documents/FindReplace.h"
#include "documents/TagScanner.h"
#include "platform/CommandTable.h"
#include "support/CpuTime.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <functional>

namespace {

// One letter per character: '.' uncoloured, then the kind of the run that covers it.
QString kindMap(QStringView text, const std::vector<TagRun>& runs)
{
    // Every character starts as '.', and each run writes its kind's letter over its characters.
    QString map(text.size(), QLatin1Char('.'));
    for (const TagRun& run : runs) {
        // A kind's number picks its letter from this string, in the order the case tables use: t
        // tag, T table tag, q quote, c comment, d directive, s script comment.
        static const char letters[] = "tTqcds";
        for (qsizetype k = run.start; k < run.end(); ++k)
            map[k] = QLatin1Char(letters[int(run.kind)]);
    }
    return map;
}

struct HtmlCase {
    const char* name;
    const char* text;
    const char* expected; // kindMap of the runs: t tag, T table tag, q quote, c comment
    // Cases that give no options scan with a value-initialised TagScanOptions, which the "off"
    // cases contrast with.
    TagScanOptions options = {};
};

// The three options are table tags, quotes and comments, in that order. Each constant turns
// exactly one of them off.
const TagScanOptions kQuotesOff{true, false, true};
const TagScanOptions kCommentsOff{true, true, false};
const TagScanOptions kTablesOff{false, true, true};

// For example, "<A HREF=\"x.htm\">link</A>" maps to 8 t for "<A HREF=", 7 q for the quoted value
// with its quotes, t for ">", 4 dots for "link" and 4 t for "</A>", 24 letters for 24 characters.
const HtmlCase kHtmlCases[] = {
    {"empty", "", ""},
    {"plain text", "no tags here", "............"},
    {"bold element", "<B>bold</B>", "ttt....tttt"},
    {"anchor with quoted href", "<A HREF=\"x.htm\">link</A>", "ttttttttqqqqqqqt....tttt"},
    {"quotes off colours the whole tag", "<A HREF=\"x.htm\">link</A>", "tttttttttttttttt....tttt", kQuotesOff},
    {"empty quoted value", "<A HREF=\"\">", "ttttttttqqt"},
    {"two quoted values", "<IMG SRC=\"a\" ALT=\"b\">", "tttttttttqqqtttttqqqt"},
    // A tag ends where a browser ends it: at its first ">" outside a quoted value.
    {"> inside a quoted value is the value's", "<A HREF=\"a>b\">x", "ttttttttqqqqqt."},
    {"> inside a value, quotes off", "<A HREF=\"a>b\">x", "tttttttttttttt.", kQuotesOff},
    {"> right after the opening quote", "<A HREF=\">b\">x", "ttttttttqqqqt."},
    {"> inside single quotes", "<P TITLE='a>b'>x", "ttttttttttttttt."},
    {"a value runs to its closing quote, past a >", "<A HREF=\"a>b<B CLASS=\"c\">x",
     "ttttttttqqqqqqqqqqqqqqttt."},
    {"a quote inside an unquoted value starts no value", "<A HREF=x\">y\">w", "ttttttttttt...."},
    {"nor after an = inside it", "<a href=x=\"y>z\" title=t>w</a>", "ttttttttttttt............tttt"},
    {"nor where a name belongs", "<P \"x>y\">z", "tttttt...."},
    {"a quote never closed takes the quote colour to the first > after it", "<A HREF=\"a>b", "ttttttttqqq."},
    {"unclosed quote keeps the opening quote in the tag colour", "<A HREF=\"abc", "ttttttttt..."},
    {"a DOCTYPE's quoted names", "<!DOCTYPE x \"a\" \"b\">", "ttttttttttttqqqtqqqt"},
    {"unclosed quote right at the end", "<A HREF=\"", "ttttttttt"},
    {"text ends in a value: the tag's rest stays black", "<A HREF=\"x\" TITLE", "ttttttttqqq......"},
    {"unterminated tag stays black", "text <B", "......."},
    {"tags before an unterminated one keep their colour", "<B>x<I", "ttt..."},
    {"a < inside a tag belongs to it", "<A <B>x", "tttttt."},
    {"quotes outside tags are text", "say \"hi\" <B>", ".........ttt"},
    {"comment through its -->", "<!-- a > b -->x", "cccccccccccccc."},
    {"comment off: a tag up to the first >", "<!-- a > b -->x", "tttttttt.......", kCommentsOff},
    {"shortest comment", "<!-->x", "ccccc."},
    {"comment through its --!>, as browsers end it", "<!-- a --!><B>", "ccccccccccc" "ttt"},
    {"scan goes on after a comment", "<!--x--><B>", "cccccccc" "ttt"},
    {"unclosed comment: nothing for it, tags after it coloured", "<!-- a <B>b</B>", "......." "ttt.tttt"},
    {"two unclosed comments", "<!--<!--<I>", "........ttt"},
    {"<!- is an ordinary tag", "<!-x>", "ttttt"},
    {"table cell with a quoted value", "<TD ALIGN=\"left\">x</TD>", "TTTTTTTTTTqqqqqqT.TTTTT"},
    {"table tags off", "<TD>x</TD>", "tttt.ttttt", kTablesOff},
    {"THEAD counts by its TH prefix", "<THEAD>", "TTTTTTT"},
    {"TBODY is no table tag", "<TBODY>", "ttttttt"},
    {"a blank after < is no table tag", "< TD>", "ttttt"},
    {"prefix test: TDX", "<TDX>", "TTTTT"},
    {"table tag cut by the end of text", "<TD", "..."},
};

class HtmlScanTest : public testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlScanTest, ColoursEachCharacterAsTheRulesSay)
{
    const HtmlCase& c = GetParam();
    // The case texts are plain ASCII, so Latin-1 decoding keeps one character per byte and keeps
    // the map aligned.
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(kindMap(text, ScanHtmlTags(text, c.options)), QString::fromLatin1(c.expected)) << c.text;
}

// Each case name becomes the test name, with every character that is not a letter or digit
// replaced by '_' so the name stays a valid identifier.
INSTANTIATE_TEST_SUITE_P(TagScanner, HtmlScanTest, testing::ValuesIn(kHtmlCases),
                         [](const testing::TestParamInfo<HtmlCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(TagScanner, EveryTableTagNameInEitherCaseTakesTheTableColour)
{
    const char* names[] = {"TABLE", "/TABLE", "TD", "/TD", "TH", "/TH", "TR", "/TR"};
    for (const char* name : names) {
        // Each name is spelled three ways: all upper case, all lower case, and its first two
        // characters as given with the rest lower ("/TABLE" becomes "/Table"). For two-letter
        // names the third spelling equals the first.
        for (const QString& spelled : {QString::fromLatin1(name), QString::fromLatin1(name).toLower(),
                                       QString::fromLatin1(name).left(2) + QString::fromLatin1(name).mid(2).toLower()}) {
            const QString text = QLatin1Char('<') + spelled + QLatin1Char('>');
            // With default options the whole tag is one TableTag run from 0 to the end. With table
            // tags off the same text is a single plain Tag run.
            const std::vector<TagRun> on = ScanHtmlTags(text, {});
            ASSERT_EQ(on.size(), 1u) << text.toStdString();
            EXPECT_EQ(on[0], (TagRun{0, text.size(), TagRunKind::TableTag})) << text.toStdString();
            const std::vector<TagRun> off = ScanHtmlTags(text, kTablesOff);
            ASSERT_EQ(off.size(), 1u);
            EXPECT_EQ(off[0].kind, TagRunKind::Tag) << text.toStdString();
        }
    }
}

TEST(TagScanner, NeighbouringTagsOfOneKindBecomeOneRun)
{
    const std::vector<TagRun> runs = ScanHtmlTags(u"<TR><TD>x</TD></TR><B><I>", {});
    ASSERT_EQ(runs.size(), 3u);
    // "<TR><TD>" covers 0..8, so the first run joins both tags. The 'x' at 8 breaks the run, and
    // "</TD></TR>" covers 9..19. The second field is a length.
    EXPECT_EQ(runs[0], (TagRun{0, 8, TagRunKind::TableTag}));
    EXPECT_EQ(runs[1], (TagRun{9, 10, TagRunKind::TableTag}));
    // "<B><I>" at 19 joins into one plain-tag run of length 6.
    EXPECT_EQ(runs[2], (TagRun{19, 6, TagRunKind::Tag}));
}

TEST(TagScanner, SlicedScanFindsWhatAWholeScanFinds)
{
    QString text;
    for (int k = 0; k < 200; ++k)
        text += QStringLiteral("<TD CLASS=\"c%1\"><!-- n -->cell %1</TD>\r\n<B>x</B> ").arg(k);
    const std::vector<TagRun> whole = ScanHtmlTags(text, {});
    for (qsizetype slice : {1, 7, 100, 4096}) {
        std::vector<TagRun> runs;
        // The scanner keeps its place between scan calls. Each batch is merged through
        // AppendTagRun, which joins touching runs of one kind, so a run split at a slice edge must
        // come out whole to equal the single-pass scan.
        HtmlTagScanner scanner(text, {});
        std::vector<TagRun> batch;
        while (!scanner.done()) {
            scanner.scan(slice, batch);
            for (const TagRun& run : batch)
                AppendTagRun(runs, run.start, run.length, run.kind);
            batch.clear();
        }
        EXPECT_EQ(runs, whole) << "slice " << slice;
    }
}

TEST(TagScanner, ManyUnclosedCommentsAndDirectivesStayLinear)
{
    // A search from every "<!--" (or "#!") to the end of the text takes half a minute or more here; a
    // scan that remembers where none ends, a few milliseconds. Bounded in the processor time the
    // process spends, far from both, so a loaded machine or a sanitizer keeps the scan well within.
    constexpr qsizetype kOpenings = 400000;
    // ProcessCpuMs measures processor time rather than wall-clock time, so time the test spends
    // waiting does not count.
    const qint64 cpuStart = ProcessCpuMs();
    const QString comments = QStringLiteral("<!--").repeated(kOpenings) + QStringLiteral("<B>");
    const std::vector<TagRun> runs = ScanHtmlTags(comments, {});
    ASSERT_EQ(runs.size(), 1u);
    // None of the 400000 openings is closed, so none of them is coloured. The only run is "<B>" at
    // 4 × 400000 = 1600000.
    EXPECT_EQ(runs[0], (TagRun{4 * kOpenings, 3, TagRunKind::Tag}));
    // "#!" with no line end is left uncoloured, so 400000 of them in a row give no runs at all.
    EXPECT_TRUE(ScanScriptComments(QStringLiteral("#!").repeated(kOpenings)).empty());
    EXPECT_LT(ProcessCpuMs() - cpuStart, 2000);
}

struct ScriptCase {
    const char* name;
    const char* text;
    const char* expected; // d "#!" line, s comment
};

// For example, "#!/bin/perl\n" is 12 characters including its newline, all d, followed by 7 s for
// "# note\n". A run takes in its line end, and a comment or directive with no line end after it
// stays uncoloured.
const ScriptCase kScriptCases[] = {
    {"directive, comment, code", "#!/bin/perl\n# note\nprint;\n", "dddddddddddd" "sssssss" "......."},
    {"comment after code on a line", "x = 1; # set\ny", "......." "ssssss" "."},
    {"last comment without a line end stays black", "print; # c", ".........."},
    {"directive without a line end stays black", "#!perl", "......"},
    {"directive without a line end, then a comment on the same line", "#!a # b", "......."},
    {"CR LF line ends are included", "# a\r\nb", "sssss."},
    {"block separators count as line ends", "# a\u2029b", "ssss."},
    {"#! in the middle of a line", "x #!y\nz", "..dddd."},
    {"empty", "", ""},
};

class ScriptScanTest : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptScanTest, ColoursEachCharacterAsTheRulesSay)
{
    const ScriptCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(kindMap(text, ScanScriptComments(text)), QString::fromLatin1(c.expected))
        << c.text;
}

INSTANTIATE_TEST_SUITE_P(TagScanner, ScriptScanTest, testing::ValuesIn(kScriptCases),
                         [](const testing::TestParamInfo<ScriptCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// The checks show a caption counting as a script when its last three characters are "cgi" or
// ".pl". A caption of exactly "cgi" counts, and "gi" is too short. The case-sensitive form rejects
// "CGI" and ".PL".
TEST(TagColoringCaption, ScriptCaptionsByTheirLastThreeCharacters)
{
    struct Case {
        const char* caption;
        bool exact;
        bool anyCase;
    } cases[] = {
        {"/www/cgi-bin/form.cgi", true, true}, {"/www/run.pl", true, true},   {"/www/FORM.CGI", false, true},
        {"/www/RUN.PL", false, true},          {"/www/page.htm", false, false}, {"Untitled:1", false, false},
        {"cgi", true, true},                   {"gi", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsScriptCaption(QString::fromLatin1(c.caption), Qt::CaseSensitive), c.exact) << c.caption;
        EXPECT_EQ(IsScriptCaption(QString::fromLatin1(c.caption), Qt::CaseInsensitive), c.anyCase) << c.caption;
    }
}

class TagColoringTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // The colours and flags are globals that every window test reads. Setting them all here
        // keeps one test's changes from leaking into the next.
        gTagColor = kTag;
        gTableTagColor = kTable;
        gQuoteColor = kQuote;
        gCommentColor = kComment;
        gColorTableTags = 1;
        gColorQuotes = 1;
        gColorComments = 1;
        gCommentItalic = 0;
        gTagsBold = 0;
        gTagFontName = QStringLiteral("Serif");
        // With these cleared, nothing left over from an earlier test can make a run look already
        // under way or already cancelled.
        gColorizing = 0;
        gColorizeCancel = 0;
    }

    void TearDown() override
    {
        // Restores the yield setting that duringScan changes. Without it, later tests would go on
        // yielding every few characters.
        SetColorizeYieldForTesting(50, 1 << 16);
        gColorizing = 0;
        gColorizeCancel = 0;
        DocumentWindowFixture::TearDown();
    }

    // A new window holding text, unchanged as if just opened.
    Form2* documentWith(const QString& text)
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(text);
        // The window starts unchanged with the Save button off, so tests can check that colouring
        // alone sets neither.
        DocStateOf(form)->Changed = false;
        SetSaveButtonEnabled(false);
        return form;
    }

    static QColor colorAt(Form2* form, qint64 position)
    {
        const QTextCharFormat f = TagColorFormatAt(form->RichTextBox1, position);
        // Returns an invalid QColor when the format sets no foreground. That lets tests tell
        // never-coloured text apart from text the colouring set to black.
        return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
    }

    static QString fontAt(Form2* form, qint64 position)
    {
        const QStringList families = TagColorFormatAt(form->RichTextBox1, position).fontFamilies().toStringList();
        // An empty result means the format names no family, so the text keeps the document font.
        return families.isEmpty() ? QString() : families.first();
    }

    // Runs the callback from inside the next yield of the colouring scan.
    static void duringScan(std::function<void()> callback)
    {
        // The timer fires at the next event processing. Tests call a colouring function right
        // after this, so that processing is the scan's first yield, which the changed yield
        // setting makes come early.
        SetColorizeYieldForTesting(0, 64);
        QTimer::singleShot(0, qApp, std::move(callback));
    }

    static QString longPage(int cells)
    {
        // Each cell line is 15 characters, "<TD>cell</TD>\r\n". TextLength() - 3 is therefore the
        // '>' of the last "</TD>", which the scan reaches only at the very end.
        QString text;
        for (int k = 0; k < cells; ++k)
            text += QStringLiteral("<TD>cell</TD>\r\n");
        return text;
    }

    static constexpr qint32 kTag = 0x0000FF;     // red
    static constexpr qint32 kTable = 0x00A000;   // green
    static constexpr qint32 kQuote = 0xFF0000;   // blue
    static constexpr qint32 kComment = 0x808080; // grey
    const QColor black{0, 0, 0};
};

TEST_F(TagColoringTest, BoldElementTagsTakeTagColourAndFontWordBetweenStaysBlack)
{
    Form2* form = documentWith(QStringLiteral("<B>word</B>"));
    ColorizeHtmlTags(form);
    // Positions 0–2 are "<B>" and 7–10 are "</B>". Tags also take the tag font.
    for (qint64 p : {0, 1, 2, 7, 8, 9, 10}) {
        EXPECT_EQ(colorAt(form, p), ColorFromNumber(kTag)) << p;
        EXPECT_EQ(fontAt(form, p), "Serif") << p;
    }
    for (qint64 p : {3, 4, 5, 6}) {
        EXPECT_EQ(colorAt(form, p), black) << p;
        EXPECT_EQ(fontAt(form, p), QString()) << "text keeps the document font";
    }
}

TEST_F(TagColoringTest, QuotedValueTableTagAndCommentColours)
{
    gCommentItalic = 1;
    // The positions are: 8 and 10 are the quotes around x, 11 is the '>', 12–13 are CR LF, 14
    // starts "<TD>", and 18–19 are the second CR LF. The 14-character comment starts at 20, so
    // comment + 13 is its last '>'.
    Form2* form = documentWith(QStringLiteral("<A HREF=\"x\">\r\n<TD>\r\n<!-- a > b -->"));
    ColorizeHtmlTags(form);
    EXPECT_EQ(colorAt(form, 0), ColorFromNumber(kTag));
    EXPECT_EQ(colorAt(form, 8), ColorFromNumber(kQuote)) << "opening quote";
    EXPECT_EQ(colorAt(form, 10), ColorFromNumber(kQuote)) << "closing quote";
    EXPECT_EQ(fontAt(form, 9), "Serif") << "quoted values take the tag font";
    EXPECT_EQ(colorAt(form, 11), ColorFromNumber(kTag));
    EXPECT_EQ(colorAt(form, 14), ColorFromNumber(kTable)) << "positions count CR LF as two";
    const qint64 comment = 20;
    EXPECT_EQ(colorAt(form, comment), ColorFromNumber(kComment));
    // Italic comes from gCommentItalic, set above, and applies to the whole comment. The plain tag
    // at 0 is checked below to have no italic.
    EXPECT_TRUE(TagColorFormatAt(form->RichTextBox1, comment + 13).fontItalic());
    EXPECT_EQ(fontAt(form, comment), QString()) << "comments keep the document font";
    EXPECT_FALSE(TagColorFormatAt(form->RichTextBox1, 0).fontItalic());
}

TEST_F(TagColoringTest, FlagsOffGiveTheTagColourOrNothing)
{
    gColorTableTags = 0;
    gColorQuotes = 0;
    gColorComments = 0;
    // The text runs "<TD A=\"v\">" over 0–9 and "<!-- x -->" over 10–19, then the plain 'x' at 20.
    Form2* form = documentWith(QStringLiteral("<TD A=\"v\"><!-- x -->x"));
    ColorizeHtmlTags(form);
    for (qint64 p = 0; p <= 20; ++p)
        EXPECT_EQ(colorAt(form, p), p < 20 ? ColorFromNumber(kTag) : black) << p;
}

TEST_F(TagColoringTest, TagsBoldSetsTheWholeTextBoldForHtmlOnly)
{
    gTagsBold = 1;
    Form2* form = documentWith(QStringLiteral("<B>x</B> text"));
    ColorizeHtmlTags(form);
    EXPECT_EQ(TagColorFormatAt(form->RichTextBox1, 3).fontWeight(), QFont::Bold);
    // Position 10 lies in " text", outside any tag, yet it is bold too.
    EXPECT_EQ(TagColorFormatAt(form->RichTextBox1, 10).fontWeight(), QFont::Bold);
    ColorizeScriptTags(form);
    // Script colouring that follows leaves no weight at all on that text, so the HTML bold does
    // not carry over.
    EXPECT_FALSE(TagColorFormatAt(form->RichTextBox1, 10).hasProperty(QTextFormat::FontWeight));
}

TEST_F(TagColoringTest, ScriptColouringBoldDirectiveGreyCommentsBlackRest)
{
    Form2* form = documentWith(QStringLiteral("#!/usr/bin/perl\r\n# note\r\nprint 1;"));
    ColorizeScriptTags(form);
    const QTextCharFormat directive = TagColorFormatAt(form->RichTextBox1, 0);
    EXPECT_EQ(directive.foreground().color(), black);
    EXPECT_EQ(directive.fontWeight(), QFont::Bold);
    // "#!/usr/bin/perl\r\n" is 17 characters, so the comment starts at 17 and print at 25. The
    // directive is black and bold, the comment is grey, and the rest is black with no weight set.
    EXPECT_EQ(colorAt(form, 17), QColor(159, 159, 159));
    EXPECT_EQ(colorAt(form, 25), black);
    EXPECT_FALSE(TagColorFormatAt(form->RichTextBox1, 25).hasProperty(QTextFormat::FontWeight));
}

TEST_F(TagColoringTest, LeavesTextChangedMarkSaveButtonAndUndoAlone)
{
    Form2* form = documentWith(QStringLiteral("<HTML>\r\n<B>x</B>\r\n</HTML>"));
    const QString before = form->RichTextBox1->Text();
    // The colours live outside the document's text formats. Colouring must therefore leave undo,
    // the modified flag, the Change signal, the changed mark and the Save button all as they were.
    const bool undoBefore = form->RichTextBox1->document()->isUndoAvailable();
    const bool modifiedBefore = form->RichTextBox1->document()->isModified();
    int notifications = 0;
    QObject::connect(form->RichTextBox1, &RichTextBox::Change, [&] { ++notifications; });

    ColorizeHtmlTags(form);
    // Events are processed so anything the colouring queued has run before the checks.
    QApplication::processEvents();

    EXPECT_EQ(form->RichTextBox1->Text(), before);
    EXPECT_EQ(notifications, 0);
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_EQ(form->RichTextBox1->document()->isUndoAvailable(), undoBefore);
    EXPECT_EQ(form->RichTextBox1->document()->isModified(), modifiedBefore);
}

TEST_F(TagColoringTest, TypingBeforeColouringIsStillWhatUndoTakesBack)
{
    Form2* form = documentWith(QStringLiteral("<B>x</B>"));
    form->RichTextBox1->setSelStart(8);
    QTest::keyClicks(form->RichTextBox1, QStringLiteral("yz"));
    ASSERT_EQ(form->RichTextBox1->Text(), "<B>x</B>yz");
    ASSERT_TRUE(form->RichTextBox1->document()->isUndoAvailable());

    // Colouring adds no undo step of its own. Undoing everything takes back only the typed "yz"
    // and leaves the '>' at 7 in the tag colour.
    ColorizeHtmlTags(form);
    EXPECT_TRUE(form->RichTextBox1->document()->isUndoAvailable());
    while (form->RichTextBox1->document()->isUndoAvailable())
        form->RichTextBox1->document()->undo();
    EXPECT_EQ(form->RichTextBox1->Text(), "<B>x</B>");
    EXPECT_EQ(colorAt(form, 7), ColorFromNumber(kTag));
}

TEST_F(TagColoringTest, CaretReturnsWithNothingSelectedAndStatusAndCursorReset)
{
    Form2* form = documentWith(QStringLiteral("<B>bold</B> and more"));
    form->RichTextBox1->select(4, 6);
    const int busyCalls = Fakes().desktop->busyCalls;
    ColorizeHtmlTags(form);
    EXPECT_EQ(form->RichTextBox1->SelStart(), 4);
    EXPECT_EQ(form->RichTextBox1->SelLength(), 0);
    EXPECT_EQ(panel(1), "Press F1 for help");
    EXPECT_FALSE(Fakes().desktop->busy);
    // The busy pointer is set and then cleared exactly once per run, which is two calls.
    EXPECT_EQ(Fakes().desktop->busyCalls, busyCalls + 2);
    EXPECT_FALSE(form->RichTextBox1->isHidden());
    EXPECT_EQ(gColorizing, 0);
}

TEST_F(TagColoringTest, EmptyDocumentIsHandledLikeAnyOther)
{
    // An empty text still restores the caret and the status text and releases the guard.
    Form2* form = documentWith(QString());
    ColorizeHtmlTags(form);
    EXPECT_EQ(form->RichTextBox1->SelStart(), 0);
    EXPECT_EQ(form->RichTextBox1->SelLength(), 0);
    EXPECT_EQ(panel(1), "Press F1 for help");
    EXPECT_EQ(gColorizing, 0);
    EXPECT_FALSE(changed(form));
}

TEST_F(TagColoringTest, ActsOnTheActiveWindowWithoutArguments)
{
    Form2* first = documentWith(QStringLiteral("<B>"));
    Form2* second = documentWith(QStringLiteral("<I>"));
    // The window created last is the active one, and the call without arguments colours only that
    // window.
    ASSERT_EQ(ActiveForm(), second);
    ColorizeHtmlTags();
    EXPECT_EQ(colorAt(second, 0), ColorFromNumber(kTag));
    EXPECT_FALSE(colorAt(first, 0).isValid());
}

TEST_F(TagColoringTest, StatusTextWhileTheScanRuns)
{
    Form2* form = documentWith(longPage(50));
    QString during;
    bool hidden = false;
    int colorizing = 0;
    // These values are read from inside the scan's yield, while the run is under way.
    duringScan([&] {
        during = panel(1);
        hidden = form->RichTextBox1->isHidden();
        colorizing = gColorizing;
    });
    ColorizeHtmlTags(form);
    EXPECT_EQ(during, "Please wait while tags are being colorized...  Press Esc to cancel");
    EXPECT_TRUE(hidden);
    EXPECT_EQ(colorizing, 1);
    EXPECT_EQ(panel(1), "Press F1 for help");
}

TEST_F(TagColoringTest, EscDuringTheScanStopsItPartWayAndIsConsumed)
{
    Form2* form = documentWith(longPage(400));
    // Esc is sent to the main window at the first yield. With 400 cells of 15 characters, the scan
    // stops well before the end.
    duringScan([] { QTest::keyClick(MainForm(), Qt::Key_Escape); });
    ColorizeHtmlTags(form);
    const TagColorLayer* layer = TagColorLayer::find(form->RichTextBox1);
    ASSERT_TRUE(layer);
    // The ranges found before Esc stay in the layer and are shown. Everything after them stays
    // black.
    ASSERT_FALSE(layer->runs().empty()) << "what was found before Esc is shown";
    const QTextDocument* doc = form->RichTextBox1->document();
    EXPECT_LT(layer->runs().back().end, doc->characterCount() / 2);
    EXPECT_EQ(colorAt(form, form->RichTextBox1->TextLength() - 3), black);
    // The cancel flag is reset after the run, so Esc has no effect on the next one.
    EXPECT_EQ(gColorizeCancel, 0);
    EXPECT_EQ(gColorizing, 0);
    EXPECT_FALSE(form->RichTextBox1->isHidden());
    EXPECT_EQ(panel(1), "Press F1 for help");
}

TEST_F(TagColoringTest, AnEscFromBeforeTheRunDoesNotStopIt)
{
    Form2* form = documentWith(longPage(400));
    // A cancel flag left set before the run is cleared when the run starts, so the last cell is
    // still coloured.
    gColorizeCancel = 1;
    SetColorizeYieldForTesting(0, 64);
    ColorizeHtmlTags(form);
    EXPECT_EQ(colorAt(form, form->RichTextBox1->TextLength() - 3), ColorFromNumber(kTable));
    EXPECT_EQ(gColorizeCancel, 0);
}

TEST_F(TagColoringTest, ASecondRunWhileOneIsUnderWayReturnsAtOnce)
{
    Form2* first = documentWith(longPage(100));
    Form2* second = documentWith(QStringLiteral("<B>"));
    bool secondReturned = false;
    duringScan([&] {
        // The nested call finds a run under way and returns at once, without making a layer for
        // the second window.
        ColorizeHtmlTags(second);
        secondReturned = true;
    });
    ColorizeHtmlTags(first);
    EXPECT_TRUE(secondReturned);
    EXPECT_EQ(TagColorLayer::find(second->RichTextBox1), nullptr);
    EXPECT_EQ(colorAt(first, first->RichTextBox1->TextLength() - 3), ColorFromNumber(kTable));
    ColorizeHtmlTags(second);
    // The guard has been released by now, so the second window can be coloured.
    EXPECT_EQ(colorAt(second, 0), ColorFromNumber(kTag)) << "the guard is released afterwards";
}

TEST_F(TagColoringTest, StaysOnItsWindowWhenAnotherBecomesActive)
{
    Form2* first = documentWith(longPage(100));
    Form2* second = documentWith(QStringLiteral("<B>"));
    // The first window is made active so the call without arguments picks it. Switching to the
    // second window mid-scan does not redirect the run.
    MainForm()->mdiArea->setActiveSubWindow(first->subWindow());
    duringScan([&] { MainForm()->mdiArea->setActiveSubWindow(second->subWindow()); });
    ColorizeHtmlTags();
    EXPECT_EQ(colorAt(first, 0), ColorFromNumber(kTable));
    EXPECT_EQ(TagColorLayer::find(second->RichTextBox1), nullptr);
}

TEST_F(TagColoringTest, WindowClosedDuringTheScanEndsTheRunCleanly)
{
    Form2* form = documentWith(longPage(400));
    QPointer<Form2> window(form);
    // The window is deleted at the first yield while the scan is still reading it.
    duringScan([form] { delete form; });
    ColorizeHtmlTags(form);
    // The QPointer shows the window really is gone. The guard and status text are still reset, and
    // a later run works.
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(gColorizing, 0);
    EXPECT_EQ(panel(1), "Press F1 for help");
    Form2* next = documentWith(QStringLiteral("<B>"));
    ColorizeHtmlTags(next);
    EXPECT_EQ(colorAt(next, 0), ColorFromNumber(kTag));
}

TEST_F(TagColoringTest, EditOfTheColouredTextDuringTheScanGivesUpTheRun)
{
    Form2* form = documentWith(longPage(400));
    duringScan([form] {
        // A cursor on the document inserts "<I>" at position 0, shifting every character the scan
        // has not reached yet.
        QTextCursor c(form->RichTextBox1->document());
        c.insertText(QStringLiteral("<I>"));
    });
    ColorizeHtmlTags(form);
    const TagColorLayer* layer = TagColorLayer::find(form->RichTextBox1);
    EXPECT_TRUE(!layer || !layer->isActive()) << "colours from a stale copy would land on the wrong characters";
    EXPECT_EQ(gColorizing, 0);
}

TEST_F(TagColoringTest, TheColouredWindowIsNotGuardedAgainstRealChangesWhileTheScanYields)
{
    Form2* form = documentWith(longPage(100));
    Form2* other = documentWith(QStringLiteral("text"));
    bool guardedColoured = true;
    bool guardedOther = true;
    duringScan([&] {
        // Both windows report no guard while the scan is yielding. Real edits made then, as in the
        // next test, therefore count as changes.
        guardedColoured = IsColorizing(form);
        guardedOther = IsColorizing(other);
    });
    ColorizeHtmlTags(form);
    EXPECT_FALSE(guardedColoured);
    EXPECT_FALSE(guardedOther);
}

TEST_F(TagColoringTest, TypingInAnotherWindowDuringTheScanMarksItChanged)
{
    Form2* form = documentWith(longPage(100));
    Form2* other = documentWith(QStringLiteral("text"));
    duringScan([other] { other->RichTextBox1->setSelText(QStringLiteral("x")); });
    ColorizeHtmlTags(form);
    EXPECT_TRUE(changed(other));
    EXPECT_FALSE(changed(form));
}

TEST_F(TagColoringTest, ColorizeGuardMarksOnlyItsWindowAndRestoresTheFlag)
{
    Form2* form = documentWith(QString());
    Form2* other = documentWith(QString());
    {
        // ColorizeGuard marks its window and sets gColorizing while it lives, and clears both when
        // it goes out of scope.
        ColorizeGuard guard(form);
        EXPECT_TRUE(IsColorizing(form));
        EXPECT_FALSE(IsColorizing(other));
        EXPECT_EQ(gColorizing, 1);
    }
    EXPECT_FALSE(IsColorizing(form));
    EXPECT_EQ(gColorizing, 0);
}

TEST_F(TagColoringTest, RefreshChoosesScriptOrHtmlByTheCaptionsExactCase)
{
    // Position 2 is the '<' of "<B>". It is grey inside a script comment, or takes the tag colour
    // when the text is coloured as HTML.
    const QString text = QStringLiteral("# <B>\r\n");
    struct Case {
        const char* caption;
        bool script;
    } cases[] = {{"/cgi-bin/form.cgi", true}, {"/cgi-bin/run.pl", true}, {"/cgi-bin/FORM.CGI", false},
                 {"Untitled:1", false}};
    for (const Case& c : cases) {
        Form2* form = documentWith(text);
        form->setCaption(QString::fromLatin1(c.caption));
        // Only the exact-case ".cgi" and ".pl" captions are coloured as scripts. "FORM.CGI" and
        // the untitled window are coloured as HTML.
        RefreshTagColors(form);
        EXPECT_EQ(colorAt(form, 2), c.script ? QColor(159, 159, 159) : ColorFromNumber(kTag)) << c.caption;
        EXPECT_FALSE(form->testAttribute(Qt::WA_SetCursor)) << "the window's pointer is back to the default";
        EXPECT_FALSE(form->RichTextBox1->isHidden());
    }
}

TEST_F(TagColoringTest, TypedTextTakesTheColourBeforeItAndColoursFollowTheirText)
{
    Form2* form = documentWith(QStringLiteral("<B>x</B> <I>y</I>"));
    ColorizeHtmlTags(form);
    RichTextBox* box = form->RichTextBox1;

    box->setSelStart(3);
    // "ab" goes in right after "<B>", giving "<B>abx</B> <I>y</I>". The 'a' at 3 takes the '>'
    // colour before it, and every range after the insertion moves by 2.
    box->setSelText(QStringLiteral("ab"));
    EXPECT_EQ(box->Text(), "<B>abx</B> <I>y</I>");
    EXPECT_EQ(colorAt(form, 3), ColorFromNumber(kTag)) << "typed right after a tag";
    EXPECT_EQ(colorAt(form, 5), black);
    EXPECT_EQ(colorAt(form, 6), ColorFromNumber(kTag)) << "</B> moved along";
    EXPECT_EQ(colorAt(form, 11), ColorFromNumber(kTag)) << "<I> moved along";
    EXPECT_EQ(colorAt(form, 14), black);

    box->select(1, 8); // "B>abx</B"
    // Removing 1..9 leaves "<> <I>y</I>". The '<' at 0 keeps its colour, the '>' at 1 is the one
    // from "</B>", the space at 2 is black, and "<I>" starts at 3.
    box->setSelText(QString());
    EXPECT_EQ(box->Text(), "<> <I>y</I>");
    EXPECT_EQ(colorAt(form, 0), ColorFromNumber(kTag));
    EXPECT_EQ(colorAt(form, 1), ColorFromNumber(kTag));
    EXPECT_EQ(colorAt(form, 2), black);
    EXPECT_EQ(colorAt(form, 3), ColorFromNumber(kTag));
}

TEST_F(TagColoringTest, LineBreaksTypedOrRemovedKeepEveryLinesColours)
{
    Form2* form = documentWith(QStringLiteral("<B>one</B><I>two</I>"));
    ColorizeHtmlTags(form);
    RichTextBox* box = form->RichTextBox1;

    box->setSelStart(10);
    // The CR LF at 10 starts a new line at 12, and "<I>" there keeps its colour. The 't' at 15 is
    // black, and 18 starts "</I>".
    box->setSelText(QStringLiteral("\r\n"));
    EXPECT_EQ(box->Text(), "<B>one</B>\r\n<I>two</I>");
    EXPECT_EQ(colorAt(form, 12), ColorFromNumber(kTag)) << "the new line keeps its <I>";
    EXPECT_EQ(colorAt(form, 15), black);
    EXPECT_EQ(colorAt(form, 18), ColorFromNumber(kTag));

    box->select(10, 2);
    // Removing the line break joins the lines again. Each character's colour follows it back to
    // its old position.
    box->setSelText(QString());
    EXPECT_EQ(box->Text(), "<B>one</B><I>two</I>");
    EXPECT_EQ(colorAt(form, 10), ColorFromNumber(kTag));
    EXPECT_EQ(colorAt(form, 13), black);
}

TEST_F(TagColoringTest, ReplacingTheWholeTextDropsTheColours)
{
    Form2* form = documentWith(QStringLiteral("<B>x</B>"));
    ColorizeHtmlTags(form);
    form->RichTextBox1->setText(QStringLiteral("<I>y</I>"));
    // Assigning the whole text drops the colours at once. The laid-out block loses them after
    // events are processed.
    EXPECT_FALSE(TagColorFormatAt(form->RichTextBox1, 0).hasProperty(QTextFormat::ForegroundBrush));
    QApplication::processEvents();
    const QTextBlock block = form->RichTextBox1->document()->firstBlock();
    EXPECT_TRUE(block.layout()->formats().isEmpty());
}

// The colours the control shows: the ranges in a block's layout, as [start, end) -> colour.
QList<std::pair<QPair<int, int>, QColor>> shownRanges(const QTextBlock& block)
{
    QList<std::pair<QPair<int, int>, QColor>> ranges;
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    // The ranges start at index 1 because the first one is the block's base format. Empty ranges
    // are skipped.
    for (qsizetype k = 1; k < formats.size(); ++k) {
        if (formats[k].length > 0)
            ranges.append({{formats[k].start, formats[k].start + formats[k].length}, formats[k].format.foreground().color()});
    }
    return ranges;
}

TEST_F(TagColoringTest, VisibleBlocksShowTheColoursAfterPainting)
{
    Form2* form = documentWith(QStringLiteral("<B>x</B>\r\nplain\r\n<TD>"));
    ColorizeHtmlTags(form);
    QApplication::processEvents();
    const QTextDocument* doc = form->RichTextBox1->document();
    using Ranges = QList<std::pair<QPair<int, int>, QColor>>;
    // Block 0 is "<B>x</B>", with "<B>" at 0..3 and "</B>" at 4..8. The middle block is "plain"
    // and has no range but the base.
    EXPECT_EQ(shownRanges(doc->findBlockByNumber(0)),
              (Ranges{{{0, 3}, ColorFromNumber(kTag)}, {{4, 8}, ColorFromNumber(kTag)}}));
    EXPECT_EQ(shownRanges(doc->findBlockByNumber(1)), Ranges{});
    EXPECT_EQ(shownRanges(doc->findBlockByNumber(2)), (Ranges{{{0, 4}, ColorFromNumber(kTable)}}));
    // The middle block's layout holds only the base format.
    EXPECT_EQ(doc->findBlockByNumber(1).layout()->formats().size(), 1) << "the base format alone";

    form->RichTextBox1->setSelStart(0);
    form->RichTextBox1->setSelText(QStringLiteral("ab"));
    QApplication::processEvents();
    // "ab" typed at the start of the line joins the "<B>" range, making 0..5, and "</B>" moves to
    // 6..10.
    EXPECT_EQ(shownRanges(doc->findBlockByNumber(0)),
              (Ranges{{{0, 5}, ColorFromNumber(kTag)}, {{6, 10}, ColorFromNumber(kTag)}}))
        << "the edited line shows its moved colours; typed at a line start, text takes the colour after it";
}

TEST_F(TagColoringTest, BlocksScrolledIntoViewGetTheirColoursThen)
{
    Form2* form = documentWith(longPage(3000));
    ColorizeHtmlTags(form);
    QApplication::processEvents();
    const QTextDocument* doc = form->RichTextBox1->document();
    // The text ends with CR LF, so the last block is empty. The block before it holds the last
    // cell.
    const QTextBlock last = doc->lastBlock().previous();
    EXPECT_TRUE(last.layout()->formats().isEmpty()) << "nothing is spent on blocks out of view";
    form->RichTextBox1->verticalScrollBar()->setValue(form->RichTextBox1->verticalScrollBar()->maximum());
    QApplication::processEvents();
    using Ranges = QList<std::pair<QPair<int, int>, QColor>>;
    // Once that block is scrolled into view it gets "<TD>" at 0..4 and "</TD>" at 8..13, with no
    // ranges for "cell".
    EXPECT_EQ(shownRanges(last), (Ranges{{{0, 4}, ColorFromNumber(kTable)}, {{8, 13}, ColorFromNumber(kTable)}}));
}

TEST_F(TagColoringTest, LongLineShowsOnlyTheColoursAroundWhatIsInView)
{
    QString line;
    // The single line is built from repeats of "<TD CLASS=\"c\">cell</TD>" until it reaches 200000
    // characters.
    while (line.size() < 200000)
        line += QStringLiteral("<TD CLASS=\"c\">cell</TD>");
    Form2* form = documentWith(line);
    ColorizeHtmlTags(form);
    QApplication::processEvents();
    const QTextBlock block = form->RichTextBox1->document()->firstBlock();
    const QList<QTextLayout::FormatRange> start = block.layout()->formats();
    // Only the ranges near what is in view are put into the layout, not one per tag across the
    // whole line.
    EXPECT_LT(start.size(), 2000) << "one range per tag of the whole line would make each layout crawl";
    ASSERT_GT(start.size(), 3);
    // The line starts with "<TD CLASS=", 10 characters in the table colour, before the quoted
    // value.
    EXPECT_EQ(shownRanges(block).first(), (std::pair<QPair<int, int>, QColor>{{0, 10}, ColorFromNumber(kTable)}));

    RichTextBox* box = form->RichTextBox1;
    box->setSelStart(box->TextLength());
    box->ensureCursorVisible();
    QApplication::processEvents();
    const auto end = shownRanges(block);
    ASSERT_FALSE(end.isEmpty());
    EXPECT_EQ(end.last().first.second, line.size()) << "the end of the line, now in view, is coloured";

    // "<B>" typed at the end of the line takes the colour of the "</TD>" before it, so the last
    // range ends 3 characters later.
    box->setSelText(QStringLiteral("<B>"));
    QApplication::processEvents();
    EXPECT_EQ(shownRanges(block).last().first.second, line.size() + 3) << "typed text takes the tag colour";
}

// --- Colours after edits: they stay with their characters, as formats kept in the text would ---

TEST_F(TagColoringTest, BoldThenUndoLeavesTheWordInItsOwnColour)
{
    Form2* form = documentWith(QStringLiteral("<P>word</P>"));
    ColorizeHtmlTags(form);
    RichTextBox* box = form->RichTextBox1;
    box->select(3, 4);
    // The Bold command wraps "word" in "<B>" and "</B>", which moves "</P>" from 7 to 14.
    RunCommand(Cmd::Bold);
    ASSERT_EQ(box->Text(), "<P><B>word</B></P>");
    EXPECT_EQ(colorAt(form, 0), ColorFromNumber(kTag));
    EXPECT_EQ(colorAt(form, 14), ColorFromNumber(kTag)) << "</P> moved along";

    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(box->Text(), "<P>word</P>");
    // Undo takes the wrapping back, and "word" at 3–6 is black again.
    for (qint64 p : {3, 4, 5, 6})
        EXPECT_EQ(colorAt(form, p), black) << "the plain word, " << p;
    for (qint64 p : {0, 2, 7, 10})
        EXPECT_EQ(colorAt(form, p), ColorFromNumber(kTag)) << p;

    // Redo brings back the colours the wrapped text had.
    const QTextCharFormat wrapped = TagColorFormatAt(box, 3);
    box->redo();
    ASSERT_EQ(box->Text(), "<P><B>word</B></P>");
    // Redo gives position 3, the '<' of "<B>", the same format it had before the undo. "</P>" is
    // back at 14–17.
    EXPECT_EQ(TagColorFormatAt(box, 3), wrapped);
    EXPECT_EQ(colorAt(form, 16), ColorFromNumber(kTag)) << "</P> again after the wrapped word";
}

TEST_F(TagColoringTest, DeletedTextComesBackInItsOwnColoursOnUndo)
{
    Form2* form = documentWith(QStringLiteral("<B>x</B> <TD>y</TD>\r\n<!-- note -->"));
    ColorizeHtmlTags(form);
    RichTextBox* box = form->RichTextBox1;
    // "<TD>" at 9..13 is deleted first. In the shorter text, 15 then starts the 15 characters of
    // CR LF and the comment, which Backspace removes.
    box->select(9, 4); // "<TD>"
    QTest::keyClick(box, Qt::Key_Delete);
    box->select(15, 15); // the line end and the comment after it
    QTest::keyClick(box, Qt::Key_Backspace);
    ASSERT_EQ(box->Text(), "<B>x</B> y</TD>");

    form->mnuUndo_Click();
    form->mnuUndo_Click();
    ASSERT_EQ(box->Text(), "<B>x</B> <TD>y</TD>\r\n<!-- note -->");
    // After two undos, "<TD>" is at 9–12 and "</TD>" at 14–18, the 'y' at 13 is black, and the
    // comment spans 21–33.
    for (qint64 p : {9, 12, 14, 18})
        EXPECT_EQ(colorAt(form, p), ColorFromNumber(kTable)) << p;
    EXPECT_EQ(colorAt(form, 8), black);
    EXPECT_EQ(colorAt(form, 13), black);
    EXPECT_EQ(colorAt(form, 21), ColorFromNumber(kComment));
    EXPECT_EQ(colorAt(form, 33), ColorFromNumber(kComment));
}

TEST_F(TagColoringTest, ShownBlocksFollowUndoToo)
{
    Form2* form = documentWith(QStringLiteral("<B>x</B>\r\nword"));
    ColorizeHtmlTags(form);
    RichTextBox* box = form->RichTextBox1;
    QApplication::processEvents();
    box->select(0, 3);
    // Deleting "<B>" and undoing it must also bring the range back into the laid-out block, not
    // just the stored colours.
    QTest::keyClick(box, Qt::Key_Delete);
    QApplication::processEvents();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    using Ranges = QList<std::pair<QPair<int, int>, QColor>>;
    EXPECT_EQ(shownRanges(box->document()->firstBlock()),
              (Ranges{{{0, 3}, ColorFromNumber(kTag)}, {{4, 8}, ColorFromNumber(kTag)}}));
}

TEST_F(TagColoringTest, UndoThroughTheSnapshotKeepsTheColouring)
{
    const QColor grey(159, 159, 159);
    struct Case {
        const char* name;
        const char* text;
        std::function<void(Form2*)> colour;
        qint64 position;
        QColor expected; // invalid: no colours at all
    } cases[] = {
        {"html", "<P>x</P>\r\n# y\r\n", [](Form2* f) { ColorizeHtmlTags(f); }, 0, ColorFromNumber(kTag)},
        {"script", "<P>x</P>\r\n# y\r\n", [](Form2* f) { ColorizeScriptTags(f); }, 11, grey},
        {"uncoloured", "<P>x</P>\r\n# y\r\n", [](Form2*) {}, 0, QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form2* form = documentWith(QString::fromLatin1(c.text));
        c.colour(form);
        RichTextBox* box = form->RichTextBox1;
        box->select(3, 1);
        // Wraps the selected 'x' in "<B>" and "</B>". The two undos below take it back through the
        // control first and then through the snapshot.
        InsertTagPair(QStringLiteral("<B>"), QStringLiteral("</B>"));
        form->mnuUndo_Click(); // the control's own undo
        form->mnuUndo_Click(); // nothing left in the control: the snapshot
        ASSERT_FALSE(box->document()->isUndoAvailable());
        ASSERT_EQ(box->Text(), QString::fromLatin1(c.text));
        // In the text, 0 is the '<' of "<P>" and 11 is the space after "#". Script colouring makes
        // that space grey, and the uncoloured case must gain no colour.
        EXPECT_EQ(colorAt(form, c.position), c.expected);
        EXPECT_EQ(colorAt(form, 3), c.expected.isValid() ? black : QColor()) << "the word between the tags";
        EXPECT_EQ(box->SelStart(), 3);
        EXPECT_FALSE(box->isHidden());
    }
}

TEST_F(TagColoringTest, AssigningTheTextOfALongColouredPageDropsItsColours)
{
    Form2* form = documentWith(longPage(3000));
    ColorizeHtmlTags(form);
    QApplication::processEvents();
    form->RichTextBox1->setText(QStringLiteral("<I>y</I>"));
    QApplication::processEvents();
    EXPECT_FALSE(TagColorFormatAt(form->RichTextBox1, 0).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_TRUE(form->RichTextBox1->document()->firstBlock().layout()->formats().isEmpty());
    // Undo of the assigned text through the snapshot brings back no stale colours either.
    form->RichTextBox1->setSelStart(8);
    // "<B>" is typed after "<I>y</I>" and Ctrl+Z takes it back. The colours dropped by the
    // assignment must not come back with it.
    QTest::keyClicks(form->RichTextBox1, QStringLiteral("<B>"));
    QTest::keyClick(form->RichTextBox1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(TagColorFormatAt(form->RichTextBox1, 0).hasProperty(QTextFormat::ForegroundBrush));
}

TEST_F(TagColoringTest, ReplaceAllCarriesTheColoursOverAndUndoAndRedoBringThemBack)
{
    const QString dots(200, QLatin1Char('.'));
    // The 200 dots in the sparse round put the two hits far apart. The close round has them near
    // each other.
    for (const bool sparse : {false, true}) {
        SCOPED_TRACE(sparse ? "hits far apart" : "hits close together");
        const QString gap = sparse ? dots : QString();
        Form2* form = documentWith("<B>a</B> <WBR> <I>b</I>" + gap + "<WBR>");
        ColorizeHtmlTags(form);
        gColorTags = 1;
        RichTextBox* box = form->RichTextBox1;
        // A colour no scan would give: typed right after a tag, it took the tag's colour.
        box->setSelStart(3);
        // The 'x' typed at 3 takes the colour of the '>' before it. A fresh scan would leave it
        // black, so keeping that colour shows the colours are carried over rather than scanned
        // again.
        box->setSelText(QStringLiteral("x"));
        ASSERT_EQ(colorAt(form, 3), ColorFromNumber(kTag));
        box->setSelStart(0);
        gFindDirection = 1;
        // Match case is off, so "<wbr>" finds both "<WBR>"s.
        gFindMatchCase = 0;
        gFindFirstSearch = kFindTrue;
        ASSERT_EQ(ReplaceAllInActiveDocument(QStringLiteral("<wbr>"), QStringLiteral("<BR>")), 2);
        // Each "<WBR>" becomes "<BR>", which moves every position after the first hit back by one.
        ASSERT_EQ(box->Text(), "<B>xa</B> <BR> <I>b</I>" + gap + "<BR>");
        EXPECT_EQ(colorAt(form, 3), ColorFromNumber(kTag)) << "carried over, not coloured afresh";
        // The first "<BR>" is at 10–13, the space at 14 is black, "<I>" is at 15–17 and the 'b' at
        // 18 is black.
        for (qint64 p : {10, 11, 13, 15, 17})
            EXPECT_EQ(colorAt(form, p), ColorFromNumber(kTag)) << p;
        EXPECT_EQ(colorAt(form, 14), black);
        EXPECT_EQ(colorAt(form, 18), black);
        EXPECT_EQ(colorAt(form, box->TextLength() - 2), ColorFromNumber(kTag));

        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        // After undo, "<WBR>" is back at 10–14, the space at 15 is black, "<I>" is at 16–18 and
        // the 'b' at 19 is black.
        ASSERT_EQ(box->Text(), "<B>xa</B> <WBR> <I>b</I>" + gap + "<WBR>");
        for (qint64 p : {3, 10, 12, 14, 16})
            EXPECT_EQ(colorAt(form, p), ColorFromNumber(kTag)) << p;
        EXPECT_EQ(colorAt(form, 15), black);
        EXPECT_EQ(colorAt(form, 19), black);

        // Redo puts the carried-over colours back with the replacements, and so does it again.
        for (int round = 0; round < 2; ++round) {
            box->redo();
            ASSERT_EQ(box->Text(), "<B>xa</B> <BR> <I>b</I>" + gap + "<BR>");
            EXPECT_EQ(colorAt(form, 3), ColorFromNumber(kTag));
            for (qint64 p : {10, 11, 13, 15, 17})
                EXPECT_EQ(colorAt(form, p), ColorFromNumber(kTag)) << p;
            EXPECT_EQ(colorAt(form, 14), black);
            EXPECT_EQ(colorAt(form, box->TextLength() - 2), ColorFromNumber(kTag));
            // The first round undoes once more so the second redo runs from the same state. Redo
            // must bring the carried-over colours back every time, not just the first.
            if (round == 0) {
                box->undo();
                ASSERT_EQ(box->Text(), "<B>xa</B> <WBR> <I>b</I>" + gap + "<WBR>");
                EXPECT_EQ(colorAt(form, 12), ColorFromNumber(kTag));
                EXPECT_EQ(colorAt(form, 15), black);
            }
        }
    }
}

} // namespace
