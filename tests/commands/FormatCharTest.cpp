/*
 * Tests the character-format command in two layers: the builder functions `BuildFormatTags`,
 * `FontTagOnly` and `ExamplePointSize` are checked against tables of cases, and the `FormatChar`
 * dialog is checked through a document-window fixture. Each dialog test opens a document with a
 * selection and registers an `AnswerNext` callback that fills in and closes the next dialog. It
 * then calls `RunCommand` or triggers Edit Tag, and checks the document text, the undo text, the
 * saved recent face and the globals `gEditTagMode` and `gTagCaseUpper`.
 */
#include "commands/FormatChar.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/Pickers.h"
#include "settings/SettingsStore.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Sets only face, size and colour, leaving every style and the position at their defaults, so it
// serves as both test input and expected value.
FormatCharFields font(const char* face, const char* size, const char* color)
{
    FormatCharFields f;
    f.face = QString::fromLatin1(face);
    f.size = QString::fromLatin1(size);
    f.color = QString::fromLatin1(color);
    return f;
}

// The end tag closes in the reverse order of the start tag, and `FONT` attributes come as `FACE`,
// `COLOR`, `SIZE`. A size of exactly "Default" adds no `SIZE`, but "default" is written as typed.
// "1 - small" keeps only its number.
TEST(FormatCharBuilder, BuildsTheFontTagStylesAndPosition)
{
    FormatCharFields example = font("Arial", "3", "FF0000");
    example.bold = example.italic = true;
    // An empty face and colour with size "Default" build no `FONT` tag, so only the style and
    // position tags remain.
    FormatCharFields everyStyle = font("", "Default", "");
    everyStyle.bold = everyStyle.italic = everyStyle.underline = everyStyle.strikethrough = everyStyle.typewriter = true;
    everyStyle.code = everyStyle.emphasis = everyStyle.keyboard = everyStyle.sample = everyStyle.strong = true;
    everyStyle.variable = true;
    everyStyle.position = QStringLiteral("Superscript");
    FormatCharFields boldOnly;
    boldOnly.bold = true;
    FormatCharFields sub = font("", "2", "");
    sub.position = QStringLiteral("Subscript");
    // A position must match "Subscript" or "Superscript" exactly, so this lower-case one builds
    // nothing.
    FormatCharFields strangePosition;
    strangePosition.position = QStringLiteral("subscript");

    const struct {
        const char* name;
        FormatCharFields fields;
        const char* start;
        const char* end;
    } cases[] = {
        {"nothing chosen", {}, "", ""},
        {"face, colour, size and two styles", example, R"(<FONT FACE="Arial" COLOR="#FF0000" SIZE="3"><B><I>)",
         "</I></B></FONT>"},
        {"styles only", boldOnly, "<B>", "</B>"},
        {"every style, then superscript", everyStyle,
         "<B><I><U><S><TT><CODE><EM><KBD><SAMP><STRONG><VAR><SUP>",
         "</SUP></VAR></STRONG></SAMP></KBD></EM></CODE></TT></S></U></I></B>"},
        {"size and subscript", sub, R"(<FONT SIZE="2"><SUB>)", "</SUB></FONT>"},
        {"1 - small", font("", "1 - small", ""), R"(<FONT SIZE="1">)", "</FONT>"},
        {"7 - large", font("", "7 - large", ""), R"(<FONT SIZE="7">)", "</FONT>"},
        {"relative size as typed", font("", "+2", ""), R"(<FONT SIZE="+2">)", "</FONT>"},
        {"lower-case default is a size", font("", "default", ""), R"(<FONT SIZE="default">)", "</FONT>"},
        {"empty size", font("Courier", "", ""), R"(<FONT FACE="Courier">)", "</FONT>"},
        {"colour typed with its own #", font("", "Default", "#00FF00"), R"(<FONT COLOR="#00FF00">)", "</FONT>"},
        {"several faces as typed", font("Arial, Helvetica", "Default", ""), R"(<FONT FACE="Arial, Helvetica">)",
         "</FONT>"},
        {"a position not in the list adds nothing", strangePosition, "", ""},
    };
    // Streaming the case name identifies which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(BuildFormatTags(c.fields), (FormatTags{QString::fromLatin1(c.start), QString::fromLatin1(c.end)}))
            << c.name;
}

// `FontTagOnly` keeps face, size and colour and clears every style and the position, which matches
// Edit Tag rewriting only a `FONT` start tag.
TEST(FormatCharBuilder, AFontTagEditedInPlaceDropsStylesAndPosition)
{
    FormatCharFields f = font("Arial", "4", "00FF00");
    f.bold = f.code = f.variable = true;
    f.position = QStringLiteral("Subscript");
    EXPECT_EQ(FontTagOnly(f), font("Arial", "4", "00FF00"));
}

// Pins which size texts give an example point size: "1", "12" and "1 - small" all give 7, and "+2"
// gives 9 like "2". "Default", empty, "8" and "2.5" give none.
TEST(FormatCharBuilder, ExampleSizesFollowTheSizeText)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1 - small", 7}, {"1", 7}, {"12", 7}, {"2", 9}, {"3", 11}, {"4", 14}, {"5", 17}, {"6", 22},
        {"7 - large", 34}, {"7", 34}, {"+2", 9}, {"Default", std::nullopt}, {"", std::nullopt},
        {"8", std::nullopt}, {"2.5", std::nullopt},
    };
    for (const auto& [text, points] : cases)
        EXPECT_EQ(ExamplePointSize(QString::fromLatin1(text)), points) << text;
}

class FormatCharTest : public DocumentWindowFixture {
protected:
    // By default the selection is "words": start 6 and length 5 in "plain words here".
    Form2* document(const QString& text = QStringLiteral("plain words here"), qint64 start = 6, qint64 length = 5)
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(text);
        form->RichTextBox1->select(start, length);
        return form;
    }
    // Reads the face that OK saves under Font/RecentFontName.
    static QString recentFont() { return GetSetting(QStringLiteral("Font"), QStringLiteral("RecentFontName")); }
};

// With `gTagCaseUpper` at 0, tag names and values are lower-cased ("Arial" becomes "arial",
// "FF0000" becomes "ff0000"), but the saved recent face keeps "Arial". The test shows that
// `Combo1` index 3 gives size "3", `Check1` gives bold, `Combo2` index 2 gives superscript and
// `Command3` is OK.
TEST_F(FormatCharTest, OkWrapsTheSelectionInLowerCaseAndRemembersTheFace)
{
    Form2* form = document();
    gTagCaseUpper = 0;
    AnswerNext<FormatChar>([](FormatChar* dialog) {
        EXPECT_EQ(dialog->fields(), FormatCharFields{});
        dialog->Combo3->setEditText(QStringLiteral("Arial"));
        dialog->Combo1->setCurrentIndex(3);
        dialog->Text1->setText(QStringLiteral("FF0000"));
        dialog->Check1->setChecked(true);
        dialog->Combo2->setCurrentIndex(2);
        dialog->Command3->click();
    });
    RunCommand(Cmd::FormatChar);
    EXPECT_EQ(form->RichTextBox1->Text(),
              R"(plain <font face="arial" color="#ff0000" size="3"><b><sup>words</sup></b></font> here)");
    // `gUndoText` holds the document as it was before the tags went in.
    EXPECT_EQ(gUndoText, "plain words here");
    EXPECT_EQ(recentFont(), "Arial");
    EXPECT_FALSE(DefaultInstance<FormatChar>::loaded());

    // The second run checks that the face box opens on the remembered face, then cancels with
    // `Command2`.
    AnswerNext<FormatChar>([](FormatChar* dialog) {
        EXPECT_EQ(dialog->Combo3->currentText(), "Arial");
        dialog->Command2->click();
    });
    RunCommand(Cmd::FormatChar);
}

TEST_F(FormatCharTest, CancelChangesNothingAndEndsEditTagMode)
{
    Form2* form = document();
    gEditTagMode = 1;
    AnswerNext<FormatChar>([](FormatChar* dialog) {
        dialog->Combo3->setEditText(QStringLiteral("Courier"));
        dialog->Command2->click();
    });
    RunCommand(Cmd::FormatChar);
    EXPECT_EQ(form->RichTextBox1->Text(), "plain words here");
    // Cancel saves no recent face, even though one was typed.
    EXPECT_EQ(recentFont(), QString());
    EXPECT_EQ(gEditTagMode, 0);
}

// The 15 selected characters are exactly `<FONT SIZE="2">`. The old fields passed in `CommandArgs`
// prefill the dialog, the style and position controls are disabled, and only that start tag is
// replaced, leaving "words</FONT>" untouched.
TEST_F(FormatCharTest, EditingAFontTagReplacesOnlyItsStartTagWithStylesSwitchedOff)
{
    const QString text = QStringLiteral(R"(<FONT SIZE="2">words</FONT>)");
    Form2* form = document(text, 0, 15);
    gEditTagMode = 1;
    AnswerNext<FormatChar>([](FormatChar* dialog) {
        EXPECT_EQ(dialog->fields(), font("", "2", "00FF00"));
        EXPECT_FALSE(dialog->Check1->isEnabled());
        EXPECT_FALSE(dialog->Check14->isEnabled());
        EXPECT_FALSE(dialog->Combo2->isEnabled());
        dialog->Combo1->setEditText(QStringLiteral("5"));
        dialog->Command3->click();
    });
    RunCommand(Cmd::FormatChar, CommandArgs{0, font("", "2", "00FF00"), nullptr});
    EXPECT_EQ(form->RichTextBox1->Text(), R"(<FONT COLOR="#00FF00" SIZE="5">words</FONT>)");
    EXPECT_EQ(gEditTagMode, 0);
}

// Size "Default" with no face or colour builds an empty tag, so the old start tag is kept rather
// than deleted.
TEST_F(FormatCharTest, EditingAFontTagWithNothingChosenKeepsTheOldTag)
{
    const QString text = QStringLiteral(R"(<FONT SIZE="2">words</FONT>)");
    Form2* form = document(text, 0, 15);
    gEditTagMode = 1;
    AnswerNext<FormatChar>([](FormatChar* dialog) {
        dialog->Combo1->setEditText(QStringLiteral("Default"));
        dialog->Command3->click();
    });
    RunCommand(Cmd::FormatChar, CommandArgs{0, font("", "2", ""), nullptr});
    EXPECT_EQ(form->RichTextBox1->Text(), text);
    EXPECT_EQ(gEditTagMode, 0);
}

// The fake dialogs hand out queued answers in order, and `std::nullopt` stands for a cancelled
// dialog. `Label3_Click` opens the colour dialog and `Command1` opens the font dialog.
TEST_F(FormatCharTest, ColourAndFontDialogsFillTheirBoxes)
{
    document();
    Fakes().fileDialogs->colorAnswers.push_back(std::nullopt);
    Fakes().fileDialogs->colorAnswers.push_back(0x0080FF); // red FF, green 80, blue 00
    Fakes().fileDialogs->fontAnswers.push_back(std::nullopt);
    FontChoice chosen;
    chosen.name = QStringLiteral("Times New Roman");
    Fakes().fileDialogs->fontAnswers.push_back(chosen);
    AnswerNext<FormatChar>([](FormatChar* dialog) {
        dialog->Text1->setText(QStringLiteral("123456"));
        dialog->Label3_Click(); // cancelled: the box keeps its text, the caption goes all the same
        EXPECT_EQ(dialog->Text1->text(), "123456");
        EXPECT_EQ(dialog->Label3->text(), QString());
        dialog->Label3_Click();
        // The box shows red, green, blue as six hex digits, and the example label takes the same
        // colour.
        EXPECT_EQ(dialog->Text1->text(), "FF8000");
        EXPECT_EQ(dialog->Label6->palette().color(QPalette::WindowText), QColor(0xFF, 0x80, 0x00));
        dialog->Command1->click(); // cancelled
        EXPECT_EQ(dialog->Combo3->currentText(), QString());
        dialog->Command1->click();
        EXPECT_EQ(dialog->Combo3->currentText(), "Times New Roman");
        dialog->Command2->click();
    });
    RunCommand(Cmd::FormatChar);
}

// The example label starts at 12 points, follows the size text through `ExamplePointSize` and
// stays vertically centred in `Frame3`, 20 twips lower.
TEST_F(FormatCharTest, TheExampleFollowsSizeFaceAndStyles)
{
    document();
    const QStringList families = InstalledFontFamilies();
    AnswerNext<FormatChar>([&](FormatChar* dialog) {
        EXPECT_EQ(dialog->Label6->font().pointSize(), 12);
        dialog->Combo1->setEditText(QStringLiteral("3"));
        EXPECT_EQ(dialog->Label6->font().pointSize(), 11);
        const int centred =
            dialog->Frame3->height() / 2 - dialog->Label6->height() / 2 + TwipsToPixels(20);
        EXPECT_EQ(dialog->Label6->y(), centred);
        dialog->Check1->setChecked(true);
        dialog->Check4->setChecked(true);
        EXPECT_TRUE(dialog->Label6->font().bold());
        EXPECT_TRUE(dialog->Label6->font().strikeOut());
        // Skipped when no fonts are installed. A face that exists is applied and the example
        // returns to 12 points, while a face list with no installed member leaves the previous
        // family.
        if (!families.isEmpty()) {
            dialog->Combo3->setEditText(families.first());
            dialog->Combo3_Change(); // as typing does
            EXPECT_EQ(dialog->Label6->font().family(), families.first());
            EXPECT_EQ(dialog->Label6->font().pointSize(), 12);
            // A face the system lacks leaves the example's face.
            dialog->Combo3->setEditText(QStringLiteral("No Such Face, Another"));
            dialog->Combo3_Change();
            EXPECT_EQ(dialog->Label6->font().family(), families.first());
        }
        dialog->Command2->click();
    });
    RunCommand(Cmd::FormatChar);
}

} // namespace

// One colour-box case, run either through Edit Tag on an existing tag or by typing into a plain
// selection.
struct FontColorCase {
    const char* name;
    QString text;    // the document; Edit Tag opens on the tag that starts it when typed is null
    const char* typed; // typed into the colour box, or null to keep what Edit Tag read
    // The whole document expected after OK.
    QString written;
};

// A colour name stays a name, a value that has its "#" keeps one, the box takes the whole value, and
// only three or six bare hexadecimal digits get a "#".
TEST_F(FormatCharTest, ColourBoxKeepsNamesAndNumberSignsAsTheyAre)
{
    // In the first case the lower-case unquoted tag is rewritten upper-case and quoted, while its
    // `</font>` keeps its case because only the start tag is replaced.
    const FontColorCase cases[] = {
        {"name read from a tag", "<font size=2 color=red>t</font>", nullptr, R"(<FONT COLOR="red" SIZE="2">t</font>)"},
        {"short hex read from a tag", R"(<FONT COLOR="#fff">t</FONT>)", nullptr, R"(<FONT COLOR="#fff">t</FONT>)"},
        {"long name typed", "t", "darkblue", R"(<FONT COLOR="darkblue">t</FONT>)"},
        {"value typed with its number sign", "t", "#FF0000", R"(<FONT COLOR="#FF0000">t</FONT>)"},
        {"six digits typed", "t", "FF0000", R"(<FONT COLOR="#FF0000">t</FONT>)"},
        {"three digits typed", "t", "fff", R"(<FONT COLOR="#fff">t</FONT>)"},
    };
    for (const FontColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Edit Tag reads the tag the caret stands in; a typed colour formats the selection.
        Form2* form = c.typed ? document(c.text, 0, c.text.size()) : document(c.text, 1, 0);
        QString shown;
        AnswerNext<FormatChar>([&](FormatChar* dialog) {
            if (c.typed)
                QTest::keyClicks(dialog->Text1, QString::fromLatin1(c.typed));
            shown = dialog->Text1->text();
            dialog->Command3->click();
        });
        if (c.typed)
            RunCommand(Cmd::FormatChar);
        else
            form->mnuEditTag->trigger();
        if (c.typed)
            EXPECT_EQ(shown, QString::fromLatin1(c.typed)) << "the box takes the whole value";
        EXPECT_EQ(form->RichTextBox1->Text(), c.written);
    }
}
