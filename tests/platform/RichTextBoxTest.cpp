/*
 * Tests RichTextBox, a QTextDocument-based text control whose positions, lengths and text count
 * each line end as CR LF, two characters, while the document holds one break per block. The tests
 * cover clamping and rounding of positions, line-end normalisation, selection reads and
 * replacement, line numbers, the Change signal, long documents, a scroll width kept at the widest
 * line seen, glyphs kept only for the line being edited, and very long lines stretched into
 * several blocks that still read as one line.
 */
#include "documents/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

struct PositionCase {
    const char* name;
    const char* text;
    // The position handed to setSelStart, out of range or between CR and LF on purpose in some
    // cases.
    qint64 setPos;
    qint64 expectPos; // SelStart read back
};

class RichTextBoxPosition : public testing::TestWithParam<PositionCase> {};

TEST_P(RichTextBoxPosition, SelStartCountsCrLfAsTwo)
{
    // A position between CR and LF moves back before the pair; a position past the end is clamped
    // to the text length, and a negative one to 0.
    const auto& c = GetParam();
    RichTextBox box;
    box.setText(QString::fromLatin1(c.text));
    box.setSelStart(c.setPos);
    EXPECT_EQ(box.SelStart(), c.expectPos) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextBoxPosition,
    testing::Values(PositionCase{"start", "ab\r\ncd", 0, 0},
                    PositionCase{"before line end", "ab\r\ncd", 2, 2},
                    PositionCase{"inside CR LF goes before it", "ab\r\ncd", 3, 2},
                    PositionCase{"after line end", "ab\r\ncd", 4, 4},
                    PositionCase{"last char", "ab\r\ncd", 5, 5},
                    PositionCase{"end", "ab\r\ncd", 6, 6},
                    PositionCase{"past end goes to end", "ab\r\ncd", 600, 6},
                    PositionCase{"negative goes to start", "ab\r\ncd", -5, 0},
                    PositionCase{"empty lines", "\r\n\r\n\r\nx", 6, 6},
                    PositionCase{"inside second of empty lines", "\r\n\r\n\r\nx", 3, 2},
                    PositionCase{"empty text", "", 3, 0}),
    [](const testing::TestParamInfo<PositionCase>& info) {
        // googletest allows only letters, digits and underscores in a parameter name, so the
        // spaces of each case's name become underscores.
        QString n = QString::fromLatin1(info.param.name);
        n.replace(QLatin1Char(' '), QLatin1Char('_'));
        return n.toStdString();
    });

TEST(RichTextBox, TextComesBackWithCrLfWhateverLineEndsWentIn)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"a\r\nb", "a\r\nb"},
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\r\n\r\nb\n\rc", "a\r\n\r\nb\r\n\r\nc"},
        {"a\r\r\nb", "a\r\n\r\nb"},
        {"lone CR at the end\r", "lone CR at the end\r\n"},
        {"trailing\r\n", "trailing\r\n"},
        {QString::fromUtf8("nbsp\u00a0kept"), QString::fromUtf8("nbsp\u00a0kept")},
        {"", ""},
    };
    for (const auto& c : cases) {
        RichTextBox box;
        box.setText(c.in);
        EXPECT_EQ(box.Text(), c.out) << c.in.toStdString();
        // TextLength is the length of the CR LF form, two characters for every line end.
        EXPECT_EQ(box.TextLength(), c.out.size()) << c.in.toStdString();
    }
}

TEST(RichTextBox, SettingTextPutsCaretAtStartAndClearsUndo)
{
    RichTextBox box;
    box.setText("first");
    box.setSelStart(5);
    // This edit makes undo available, so undo being gone afterwards shows that setText cleared the
    // history.
    box.setSelText("x");
    EXPECT_TRUE(box.document()->isUndoAvailable());
    box.setText("second\r\nline");
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_FALSE(box.document()->isUndoAvailable());
}

TEST(RichTextBox, SelectionAcrossLineEndsReadsCrLf)
{
    RichTextBox box;
    box.setText("<p>\r\nHello\r\n</p>");
    box.select(3, 9); // CR LF, "Hello", CR LF
    // Both line ends count as two characters each: 2 + 5 + 2 = 9.
    EXPECT_EQ(box.SelLength(), 9);
    EXPECT_EQ(box.SelText(), QString("\r\nHello\r\n"));
}

TEST(RichTextBox, SelTextReplacesSelectionAndLeavesCaretAfterIt)
{
    RichTextBox box;
    box.setText("one\r\ntwo\r\nthree");
    box.select(5, 3); // "two"
    box.setSelText("<B>2</B>\r\n");
    EXPECT_EQ(box.Text(), QString("one\r\n<B>2</B>\r\n\r\nthree"));
    // The caret ends after the inserted text: 5 plus the 10 characters of "<B>2</B>\r\n".
    EXPECT_EQ(box.SelStart(), 5 + 10);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST(RichTextBox, InsertAtCaretWithLoneLineEnds)
{
    RichTextBox box;
    box.setText("ab");
    box.setSelStart(1);
    box.setSelText("x\ry\nz");
    // The lone CR and LF in the inserted text become CR LF, making "x\r\ny\r\nz" 7 characters
    // long, so the caret moves from 1 to 8.
    EXPECT_EQ(box.Text(), QString("ax\r\ny\r\nzb"));
    EXPECT_EQ(box.SelStart(), 8);
}

TEST(RichTextBox, LineFromCharCountsLogicalLines)
{
    RichTextBox box;
    box.setText("a\r\nbb\r\n\r\nc");
    EXPECT_EQ(box.GetLineFromChar(0), 0);
    EXPECT_EQ(box.GetLineFromChar(3), 1);
    EXPECT_EQ(box.GetLineFromChar(7), 2);
    EXPECT_EQ(box.GetLineFromChar(9), 3);
}

TEST(RichTextBox, ChangeSignalFiresOnProgramWrites)
{
    RichTextBox box;
    int changes = 0;
    // Change must fire for text written by code, not only for typing: both setText and setSelText
    // are counted.
    QObject::connect(&box, &RichTextBox::Change, [&] { ++changes; });
    box.setText("abc");
    const int afterSet = changes;
    EXPECT_GT(afterSet, 0);
    box.setSelText("x");
    EXPECT_GT(changes, afterSet);
}

TEST(RichTextBox, LongDocumentPositionsRoundTrip)
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("<TR><TD>%1</TD></TR>\r\n").arg(i);
    RichTextBox box;
    box.setText(text);
    EXPECT_EQ(box.Text(), text);
    // Past 32,767 characters positions must keep counting.
    const qint64 target = text.indexOf(QStringLiteral("<TD>19999"));
    box.select(target, 9);
    EXPECT_EQ(box.SelText(), QString("<TD>19999"));
    EXPECT_EQ(box.SelStart(), target);
}

TEST(RichTextBox, NarrowingTheWidestLineLaysOutThatLineAlone)
{
    // Left to the toolkit, the widest line getting narrower makes it look at every line of the
    // page for the next widest; the width the view scrolls over keeps the widest line seen instead.
    RichTextBox box;
    // Without word wrap every line keeps its full width, so the widest line sets the width the
    // view scrolls over.
    box.setWordWrap(false);
    box.resize(300, 200);
    box.show();
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("<TD>%1</TD>\r\n").arg(i);
    box.setText(text);
    QApplication::processEvents();
    const QAbstractTextDocumentLayout* layout = box.document()->documentLayout();
    const qreal before = layout->documentSize().width();

    box.setSelStart(4);
    // Position 4 lies in the first line, which the 80 characters make wider than any other.
    box.setSelText(QString(80, QLatin1Char('w')));
    QApplication::processEvents();
    const qreal widest = layout->documentSize().width();
    EXPECT_GT(widest, before) << "a line wider than any before widens the view";

    box.Undo();
    QApplication::processEvents();
    EXPECT_EQ(box.Text(), text);
    // After the undo the text is back as it was, yet the width stays at the widest line seen,
    // sparing a search of all 2000 lines.
    EXPECT_EQ(layout->documentSize().width(), widest);
}

TEST(RichTextBox, OnlyTheLineBeingEditedKeepsItsShapedGlyphs)
{
    // Kept glyphs spare the edited line being shaped again for the caret and the paint; kept for
    // every line edited, they would grow with the page.
    RichTextBox box;
    box.resize(400, 300);
    box.show();
    box.setText(QStringLiteral("<P>one</P>\r\n<P>two</P>\r\n") + QString(9000, QLatin1Char('x')) + QStringLiteral("\r\n"));
    QApplication::processEvents();
    // Whether the layout of the given line keeps its shaped glyphs (QTextLayout::cacheEnabled).
    const auto keeps = [&box](int line) { return box.document()->findBlockByNumber(line).layout()->cacheEnabled(); };

    // Position 3 is inside the first line, just after "<P>", which gives "<P>aone</P>" as checked
    // below.
    box.setSelStart(3);
    box.setSelText(QStringLiteral("a"));
    QApplication::processEvents();
    EXPECT_TRUE(keeps(0));

    box.setSelStart(box.Text().indexOf(QStringLiteral("two")));
    box.setSelText(QStringLiteral("b"));
    QApplication::processEvents();
    EXPECT_FALSE(keeps(0)) << "the line edited before lets its glyphs go";
    EXPECT_TRUE(keeps(1));
    EXPECT_EQ(box.document()->findBlockByNumber(0).text(), QStringLiteral("<P>aone</P>"));

    // A position inside the third line, 9000 characters long, which never keeps its glyphs, even
    // while it is being edited.
    box.setSelStart(box.Text().indexOf(QLatin1Char('x')) + 10);
    box.setSelText(QStringLiteral("c"));
    QApplication::processEvents();
    EXPECT_FALSE(keeps(1));
    EXPECT_FALSE(keeps(2)) << "a line of thousands of characters never keeps them";
}

} // namespace

// A check stretches long lines for its changes: every position, selection, line number and the
// length and text read as without the breaks, the first and last position of each stretch
// included, and joining leaves the lines whole with the text as it was.
TEST(RichTextBox, StretchedLinesReadAsTheTextWithoutTheBreaks)
{
    RichTextBox box;
    const QString first = QStringLiteral("<p class=\"a\">the cat sat</p> ").repeated(700);
    const QString second = QStringLiteral("words,,and;;more").repeated(800) + QStringLiteral("end");
    const QString text = QStringLiteral("top\r\n") + first + QStringLiteral("\r\n\r\n") + second + QStringLiteral("\r\nlast");
    box.setText(text);
    // The block count before stretching; each stretch break adds one block, and joining must bring
    // the count back.
    const int blocks = box.document()->blockCount();

    // Position 1 lies in "top", too short to stretch.
    EXPECT_FALSE(box.StretchLongLineAt(1, false)) << "a short line";
    // Position 10 lies in the first long line, just after "top" and its line end.
    ASSERT_TRUE(box.StretchLongLineAt(10, false));
    ASSERT_TRUE(box.StretchLongLineAt(text.indexOf(second) + 5000, true));
    EXPECT_FALSE(box.StretchLongLineAt(10, true)) << "stretched already";
    // A stretch holds at most kStretchLength * 5 / 4 characters, so the two long lines need at
    // least their length divided by that many breaks, less 2 for the rounding of each line.
    ASSERT_GE(box.StretchBreakCount(), (first.size() + second.size()) / (RichTextBox::kStretchLength * 5 / 4) - 2);
    EXPECT_EQ(box.document()->blockCount(), blocks + box.StretchBreakCount());
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        EXPECT_LE(b.length(), RichTextBox::kStretchLength * 5 / 4 + 1) << "block " << b.blockNumber();

    EXPECT_TRUE(box.Text() == text);
    // RawText shows the document's own text, each line end as one paragraph separator (U+2029),
    // with no separator for the stretch breaks.
    EXPECT_TRUE(box.RawText() == RichTextBox::ToBlockBreaks(text).replace(QLatin1Char('\n'), QChar(0x2029)));
    EXPECT_EQ(box.TextLength(), text.size());
    // The reference line number: the count of LF characters before p in the original text.
    const auto lineOf = [&](qint64 p) { return int(QStringView(text).first(p).count(QLatin1Char('\n'))); };
    for (qint64 p = 0; p <= text.size(); ++p) {
        // Positions between CR and LF round down, as tested above, so they cannot round-trip.
        if (p > 0 && text[p - 1] == QLatin1Char('\r'))
            continue; // between CR and LF
        // Every position must survive the trip into the document's numbering and back, the first
        // and last position of each stretch included.
        ASSERT_EQ(box.fromDocPosition(box.toDocPosition(p)), p) << p;
        // Selections are checked only at every 97th position and after every space, which keeps
        // the loop short while still hitting each repeat of the first line.
        if (p % 97 == 0 || (p > 0 && text[p - 1] == QLatin1Char(' '))) {
            ASSERT_EQ(box.GetLineFromChar(p), lineOf(p)) << p;
            // A selection longer than two stretches always crosses at least one stretch break,
            // clipped at the end of the text.
            const qint64 length = std::min<qint64>(text.size() - p, 2 * RichTextBox::kStretchLength + 7);
            box.select(p, length);
            ASSERT_EQ(box.SelStart(), p);
            ASSERT_EQ(box.SelLength(), length) << p;
            ASSERT_TRUE(box.SelText() == text.mid(p, length)) << p;
        }
    }

    // Removes every stretch break, leaving each line a single block again.
    box.JoinStretches();
    EXPECT_EQ(box.StretchBreakCount(), 0);
    EXPECT_EQ(box.document()->blockCount(), blocks);
    EXPECT_TRUE(box.Text() == text);
    // The stretching and the joining are one step of the undo history, which leaves the text as it was.
    box.Undo();
    // The undo takes back the stretching and the joining as one step, leaving the text and the
    // block count unchanged.
    EXPECT_TRUE(box.Text() == text);
    EXPECT_EQ(box.document()->blockCount(), blocks);
}
