// Typing in overwrite mode (the Insert key): a run of characters typed over is one undo step, as a run
// of typing is in insert mode, and every Undo and Redo gives back a text the page held, with the
// colours it had, through the control's own undo, Edit > Undo and the one-step snapshot alike.
#include "DocumentWindowFixture.h"

#include "documents/TagColoring.h"

#include <QKeySequence>
#include <QTextCursor>
#include <QTest>

#include <cstring>
#include <functional>
#include <map>

namespace {

class OverwriteTypingTest : public DocumentWindowFixture {
protected:
    // A window holding text with its tags coloured, the caret or selection placed, in overwrite mode.
    Form2* overwriting(const QString& text, qint64 selStart, qint64 selLength)
    {
        gTagColor = 0x0000FF;
        gColorTableTags = 1;
        gColorQuotes = 1;
        gColorComments = 1;
        Form2* form = NewDocument();
        RichTextBox* box = form->RichTextBox1;
        box->setText(text);
        ColorizeHtmlTags(form);
        box->select(selStart, selLength);
        QTest::keyClick(box, Qt::Key_Insert);
        EXPECT_TRUE(box->overwriteMode());
        return form;
    }

    // Types keys the way the user does. Between brackets: [BS] Backspace, [Del] Delete, [Left] and
    // [Right] the arrow keys, [click] a click at the caret, [undo] and [redo] Ctrl+Z and its opposite,
    // [write] a program write of "<P>" at the caret, [edit] a program edit appending "<P>" through
    // a cursor of its own, in an edit block, the caret where it was.
    static void typeKeys(RichTextBox* box, const QString& keys)
    {
        const auto click = [](RichTextBox* b) {
            const QRect caret = b->cursorRect();
            QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, caret.topLeft() + QPoint(1, caret.height() / 2));
        };
        const std::map<QString, std::function<void(RichTextBox*)>> steps = {
            {"BS", [](RichTextBox* b) { QTest::keyClick(b, Qt::Key_Backspace); }},
            {"Del", [](RichTextBox* b) { QTest::keyClick(b, Qt::Key_Delete); }},
            {"Left", [](RichTextBox* b) { QTest::keyClick(b, Qt::Key_Left); }},
            {"Right", [](RichTextBox* b) { QTest::keyClick(b, Qt::Key_Right); }},
            {"click", click},
            {"undo", [](RichTextBox* b) { QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier); }},
            {"redo", redo},
            {"write", [](RichTextBox* b) { InsertAtSelection(b, QStringLiteral("<P>")); }},
            {"edit",
             [](RichTextBox* b) {
                 const int caret = b->textCursor().position();
                 QTextCursor cursor(b->document());
                 cursor.movePosition(QTextCursor::End);
                 cursor.beginEditBlock();
                 cursor.insertText(QStringLiteral("<P>"));
                 cursor.endEditBlock();
                 EXPECT_EQ(b->textCursor().position(), caret);
             }},
        };
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys[i] != QLatin1Char('[')) {
                QTest::keyClick(box, keys[i].toLatin1());
                continue;
            }
            const qsizetype end = keys.indexOf(QLatin1Char(']'), i);
            const auto step = steps.find(keys.mid(i + 1, end - i - 1));
            ASSERT_NE(step, steps.end()) << keys.toStdString();
            step->second(box);
            i = end;
        }
    }

    static void redo(RichTextBox* box) { QTest::keySequence(box, QKeySequence::keyBindings(QKeySequence::Redo).value(0)); }

    static QString sizePanel() { return MainForm()->StatusBar1->panelText(3); }

    // The colour the layer gives each character, "-" where it gives none.
    static QStringList colours(const RichTextBox* box)
    {
        QStringList out;
        for (qint64 p = 0; p < box->TextLength(); ++p) {
            const QTextCharFormat f = TagColorFormatAt(box, p);
            out << (f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QStringLiteral("-"));
        }
        return out;
    }
};

struct OverwriteCase {
    const char* name;
    const char* text;
    qint64 selStart;
    qint64 selLength;
    const char* keys; // typed in overwrite mode (see typeKeys)
    // The text after typing, then after each Undo, back to the text before: each one the page held.
    std::vector<const char*> undone;
};

const OverwriteCase kOverwriteCases[] = {
    {"one character", "<html>", 0, 0, "Q", {"Qhtml>", "<html>"}},
    {"three characters", "<html>", 0, 0, "QRS", {"QRSml>", "<html>"}},
    {"on a second line", "<P>\r\n<B>b</B>", 5, 0, "XY", {"<P>\r\nXY>b</B>", "<P>\r\n<B>b</B>"}},
    // A caret move, a click, an Undo, a program write, a program's edit further on, a Backspace or a
    // Delete ends a run: typing over after it is a step of its own, even where the caret came back to
    // where the run left it, or never moved.
    {"interrupted by a caret move", "<html>", 0, 0, "Q[Left][Right]RS", {"QRSml>", "Qhtml>", "<html>"}},
    {"interrupted by a click", "<html>", 0, 0, "Q[click]RS", {"QRSml>", "Qhtml>", "<html>"}},
    {"interrupted by an Undo and a Redo", "<html>", 0, 0, "QR[undo][redo]S", {"QRSml>", "QRtml>", "<html>"}},
    {"interrupted by a program write", "<html>", 0, 0, "Q[write]RS", {"Q<P>RSml>", "Q<P>html>", "Qhtml>", "<html>"}},
    {"interrupted by a program's edit further on", "<html>", 0, 0, "Q[edit]RS", {"QRSml><P>", "Qhtml><P>", "Qhtml>", "<html>"}},
    {"after a Backspace", "<html>", 0, 0, "QR[BS]XY", {"QXYl>", "Qtml>", "QRtml>", "<html>"}},
    {"after a Delete", "<html>", 0, 0, "Q[Del]RS", {"QRSl>", "Qtml>", "Qhtml>", "<html>"}},
    // Past the line's last character, typing goes in before the line end, as in insert mode.
    {"at a line end", "<P>\r\nx", 3, 0, "ab", {"<P>ab\r\nx", "<P>\r\nx"}},
    {"up to a line end and on", "<P>\r\nx", 1, 0, "QRST", {"<QRST\r\nx", "<P>\r\nx"}},
    {"over a selection", "<html>", 1, 3, "QRS", {"<QRS", "<html>"}},
};

// Each Undo takes back a run of typing with the characters it replaced, and Redo puts it back: no
// step of the history holds a text the page never held, and the colours and the size the status bar
// shows follow the text.
TEST_F(OverwriteTypingTest, EachUndoAndRedoGivesATextThePageHeld)
{
    for (const OverwriteCase& c : kOverwriteCases) {
        for (const bool editMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (editMenu ? ", Edit > Undo" : ", Ctrl+Z"));
            Form2* form = overwriting(QString::fromLatin1(c.text), c.selStart, c.selLength);
            RichTextBox* box = form->RichTextBox1;
            const QStringList coloursBefore = colours(box);
            typeKeys(box, QString::fromLatin1(c.keys));
            ASSERT_EQ(box->Text(), c.undone.front());
            const QStringList coloursTyped = colours(box);
            EXPECT_TRUE(DocStateOf(form)->Changed);

            // The history read step by step, as the snapshot reads it, holds the same texts. The
            // control counts the edits inside a step too; they read empty, as the walk cannot stop
            // there (no page here is empty).
            QStringList held;
            for (const char* text : c.undone)
                held.prepend(QString::fromLatin1(text));
            QStringList history;
            for (int step = 0; step <= box->UndoStep(); ++step) {
                if (const QString text = box->TextAtUndoStep(step); !text.isEmpty())
                    history << text;
            }
            EXPECT_EQ(history, held);
            EXPECT_EQ(box->Text(), c.undone.front());

            for (size_t k = 1; k < c.undone.size(); ++k) {
                if (editMenu)
                    form->mnuUndo_Click();
                else
                    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(box->Text(), c.undone[k]) << "Undo " << k;
                EXPECT_EQ(sizePanel(), DocumentSizeText(qint64(strlen(c.undone[k])))) << "Undo " << k;
            }
            EXPECT_FALSE(box->document()->isUndoAvailable());
            EXPECT_EQ(colours(box), coloursBefore);

            for (size_t k = c.undone.size() - 1; k > 0; --k) {
                redo(box);
                EXPECT_EQ(box->Text(), c.undone[k - 1]) << "Redo back to " << k - 1;
                EXPECT_EQ(sizePanel(), DocumentSizeText(qint64(strlen(c.undone[k - 1])))) << "Redo back to " << k - 1;
            }
            EXPECT_EQ(colours(box), coloursTyped);
        }
    }
}

// A character typed over another takes its colour, as text typed over a selection takes the colour
// of what it replaces, and keeps it through Undo and Redo.
TEST_F(OverwriteTypingTest, ATypedCharacterTakesTheColourOfTheOneItReplaces)
{
    Form2* form = overwriting(QStringLiteral("<B>word</B>"), 2, 0);
    RichTextBox* box = form->RichTextBox1;
    const QStringList before = colours(box);
    ASSERT_EQ(before.value(2), "#ff0000");
    ASSERT_EQ(before.value(3), "#000000");
    typeKeys(box, QStringLiteral("]WO"));
    ASSERT_EQ(box->Text(), "<B]WOrd</B>");
    EXPECT_EQ(colours(box), before);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), "<B>word</B>");
    EXPECT_EQ(colours(box), before);
    redo(box);
    EXPECT_EQ(box->Text(), "<B]WOrd</B>");
    EXPECT_EQ(colours(box), before);
}

// The snapshot a program write took reads the text before that write, whatever is typed over after it.
TEST_F(OverwriteTypingTest, TheSnapshotReadsTheTextBeforeTheWriteAfterTypingOver)
{
    Form2* form = overwriting(QStringLiteral("<html>"), 6, 0);
    RichTextBox* box = form->RichTextBox1;
    InsertAtSelection(QStringLiteral("<P>"));
    box->setSelStart(0);
    typeKeys(box, QStringLiteral("QR"));
    ASSERT_EQ(box->Text(), "QRtml><P>");
    EXPECT_EQ(gUndoText, "<html>");
    form->mnuUndo_Click();
    EXPECT_EQ(box->Text(), "<html><P>");
    EXPECT_EQ(gUndoText, "<html>");
    form->mnuUndo_Click();
    EXPECT_EQ(box->Text(), "<html>");
}

// A snapshot taken while a run is typed over, by a dialog that then writes nothing, reads the text as
// it stood then: the typing after it is a step of its own.
TEST_F(OverwriteTypingTest, ASnapshotTakenDuringARunReadsTheTextAsItStoodThen)
{
    Form2* form = overwriting(QStringLiteral("<html>"), 0, 0);
    RichTextBox* box = form->RichTextBox1;
    typeKeys(box, QStringLiteral("Q"));
    SaveUndoState(box);
    typeKeys(box, QStringLiteral("RS"));
    ASSERT_EQ(box->Text(), "QRSml>");
    form->mnuUndo_Click();
    EXPECT_EQ(box->Text(), "Qhtml>");
    EXPECT_EQ(gUndoText, "Qhtml>");
    form->mnuUndo_Click();
    EXPECT_EQ(box->Text(), "<html>");
    EXPECT_EQ(gUndoText, "Qhtml>");
}

} // namespace
