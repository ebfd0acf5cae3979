// Typing in overwrite mode (the Insert key): every Undo and Redo gives back a text the page held, with
// the colours it had, through the control's own undo, Edit > Undo and the one-step snapshot alike.
#include "DocumentWindowFixture.h"

#include "documents/TagColoring.h"

#include <QKeySequence>
#include <QTest>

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

    // Types keys the way the user does; '\b' is Backspace.
    static void typeKeys(RichTextBox* box, const QString& keys)
    {
        for (const QChar key : keys) {
            if (key == QLatin1Char('\b'))
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClick(box, key.toLatin1());
        }
    }

    static void redo(RichTextBox* box) { QTest::keySequence(box, QKeySequence::keyBindings(QKeySequence::Redo).value(0)); }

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
    const char* keys; // typed in overwrite mode; '\b' is Backspace
    // The text after typing, then after each Undo, back to the text before: each one the page held.
    std::vector<const char*> undone;
};

const OverwriteCase kOverwriteCases[] = {
    {"one character", "<html>", 0, 0, "Q", {"Qhtml>", "<html>"}},
    {"three characters", "<html>", 0, 0, "QRS", {"QRSml>", "QRtml>", "Qhtml>", "<html>"}},
    {"on a second line", "<P>\r\n<B>b</B>", 5, 0, "XY", {"<P>\r\nXY>b</B>", "<P>\r\nXB>b</B>", "<P>\r\n<B>b</B>"}},
    // Past the line's last character, typing goes in before the line end, as in insert mode.
    {"at a line end", "<P>\r\nx", 3, 0, "ab", {"<P>ab\r\nx", "<P>\r\nx"}},
    {"up to a line end and on", "<P>\r\nx", 2, 0, "QRS", {"<PQRS\r\nx", "<P>\r\nx"}},
    {"over a selection", "<html>", 1, 3, "QR", {"<QR>", "<Ql>", "<html>"}},
    {"after a Backspace", "<html>", 0, 0, "Q\bX", {"Xtml>", "html>", "Qhtml>", "<html>"}},
};

// Each Undo takes back a typed character with the one it replaced, and Redo puts them back: no step
// of the history holds a text the page never held, and the colours follow the text.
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
            }
            EXPECT_FALSE(box->document()->isUndoAvailable());
            EXPECT_EQ(colours(box), coloursBefore);

            for (size_t k = c.undone.size() - 1; k > 0; --k) {
                redo(box);
                EXPECT_EQ(box->Text(), c.undone[k - 1]) << "Redo back to " << k - 1;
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
    EXPECT_EQ(box->Text(), "<B]Word</B>");
    EXPECT_EQ(colours(box), before);
    redo(box);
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
    form->mnuUndo_Click();
    EXPECT_EQ(box->Text(), "<html><P>");
    EXPECT_EQ(gUndoText, "<html>");
    form->mnuUndo_Click();
    EXPECT_EQ(box->Text(), "<html>");
}

} // namespace
