#include "documents/DocumentFile.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/SpellCheck.h"
#include "documents/SpellDialog.h"
#include "documents/TagColorLayer.h"
#include "documents/TagColoring.h"
#include "mainwindow/MDIForm1.h"
#include "settings/Settings.h"
#include "support/SeenCalls.h"
#include "support/TestPlatform.h"
#include "support/WriteFaults.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// ---- Which words are checked ----

QStringList WordsOf(const QString& text)
{
    QStringList out;
    for (const SpellWord& w : FindSpellWords(text))
        out << text.mid(w.start, w.length);
    return out;
}

struct WordsCase {
    const char* name;
    QString text;
    QStringList words;
};

const WordsCase kWordsCases[] = {
    {"PlainWords", "Hello, world!", {"Hello", "world"}},
    {"TagsAndAttributes", "<P ALIGN=center CLASS=\"intro\">Hello</P>", {"Hello"}},
    {"EntitiesBetweenWords", "a&nbsp;b &amp; c", {"a", "b", "c"}},
    {"NumericEntities", "x &#169; &#xA9; y", {"x", "y"}},
    {"WordGluedToLetterEntity", QStringLiteral("caf&eacute; ok na&iuml;ve &Eacute;t&eacute; stra&szlig;e"), {"ok"}},
    {"WordGluedToNumericLetter", "caf&#233; ok caf&#xE9;", {"ok"}},
    {"WordsAroundSpaceEntities", "the&nbsp;cat&amp;dog&#160;sat&lt;b&gt;", {"the", "cat", "dog", "sat", "b"}},
    {"EntityWithoutSemicolon", "AT&T rocks &aelig", {"AT", "rocks"}},
    {"LigatureEntities", "&aelig;on &OElig;uvre", {}},
    {"Comment", "<!-- hidden words <b> -->text", {"text"}},
    {"UnclosedComment", "text <!-- hidden", {"text"}},
    // A comment ends where browsers end it: "<!-->" and "<!--->" are whole comments, "--!>" ends one.
    {"CommentEndsWhereABrowserEndsIt", "<p><!--> one <!-- x --!> two --> ok</p>", {"one", "two", "ok"}},
    {"CommentOfThreeDashes", "<!---> shown <!-- hidden -->", {"shown"}},
    {"CommentEndedByDashesBang", "<!-- hidden --!>shown", {"shown"}},
    {"UnclosedCommentAfterAClosedOne", "<!-- a -->one <!-- hidden --!", {"one"}},
    // A script's text runs to the "</script" that ends it, read through the escaped "<!--" part,
    // where "<script" begins a part whose "</script>" does not end the script.
    {"ScriptWithADoublyEscapedPart", "<script><!--<script></script> three </script> four", {"four"}},
    {"ScriptEscapedPartEndedBeforeAScriptTag", "<script><!-- a --><script></script> shown", {"shown"}},
    {"ScriptEscapedPartEndsAtTheEndTag", "<script><!-- hidden </script> shown", {"shown"}},
    {"ScriptEndTagNeedsItsNameToEnd", "<script> x = \"</scripty> hidden\"; </script> shown", {"shown"}},
    {"ScriptNeverEnded", "shown <script> hidden", {"shown"}},
    {"NameStartingWithScriptIsNoScript", "<script-x>inside</script-x>", {"inside"}},
    {"StyleEndTagNeedsItsNameToEnd", "<style>p { colr: red } </styles> b { wite: x }</style>after", {"after"}},
    {"TitleTextIsChecked", "<title>Speling test</title><style>hidden</style>", {"Speling", "test"}},
    {"BogusComments", "<!x hidden>one <?x hidden>two </ x hidden>three", {"one", "two", "three"}},
    {"ScriptContents", "<script type=\"text/javascript\">var foo = bar;</script>after", {"after"}},
    {"ScriptAnyCase", "<SCRIPT>foo</Script>after", {"after"}},
    {"StyleContents", "<style>p { colr: red }</style>after", {"after"}},
    // A "/" before a script's or a style sheet's ">" ends nothing: its text follows, as browsers read it.
    {"ScriptStartTagWithASlash", "<p>ok <script/> qzhidden </script> qzvisible</p>", {"ok", "qzvisible"}},
    {"StyleStartTagWithASlash", "<p>ok <style/> qzhidden </style> qzvisible</p>", {"ok", "qzvisible"}},
    {"ScriptStartTagWithASlashAndAttributes", "<script src=\"a.js\" />hidden</script>after", {"after"}},
    // The text of TITLE, TEXTAREA, XMP and what follows PLAINTEXT is words: nothing in it is markup,
    // and only the element's own end tag ends it.
    {"CommentOpenerInATitle", "<title>Page <!-- draft</title><p>qzvisible</p>", {"Page", "draft", "qzvisible"}},
    {"CommentOpenerInATextarea", "<textarea>x <!-- y</textarea><p>qzvisible</p>", {"x", "y", "qzvisible"}},
    {"CommentOpenerInXmp", "<xmp><!--</xmp><p>qzvisible</p>", {"qzvisible"}},
    // What an IFRAME, NOEMBED or NOFRAMES offers browsers without frames is HTML, read as such up to
    // the element's own end tag: its tags are no words, and markup it leaves open ends there.
    {"CommentOpenerInAnIframe", "<iframe><!--</iframe><p>qzvisible</p>", {"qzvisible"}},
    {"UnclosedTagInNoembed", "<noembed><a href=\"x</noembed><p>qzvisible</p>", {"qzvisible"}},
    {"ScriptTagInNoframes", "<noframes><script></noframes><p>qzvisible</p>", {"qzvisible"}},
    {"PageInNoframes", "<NOFRAMES><BODY><P>Your <A HREF=\"main.htm\">browsr</A> <!-- qzhidden --></BODY></NOFRAMES>after",
     {"Your", "browsr", "after"}},
    // Read again once: a fallback inside one is text, as the site checks read it.
    {"FallbackInAFallback", "<noframes>one <iframe>two <b>three</b></iframe> four</noframes>five",
     {"one", "two", "b", "three", "b", "four", "five"}},
    {"ScriptInAnIframe", "<iframe><script>qzhidden</script>qzvisible</iframe>", {"qzvisible"}},
    {"TagInATitle", "<TITLE>One <b>two</b></TITLE>", {"One", "b", "two", "b"}},
    {"TextAfterPlaintext", "<p>one<plaintext>two <b>three</b> <!--</p>", {"one", "two", "b", "three", "b", "p"}},
    // Read as with scripting off: NOSCRIPT holds elements.
    {"TagsInNoscript", "<noscript><p class=qzhidden>qzvisible</p></noscript>", {"qzvisible"}},
    // A "<" starts a tag only before an ASCII letter.
    {"LessThanBeforeANonAsciiLetter", QStringLiteral("<\u00E9 qzvisible> good"), {QStringLiteral("\u00E9"), "qzvisible", "good"}},
    {"EmptyEndTag", "a</>b", {"a", "b"}},
    {"UnclosedBogusComment", "one <?x hidden", {"one"}},
    // A drawing's script and style sheet are code too, up to their end tag or a tag that leaves the
    // drawing; a CDATA section in a drawing holds its text.
    {"DrawingStyleSheet", "<svg><style>.qzhidden { fill: red }</style><text>qzvisible</text></svg>", {"qzvisible"}},
    {"DrawingScriptLeftByAParagraph", "<svg><script>qzhidden<p>qzvisible</p>", {"qzvisible"}},
    {"EmptyDrawingStyleSheet", "<svg><style/>qzvisible</svg>", {"qzvisible"}},
    {"CdataInADrawing", "<svg><text><![CDATA[qzvisible]]></text></svg>", {"qzvisible"}},
    {"CdataOutsideADrawing", "<p><![CDATA[qzhidden]]> qzvisible</p>", {"qzvisible"}},
    {"LongerTagNameIsNotScript", "<scripts>inside</scripts>", {"inside"}},
    {"Apostrophe", QStringLiteral("don't stop it\u2019s"), {"don't", "stop", QStringLiteral("it\u2019s")}},
    {"TrailingApostrophe", "dogs' day", {"dogs", "day"}},
    {"DigitsAreNotWords", "h1 2nd abc123 word 1998", {"word"}},
    {"LoneLessThan", "a < b", {"a", "b"}},
    {"Hyphen", "well-known", {"well", "known"}},
    {"UnclosedTag", "word <a href=", {"word"}},
    // A tag ends at its first ">" outside a quoted value, as browsers read it.
    {"QuotedGreaterThanInATag", "<P>one <IMG ALT=\"a > b\" SRC=\"x.gif\"> two</P>", {"one", "two"}},
    {"QuotedGreaterThanInSingleQuotes", "<A TITLE='big > small' HREF=p.htm>link</A>", {"link"}},
    {"QuotedGreaterThanInAScriptStartTag", "<script data-x=\"a>b\" src=\"a.js\"></script>after", {"after"}},
    {"QuotedGreaterThanInAScriptStartTagWithASlash", "<script data-x=\"a>b\" src=\"a.js\" />no</script>after", {"after"}},
    // A quote that never closes takes the rest of the page into its tag.
    {"QuoteNeverClosed", "one <P TITLE=\"x>no", {"one"}},
    // A quote starts a value only right after the "=" that follows a name.
    {"QuoteAfterAnEqualsSignInAnUnquotedValue", "<a href=x=\"y>shown\" title=t>w</a>", {"shown", "title", "t", "w"}},
    {"QuoteWhereANameBelongs", "<P =\"x>shown\" too>", {"shown", "too"}},
    {"NonAsciiLetters", QStringLiteral("gr\u00FC\u00DFe \u00E9t\u00E9"), {QStringLiteral("gr\u00FC\u00DFe"), QStringLiteral("\u00E9t\u00E9")}},
    {"Empty", "", {}},
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class SpellWordsCases : public testing::TestWithParam<WordsCase> {};

TEST_P(SpellWordsCases, FindsExactlyTheWords)
{
    EXPECT_EQ(WordsOf(GetParam().text).join(QLatin1Char('|')).toStdString(),
              GetParam().words.join(QLatin1Char('|')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(SpellCheck, SpellWordsCases, testing::ValuesIn(kWordsCases),
                         [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

TEST(SpellCheck, CompleteMessage)
{
    EXPECT_EQ(SpellCheckCompleteMessage(120, 3),
              QStringLiteral("Spellcheck complete!\n 120 Words Checked\n 3 Words Replaced"));
    EXPECT_EQ(SpellCheckCompleteMessage(0, 0), QStringLiteral("Spellcheck complete!\n 0 Words Checked\n 0 Words Replaced"));
}

// ---- A small dictionary in a temporary folder ----

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class SpellCheckFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_files.affix = m_dir.filePath(QStringLiteral("test.aff"));
        m_files.dictionary = m_dir.filePath(QStringLiteral("test.dic"));
        m_files.custom = m_dir.filePath(QStringLiteral("user/custom.dic"));
        ASSERT_TRUE(WriteBytes(m_files.affix, "SET UTF-8\nTRY esiantrolcdugmphbyfvkwzxjq\n"));
        ASSERT_TRUE(WriteBytes(m_files.dictionary,
                               "12\nthe\ncat\nsat\non\nmat\na\nis\nhello\nworld\nzzz\n"
                               "\xC3\xA9t\xC3\xA9\nstop\n"));
        SetSpellerFiles(m_files);
        ResetSharedSpeller();
    }
    void TearDown() override
    {
        SetSpellerFiles(std::nullopt);
        ResetSharedSpeller();
    }

    QTemporaryDir m_dir;
    SpellerFiles m_files;
};

using SpellerTest = SpellCheckFixture;

TEST_F(SpellerTest, ChecksAndSuggests)
{
    Speller speller(m_files);
    ASSERT_TRUE(speller.isLoaded());
    EXPECT_TRUE(speller.check(QStringLiteral("hello")));
    EXPECT_TRUE(speller.check(QStringLiteral("Hello"))); // capitalised at a sentence start
    EXPECT_TRUE(speller.check(QStringLiteral("\u00E9t\u00E9")));
    EXPECT_FALSE(speller.check(QStringLiteral("helo")));
    EXPECT_TRUE(speller.suggest(QStringLiteral("helo")).contains(QStringLiteral("hello")));
}

TEST_F(SpellerTest, LoadsCustomWords)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_files.custom).absolutePath()));
    ASSERT_TRUE(WriteBytes(m_files.custom, "quorvan\r\n\r\n  zorp  \r\nlast"));
    Speller speller(m_files);
    EXPECT_TRUE(speller.check(QStringLiteral("quorvan")));
    EXPECT_TRUE(speller.check(QStringLiteral("zorp")));
    EXPECT_TRUE(speller.check(QStringLiteral("last")));
    EXPECT_FALSE(speller.check(QStringLiteral("other")));
}

TEST_F(SpellerTest, AddAppendsToCustomWords)
{
    Speller speller(m_files);
    ASSERT_FALSE(speller.check(QStringLiteral("blorb")));
    EXPECT_TRUE(speller.addToCustom(QStringLiteral("blorb")));
    EXPECT_TRUE(speller.check(QStringLiteral("blorb")));
    EXPECT_TRUE(speller.addToCustom(QStringLiteral("na\u00EFve")));
    EXPECT_EQ(ReadBytes(m_files.custom), QByteArray("blorb\r\nna\xC3\xAFve\r\n"));

    // A new speller reads them back.
    Speller again(m_files);
    EXPECT_TRUE(again.check(QStringLiteral("blorb")));
    EXPECT_TRUE(again.check(QStringLiteral("na\u00EFve")));
}

TEST_F(SpellerTest, AddStartsANewLineAfterAnUnfinishedOne)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_files.custom).absolutePath()));
    ASSERT_TRUE(WriteBytes(m_files.custom, "first"));
    Speller speller(m_files);
    EXPECT_TRUE(speller.addToCustom(QStringLiteral("second")));
    EXPECT_EQ(ReadBytes(m_files.custom), QByteArray("first\r\nsecond\r\n"));
}

TEST_F(SpellerTest, AddToUnwritableListFails)
{
    m_files.custom = m_dir.filePath(QStringLiteral("test.dic/custom.dic")); // a file stands where the folder should
    Speller speller(m_files);
    QString error;
    EXPECT_FALSE(speller.addToCustom(QStringLiteral("blorb"), &error));
    EXPECT_TRUE(speller.check(QStringLiteral("blorb"))); // still accepted for this session
}

// An Add that the disk cuts short leaves the word list as it was: no half word, and no line end
// that would finish an unfinished last line into a word.
struct ShortAddCase {
    const char* name;
    const char* before;  // the list's bytes before the Add; nullptr: no list yet
    int room;            // bytes the file may grow by before writes fail
    const char* partial; // what a half-written Add would leave as a word, never accepted after
};

const ShortAddCase kShortAddCases[] = {
    {"NoListYet", nullptr, 3, "blo"},
    {"EmptyList", "", 2, "bl"},
    {"FinishedLastLine", "first\r\n", 4, "blor"},
    {"RoomForTheWordButNotItsLineEnd", "first\r\n", 6, "blorb"},
    {"UnfinishedLastLineOnlyItsLineEndFits", "first", 2, "blorb"},
    {"UnfinishedLastLineHalfTheWordFits", "first", 4, "bl"},
    {"NoRoomAtAll", "one\ntwo", 0, "blorb"},
};

void PrintTo(const ShortAddCase& c, std::ostream* os) { *os << c.name; }

class SpellerShortAdd : public SpellCheckFixture, public testing::WithParamInterface<ShortAddCase> {};

TEST_P(SpellerShortAdd, LeavesTheListAsItWas)
{
    const ShortAddCase& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_files.custom).absolutePath()));
    if (c.before)
        ASSERT_TRUE(WriteBytes(m_files.custom, c.before));
    Speller speller(m_files);
    QString error;
    bool added = true;
    {
        const qint64 size = c.before ? qint64(qstrlen(c.before)) : 0;
        FileSizeLimit limit(rlim_t(size + c.room));
        added = speller.addToCustom(QStringLiteral("blorb"), &error);
    }
    EXPECT_FALSE(added);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QFileInfo::exists(m_files.custom), c.before != nullptr);
    if (c.before)
        EXPECT_EQ(ReadBytes(m_files.custom), QByteArray(c.before));
    Speller again(m_files);
    EXPECT_FALSE(again.check(QString::fromLatin1(c.partial)));
    EXPECT_FALSE(again.check(QStringLiteral("blorb")));
    if (c.before && qstrlen(c.before) > 0)
        EXPECT_TRUE(again.check(QStringLiteral("first")) || again.check(QStringLiteral("two")));

    // With room again the next Add writes a whole line of its own.
    EXPECT_TRUE(again.addToCustom(QStringLiteral("zorp")));
    Speller last(m_files);
    EXPECT_TRUE(last.check(QStringLiteral("zorp")));
    EXPECT_FALSE(last.check(QString::fromLatin1(c.partial)));
}

INSTANTIATE_TEST_SUITE_P(SpellCheck, SpellerShortAdd, testing::ValuesIn(kShortAddCases),
                         [](const testing::TestParamInfo<ShortAddCase>& info) { return std::string(info.param.name); });

TEST_F(SpellerTest, SingleByteDictionary)
{
    SpellerFiles latin = m_files;
    latin.affix = m_dir.filePath(QStringLiteral("latin.aff"));
    latin.dictionary = m_dir.filePath(QStringLiteral("latin.dic"));
    ASSERT_TRUE(WriteBytes(latin.affix, "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwz\xE9\n"));
    ASSERT_TRUE(WriteBytes(latin.dictionary, "2\ncaf\xE9\nna\xEFve\n"));
    Speller speller(latin);
    ASSERT_TRUE(speller.isLoaded());
    EXPECT_TRUE(speller.check(QStringLiteral("caf\u00E9")));
    EXPECT_TRUE(speller.check(QStringLiteral("na\u00EFve")));
    EXPECT_FALSE(speller.check(QStringLiteral("cafe\u20AC"))); // not in the code page: unknown, no crash
    EXPECT_TRUE(speller.suggest(QStringLiteral("cafe")).contains(QStringLiteral("caf\u00E9")));
    EXPECT_TRUE(speller.addToCustom(QStringLiteral("s\u00E9ance")));
    EXPECT_TRUE(speller.check(QStringLiteral("s\u00E9ance")));
}

TEST_F(SpellerTest, MissingDictionaryIsNotLoaded)
{
    SpellerFiles missing = m_files;
    missing.dictionary = m_dir.filePath(QStringLiteral("none.dic"));
    Speller speller(missing);
    EXPECT_FALSE(speller.isLoaded());
    EXPECT_TRUE(speller.errorText().contains(QStringLiteral("none.dic")));
    EXPECT_FALSE(speller.check(QStringLiteral("hello")));
    EXPECT_TRUE(speller.suggest(QStringLiteral("hello")).isEmpty());
}

TEST(SpellerSystemDictionary, AmericanEnglish)
{
    SpellerFiles files = DefaultSpellerFiles();
    if (!QFileInfo::exists(files.dictionary))
        GTEST_SKIP() << "no system dictionary";
    QTemporaryDir dir;
    files.custom = dir.filePath(QStringLiteral("custom.dic"));
    Speller speller(files);
    ASSERT_TRUE(speller.isLoaded());
    EXPECT_TRUE(speller.check(QStringLiteral("receive")));
    EXPECT_TRUE(speller.check(QStringLiteral("don't")));
    EXPECT_TRUE(speller.check(QStringLiteral("don\u2019t")));
    EXPECT_FALSE(speller.check(QStringLiteral("recieve")));
    EXPECT_TRUE(speller.suggest(QStringLiteral("recieve")).contains(QStringLiteral("receive")));
}

// ---- The check of a document window ----

struct Answer {
    const char* button;
    QString changeTo; // null: leave the offered text
};

class SpellCheckDocumentTest : public SpellCheckFixture {
protected:
    void SetUp() override
    {
        SpellCheckFixture::SetUp();
        ResetDocumentTablesForTesting();
        m_form = NewDocument();
        m_box = m_form->RichTextBox1;
    }
    void TearDown() override
    {
        ResetDocumentTablesForTesting();
        SpellCheckFixture::TearDown();
    }

    // Queues one dialog answer; records the word shown and the document's selection at that time,
    // after looking at the document first when asked to.
    void answer(const char* button, const QString& changeTo = QString(), std::function<void()> look = {})
    {
        Fakes().modal->handlers.push_back([this, button, changeTo, look](QDialog* dialog) {
            auto* spell = qobject_cast<SpellDialog*>(dialog);
            EXPECT_NE(spell, nullptr);
            if (!spell)
                return int(QDialog::Rejected);
            if (look)
                look();
            m_shownWords << spell->findChild<QLineEdit*>(QStringLiteral("txtNotInDictionary"))->text();
            m_selections << m_box->SelText();
            m_offered << spell->findChild<QLineEdit*>(QStringLiteral("txtChangeTo"))->text();
            if (!changeTo.isNull())
                spell->findChild<QLineEdit*>(QStringLiteral("txtChangeTo"))->setText(changeTo);
            spell->findChild<QPushButton*>(QLatin1String(button))->click();
            return dialog->result();
        });
    }

    QStringList messages() const { return Fakes().messageBox->texts(); }

    Form2* m_form = nullptr;
    RichTextBox* m_box = nullptr;
    QStringList m_shownWords;
    QStringList m_selections;
    QStringList m_offered;
};

TEST_F(SpellCheckDocumentTest, ChangeReplacesTheWord)
{
    m_box->setText(QStringLiteral("the cat sat on teh mat"));
    DocStateOf(m_form)->Changed = false;
    answer("cmdChange", QStringLiteral("the"));

    SpellCheckDocument(m_form);

    EXPECT_EQ(m_box->Text(), QStringLiteral("the cat sat on the mat"));
    EXPECT_EQ(m_shownWords, QStringList{QStringLiteral("teh")});
    EXPECT_EQ(m_selections, QStringList{QStringLiteral("teh")}); // the word was selected in the document
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(6, 1)});
    EXPECT_EQ(Fakes().messageBox->calls[0].title, kAppTitle);
    EXPECT_EQ(Fakes().messageBox->calls[0].style, vbOKOnly);
    // The caret stands where the last selection began.
    EXPECT_EQ(m_box->SelStart(), 15);
    EXPECT_EQ(m_box->SelLength(), 0);
    ASSERT_NE(DocStateOf(m_form), nullptr);
    EXPECT_TRUE(DocStateOf(m_form)->Changed);
}

TEST_F(SpellCheckDocumentTest, SuggestionsAreOffered)
{
    m_box->setText(QStringLiteral("helo"));
    Fakes().modal->handlers.push_back([](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstSuggestions"));
        auto* changeTo = dialog->findChild<QLineEdit*>(QStringLiteral("txtChangeTo"));
        EXPECT_GE(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("hello"));
        EXPECT_EQ(changeTo->text(), QStringLiteral("hello"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdChange"))->click();
        return dialog->result();
    });

    SpellCheckDocument(m_form);

    EXPECT_EQ(m_box->Text(), QStringLiteral("hello"));
    EXPECT_EQ(Fakes().modal->shown, QStringList{QStringLiteral("SpellDialog")});
}

TEST_F(SpellCheckDocumentTest, OnlyFromTheCaretWhenNothingSelected)
{
    m_box->setText(QStringLiteral("teh cat teh mat"));
    m_box->select(4, 0);
    answer("cmdChange", QStringLiteral("the"));

    SpellCheckDocument(m_form);

    EXPECT_EQ(m_box->Text(), QStringLiteral("teh cat the mat"));
    EXPECT_EQ(m_shownWords.size(), 1);
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(3, 1)});
    EXPECT_EQ(m_box->SelStart(), 8);
}

TEST_F(SpellCheckDocumentTest, SelectionInTheMiddleGrowsInPlace)
{
    m_box->setText(QStringLiteral("xq helo xq\r\nzzz"));
    m_box->select(3, 4);
    answer("cmdChange", QStringLiteral("hello there"));

    SpellCheckDocument(m_form);

    EXPECT_EQ(m_box->Text(), QStringLiteral("xq hello there xq\r\nzzz"));
    EXPECT_EQ(m_shownWords, QStringList{QStringLiteral("helo")});
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(1, 1)});
    EXPECT_EQ(m_box->SelStart(), 3);
    EXPECT_EQ(m_box->SelLength(), 0);
}

TEST_F(SpellCheckDocumentTest, PositionsAfterLineEndsAndEarlierCorrections)
{
    m_box->setText(QStringLiteral("teh\r\ncat\r\nhelo world"));
    answer("cmdChange", QStringLiteral("the"));
    answer("cmdChange", QStringLiteral("hello"));

    SpellCheckDocument(m_form);

    EXPECT_EQ(m_box->Text(), QStringLiteral("the\r\ncat\r\nhello world"));
    EXPECT_EQ(m_selections, QStringList({QStringLiteral("teh"), QStringLiteral("helo")}));
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(4, 2)});
}

TEST_F(SpellCheckDocumentTest, ChangeAllReplacesLaterOccurrences)
{
    m_box->setText(QStringLiteral("teh cat, teh mat and teh"));
    answer("cmdChangeAll", QStringLiteral("the"));
    answer("cmdIgnore"); // "and" is not in the test dictionary

    SpellCheckDocument(m_form);

    EXPECT_EQ(m_box->Text(), QStringLiteral("the cat, the mat and the"));
    EXPECT_EQ(m_shownWords, QStringList({QStringLiteral("teh"), QStringLiteral("and")}));
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(6, 3)});
}

TEST_F(SpellCheckDocumentTest, IgnoreAsksAgainIgnoreAllDoesNot)
{
    m_box->setText(QStringLiteral("blorb cat blorb qux blorb qux"));
    DocStateOf(m_form)->Changed = false;
    answer("cmdIgnore");
    answer("cmdIgnore");
    answer("cmdIgnoreAll"); // qux
    answer("cmdIgnoreAll"); // third blorb

    SpellCheckDocument(m_form);

    EXPECT_EQ(m_shownWords, QStringList({QStringLiteral("blorb"), QStringLiteral("blorb"), QStringLiteral("qux"),
                                         QStringLiteral("blorb")}));
    EXPECT_EQ(m_box->Text(), QStringLiteral("blorb cat blorb qux blorb qux"));
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(6, 0)});
    EXPECT_FALSE(DocStateOf(m_form)->Changed);
}

TEST_F(SpellCheckDocumentTest, AddAppendsToCustomDictionary)
{
    m_box->setText(QStringLiteral("quorvan is a cat, quorvan"));
    answer("cmdAdd");

    SpellCheckDocument(m_form);

    EXPECT_EQ(m_shownWords, QStringList{QStringLiteral("quorvan")});
    EXPECT_EQ(ReadBytes(m_files.custom), QByteArray("quorvan\r\n"));
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(5, 0)});

    // The next check, even with the dictionary read afresh, knows the word.
    ResetSharedSpeller();
    Fakes().messageBox->calls.clear();
    m_box->select(0, 0);
    SpellCheckDocument(m_form);
    EXPECT_EQ(m_shownWords.size(), 1);
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(5, 0)});
}

TEST_F(SpellCheckDocumentTest, CancelKeepsEarlierCorrections)
{
    m_box->setText(QStringLiteral("teh cat helo mat blorb"));
    answer("cmdChange", QStringLiteral("the"));
    answer("cmdCancel");

    SpellCheckDocument(m_form);

    EXPECT_EQ(m_box->Text(), QStringLiteral("the cat helo mat blorb"));
    EXPECT_EQ(m_shownWords.size(), 2);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Spellcheck Cancelled")});
    EXPECT_EQ(m_box->SelStart(), 8);
    EXPECT_EQ(m_box->SelLength(), 0);
}

TEST_F(SpellCheckDocumentTest, ClosingTheDialogCancels)
{
    m_box->setText(QStringLiteral("blorb cat"));
    // No handler queued: the dialog is rejected as by its close box.

    SpellCheckDocument(m_form);

    EXPECT_EQ(messages(), QStringList{QStringLiteral("Spellcheck Cancelled")});
    EXPECT_EQ(m_box->Text(), QStringLiteral("blorb cat"));
}

TEST_F(SpellCheckDocumentTest, TagsAndEntitiesAreNotChecked)
{
    m_box->setText(QStringLiteral("<P CLASS=\"zzqx\">the&nbsp;cat &zzqx; <!-- zzqx --><IMG SRC=\"qq.gif\"></P>"));

    SpellCheckDocument(m_form);

    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(2, 0)});
}

// The words asked are those a browser shows: a "<!--" in a title, a tag in a textarea or a "<"
// before a letter beyond ASCII hides nothing, a "<script/>" hides its script.
TEST_F(SpellCheckDocumentTest, AsksTheWordsABrowserShows)
{
    m_box->setText(QStringLiteral("<title>the <!-- cat</title><p>teh</p>\r\n<textarea>a <b>is</textarea><p>teh</p>\r\n"
                                  "<p>on <script/> teh </script> mat</p><\u00E9t\u00E9 teh> stop"));
    answer("cmdChange", QStringLiteral("the"));
    answer("cmdIgnore"); // "b"
    answer("cmdChangeAll", QStringLiteral("the"));

    SpellCheckDocument(m_form);

    EXPECT_EQ(m_shownWords, QStringList({QStringLiteral("teh"), QStringLiteral("b"), QStringLiteral("teh")}));
    EXPECT_EQ(m_box->Text(), QStringLiteral("<title>the <!-- cat</title><p>the</p>\r\n<textarea>a <b>is</textarea><p>the</p>\r\n"
                                            "<p>on <script/> teh </script> mat</p><\u00E9t\u00E9 the> stop"));
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(12, 3)});
}

TEST_F(SpellCheckDocumentTest, AGreaterThanInsideAQuotedValueDoesNotEndTheTag)
{
    m_box->setText(QStringLiteral(
        "<P TITLE=\"zzqx > zzqx\">the <IMG ALT='zzqx > zzqx' SRC=\"qq.gif\">cat</P>\r\n"
        "<A HREF=\"p.htm\" onclick=\"return zzqx>qq\">sat</A>"));

    SpellCheckDocument(m_form);

    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(3, 0)});
}

TEST_F(SpellCheckDocumentTest, CaretAtEndChecksNothing)
{
    m_box->setText(QStringLiteral("blorb"));
    m_box->select(5, 0);

    SpellCheckDocument(m_form);

    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(0, 0)});
    EXPECT_EQ(m_box->SelStart(), 5);
}

TEST_F(SpellCheckDocumentTest, ChangeToTheSameWordIsNoReplacement)
{
    m_box->setText(QStringLiteral("blorb"));
    DocStateOf(m_form)->Changed = false;
    answer("cmdChange"); // no suggestions: the word itself is offered
    SpellCheckDocument(m_form);

    EXPECT_EQ(m_offered, QStringList{QStringLiteral("blorb")});
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(1, 0)});
    EXPECT_FALSE(DocStateOf(m_form)->Changed);
}

TEST_F(SpellCheckDocumentTest, NoDictionaryShowsOneErrorOnly)
{
    SpellerFiles missing = m_files;
    missing.affix = m_dir.filePath(QStringLiteral("absent/en_US.aff"));
    missing.dictionary = m_dir.filePath(QStringLiteral("absent/en_US.dic"));
    SetSpellerFiles(missing);
    m_box->setText(QStringLiteral("blorb teh"));

    SpellCheckDocument(m_form);

    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("en_US.aff")));
    EXPECT_FALSE(messages()[0].contains(QStringLiteral("Spellcheck complete!")));
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    EXPECT_EQ(m_box->Text(), QStringLiteral("blorb teh"));
}

TEST_F(SpellCheckDocumentTest, UnwritableCustomListIsReportedAndCheckGoesOn)
{
    m_files.custom = m_dir.filePath(QStringLiteral("test.dic/custom.dic"));
    SetSpellerFiles(m_files);
    m_box->setText(QStringLiteral("blorb teh"));
    answer("cmdAdd");
    answer("cmdChange", QStringLiteral("the"));

    SpellCheckDocument(m_form);

    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("The word could not be added to")));
    EXPECT_EQ(messages()[1], SpellCheckCompleteMessage(2, 1));
    EXPECT_EQ(m_box->Text(), QStringLiteral("blorb the"));
}

// ---- The engine on its own ----

TEST_F(SpellerTest, EngineReportsOffsetsInTheCorrectedText)
{
    Speller speller(m_files);
    QList<qsizetype> offsets;
    SpellCheckCallbacks callbacks;
    callbacks.ask = [&](const QString& word, qsizetype offset, const QStringList&) {
        offsets << offset;
        return SpellDecision{SpellAction::Change, word == QLatin1String("x") ? QStringLiteral("longer") : QString()};
    };
    QString mirror = QStringLiteral("x cat y cat");
    QList<QString> seenAtQuestions;
    callbacks.apply = [&](const QList<SpellChange>& changes) {
        for (qsizetype i = changes.size() - 1; i >= 0; --i)
            mirror.replace(changes[i].offset, changes[i].length, changes[i].replacement);
    };
    const auto ask = callbacks.ask;
    callbacks.ask = [&](const QString& word, qsizetype offset, const QStringList& suggestions) {
        seenAtQuestions << mirror; // every change before the question has been applied
        return ask(word, offset, suggestions);
    };
    const SpellCheckResult result = RunSpellCheck(QStringLiteral("x cat y cat"), speller, callbacks);
    EXPECT_EQ(offsets, (QList<qsizetype>{0, 11}));
    EXPECT_EQ(result.text, QStringLiteral("longer cat  cat"));
    EXPECT_EQ(mirror, result.text);
    EXPECT_EQ(seenAtQuestions, QList<QString>({QStringLiteral("x cat y cat"), QStringLiteral("longer cat y cat")}));
    EXPECT_EQ(result.wordsChecked, 4);
    EXPECT_EQ(result.wordsReplaced, 2);
    EXPECT_FALSE(result.cancelled);
}

// ---- The whole check is one edit, undone by one Undo ----

struct UndoCase {
    const char* name;
    QString text;
    qint64 selStart;
    qint64 selLength;
    std::vector<Answer> answers;
    QString corrected;
};

const UndoCase kUndoCases[] = {
    {"ChangeAllAndChangesAcrossLineEnds", "teh helo teh\r\nhelo teh\r\n\r\nteh", 0, 0,
     {{"cmdChangeAll", "the"}, {"cmdChange", "hello"}, {"cmdChange", "hello"}},
     "the hello the\r\nhello the\r\n\r\nthe"},
    {"SelectionInTheMiddle", "teh cat helo mat teh", 4, 12, {{"cmdChange", "hello there"}},
     "teh cat hello there mat teh"},
    {"FromTheCaret", "teh cat teh\r\nteh", 4, 0, {{"cmdChangeAll", "the"}}, "teh cat the\r\nthe"},
    {"ChangesBeforeACancel", "helo teh helo blorb helo", 0, 0,
     {{"cmdChangeAll", "hello"}, {"cmdChange", "the"}, {"cmdCancel", {}}}, "hello the hello blorb helo"},
    {"ShorterAndLongerAroundOtherScripts",
     QStringLiteral("stra\u00DFe \U0001F600 teh gr\u00FC\u00DFe teh <b>teh</b> &amp; teh\r\n"), 0, 0,
     {{"cmdChange", "Strasse"}, {"cmdChangeAll", "t"}, {"cmdIgnore", {}}},
     QStringLiteral("Strasse \U0001F600 t gr\u00FC\u00DFe t <b>t</b> &amp; t\r\n")},
    {"AddAndIgnoreAllBetweenChanges", "blorb teh qux blorb teh qux helo", 0, 0,
     {{"cmdAdd", {}}, {"cmdChangeAll", "the"}, {"cmdIgnoreAll", {}}, {"cmdChange", "hello"}},
     "blorb the qux blorb the qux hello"},
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class SpellCheckUndo : public SpellCheckDocumentTest, public testing::WithParamInterface<UndoCase> {};

TEST_P(SpellCheckUndo, OneUndoTakesBackTheWholeCheck)
{
    const UndoCase& c = GetParam();
    m_box->setText(c.text);
    // An earlier write of the program's own, which the check's Undo must leave alone.
    m_box->select(m_box->TextLength(), 0);
    m_box->setSelText(QStringLiteral("!"));
    const QString before = m_box->Text();
    m_box->select(c.selStart, c.selLength);
    for (const Answer& a : c.answers)
        answer(a.button, a.changeTo);

    SpellCheckDocument(m_form);

    EXPECT_EQ(m_box->Text(), c.corrected + QStringLiteral("!"));
    EXPECT_EQ(m_shownWords.size(), qsizetype(c.answers.size()));
    m_form->mnuUndo_Click();
    EXPECT_EQ(m_box->Text(), before);
    m_form->mnuUndo_Click();
    EXPECT_EQ(m_box->Text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(SpellCheck, SpellCheckUndo, testing::ValuesIn(kUndoCases),
                         [](const testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

TEST_F(SpellCheckDocumentTest, TypingAfterTheCheckIsUndoneOnItsOwn)
{
    m_box->setText(QStringLiteral("teh cat helo"));
    answer("cmdChangeAll", QStringLiteral("the"));
    answer("cmdChange", QStringLiteral("hello"));

    SpellCheckDocument(m_form);
    ASSERT_EQ(m_box->Text(), QStringLiteral("the cat hello"));
    m_box->select(m_box->TextLength(), 0);
    QTest::keyClicks(m_box, "qq");
    ASSERT_EQ(m_box->Text(), QStringLiteral("the cat helloqq"));

    m_form->mnuUndo_Click();
    EXPECT_EQ(m_box->Text(), QStringLiteral("the cat hello"));
    m_form->mnuUndo_Click();
    EXPECT_EQ(m_box->Text(), QStringLiteral("teh cat helo"));
}

// A page as written and the same page minified into one long line, each line end a blank: the
// check asks the same questions, selects the same words and makes the same changes in both.
TEST_F(SpellCheckDocumentTest, OneLongLineIsCheckedAsItsLines)
{
    QStringList lines;
    for (int i = 0; i < 3000; ++i) {
        QString line = QStringLiteral("<P CLASS=\"zz\">the cat sat on <B>a</B> mat</P>");
        if (i == 700 || i == 1500 || i == 2900)
            line += QStringLiteral(" teh");
        if (i == 1000)
            line += QStringLiteral(" helo world");
        if (i == 2000)
            line += QStringLiteral(" blorb");
        lines << line;
    }
    const QString withLineEnds = lines.join(QStringLiteral("\r\n"));
    const QString oneLine = lines.join(QLatin1Char(' '));
    ASSERT_GT(oneLine.size(), 100000);

    struct Run {
        QString text;
        QStringList shown;
        QStringList selections;
        QStringList messages;
        qint64 caret = 0;
    };
    const auto check = [this](const QString& page) {
        m_box->setText(page);
        m_shownWords.clear();
        m_selections.clear();
        Fakes().messageBox->calls.clear();
        answer("cmdChangeAll", QStringLiteral("the"));
        answer("cmdChange", QStringLiteral("hello"));
        answer("cmdIgnore");
        SpellCheckDocument(m_form);
        return Run{m_box->Text(), m_shownWords, m_selections, messages(), m_box->SelStart()};
    };
    const Run lined = check(withLineEnds);
    const Run minified = check(oneLine);

    EXPECT_EQ(lined.shown, QStringList({QStringLiteral("teh"), QStringLiteral("helo"), QStringLiteral("blorb")}));
    EXPECT_EQ(minified.shown, lined.shown);
    EXPECT_EQ(minified.selections, lined.selections);
    EXPECT_EQ(minified.messages, lined.messages);
    EXPECT_EQ(lined.messages, QStringList{SpellCheckCompleteMessage(3000 * 6 + 6, 4)});
    QString expected = withLineEnds;
    expected.replace(QStringLiteral(" teh"), QStringLiteral(" the")).replace(QStringLiteral("helo"), QStringLiteral("hello"));
    EXPECT_TRUE(lined.text == expected);
    EXPECT_TRUE(minified.text == QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    // The caret where the last question's word began, the same character in both.
    EXPECT_EQ(lined.caret, expected.indexOf(QStringLiteral("blorb")));
    EXPECT_EQ(minified.caret, lined.caret - 2000);
}

// Questions on two long lines in turn: every word is asked about and changed where it stands, and
// afterwards neither line holds on to its shaped glyphs.
TEST_F(SpellCheckDocumentTest, LongLinesLetTheirGlyphsGoAfterTheCheck)
{
    const QString filler = QStringLiteral("the cat sat on a mat ").repeated(1000);
    const QString page = filler + QStringLiteral("teh ") + filler + QStringLiteral("helo ") + filler
        + QStringLiteral("blorb\r\n") + filler + QStringLiteral("teh");
    m_box->setText(page);
    answer("cmdChange", QStringLiteral("the"));
    answer("cmdChange", QStringLiteral("hello"));
    answer("cmdIgnore");
    answer("cmdChange", QStringLiteral("the"));
    SpellCheckDocument(m_form);

    EXPECT_EQ(m_shownWords, QStringList({QStringLiteral("teh"), QStringLiteral("helo"), QStringLiteral("blorb"),
                                         QStringLiteral("teh")}));
    EXPECT_EQ(m_selections, m_shownWords);
    const QString expected = filler + QStringLiteral("the ") + filler + QStringLiteral("hello ") + filler
        + QStringLiteral("blorb\r\n") + filler + QStringLiteral("the");
    EXPECT_TRUE(m_box->Text() == expected);
    EXPECT_EQ(m_box->SelStart(), expected.size() - 3);
    for (QTextBlock block = m_box->document()->begin(); block.isValid(); block = block.next())
        EXPECT_FALSE(block.layout()->cacheEnabled()) << "line " << block.blockNumber();
}

// The tag colour of every character of the text.
std::vector<QRgb> TagColoursOf(const RichTextBox* box)
{
    std::vector<QRgb> all;
    for (qint64 p = 0; p < box->TextLength(); ++p)
        all.push_back(TagColorFormatAt(box, p).foreground().color().rgb());
    return all;
}

// While the check changes the words of a long line, a change lays out a stretch of the line, not
// the whole of it. All the while, what the program reads of the text (the text and its length, the
// selection, the line number, the file's size, the text as an earlier undo step left it) is the
// page's own, and each character keeps its colour. Afterwards the line is whole, and one Undo
// takes back the whole check.
TEST_F(SpellCheckDocumentTest, ALongLineIsChangedStretchByStretchAndIsWholeAfterwards)
{
    const QString filler = QStringLiteral("<P CLASS=\"zz\">the cat sat on <B>a</B> mat</P>").repeated(100);
    const QString page = filler + QStringLiteral("teh ") + filler + QStringLiteral("helo ") + filler
        + QStringLiteral("blorb\r\n<P>stop</P>");
    m_form->setCaption(m_dir.filePath(QStringLiteral("page.htm"))); // its size is the file's, counted line by line
    m_box->setText(page);
    const qint64 sizeBefore = DocumentSizeOf(m_form);
    ASSERT_EQ(sizeBefore, page.size() + 2);
    gTagColor = 0x0000FF;
    gQuoteColor = 0xFF0000;
    gColorQuotes = 1;
    ColorizeHtmlTags(m_form);
    const auto colours = [this] { return TagColoursOf(m_box); };
    const std::vector<QRgb> coloured = colours();
    ASSERT_NE(coloured.front(), coloured.at(size_t(page.indexOf(QStringLiteral("the")))));
    const int stepsBefore = m_box->UndoStep();
    const QString afterFirst = QString(page).replace(QStringLiteral("teh "), QStringLiteral("the "));
    const QString afterSecond = QString(afterFirst).replace(QStringLiteral("helo "), QStringLiteral("hello "));
    const auto readsAs = [&](const QString& text, const QString& word, qint64 size) {
        return [=, this] {
            EXPECT_TRUE(m_box->Text() == text);
            EXPECT_EQ(m_box->TextLength(), text.size());
            EXPECT_EQ(m_box->SelText(), word);
            EXPECT_EQ(m_box->SelStart(), text.indexOf(word));
            EXPECT_EQ(m_box->GetLineFromChar(m_box->SelStart()), 0);
            EXPECT_EQ(m_box->GetLineFromChar(text.size()), 1);
            EXPECT_EQ(DocumentSizeOf(m_form), size);
            EXPECT_LE(m_box->textCursor().block().length(), RichTextBox::kStretchLength * 2);
            EXPECT_TRUE(m_box->TextAtUndoStep(stepsBefore) == page);
            EXPECT_TRUE(m_box->Text() == text);
            EXPECT_EQ(m_box->SelText(), word);
            if (text.size() == page.size())
                EXPECT_TRUE(colours() == coloured);
        };
    };
    answer("cmdChange", QStringLiteral("the"));
    answer("cmdChange", QStringLiteral("hello"), readsAs(afterFirst, QStringLiteral("helo"), sizeBefore));
    answer("cmdIgnore", QString(), readsAs(afterSecond, QStringLiteral("blorb"), sizeBefore + 1));
    SpellCheckDocument(m_form);

    EXPECT_EQ(m_shownWords, QStringList({QStringLiteral("teh"), QStringLiteral("helo"), QStringLiteral("blorb")}));
    EXPECT_EQ(m_box->document()->blockCount(), 2);
    EXPECT_TRUE(m_box->Text() == afterSecond);
    EXPECT_EQ(m_box->SelStart(), afterSecond.indexOf(QStringLiteral("blorb")));
    EXPECT_EQ(DocumentSizeOf(m_form), sizeBefore + 1);
    // Made whole, the line is given the colours around the caret only, as a long line is.
    const QTextBlock line = m_box->document()->firstBlock();
    EXPECT_LT(line.layout()->formats().size(), qsizetype(TagColorLayer::find(m_box)->runs().size()) / 2);
    // "helo" became "hello": the colours after it stand one further on.
    std::vector<QRgb> joined = colours();
    joined.erase(joined.begin() + afterSecond.indexOf(QStringLiteral("hello")) + 4);
    EXPECT_TRUE(joined == coloured);
    m_box->Undo();
    EXPECT_TRUE(m_box->Text() == page);
    EXPECT_TRUE(colours() == coloured);
    m_box->redo();
    EXPECT_TRUE(m_box->Text() == afterSecond);
    EXPECT_EQ(m_box->document()->blockCount(), 2);
    m_form->mnuUndo_Click();
    EXPECT_TRUE(m_box->Text() == page);
}

// Cancelled on a long line it has changed: the line is whole again, with the changes made before
// the Cancel and the colours it had, and one Undo takes back the whole check.
TEST_F(SpellCheckDocumentTest, CancelOnALongLineLeavesItWhole)
{
    const QString filler = QStringLiteral("<P CLASS=\"zz\">the cat sat on <B>a</B> mat</P>").repeated(300);
    const QString page = filler + QStringLiteral("teh ") + filler + QStringLiteral("helo ") + filler
        + QStringLiteral("\r\n<P>stop</P>");
    const QString changed = QString(page).replace(QStringLiteral("teh "), QStringLiteral("the "));
    m_box->setText(page);
    gColorQuotes = 1;
    ColorizeHtmlTags(m_form);
    const std::vector<QRgb> coloured = TagColoursOf(m_box);
    const int blocks = m_box->document()->blockCount();
    answer("cmdChange", QStringLiteral("the"));
    answer("cmdCancel", QString(), [this] { EXPECT_GT(m_box->StretchBreakCount(), 0); });

    SpellCheckDocument(m_form);

    EXPECT_EQ(messages(), QStringList{QStringLiteral("Spellcheck Cancelled")});
    EXPECT_EQ(m_box->document()->blockCount(), blocks);
    EXPECT_TRUE(m_box->document()->toPlainText() == RichTextBox::ToBlockBreaks(changed));
    EXPECT_TRUE(m_box->Text() == changed);
    EXPECT_EQ(m_box->SelStart(), changed.indexOf(QStringLiteral("helo")));
    EXPECT_TRUE(TagColoursOf(m_box) == coloured);
    m_form->mnuUndo_Click();
    EXPECT_TRUE(m_box->Text() == page);
    EXPECT_EQ(m_box->document()->blockCount(), blocks);
    EXPECT_FALSE(m_box->document()->isUndoAvailable()); // the check was one step
}

// Counts the events of one type an object receives while it lives.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type, int& count)
        : m_type(type)
        , m_count(count)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    int& m_count;
};

// The end of a check on a long line in view, wrapped or not: the line made whole is laid out for
// the view once, counted in the characters laid out, a figure no load on the machine changes. It
// keeps its lines when the check lets its glyphs go, the view keeps its width (a narrower or wider
// view lays every line out again), and its colours reach past what the view shows (coloured
// further when painted, the line would be laid out again).
class SpellCheckEndInView : public SpellCheckDocumentTest, public testing::WithParamInterface<bool> {};

TEST_P(SpellCheckEndInView, TheLineMadeWholeIsLaidOutOnce)
{
    MainForm()->resize(1000, 800);
    MainForm()->show();
    m_form->mnuWordWrap->setChecked(GetParam());
    m_box->setWordWrap(GetParam());
    const QString filler = QStringLiteral("<P CLASS=\"zz\">the cat sat on <B>a</B> mat</P>").repeated(1500);
    const QString page = filler + QStringLiteral("teh ") + filler + QStringLiteral("helo ") + filler;
    m_box->setText(page);
    ColorizeHtmlTags(m_form);
    const auto settle = [] {
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
    };
    settle();
    answer("cmdChange", QStringLiteral("the"));
    // From the last answer on, the characters laid out: the last change's stretch, the line made
    // whole, the message and what the view paints.
    std::optional<SeenLayouts> laidOut;
    answer("cmdChange", QStringLiteral("hello"), [&] {
        settle();
        laidOut.emplace();
    });

    SpellCheckDocument(m_form);

    ASSERT_EQ(m_box->document()->blockCount(), 1);
    const QTextBlock line = m_box->document()->firstBlock();
    EXPECT_FALSE(line.layout()->cacheEnabled());
    EXPECT_GT(line.layout()->lineCount(), 0);
    const QList<QTextLayout::FormatRange> colours = line.layout()->formats();
    int resized = 0;
    EventCounter resizes(m_box->viewport(), QEvent::Resize, resized);
    settle();
    EXPECT_EQ(resized, 0);
    EXPECT_TRUE(line.layout()->formats() == colours);
    EXPECT_GT(line.layout()->lineCount(), 0);
    // The line laid out once, with room for the rest but not for the line a second time.
    ASSERT_TRUE(laidOut);
    EXPECT_GE(laidOut->characters(), line.length() - 1);
    EXPECT_LE(laidOut->characters(), line.length() * 3 / 2) << "a line of " << line.length() << " characters";
    laidOut.reset();
    QString expected = page;
    EXPECT_TRUE(m_box->Text() == expected.replace(QStringLiteral("teh "), QStringLiteral("the ")).replace(QStringLiteral("helo "), QStringLiteral("hello ")));
}

INSTANTIATE_TEST_SUITE_P(SpellCheck, SpellCheckEndInView, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Wrapped" : "Unwrapped"; });

// Long lines of each kind of text around the places where a stretch could end: every word is
// changed where it stands, and the line is as it was but for the changes.
struct StretchCase {
    const char* name;
    QString unit;       // repeated to make the line
    QStringList asked;  // the words asked about, each changed everywhere to "the"
    bool stretched;     // whether the line has places to break between stretches
};

const StretchCase kStretchCases[] = {
    {"Blanks", "teh cat sat ", {"teh"}, true},
    {"Tags", "<b>teh</b><i>cat</i>", {"teh"}, true},
    {"PunctuationRuns", "teh,,cat;;", {"teh"}, true},
    {"CombiningMarks", "<i>te\u0301h</i> ca\u0301t ", {"te\u0301h", "ca\u0301t"}, true},
    {"ApostrophesAndLettersPastTheBasicPlane", "teh's \U0001D400\U0001D400 ", {"teh's"}, true},
    {"NowhereToBreak", "teh.cat.", {"teh"}, false},
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

class SpellCheckStretches : public SpellCheckDocumentTest, public testing::WithParamInterface<StretchCase> {};

TEST_P(SpellCheckStretches, EveryWordIsChangedWhereItStands)
{
    const StretchCase& c = GetParam();
    const QString page = c.unit.repeated(20000 / c.unit.size()) + QStringLiteral("blorb");
    QString expected = page;
    for (const QString& word : c.asked) {
        answer("cmdChangeAll", QStringLiteral("the"));
        expected.replace(word, QStringLiteral("the"));
    }
    answer("cmdIgnore", QString(), [&] {
        EXPECT_TRUE(m_box->Text() == expected);
        EXPECT_EQ(m_box->SelText(), QStringLiteral("blorb"));
        EXPECT_EQ(m_box->StretchBreakCount() > 0, c.stretched);
    });
    m_box->setText(page);
    SpellCheckDocument(m_form);

    EXPECT_EQ(m_shownWords, c.asked + QStringList{QStringLiteral("blorb")});
    EXPECT_TRUE(m_box->Text() == expected);
    EXPECT_EQ(m_box->document()->blockCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(SpellCheck, SpellCheckStretches, testing::ValuesIn(kStretchCases),
                         [](const testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.name); });

// Lines holding the word to change among words that are right, and a word asked about at the end:
// the changes close together (put in by rebuilding the stretch that holds them) and far apart
// (one by one).
struct ManyChangesCase {
    const char* name;
    QString line;      // "%1" stands for the word
    int wordsPerLine;  // words checked on a line
    int changesPerLine;
};

const ManyChangesCase kManyChangesCases[] = {
    {"CloseTogether", "%1 cat <i>%1</i> sat on %1 mat\r\n", 7, 3},
    {"FarApart", "%1 <p class=\"the cat sat on the mat and the cat sat on the mat\">cat sat\r\n", 3, 1},
};

void PrintTo(const ManyChangesCase& c, std::ostream* os) { *os << c.name; }

class SpellCheckManyChanges : public SpellCheckDocumentTest, public testing::WithParamInterface<ManyChangesCase> {};

TEST_P(SpellCheckManyChanges, ChangeAllIsOneEditOfTheText)
{
    const ManyChangesCase& c = GetParam();
    QString text;
    QString expected;
    constexpr int kLines = 2000;
    for (int i = 0; i < kLines; ++i) {
        text += c.line.arg(QStringLiteral("teh"));
        expected += c.line.arg(QStringLiteral("the"));
    }
    text += QStringLiteral("helo");
    expected += QStringLiteral("hello");
    m_box->setText(text);
    answer("cmdChangeAll", QStringLiteral("the"));
    answer("cmdChange", QStringLiteral("hello"));
    int edits = 0;
    QObject::connect(m_box->document(), &QTextDocument::contentsChange, m_box, [&edits] { ++edits; });

    SpellCheckDocument(m_form);

    EXPECT_TRUE(m_box->Text() == expected);
    EXPECT_EQ(messages(), QStringList{SpellCheckCompleteMessage(kLines * c.wordsPerLine + 1,
                                                                kLines * c.changesPerLine + 1)});
    // The changes made between two questions go in at once.
    EXPECT_LE(edits, 2);
    m_form->mnuUndo_Click();
    EXPECT_TRUE(m_box->Text() == text);
    EXPECT_FALSE(m_box->document()->isUndoAvailable()); // the check was one step
}

INSTANTIATE_TEST_SUITE_P(SpellCheck, SpellCheckManyChanges, testing::ValuesIn(kManyChangesCases),
                         [](const testing::TestParamInfo<ManyChangesCase>& info) { return std::string(info.param.name); });

} // namespace
