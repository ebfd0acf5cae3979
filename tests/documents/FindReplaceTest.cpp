/*
 * Tests the find and replace code in two layers. The text functions (FindInText, SearchOrigin,
 * ReplaceAllHits, ReplaceHits, ReplaceAllMessage, UpperCasedInPlace) are checked on plain strings,
 * with offsets in which a CR LF counts as two characters. FindReplaceTest then drives FindText,
 * the Find, Replace and Find Next commands and the frmFindReplace dialog on document windows
 * inside the main window. The commands and the dialog share their state through the gFind* and
 * gLastFindText globals: SetUp resets them and opens one active document, and TearDown unloads the
 * dialog before the main window. Messages are read back from the message box in Fakes().
 */
#include "documents/DocumentEdits.h"
#include "documents/EditingPrimitives.h"
#include "documents/FindReplace.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/frmFindReplace.h"
#include "mainwindow/MDIForm1.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The message every search or Replace All with nothing left to find must show, compared with the
// texts recorded by the message box.
const QString kFinished = "Quorvan has finished searching the document.";

// The caller passes the count with its own leading blank, so " 3" yields "of  3", two blanks
// before the number.
QString countMessage(const char* count)
{
    return QStringLiteral("Quorvan has completed searching the document.  A total of ") + count
        + QStringLiteral(" replacements were made");
}

// --- Text logic ---------------------------------------------------------------------------------

struct FindCase {
    const char* text;
    const char* find;
    // Where the search starts. A downward hit may start at the origin or after it; an upward hit
    // must start strictly before it, though it may reach past it.
    qint64 origin;
    bool matchCase;
    bool down;
    // The offset of the hit's first character, or -1 when nothing is found.
    qint64 expected;
};

TEST(FindInText, FindsByTheStartRules)
{
    // Going down in "catcat", origin 0 finds 0 and origin 1 passes over it to 3. Going up, origin
    // 3 passes over the hit at 3 and finds 0, while origin 4 finds the hit at 3 that reaches past
    // it.
    const std::vector<FindCase> cases = {
        {"catcat", "cat", 0, false, true, 0},
        {"catcat", "cat", 1, false, true, 3},
        {"catcat", "cat", 4, false, true, -1},
        {"catcat", "cat", 6, false, true, -1},
        {"catcat", "cat", 7, false, true, -1},  // origin past the end
        {"catcat", "CAT", 0, false, true, 0},   // case ignored
        {"catcat", "CAT", 0, true, true, -1},   // case regarded
        {"CatCAT", "CAT", 0, true, true, 3},
        {"catcat", "cat", 6, false, false, 3},  // up: starts before the origin
        {"catcat", "cat", 3, false, false, 0},  // the hit starting at the origin is passed over
        {"catcat", "cat", 4, false, false, 3},  // a hit before the origin may reach past it
        {"catcat", "cat", 1, false, false, 0},
        {"catcat", "cat", 0, false, false, -1}, // nothing before the first character
        {"xa", "a", 2, false, false, 1},        // just before the origin
        {"ax", "a", 2, false, false, 0},
        {"abc ABC", "c", 3, false, false, 2},
        {"abc", "", 0, false, true, -1},        // an empty text is never found
        {"abc", "", 3, false, false, -1},
        {"", "a", 0, false, true, -1},
        {"straße CAT", "cat", 0, false, true, 7}, // positions survive letters that grow when upper-cased
        {"a\r\nb cat", "cat", 0, false, true, 5},  // line ends count two
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(FindInText(c.text, c.find, c.origin, c.matchCase, c.down), c.expected)
            << c.text << " / " << c.find << " from " << c.origin << (c.down ? " down" : " up");
}

TEST(FindInText, UpwardSearchNeverReportsAHitPastTheEnd)
{
    // A one-character text found upwards from past the end: the start is clamped to the last
    // place the text fits, so the string's terminating NUL is never taken for a hit.
    const QString nul(QChar(0));
    // Both case settings must give the same answers. A NUL is found only where the text really
    // holds one, and ReplaceAllHits finds none in "ab".
    for (const bool matchCase : {true, false}) {
        EXPECT_EQ(FindInText("ab", nul, 4, matchCase, false), -1);
        EXPECT_EQ(FindInText("ab", "b", 4, matchCase, false), 1);
        EXPECT_EQ(FindInText("a" + nul, nul, 4, matchCase, false), 1);
        EXPECT_EQ(ReplaceAllHits("ab", nul, 4, matchCase, false), QList<qint64>());
    }
}

TEST(FindInText, UpperCasingKeepsEveryPosition)
{
    const QString text = QString::fromUtf8("aßb\u0131\u017Fx") + QChar(0xD801) + QChar(0xDC28) + "z"; // Deseret small letter
    const QString upper = UpperCasedInPlace(text);
    ASSERT_EQ(upper.size(), text.size());
    EXPECT_EQ(upper[0], QChar('A'));
    EXPECT_EQ(upper[1], QChar(0xDF)); // ß has no one-letter capital
    EXPECT_EQ(upper[2], QChar('B'));
    EXPECT_EQ(upper.mid(6, 2), QString(QChar(0xD801)) + QChar(0xDC00));
    EXPECT_EQ(upper[8], QChar('Z'));
}

// Going down, the origin moves one past the caret only while the caret stands on the last hit and
// no first search is flagged: 3 becomes 4, and 40000 becomes 40001. Going up, the origin is always
// the caret itself.
TEST(FindInText, SearchOriginSkipsTheHitTheCaretStandsOnGoingDown)
{
    struct Case {
        qint64 caret;
        bool onLastHit;
        int firstSearch;
        bool down;
        qint64 origin;
    };
    const Case cases[] = {
        {3, true, 0, true, 4},
        {3, false, 0, true, 3},
        {3, true, kFindTrue, true, 3},
        {40000, true, 0, true, 40001}, // no 16-bit limit
        // Up takes hits starting before the caret, which passes over the one it stands on.
        {3, true, 0, false, 3},
        {3, false, 0, false, 3},
        {3, true, kFindTrue, false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchOrigin(c.caret, c.onLastHit, c.firstSearch, c.down), c.origin)
            << c.caret << (c.onLastHit ? " on the hit" : "") << (c.down ? " down" : " up");
}

// One Replace All scenario. ReplaceAllHits gives the hit offsets in the original text, ReplaceHits
// splices the replacement over each, and count is the expected number of hits.
struct ReplaceCase {
    const char* text;
    const char* find;
    const char* replacement;
    qint64 origin;
    bool down;
    bool matchCase;
    const char* expected;
    qsizetype count;
};

TEST(ReplaceAllHits, ReplacesEachHitOnceInEitherDirection)
{
    // Going down from 1 in "a b a c a" passes over the hit at 0 and replaces those at 4 and 8.
    // Hits never overlap: "aa" in "aaa" hits 0 going down but 1 going up from 3. Because hits come
    // from the original text, a replacement holding "a" is never searched again.
    const std::vector<ReplaceCase> cases = {
        {"a b a c a", "a", "x", 0, true, false, "x b x c x", 3},
        {"a b a c a", "a", "x", 1, true, false, "a b x c x", 2},
        {"abab", "ab", "", 0, true, false, "", 2},              // an empty replacement skips nothing
        {"aaaa", "a", "", 0, true, false, "", 4},
        {"aa", "a", "aa", 0, true, false, "aaaa", 2},           // a replacement holding the find text
        {"a-a-", "a", "aa", 4, false, false, "aa-aa-", 2},      // the same upwards
        {"cat cat cat", "cat", "dog", 11, false, false, "dog dog dog", 3},
        {"cat cat cat", "cat", "dog", 4, false, false, "dog cat cat", 1},
        {"cat cat cat", "cat", "dog", 5, false, false, "dog dog cat", 2}, // a hit before the origin reaching past it
        {"a a", "a", "b", 3, false, false, "b b", 2},            // up: the hit right before the origin
        {"aaa", "aa", "b", 0, true, false, "ba", 1},            // hits do not overlap
        {"aaa", "aa", "b", 3, false, false, "ab", 1},
        {"Cat cAT", "CAT", "x", 0, true, false, "x x", 2},
        {"Cat cAT", "CAT", "x", 0, true, true, "Cat cAT", 0},
        {"<BODY><BODY>", "<BODY", "<body", 0, true, true, "<body><body>", 2},
        {"none here", "zz", "y", 0, true, false, "none here", 0},
        {"abc", "", "y", 0, true, false, "abc", 0},
    };
    for (const ReplaceCase& c : cases) {
        const QList<qint64> hits = ReplaceAllHits(c.text, c.find, c.origin, c.matchCase, c.down);
        EXPECT_EQ(hits.size(), c.count) << c.text << " / " << c.find;
        // The splice length is the find text's length, so every hit is replaced by exactly one
        // copy of the replacement.
        EXPECT_EQ(ReplaceHits(c.text, hits, QString(c.find).size(), c.replacement), QString(c.expected))
            << c.text << " / " << c.find << " -> " << c.replacement;
    }
}

TEST(ReplaceAllHits, CountMessageHasTwoBlanksBeforeTheCount)
{
    // The count arrives without its blank, so 3 must come out the same as countMessage(" 3").
    EXPECT_EQ(ReplaceAllMessage(3), countMessage(" 3"));
    EXPECT_EQ(ReplaceAllMessage(100000), countMessage(" 100000"));
}

// --- FindText and the dialog, on a document window ----------------------------------------------

class FindReplaceTest : public testing::Test {
protected:
    // Find and editing globals are reset before the window opens, so no search state from another
    // test reaches FindCommand; form and box point at the one active document.
    void SetUp() override
    {
        ResetFindStateForTesting();
        ResetEditingStateForTesting();
        MainForm()->show();
        form = addDocument();
        box = form->RichTextBox1;
    }

    void TearDown() override
    {
        // The dialog is unloaded first, because unloading the main window would otherwise be the
        // thing that takes it down.
        DefaultInstance<frmFindReplace>::unload();
        UnloadMainForm();
        ResetFindStateForTesting();
        ResetEditingStateForTesting();
    }

    // Adds a Form2 as an MDI child and activates it. The check that ActiveForm follows the
    // activation is non-fatal, so the form is returned either way.
    static Form2* addDocument()
    {
        auto* f = new Form2();
        QMdiSubWindow* sub = MainForm()->addChild(f);
        sub->show();
        MainForm()->mdiArea->setActiveSubWindow(sub);
        EXPECT_EQ(ActiveForm(), f);
        return f;
    }

    // The caret is set after the text, because setText may move it.
    void setText(const QString& text, qint64 caret = 0)
    {
        box->setText(text);
        box->setSelStart(caret);
    }

    // One search as Find Next runs it, with the given state.
    void find(const QString& text, int direction = 1, int matchCase = 0)
    {
        // These are the three globals FindText reads: direction 1 searches down and 0 up, and
        // matchCase 0 ignores case.
        gFindText = text;
        gFindDirection = direction;
        gFindMatchCase = matchCase;
        FindText();
    }

    std::pair<qint64, qint64> selection() const { return {box->SelStart(), box->SelLength()}; }
    // The texts shown so far by the message box, oldest first.
    static QStringList messages() { return Fakes().messageBox->texts(); }
    // Null while the dialog is not loaded.
    static frmFindReplace* dialog() { return DefaultInstance<frmFindReplace>::ifLoaded(); }

    using Sel = std::pair<qint64, qint64>;
    Form2* form = nullptr;
    RichTextBox* box = nullptr;
};

// FindCommand flags a first search. The first find selects (0, 3), sets gFindStart to 0 and clears
// the flag. The second starts one past the caret, because the caret stands on the hit, and finds
// (3, 3). The third, from 4, finds nothing: the selection stays, gFindEnded becomes 1, and a
// single OK-only message appears.
TEST_F(FindReplaceTest, FindDownSelectsEachHitThenReportsTheEnd)
{
    setText("catcat");
    FindCommand(form);
    EXPECT_EQ(gFindFirstSearch, kFindTrue);
    find("cat");
    EXPECT_EQ(selection(), Sel(0, 3));
    EXPECT_EQ(gFindStart, 0);
    EXPECT_EQ(gFindFirstSearch, 0);
    find("cat");
    EXPECT_EQ(selection(), Sel(3, 3));
    EXPECT_TRUE(messages().isEmpty());
    find("cat");
    EXPECT_EQ(selection(), Sel(3, 3));
    EXPECT_EQ(gFindEnded, 1);
    ASSERT_EQ(messages(), QStringList{kFinished});
    EXPECT_EQ(Fakes().messageBox->calls[0].title, "Quorvan");
    EXPECT_EQ(Fakes().messageBox->calls[0].style, vbOKOnly);
}

// Moving the caret to 1 drops the selection, so the caret no longer stands on the last hit; the
// search starts at 1 and finds 3.
TEST_F(FindReplaceTest, FindAfterTheCaretMovedStartsAtTheNewCaret)
{
    setText("catcat");
    gFindFirstSearch = kFindTrue;
    find("cat");
    box->setSelStart(1);
    find("cat");
    EXPECT_EQ(selection(), Sel(3, 3));
}

// A case-sensitive "CAT" has no hit in "the cat": the caret at 0 stays, and the end message is
// shown.
TEST_F(FindReplaceTest, MatchCase)
{
    setText("the cat");
    gFindFirstSearch = kFindTrue;
    find("CAT", 1, 0);
    EXPECT_EQ(selection(), Sel(4, 3));

    box->setSelStart(0);
    gFindFirstSearch = kFindTrue;
    find("CAT", 1, 1);
    EXPECT_EQ(selection(), Sel(0, 0));
    EXPECT_EQ(messages(), QStringList{kFinished});
}

// Going up from 6 finds 3. From the caret at 3 it finds 0, because the hit at the origin is passed
// over. From 0 nothing comes before, so the search ends.
TEST_F(FindReplaceTest, FindUpFromTheEnd)
{
    setText("catcat", 6);
    gFindFirstSearch = kFindTrue;
    find("cat", 0);
    EXPECT_EQ(selection(), Sel(3, 3));
    find("cat", 0);
    EXPECT_EQ(selection(), Sel(0, 3));
    find("cat", 0);
    EXPECT_EQ(selection(), Sel(0, 3));
    EXPECT_EQ(messages(), QStringList{kFinished});
}

// At offset 0 there is nothing before the caret, so an upward search ends on its first try.
TEST_F(FindReplaceTest, FindUpAtTheStartEndsAtOnce)
{
    setText("catcat", 0);
    gFindFirstSearch = kFindTrue;
    find("cat", 0);
    EXPECT_EQ(gFindEnded, 1);
    EXPECT_EQ(messages(), QStringList{kFinished});
}


// Where Find Next starts: one further only while the last hit is still the selection of this
// window; searching up, from the character right before the caret.
TEST_F(FindReplaceTest, FindNextStartsWhereTheUserLeftTheCaret)
{
    const QString lines = "abc one\r\nabc two";
    struct Case {
        const char* what;
        QString text;
        qint64 caret;
        std::function<void()> before; // what the user did after the Find command
        const char* find;
        int direction;
        Sel expected;
        bool ended;
    };
    // In each case, FindCommand runs first, then `before` plays what the user did. The messages
    // are then cleared, and one search runs from what is left. Windows added by earlier cases stay
    // open, which is why every case ends by checking that form is still active.
    const std::vector<Case> cases = {
        {"the caret put back at the start of the hit", lines, 0,
         [&] {
             find("abc");
             box->setSelStart(0); // Ctrl+Home
         },
         "abc", 1, Sel(0, 3), false},
        {"the hit still selected", lines, 0, [&] { find("abc"); }, "abc", 1, Sel(9, 3), false},
        {"the hit selected again by hand", lines, 0,
         [&] {
             find("abc");
             box->setSelStart(4);
             box->select(0, 3);
         },
         "abc", 1, Sel(9, 3), false},
        {"the same place in another window", lines, 0,
         [&] {
             Form2* other = addDocument();
             other->RichTextBox1->setText(lines);
             find("abc");
             ASSERT_EQ(other->RichTextBox1->SelLength(), 3);
             MainForm()->mdiArea->setActiveSubWindow(form->subWindow());
         },
         "abc", 1, Sel(0, 3), false},
        // A selection here that stands where the hit there does is no hit of this window's.
        {"the same text selected here after a search in another window", lines, 0,
         [&] {
             box->select(0, 3);
             Form2* other = addDocument();
             other->RichTextBox1->setText(lines);
             find("abc");
             ASSERT_EQ(other->RichTextBox1->SelStart(), 0);
             ASSERT_EQ(other->RichTextBox1->SelLength(), 3);
             MainForm()->mdiArea->setActiveSubWindow(form->subWindow());
             ASSERT_EQ(selection(), Sel(0, 3));
         },
         "abc", 1, Sel(0, 3), false},
        {"a search that found nothing at the caret", lines, 0, [&] { find("zzz"); }, "abc", 1, Sel(0, 3), false},
        {"up: a one-character hit right before the caret", "abc ABC", 3, [] {}, "c", 0, Sel(2, 1), false},
        {"up: the one before the hit it stands on", "c c", 3, [&] { find("c", 0); }, "c", 0, Sel(0, 1), false},
        {"up: a hit before the caret reaching past it", "a cat", 3, [] {}, "cat", 0, Sel(2, 3), false},
        {"up: nothing before the caret", "abc", 0, [] {}, "a", 0, Sel(0, 0), true},
    };
    // SCOPED_TRACE labels any failure with the case's description; text and caret are set afresh
    // before FindCommand each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setText(c.text, c.caret);
        FindCommand(form);
        c.before();
        Fakes().messageBox->calls.clear();
        find(c.find, c.direction);
        EXPECT_EQ(selection(), c.expected);
        EXPECT_EQ(gFindEnded, c.ended ? 1 : 0);
        EXPECT_EQ(messages(), c.ended ? QStringList{kFinished} : QStringList());
        EXPECT_EQ(ActiveForm(), form);
    }
}

// Each of these four exact texts that is not found ends silently: no message, and gFindEnded stays
// 0. The search still records its start, the caret 2, and clears the first-search flag.
TEST_F(FindReplaceTest, TheFourTagTextsEndSilently)
{
    for (const char* tag : {"<BODY", "<TITLE>", "<HEAD>", "</HEAD>"}) {
        setText("<html>plain</html>", 2);
        gFindFirstSearch = kFindTrue;
        find(tag);
        EXPECT_EQ(selection(), Sel(2, 0)) << tag;
        EXPECT_EQ(gFindEnded, 0) << tag;
        EXPECT_EQ(gFindStart, 2) << tag;
        EXPECT_EQ(gFindFirstSearch, 0) << tag;
    }
    EXPECT_TRUE(messages().isEmpty());
    // Only exactly these texts: another case of letters reports the end.
    find("<body");
    EXPECT_EQ(messages(), QStringList{kFinished});
}

// Found normally when present: "<BODY" at 35. Going up from there, "<TITLE>" is found at 12, after
// "<HTML>" and "<HEAD>".
TEST_F(FindReplaceTest, TheFourTagTextsAreFoundAndSelected)
{
    setText("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>x</BODY></HTML>");
    gFindFirstSearch = kFindTrue;
    find("<BODY");
    EXPECT_EQ(selection(), Sel(35, 5));
    find("<TITLE>", 0);
    EXPECT_EQ(selection(), Sel(12, 7));
}

// With gFindOwnMessageFlag set, gFindOwnMessage is shown instead of the standard end message.
TEST_F(FindReplaceTest, CallersOwnMessageReplacesTheStandardOne)
{
    setText("abc");
    gFindOwnMessageFlag = 1;
    gFindOwnMessage = "Mine";
    find("zzz");
    EXPECT_EQ(messages(), QStringList{"Mine"});
}

// "cat" starts at 3 + 2 + 3 + 2 = 10, and a find text holding a CR LF matches across the line end
// with length 4.
TEST_F(FindReplaceTest, PositionsCountLineEndsAsTwo)
{
    setText("one\r\ntwo\r\ncat");
    gFindFirstSearch = kFindTrue;
    find("cat");
    EXPECT_EQ(selection(), Sel(10, 3));
    EXPECT_EQ(box->SelText(), "cat");
    setText("one\r\ntwo", 0);
    gFindFirstSearch = kFindTrue;
    find("e\r\nt");
    EXPECT_EQ(selection(), Sel(2, 4));
}

// The hit at 33000 lies above the 16-bit limit of 32767. gFindStart keeps the full value, and the
// next search, from 33001, reaches 36000.
TEST_F(FindReplaceTest, FindNextMovesOnPastHitsBeyond32767)
{
    QString text(40000, QChar('.'));
    text.replace(33000, 3, "cat");
    text.replace(36000, 3, "cat");
    setText(text);
    gFindFirstSearch = kFindTrue;
    find("cat");
    EXPECT_EQ(selection(), Sel(33000, 3));
    EXPECT_EQ(gFindStart, 33000);
    find("cat");
    EXPECT_EQ(selection(), Sel(36000, 3));
    find("cat");
    EXPECT_EQ(messages(), QStringList{kFinished});
}

// With no document open, the search only ends: gFindStart keeps 5, and the end message is shown.
TEST_F(FindReplaceTest, WithoutADocumentFindReportsTheEnd)
{
    UnloadMainForm();
    gFindStart = 5;
    find("cat");
    EXPECT_EQ(gFindEnded, 1);
    EXPECT_EQ(gFindStart, 5);
    EXPECT_EQ(messages(), QStringList{kFinished});
}

TEST_F(FindReplaceTest, FindTextChangesNoText)
{
    setText("catcat");
    gFindFirstSearch = kFindTrue;
    find("cat");
    EXPECT_EQ(box->Text(), "catcat");
}

// --- The dialog ---

TEST_F(FindReplaceTest, DialogLoadsWithItsControls)
{
    // Loading the dialog resets the direction to down, whatever the global held. The dialog is
    // modeless and owned by the main window, and opens on the Find tab with the replace controls
    // hidden. The three action buttons stay disabled until the find box has text.
    gFindDirection = 0;
    FindCommand(form);
    frmFindReplace* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), "frmFindReplace");
    EXPECT_EQ(d->windowTitle(), "Find/Replace");
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    EXPECT_EQ(d->parentWidget(), MainForm());
    ASSERT_EQ(d->TabStrip1->count(), 2);
    EXPECT_EQ(d->TabStrip1->tabText(0), "      Find      ");
    EXPECT_EQ(d->TabStrip1->tabText(1), "      Replace      ");
    EXPECT_EQ(d->TabStrip1->tabToolTip(0), "Find text");
    EXPECT_EQ(d->TabStrip1->tabToolTip(1), "Replace text");
    EXPECT_EQ(d->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(d->lblFind->text(), "Fi&nd:");
    EXPECT_EQ(d->lblReplace->text(), "Re&place:");
    EXPECT_EQ(d->txtFind->toolTip(), "This is the text to be found");
    EXPECT_EQ(d->txtReplace->toolTip(), "This is the text that will replace the found text");
    EXPECT_EQ(d->Frame1->title(), "Direction");
    EXPECT_EQ(d->optDirection[0]->text(), "&Up");
    EXPECT_EQ(d->optDirection[1]->text(), "&Down");
    EXPECT_EQ(d->optDirection[0]->toolTip(), "Search for text above the current cursor location");
    EXPECT_EQ(d->optDirection[1]->toolTip(), "Search for text below the current cursor location");
    EXPECT_TRUE(d->optDirection[1]->isChecked());
    EXPECT_EQ(gFindDirection, 1);
    EXPECT_EQ(d->chkCase->text(), "Match &Case");
    EXPECT_EQ(d->chkCase->toolTip(), "Specifies a case-sensitive search");
    EXPECT_FALSE(d->chkCase->isChecked());
    EXPECT_EQ(d->cmdFind->text(), "&Find Next");
    EXPECT_EQ(d->cmdReplace->text(), "&Replace");
    EXPECT_EQ(d->cmdReplaceAll->text(), "Replace &All");
    EXPECT_EQ(d->cmdCancel->text(), "&Cancel");
    EXPECT_EQ(d->cmdFind->toolTip(), "Click here to find the next instance of the text");
    EXPECT_EQ(d->cmdReplace->toolTip(), "Click here to replace the currently selected 'found' text");
    EXPECT_EQ(d->cmdReplaceAll->toolTip(), "Click here to replace all instances of the 'found' text");
    EXPECT_FALSE(d->cmdFind->isEnabled());
    EXPECT_FALSE(d->cmdReplace->isEnabled());
    EXPECT_FALSE(d->cmdReplaceAll->isEnabled());
    EXPECT_TRUE(d->cmdCancel->isEnabled());
    EXPECT_FALSE(d->lblReplace->isVisible());
    EXPECT_FALSE(d->txtReplace->isVisible());
    EXPECT_FALSE(d->cmdReplace->isVisible());
    EXPECT_FALSE(d->cmdReplaceAll->isVisible());
    // The option buttons are found as optDirection_0 and optDirection_1, their index added to the
    // name.
    for (const char* name : {"TabStrip1", "lblFind", "txtFind", "lblReplace", "txtReplace", "Frame1",
                             "optDirection_0", "optDirection_1", "chkCase", "cmdFind", "cmdReplace",
                             "cmdReplaceAll", "cmdCancel"})
        EXPECT_NE(d->findChild<QWidget*>(name), nullptr) << name;
}

// On load the box shows gFindMatchCase, and every click writes the new state straight back to the
// global.
TEST_F(FindReplaceTest, MatchCaseBoxShowsTheRuleInForce)
{
    gFindMatchCase = 1;
    FindCommand(form);
    EXPECT_TRUE(dialog()->chkCase->isChecked());
    EXPECT_EQ(gFindMatchCase, 1);
    dialog()->chkCase->click();
    EXPECT_EQ(gFindMatchCase, 0);
    dialog()->chkCase->click();
    EXPECT_EQ(gFindMatchCase, 1);
}

// Switching tabs only shows or hides the replace label, box and buttons; the find box stays
// visible on both tabs.
TEST_F(FindReplaceTest, TabsShowAndHideTheReplaceControls)
{
    FindCommand(form);
    frmFindReplace* d = dialog();
    d->TabStrip1->setCurrentIndex(1);
    EXPECT_TRUE(d->lblReplace->isVisible());
    EXPECT_TRUE(d->txtReplace->isVisible());
    EXPECT_TRUE(d->cmdReplace->isVisible());
    EXPECT_TRUE(d->cmdReplaceAll->isVisible());
    d->TabStrip1->setCurrentIndex(0);
    EXPECT_FALSE(d->lblReplace->isVisible());
    EXPECT_FALSE(d->txtReplace->isVisible());
    EXPECT_FALSE(d->cmdReplace->isVisible());
    EXPECT_FALSE(d->cmdReplaceAll->isVisible());
    EXPECT_TRUE(d->txtFind->isVisible());
}

// All three buttons follow whether the find box holds text. The replace box re-enables them only
// when it gets text and the find box is not empty; emptying it leaves them as they are, even after
// cmdReplace was switched off by hand.
TEST_F(FindReplaceTest, ButtonsFollowTheBoxes)
{
    FindCommand(form);
    frmFindReplace* d = dialog();
    d->txtFind->setText("a");
    EXPECT_TRUE(d->cmdFind->isEnabled());
    EXPECT_TRUE(d->cmdReplace->isEnabled());
    EXPECT_TRUE(d->cmdReplaceAll->isEnabled());
    d->txtFind->clear();
    EXPECT_FALSE(d->cmdFind->isEnabled());
    EXPECT_FALSE(d->cmdReplace->isEnabled());
    EXPECT_FALSE(d->cmdReplaceAll->isEnabled());
    d->txtReplace->setText("b"); // find box empty: the replace buttons stay off
    EXPECT_FALSE(d->cmdReplace->isEnabled());
    d->txtFind->setText("a");
    d->cmdReplace->setEnabled(false);
    d->txtReplace->clear(); // an emptied replace box changes nothing
    EXPECT_FALSE(d->cmdReplace->isEnabled());
    d->txtReplace->setText("c");
    EXPECT_TRUE(d->cmdReplace->isEnabled());
    EXPECT_TRUE(d->cmdReplaceAll->isEnabled());
    EXPECT_TRUE(d->cmdFind->isEnabled());
}

TEST_F(FindReplaceTest, DirectionButtonsSetTheDirection)
{
    FindCommand(form);
    // Index 0 is Up and sets direction 0; index 1 is Down and sets 1.
    dialog()->optDirection[0]->click();
    EXPECT_EQ(gFindDirection, 0);
    dialog()->optDirection[1]->click();
    EXPECT_EQ(gFindDirection, 1);
}

// A selection in the document beats gLastFindText. It is placed in the find box and selected
// there, so typing replaces it.
TEST_F(FindReplaceTest, FindCommandTakesTheSelection)
{
    setText("a cat here");
    box->select(2, 3);
    gLastFindText = "old";
    FindCommand(form);
    EXPECT_EQ(dialog()->txtFind->text(), "cat");
    EXPECT_EQ(dialog()->txtFind->selectedText(), "cat"); // ready to be typed over
    EXPECT_TRUE(dialog()->cmdFind->isEnabled());
}

// With no selection, the box offers gLastFindText, selected, and the next search is flagged as a
// first search.
TEST_F(FindReplaceTest, FindCommandWithoutSelectionOffersTheLastTextSelected)
{
    setText("a cat here");
    gLastFindText = "old";
    FindCommand(form);
    EXPECT_EQ(dialog()->txtFind->text(), "old");
    EXPECT_EQ(dialog()->txtFind->selectedText(), "old");
    EXPECT_EQ(gFindFirstSearch, kFindTrue);
}

// A dialog already open on the Replace tab stays on it when the Find command runs.
TEST_F(FindReplaceTest, OpenDialogKeepsItsTabOnFind)
{
    ReplaceCommand(form);
    FindCommand(form);
    EXPECT_EQ(dialog()->TabStrip1->currentIndex(), 1);
}

TEST_F(FindReplaceTest, ReplaceCommandShowsTheSecondTab)
{
    setText("a cat here");
    ReplaceCommand(form);
    frmFindReplace* d = dialog();
    EXPECT_EQ(d->TabStrip1->currentIndex(), 1);
    EXPECT_TRUE(d->txtFind->isVisible());
    EXPECT_TRUE(d->txtReplace->isVisible());
    for (QPushButton* b : {d->cmdFind, d->cmdReplace, d->cmdReplaceAll, d->cmdCancel})
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    // With nothing selected in the document, the find box keeps its place first in the tab order.
    EXPECT_FALSE(d->replaceBoxFirst());
    EXPECT_EQ(gFindFirstSearch, kFindTrue);
}

// With a selection put into the find box, the replace box comes first, and the tab order runs from
// txtReplace to txtFind.
TEST_F(FindReplaceTest, ReplaceCommandWithASelectionPutsTheReplaceBoxFirst)
{
    setText("a cat here");
    box->select(2, 3);
    ReplaceCommand(form);
    EXPECT_EQ(dialog()->txtFind->text(), "cat");
    EXPECT_TRUE(dialog()->replaceBoxFirst());
    EXPECT_EQ(dialog()->txtReplace->nextInFocusChain(), dialog()->txtFind);
}

// gFindText is still empty before any search, so Find Next opens the dialog and searches nothing.
TEST_F(FindReplaceTest, FindNextBeforeAnySearchOpensTheDialog)
{
    setText("catcat");
    FindNextCommand(form);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(selection(), Sel(0, 0));
}

// Once gFindText is set, Find Next searches straight away and never loads the dialog.
TEST_F(FindReplaceTest, FindNextSearchesWithoutTheDialog)
{
    setText("catcat");
    gFindText = "cat";
    gFindFirstSearch = kFindTrue;
    FindNextCommand(form);
    EXPECT_EQ(selection(), Sel(0, 3));
    FindNextCommand(form);
    EXPECT_EQ(selection(), Sel(3, 3));
    EXPECT_EQ(dialog(), nullptr);
}

// Each click copies the find box into gFindText and gLastFindText before searching, so the second
// click continues from the first hit.
TEST_F(FindReplaceTest, FindNextButtonSearchesAndRemembersTheText)
{
    setText("catcat");
    FindCommand(form);
    dialog()->txtFind->setText("cat");
    dialog()->cmdFind->click();
    EXPECT_EQ(selection(), Sel(0, 3));
    EXPECT_EQ(gFindText, "cat");
    EXPECT_EQ(gLastFindText, "cat");
    dialog()->cmdFind->click();
    EXPECT_EQ(selection(), Sel(3, 3));
}

// The search takes its direction from the dialog's option buttons, not from gFindDirection set
// after the click, so it runs up from 6 and finds 3.
TEST_F(FindReplaceTest, DialogSearchesInTheDirectionItShows)
{
    setText("catcat", 6);
    FindCommand(form);
    dialog()->optDirection[0]->click();
    gFindDirection = 1; // another search left its own direction
    dialog()->txtFind->setText("cat");
    dialog()->cmdFind->click();
    EXPECT_EQ(selection(), Sel(3, 3));
}

// Replace overwrites the current selection, "one", without checking that it matches "two". The
// caret is then left at 1 with nothing selected, so the next click searches and selects "two" at
// 2, and the click after that replaces it.
TEST_F(FindReplaceTest, ReplaceReplacesWhateverIsSelected)
{
    setText("one two");
    box->select(0, 3);
    ReplaceCommand(form);
    dialog()->txtFind->setText("two");
    dialog()->txtReplace->setText("2");
    dialog()->cmdReplace->click();
    EXPECT_EQ(box->Text(), "2 two");
    EXPECT_TRUE(messages().isEmpty());
    // Nothing selected now: the next click finds, the one after replaces.
    dialog()->cmdReplace->click();
    EXPECT_EQ(selection(), Sel(2, 3));
    EXPECT_EQ(gLastFindText, "two");
    dialog()->cmdReplace->click();
    EXPECT_EQ(box->Text(), "2 2");
}

// Deleting the sub-window closes the document while the dialog stays open. Replace then shows
// nothing, while Find and Replace All each show the end message once.
TEST_F(FindReplaceTest, WithoutADocumentReplaceDoesNothingAndFindReportsTheEnd)
{
    setText("a a");
    ReplaceCommand(form);
    dialog()->txtFind->setText("a");
    dialog()->txtReplace->setText("b");
    delete form->subWindow(); // the only document closes; the dialog stays
    form = nullptr;
    box = nullptr;
    ASSERT_EQ(ActiveForm(), nullptr);
    ASSERT_NE(dialog(), nullptr);
    dialog()->cmdReplace->click();
    EXPECT_TRUE(messages().isEmpty());
    dialog()->cmdFind->click();
    EXPECT_EQ(messages(), QStringList{kFinished});
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(messages(), (QStringList{kFinished, kFinished}));
}

// The dialog is a top-level window owned by the main window, so unloading the main window unloads
// the dialog too.
TEST_F(FindReplaceTest, TheMainWindowOwnsTheDialog)
{
    FindCommand(form);
    EXPECT_EQ(dialog()->parentWidget(), MainForm());
    EXPECT_TRUE(dialog()->isWindow());
    UnloadMainForm();
    EXPECT_EQ(dialog(), nullptr);
}

// Three hits give the count message, and the dialog stays open. Neither the own-message flag nor
// gFindEnded is set. The caret and gFindStart end at 9, behind the last replacement, and the next
// plain search shows the standard message again.
TEST_F(FindReplaceTest, ReplaceAllCountsItsReplacements)
{
    setText("a b a c a");
    ReplaceCommand(form);
    dialog()->txtFind->setText("a");
    dialog()->txtReplace->setText("x");
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(box->Text(), "x b x c x");
    EXPECT_EQ(messages(), QStringList{countMessage(" 3")});
    EXPECT_EQ(Fakes().messageBox->calls[0].title, "Quorvan");
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(gFindOwnMessageFlag, 0);
    EXPECT_EQ(gFindEnded, 0);
    EXPECT_EQ(gFindText, "a");
    EXPECT_EQ(gLastFindText, "a");
    EXPECT_EQ(selection(), Sel(9, 0)); // behind the last replacement
    EXPECT_EQ(gFindStart, 9);
    // A later search uses the standard message again.
    gFindText = "zz";
    FindText();
    EXPECT_EQ(messages().last(), kFinished);
}

// No hit means the standard end message, an unchanged text, and no snapshot taken.
TEST_F(FindReplaceTest, ReplaceAllWithNothingToReplace)
{
    setText("a b c");
    ReplaceCommand(form);
    dialog()->txtFind->setText("q");
    dialog()->txtReplace->setText("x");
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(messages(), QStringList{kFinished});
    EXPECT_EQ(box->Text(), "a b c");
    EXPECT_TRUE(gUndoText.isEmpty()); // no snapshot for nothing
}

// The replace box is filled and then cleared, so the enabling depends on the find box alone; an
// empty replacement deletes both hits.
TEST_F(FindReplaceTest, ReplaceAllWithAnEmptyReplacementRemovesEveryHit)
{
    setText("abab");
    ReplaceCommand(form);
    dialog()->txtReplace->setText("x");
    dialog()->txtFind->setText("ab");
    dialog()->txtReplace->clear();
    ASSERT_TRUE(dialog()->cmdReplaceAll->isEnabled());
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(messages(), QStringList{countMessage(" 2")});
}

TEST_F(FindReplaceTest, ReplaceAllEndsWhenTheReplacementHoldsTheFindText)
{
    // Run down from 0 and up from 4. The hits come from the original text, so the "a" added by
    // each "aa" is never searched and the count stays 2.
    for (int direction : {1, 0}) {
        Fakes().messageBox->calls.clear();
        setText("a-a-", direction == 1 ? 0 : 4);
        ReplaceCommand(form);
        // The option index equals the direction value, so the loop variable selects the right
        // button.
        dialog()->optDirection[direction]->click();
        dialog()->txtFind->setText("a");
        dialog()->txtReplace->setText("aa");
        dialog()->cmdReplaceAll->click();
        EXPECT_EQ(box->Text(), "aa-aa-") << direction;
        EXPECT_EQ(messages(), QStringList{countMessage(" 2")}) << direction;
    }
}

// Going up, the replacements end at the first hit in text order, so the caret lands after the
// first "mouse", at 5.
TEST_F(FindReplaceTest, ReplaceAllUpLeavesTheCaretBehindTheFirstReplacement)
{
    setText("cat cat cat", 11);
    ReplaceCommand(form);
    dialog()->optDirection[0]->click();
    dialog()->txtFind->setText("cat");
    dialog()->txtReplace->setText("mouse");
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(box->Text(), "mouse mouse mouse");
    EXPECT_EQ(selection(), Sel(5, 0));
    EXPECT_EQ(gFindStart, 5);
}

// Replace All finds and counts tag texts that a plain search would end on silently. The
// replacement is identical, so the text is unchanged but the count is 2.
TEST_F(FindReplaceTest, ReplaceAllOfATagTextEnds)
{
    setText("<BODY>a</BODY><BODY>");
    ReplaceCommand(form);
    dialog()->txtFind->setText("<BODY");
    dialog()->txtReplace->setText("<BODY");
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(box->Text(), "<BODY>a</BODY><BODY>");
    EXPECT_EQ(messages(), QStringList{countMessage(" 2")});
}

// Going down from the caret at 2, the hit at 0 lies behind the start and is never reached, because
// the search does not wrap.
TEST_F(FindReplaceTest, ReplaceAllStartsAtTheCaretAndNeverWraps)
{
    setText("a a a a", 2);
    ReplaceCommand(form);
    dialog()->txtFind->setText("a");
    dialog()->txtReplace->setText("b");
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(box->Text(), "a b b b");
}

// Replace All takes the original text as the snapshot for this box. The control's own history
// holds the change as a single step, which document()->undo() takes back whole.
TEST_F(FindReplaceTest, ReplaceAllIsOneUndoStep)
{
    const QString original = "<td>x</td>\r\n<td>y</td>\r\n<td>z</td>";
    setText(original, 0);
    ReplaceCommand(form);
    dialog()->txtFind->setText("td");
    dialog()->txtReplace->setText("TH");
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(box->Text(), "<TH>x</TH>\r\n<TH>y</TH>\r\n<TH>z</TH>");
    EXPECT_EQ(gUndoText, original);
    EXPECT_EQ(gUndoBox.data(), form->RichTextBox1);
    // The control's own undo takes it back in one step as well.
    box->document()->undo();
    EXPECT_EQ(box->Text(), original);
}

// Line ends in the find text and in the replacement are counted and written as CR LF; the caret
// ends at the end of the new text.
TEST_F(FindReplaceTest, ReplaceAllKeepsLineEndsInFindAndReplacement)
{
    setText("a\r\nb a\r\nb", 0);
    ReplaceCommand(form);
    dialog()->txtFind->setText("a\r\nb");
    dialog()->txtReplace->setText("1\r\n2\r\n3");
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(box->Text(), "1\r\n2\r\n3 1\r\n2\r\n3");
    EXPECT_EQ(selection(), Sel(box->TextLength(), 0));
    EXPECT_EQ(messages(), QStringList{countMessage(" 2")});
}

// The dialog keeps its boxes for the second run, and the click turns Match Case on, so only the
// lower-case "cat" is replaced.
TEST_F(FindReplaceTest, ReplaceAllIgnoresCaseUnlessAsked)
{
    setText("Cat cAT");
    ReplaceCommand(form);
    dialog()->txtFind->setText("cat");
    dialog()->txtReplace->setText("dog");
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(box->Text(), "dog dog");

    setText("Cat cat");
    dialog()->chkCase->click();
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(box->Text(), "Cat dog");
}

// 40000 copies of "ab " become "c ", giving 40000 × 2 = 80000 characters, and the count is
// reported in full.
TEST_F(FindReplaceTest, ReplaceAllReportsTheTrueCountPast32767)
{
    QString text;
    for (int i = 0; i < 40000; ++i)
        text += "ab ";
    setText(text);
    ReplaceCommand(form);
    dialog()->txtFind->setText("ab");
    dialog()->txtReplace->setText("c");
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(messages(), QStringList{countMessage(" 40000")});
    EXPECT_EQ(box->TextLength(), 80000);
}

TEST_F(FindReplaceTest, ReplaceAllEditsSparseAndDenseHitsAlike)
{
    // Hits far apart are replaced one by one, packed ones by rebuilding their stretch: both give
    // the same text and leave the caret behind the last replacement in the search direction.
    const QString f(200, QChar('.'));
    struct Case {
        QString text;
        const char* find;
        const char* replacement;
        int direction;
        qint64 caret;
        QString expected;
        qint64 expectedCaret;
        bool oneByOne;
    };
    const std::vector<Case> cases = {
        {"x<TD>y" + f + "\r\n<TD>z", "<td>", "<TH>", 1, 0, "x<TH>y" + f + "\r\n<TH>z", 212, true},
        {"x<TD>y\r\n<TD>z", "<td>", "<TH>", 1, 0, "x<TH>y\r\n<TH>z", 12, false},
        {"x<TD>y" + f + "\r\n<TD>z", "<td>", "<TH>", 0, 215, "x<TH>y" + f + "\r\n<TH>z", 5, true},
        {"x<TD>y\r\n<TD>z", "<td>", "<TH>", 0, 15, "x<TH>y\r\n<TH>z", 5, false},
        {"ab" + f + "\r\nab", "b", "\r\n", 1, 0, "a\r\n" + f + "\r\na\r\n", 208, true},
        {"ab\r\nab", "b", "\r\n", 1, 0, "a\r\n\r\na\r\n", 8, false},
        {"ab" + f + "\r\nab.", "b", "\r\n", 0, 207, "a\r\n" + f + "\r\na\r\n.", 3, true},
        {"ab\r\nab.", "b", "\r\n", 0, 7, "a\r\n\r\na\r\n.", 3, false},
        {"abc" + f + "abc", "b", "", 1, 0, "ac" + f + "ac", 203, true},
        {"abcabc", "b", "", 0, 6, "acac", 1, false},
        {"ab\r\nab", "b\r\na", "-", 1, 0, "a-b", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(12).toStdString() + " / " + c.find + (c.direction == 1 ? " down" : " up"));
        const QList<qint64> hits =
            ReplaceAllHits(c.text, c.find, c.caret, false, c.direction == 1);
        ASSERT_FALSE(hits.isEmpty());
        // The span runs from the first hit's start to the last hit's end. For "x<TD>y\r\n<TD>z"
        // the hits are at 1 and 8, so the span is 8 + 4 − 1 = 11, and the stretch is rebuilt. With
        // 200 dots between them the hits are at 1 and 208, the span is 211, and they are replaced
        // one by one.
        const qint64 span = *std::max_element(hits.begin(), hits.end()) + qint64(strlen(c.find))
            - *std::min_element(hits.begin(), hits.end());
        EXPECT_EQ(ReplaceHitsOneByOne(hits.size(), span), c.oneByOne);
        setText(c.text, c.caret);
        // The first-search flag is set before each call; the direction is the same one the
        // expected hits were computed with.
        gFindFirstSearch = kFindTrue;
        gFindDirection = c.direction;
        // The returned count must equal the hits computed on the plain text from the same caret
        // and direction.
        EXPECT_EQ(ReplaceAllInActiveDocument(c.find, c.replacement), hits.size());
        EXPECT_EQ(box->Text(), c.expected);
        EXPECT_EQ(selection(), Sel(c.expectedCaret, 0));
        EXPECT_EQ(gFindStart, c.expectedCaret);
    }
}

// A find text is searched whole or not at all: a selection the box holds is taken whole, a longer
// one is refused with a word; a typed or pasted text that would not fit leaves the box as it was.
TEST_F(FindReplaceTest, ALongFindTextIsTakenWholeOrRefused)
{
    // Builds exactly `length` characters: lines are added while more than 24 characters are left
    // to fill, then the rest is padded with 'x'.
    const auto block = [](qsizetype length) {
        QString text;
        for (int line = 0; text.size() + 24 < length; ++line)
            text += QStringLiteral("<p>line %1</p>\r\n").arg(line);
        return text + QString(length - text.size(), QChar('x'));
    };
    const QString selectionRefused = TooLongForFindBoxMessage(QStringLiteral("The selected text"));
    const QString textRefused = TooLongForFindBoxMessage(QStringLiteral("The text"));
    ASSERT_EQ(selectionRefused, "The selected text is longer than the 200,000 characters the box holds, "
                                "so it was not put there.");
    struct Case {
        qsizetype length;
        bool taken;
    };
    // The lengths run from both sides of 32767 up to the box's limit, which is still taken, and
    // one character past it, which is refused.
    for (const Case& c : {Case{32767, true}, Case{32768, true}, Case{36000, true}, Case{kFindBoxCharacters, true},
                          Case{kFindBoxCharacters + 1, false}}) {
        SCOPED_TRACE(c.length);
        Fakes().messageBox->calls.clear();
        // The block appears twice, so a taken find text must replace both copies, giving
        // "R\r\n---\r\nR" and a count of 2.
        const QString twice = block(c.length) + "\r\n---\r\n" + block(c.length);
        setText(twice);
        box->select(0, c.length);
        ASSERT_EQ(box->SelText().size(), c.length);
        // gLastFindText is emptied, so a refused selection leaves the box empty instead of
        // offering an earlier text.
        gLastFindText.clear();
        ReplaceCommand(form);
        frmFindReplace* d = dialog();
        // With the replace box filled, whether Replace All is enabled shows only whether the find
        // box took the text.
        d->txtReplace->setText("R");
        if (c.taken) {
            EXPECT_EQ(d->txtFind->text().size(), c.length);
            EXPECT_TRUE(messages().isEmpty());
            d->cmdReplaceAll->click();
            EXPECT_EQ(box->Text(), "R\r\n---\r\nR");
            EXPECT_EQ(messages(), QStringList{countMessage(" 2")});
        } else {
            EXPECT_EQ(messages(), QStringList{selectionRefused});
            EXPECT_EQ(d->txtFind->text(), "");
            EXPECT_FALSE(d->cmdReplaceAll->isEnabled());
            EXPECT_EQ(box->Text(), twice);
        }

        // Typed or pasted into either box: a text that does not fit leaves the box as it was.
        for (QLineEdit* field : {d->txtFind, d->txtReplace}) {
            Fakes().messageBox->calls.clear();
            field->setText("ab");
            field->setCursorPosition(1);
            field->insert(block(c.length - 2));
            if (c.taken) {
                EXPECT_EQ(field->text().size(), c.length);
                EXPECT_TRUE(field->text().startsWith("a<p>line 0</p>"));
                EXPECT_TRUE(field->text().endsWith("xb"));
            } else {
                EXPECT_EQ(field->text(), "ab");
                // A refused insert shows its message only later, so the test waits for it before
                // checking.
                EXPECT_TRUE(QTest::qWaitFor([] { return !messages().isEmpty(); }, 60000));
            }
            // Pending events are handled so that a late message would still be counted before the
            // list is compared.
            QCoreApplication::processEvents();
            EXPECT_EQ(messages(), c.taken ? QStringList() : QStringList{textRefused});
        }
        // Each length starts with a freshly loaded dialog.
        DefaultInstance<frmFindReplace>::unload();
    }
}

// A global search may leave a last text longer than the find box holds: the box starts empty
// rather than with its start, which would search for part of it.
TEST_F(FindReplaceTest, ALastSearchLongerThanTheBoxStartsItEmpty)
{
    setText("abc xxx");
    box->select(0, 0);
    // Exactly kFindBoxCharacters is offered whole; one character more leaves the box empty.
    for (qsizetype length : {qsizetype(kFindBoxCharacters), qsizetype(kFindBoxCharacters) + 1}) {
        SCOPED_TRACE(length);
        gLastFindText = QString(length, QChar('x'));
        FindCommand(form);
        EXPECT_EQ(dialog()->txtFind->text().size(), length > kFindBoxCharacters ? 0 : length);
        DefaultInstance<frmFindReplace>::unload();
    }
}

TEST_F(FindReplaceTest, ReplaceAllKeepsTheFormatAroundTheHits)
{
    // Text offsets, with CR LF as two, are mapped to document positions before the range is
    // coloured.
    auto colour = [this](qint64 from, qint64 length) {
        QTextCursor c(box->document());
        c.setPosition(box->toDocPosition(from));
        c.setPosition(box->toDocPosition(from + length), QTextCursor::KeepAnchor);
        QTextCharFormat red;
        red.setForeground(QColor(Qt::red));
        c.mergeCharFormat(red);
    };
    // The cursor is placed one position after the character, so charFormat reports that
    // character's own format.
    auto isRed = [this](qint64 position) {
        QTextCursor c(box->document());
        c.setPosition(box->toDocPosition(position) + 1); // the format of the character before
        return c.charFormat().foreground().color() == QColor(Qt::red);
    };
    // Sparse: every character outside the hits keeps its colour.
    const QString f(200, QChar('.'));
    setText("<TD>x" + f + "<TD>y");
    colour(0, box->TextLength());
    gFindFirstSearch = kFindTrue;
    ReplaceAllInActiveDocument("<TD>", "<TH>");
    // These hits are far apart, so they are replaced one by one, and the characters between and
    // after them stay red.
    EXPECT_TRUE(isRed(4));
    EXPECT_TRUE(isRed(100));
    EXPECT_TRUE(isRed(box->TextLength() - 1));

    // Dense: only the stretch from the first hit to the end of the last loses it, and nothing bleeds.
    setText("red <TD><TD> red");
    {
        QTextCursor all(box->document());
        all.select(QTextCursor::Document);
        all.setCharFormat(QTextCharFormat());
    }
    colour(0, 3);
    colour(13, 3);
    gFindFirstSearch = kFindTrue;
    ReplaceAllInActiveDocument("<TD>", "<TH>");
    EXPECT_EQ(box->Text(), "red <TH><TH> red");
    EXPECT_TRUE(isRed(0));
    EXPECT_TRUE(isRed(2));
    // Positions 3, 4 and 11 were never red: after the dense rebuild of 4..11 they must not pick up
    // red from their neighbours, while 0..2 and 13..15 keep it.
    EXPECT_FALSE(isRed(3));
    EXPECT_FALSE(isRed(4));
    EXPECT_FALSE(isRed(11));
    EXPECT_TRUE(isRed(13));
    EXPECT_TRUE(isRed(15));
}

// The replacements go to the active window, the one added last; the first document keeps its text.
TEST_F(FindReplaceTest, ReplaceAllWorksOnTheActiveWindow)
{
    setText("a a");
    Form2* other = addDocument();
    other->RichTextBox1->setText("a a a");
    ReplaceCommand(other);
    dialog()->txtFind->setText("a");
    dialog()->txtReplace->setText("b");
    dialog()->cmdReplaceAll->click();
    EXPECT_EQ(other->RichTextBox1->Text(), "b b b");
    EXPECT_EQ(box->Text(), "a a");
}

TEST_F(FindReplaceTest, ReplaceAllWithoutADocumentReportsTheEnd)
{
    // The first call has a document but nothing to find, so it shows the standard end message;
    // those messages are cleared before the call without a document.
    ReplaceAllInActiveDocument("a", "b"); // with a document but nothing to find: the standard end
    UnloadMainForm();
    Fakes().messageBox->calls.clear();
    // Without a document, Replace All returns 0 and shows the end message, but does not set
    // gFindEnded.
    EXPECT_EQ(ReplaceAllInActiveDocument("a", "b"), 0);
    EXPECT_EQ(messages(), QStringList{kFinished});
    EXPECT_EQ(gFindEnded, 0);
}

// With its signals blocked, checking the box leaves the global at 0, so the 1 seen after Cancel
// must come from Cancel reading the box. Cancel also copies the find box to gFindText, leaves
// gLastFindText empty and unloads the dialog. The next load starts again with direction down and
// the find box first.
TEST_F(FindReplaceTest, CancelCopiesTheBoxesAndUnloads)
{
    FindCommand(form);
    dialog()->txtFind->setText("typed");
    {
        const QSignalBlocker block(dialog()->chkCase);
        dialog()->chkCase->setChecked(true);
    }
    gFindMatchCase = 0;
    dialog()->cmdCancel->click();
    EXPECT_EQ(gFindText, "typed");
    EXPECT_EQ(gFindMatchCase, 1);
    EXPECT_EQ(gLastFindText, "");
    EXPECT_EQ(dialog(), nullptr);
    // The next load starts afresh.
    gFindDirection = 0;
    FindCommand(form);
    EXPECT_EQ(gFindDirection, 1);
    EXPECT_FALSE(dialog()->replaceBoxFirst());
}

// Closing the window unloads the dialog without copying its boxes, so gFindText stays empty.
TEST_F(FindReplaceTest, ClosingTheWindowUnloadsWithoutCopying)
{
    FindCommand(form);
    dialog()->txtFind->setText("typed");
    dialog()->close();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(gFindText, "");
}

} // namespace

namespace {

// The offered text is selected in the box that takes the focus. When the open dialog is brought
// forward again, the focus returns to txtFind even though the tab strip held it. After the unload
// the selection (8, 5) is still in place, so ReplaceCommand puts the replace box first and focuses
// it.
TEST_F(FindReplaceTest, TheOfferedTextIsSelectedInTheBoxThatTakesTheFocus)
{
    setText(QStringLiteral("one two three"), 4);
    box->select(4, 3);
    FindCommand(form);
    EXPECT_EQ(dialog()->focusWidget(), dialog()->txtFind);
    EXPECT_EQ(dialog()->txtFind->selectedText(), "two");

    // Brought forward again while open: the box takes the focus again, not the tab strip.
    dialog()->TabStrip1->setFocus();
    box->select(8, 5);
    FindCommand(form);
    EXPECT_EQ(dialog()->focusWidget(), dialog()->txtFind);
    EXPECT_EQ(dialog()->txtFind->selectedText(), "three");

    DefaultInstance<frmFindReplace>::unload();
    ReplaceCommand(form);
    EXPECT_EQ(dialog()->focusWidget(), dialog()->txtReplace);
}

} // namespace
