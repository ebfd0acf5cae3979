/*
 * Tests the floating-frame wizard. BuildFloatingFrame is first checked on its own against a table
 * of field sets, tag cases and expected markup or refusals. The Float dialog is then driven
 * through RunCommand(Cmd::Float), with AnswerNext scripting its boxes and buttons. Each fixture
 * document has "two" selected and a marker undo text, and favourite slot 2 is filled. This lets
 * each test see whether OK replaced the selection, took an undo snapshot and stored the address as
 * favourite 1.
 */
#include "wizards/Float.h"

#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/UpDown.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A complete field set with a lower-case address and scrollbars off. The border is left as it is,
// and the expected markup shows it as FRAMEBORDER="1".
FloatingFrameFields example()
{
    FloatingFrameFields f;
    f.source = QStringLiteral("frame.htm");
    f.width = QStringLiteral("100%");
    f.height = QStringLiteral("200");
    f.hspace = QStringLiteral("5");
    f.scrollbars = false;
    f.align = QStringLiteral("Left");
    f.alternative = QStringLiteral("No frames");
    return f;
}

// One table row: upper picks the tag case, and markup is either the expected HTML or the refusal
// the builder must return.
struct FloatCase {
    const char* name;
    FloatingFrameFields fields;
    bool upper;
    Markup markup;
};

// Wraps literal HTML as a successful build with an empty second part, so rows compare equal to
// what BuildFloatingFrame returns.
Markup html(const char* text) { return Markup{QString::fromLatin1(text), QString()}; }

// The rows fix the attribute order: SRC, HEIGHT, WIDTH, then HSPACE or VSPACE, FRAMEBORDER,
// SCROLLING, ALIGN. An empty spacing is left out, and align "None" drops ALIGN. An empty align
// still writes ALIGN="". Lower case lowers the values ("NO" becomes "no", "Left" becomes "left")
// but keeps the address's capitals.
TEST(FloatingFrameBuilder, WritesTheElementOrRefuses)
{
    FloatingFrameFields mixed = example();
    mixed.source = QStringLiteral("Pages/Frame.HTM");
    mixed.align = QStringLiteral("None");
    mixed.vspace = QStringLiteral("7");
    mixed.hspace.clear();
    mixed.alternative.clear();
    mixed.scrollbars = true;
    FloatingFrameFields emptyAlign = example();
    emptyAlign.align.clear();
    emptyAlign.border = false;
    // Clearing the width as well shows that a missing address is reported before a missing size.
    FloatingFrameFields noSource = example();
    noSource.source.clear();
    noSource.width.clear();
    FloatingFrameFields noHeight = example();
    noHeight.height.clear();
    FloatingFrameFields noWidth = example();
    noWidth.width.clear();

    const FloatCase cases[] = {
        {"the example", example(), true,
         html("<IFRAME SRC=\"frame.htm\" HEIGHT=\"200\" WIDTH=\"100%\" HSPACE=\"5\" FRAMEBORDER=\"1\" SCROLLING=\"NO\" "
              "ALIGN=\"Left\">\r\nNo frames\r\n</IFRAME>")},
        {"the example in lower case", example(), false,
         html("<iframe src=\"frame.htm\" height=\"200\" width=\"100%\" hspace=\"5\" frameborder=\"1\" scrolling=\"no\" "
              "align=\"left\">\r\nNo frames\r\n</iframe>")},
        {"the address keeps its capitals", mixed, false,
         html("<iframe src=\"Pages/Frame.HTM\" height=\"200\" width=\"100%\" vspace=\"7\" frameborder=\"1\" "
              "scrolling=\"yes\">\r\n\r\n</iframe>")},
        {"an emptied alignment box", emptyAlign, true,
         html("<IFRAME SRC=\"frame.htm\" HEIGHT=\"200\" WIDTH=\"100%\" HSPACE=\"5\" FRAMEBORDER=\"0\" SCROLLING=\"NO\" "
              "ALIGN=\"\">\r\nNo frames\r\n</IFRAME>")},
        {"no address comes first", noSource, true, Markup::refuse(kFloatNoSource)},
        {"no height", noHeight, true, Markup::refuse(kFloatNoSize)},
        {"no width", noWidth, false, Markup::refuse(kFloatNoSize)},
    };
    // Streaming the row's name makes a failure name its case.
    for (const FloatCase& c : cases)
        EXPECT_EQ(BuildFloatingFrame(c.fields, c.upper), c.markup) << c.name;
}

class FloatTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // Every slot starts empty and slot 2 is marked. The first dialog test expects this marker
        // as Combo1's item 1, so it shows that favourites already stored are listed.
        gFavoriteURLs = QStringList(kFavoriteURLSlots, QString());
        gFavoriteURLs[2] = QStringLiteral("http://kept.example/");
    }

    static Form2* document()
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(QStringLiteral("one two"));
        // Selects "two", the characters from offset 4 to 7 of "one two".
        form->RichTextBox1->select(4, 3);
        // A marker, so a test can tell whether the command replaced the undo text with a snapshot.
        gUndoText = QStringLiteral("before");
        return form;
    }

    static QString favorite(int n)
    {
        return GetSetting(QStringLiteral("Favorite URLs"), QStringLiteral("URL%1").arg(n));
    }
};

// Text1 gives WIDTH ("200") and Text2 gives HEIGHT ("50%"), and Combo2's item 2 writes
// align="center". The snapshot "one two" is taken before the selection is replaced. The typed
// address becomes favourite 1, both in the settings and in gFavoriteURLs.
TEST_F(FloatTest, OkReplacesTheSelectionAndRemembersTheAddress)
{
    Form2* form = document();
    gTagCaseUpper = 0;
    AnswerNext<Float>([](Float* d) {
        // With no fields passed to the command, the dialog opens with every box at its default.
        EXPECT_EQ(d->fields(), FloatingFrameFields{});
        EXPECT_EQ(d->Combo1->count(), 20);
        EXPECT_EQ(d->Combo1->itemText(1), "http://kept.example/");
        EXPECT_EQ(d->Combo2->count(), 6);
        d->Combo1->setEditText(QStringLiteral("Side.htm"));
        d->Text1->setText(QStringLiteral("200"));
        d->Text2->setText(QStringLiteral("50%"));
        d->Combo2->setCurrentIndex(2);
        d->Text6->setText(QStringLiteral("See Side.htm"));
        d->Command2->click();
    });
    RunCommand(Cmd::Float);
    EXPECT_EQ(form->RichTextBox1->Text(),
              "one <iframe src=\"Side.htm\" height=\"50%\" width=\"200\" frameborder=\"1\" scrolling=\"yes\" "
              "align=\"center\">\r\nSee Side.htm\r\n</iframe>");
    EXPECT_EQ(gUndoText, "one two");
    EXPECT_EQ(favorite(1), "Side.htm");
    EXPECT_EQ(gFavoriteURLs.value(1), "Side.htm");
    EXPECT_FALSE(DefaultInstance<Float>::loaded());
}

// The first OK has no address and the second has no height. Each refusal shows its message, leaves
// result 0 and moves focus to a box. The typed width survives both refusals, and neither the text,
// the undo marker nor the favourites change.
TEST_F(FloatTest, ARefusalKeepsTheDialogOpenAndRemembersNothing)
{
    Form2* form = document();
    AnswerNext<Float>([](Float* d) {
        d->Text1->setText(QStringLiteral("100"));
        d->Command2->click();
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(d->focusWidget(), d->Combo1);
        d->Combo1->setEditText(QStringLiteral("a.htm"));
        d->Command2->click();
        EXPECT_EQ(d->focusWidget(), d->Text1);
        EXPECT_EQ(d->Text1->text(), "100");
        d->Command1->click();
    });
    RunCommand(Cmd::Float);
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kFloatNoSource, kFloatNoSize}));
    EXPECT_EQ(form->RichTextBox1->Text(), "one two");
    EXPECT_EQ(gUndoText, "before");
    EXPECT_EQ(favorite(1), QString());
    EXPECT_EQ(gFavoriteURLs.value(1), QString());
}

// Cancel discards even a fully filled dialog and also sets gEditTagMode back to 0.
TEST_F(FloatTest, CancelChangesNothingAndEndsEditTagMode)
{
    Form2* form = document();
    gEditTagMode = 1;
    AnswerNext<Float>([](Float* d) {
        d->fill(example());
        d->Command1->click();
    });
    RunCommand(Cmd::Float);
    EXPECT_EQ(form->RichTextBox1->Text(), "one two");
    EXPECT_EQ(gUndoText, "before");
    EXPECT_EQ(favorite(1), QString());
    EXPECT_EQ(gEditTagMode, 0);
}

// The fields carried in CommandArgs open the dialog already filled. OK then writes exactly what
// the builder makes from them, here in upper case.
TEST_F(FloatTest, FieldsGivenToTheCommandPrefillIt)
{
    Form2* form = document();
    AnswerNext<Float>([](Float* d) {
        EXPECT_EQ(d->fields(), example());
        d->Command2->click();
    });
    RunCommand(Cmd::Float, CommandArgs{0, example(), nullptr});
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("one ") + BuildFloatingFrame(example(), true).html);
}

// With the document at site/index.htm, a browsed site/inner/f.htm appears relative as
// "inner/f.htm". A cancelled browse and an unreadable shortcut both leave the box unchanged.
// Stepping 99 up by 5 stops at 100. Browsing does not change gImageDirectory, yet the second
// browse starts there.
TEST_F(FloatTest, BrowsingLeavesTheImageFolderAndACancelLeavesTheBox)
{
    Form2* form = document();
    form->setCaption(path(QStringLiteral("site/index.htm")));
    gImageDirectory = path(QStringLiteral("pictures/"));
    const QString unreadable = path(QStringLiteral("fav/missing.url"));
    auto& answers = Fakes().fileDialogs->openAnswers;
    answers.push_back(answer(path(QStringLiteral("site/inner/f.htm"))));
    answers.push_back(std::nullopt);
    answers.push_back(answer(unreadable));
    AnswerNext<Float>([](Float* d) {
        d->Command4->click();
        EXPECT_EQ(d->Combo1->currentText(), "inner/f.htm");
        d->Command4->click(); // cancelled
        EXPECT_EQ(d->Combo1->currentText(), "inner/f.htm");
        d->Command3->click(); // a shortcut that cannot be read
        EXPECT_EQ(d->Combo1->currentText(), "inner/f.htm");
        d->Text3->setText(QStringLiteral("99"));
        d->UpDown1->stepBy(5);
        EXPECT_EQ(d->Text3->text(), "100");
        d->Command1->click();
    });
    RunCommand(Cmd::Float);
    EXPECT_EQ(gImageDirectory, path(QStringLiteral("pictures/")));
    const auto& calls = Fakes().fileDialogs->calls;
    // Asserted first, because the lines below index into the calls.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[1].request.startFolder, path(QStringLiteral("pictures/")));
    EXPECT_TRUE(calls[0].request.nameFilters.value(1).startsWith(QStringLiteral("HTML files (*.html, *.htm)")));
}

} // namespace
