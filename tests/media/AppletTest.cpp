/*
 * Tests the applet dialog through RunCommand(Cmd::Applet). AnswerNext registers a callback that
 * runs when the next dialog of the given type opens; the callback fills fields and clicks buttons
 * while the dialog is modal. After the command returns, each test checks the document text,
 * gUndoText and gEditTagMode. In these tests Command1 acts as OK, Command2 as Cancel, and Command4
 * or a double-click on List1 opens the Parametr dialog, whose result becomes a PARAM line in
 * List1.
 */
#include "media/AlignmentChooser.h"
#include "media/Applet.h"
#include "media/Parametr.h"
#include "media/MediaFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/UpDown.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

class AppletTest : public MediaFixture {
protected:
    // The parameter dialog that opens next gets name and value and Insert.
    static void insertNext(const QString& name, const QString& value)
    {
        // The callback must be registered before Command4 is clicked, because it answers the next
        // Parametr dialog to open. A fresh parameter dialog is expected to open with empty fields.
        AnswerNext<Parametr>([=](Parametr* p) {
            EXPECT_EQ(p->fields(), ParameterFields{});
            p->Text1->setText(name);
            p->Text2->setText(value);
            p->Command1->click();
        });
    }

    // Collects the list texts in row order.
    static QStringList items(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

TEST_F(AppletTest, OkWritesTheWholeElementInPlaceOfTheSelection)
{
    // The last two arguments are the selection start and length. 3, 3 selects "old" inside
    // "<P>old</P>", and the element replaces exactly that.
    Form2* form = savedDocument(QStringLiteral("<P>old</P>"), 3, 3);
    AnswerNext<Applet>([](Applet* d) {
        d->Text1->setText(QStringLiteral("Clock.class"));
        d->Text3->setText(QStringLiteral("200"));
        d->Text2->setText(QStringLiteral("50"));
        d->Combo1->setCurrentText(QStringLiteral("Middle"));
        insertNext(QStringLiteral("speed"), QStringLiteral("Fast"));
        d->Command4->click();
        d->Command1->click();
    });
    RunCommand(Cmd::Applet);
    // Attributes come out in CODE, ALIGN, WIDTH, HEIGHT order, whatever order the fields were
    // filled in. Text3 supplies WIDTH and Text2 supplies HEIGHT.
    EXPECT_EQ(form->RichTextBox1->Text(), "<P><APPLET CODE=\"Clock.class\" ALIGN=\"Middle\" WIDTH=\"200\" HEIGHT=\"50\">\r\n"
                                          "<PARAM NAME=\"speed\" VALUE=\"Fast\">\r\n</APPLET></P>");
    // gUndoText holds the document as it was before the insert.
    EXPECT_EQ(gUndoText, "<P>old</P>");
    EXPECT_FALSE(DefaultInstance<Applet>::loaded());
}

TEST_F(AppletTest, LowerCaseLowersTheAlignmentButNoTypedValue)
{
    Form2* form = untitledDocument();
    // With gTagCaseUpper at 0, tag names, attribute names and the align value are lowercased, but
    // the typed class name and alt text in Text4 keep their letters.
    gTagCaseUpper = 0;
    AnswerNext<Applet>([](Applet* d) {
        d->Text1->setText(QStringLiteral("Ticker.CLASS"));
        d->Text4->setText(QStringLiteral("No Java"));
        d->Combo1->setCurrentText(QStringLiteral("Absmiddle"));
        d->Command1->click();
    });
    RunCommand(Cmd::Applet);
    EXPECT_EQ(form->RichTextBox1->Text(),
              "<applet code=\"Ticker.CLASS\" alt=\"No Java\" align=\"absmiddle\">\r\n</applet>");
}

TEST_F(AppletTest, OkWithoutAClassFileRefusesAndKeepsTheListAndBoxes)
{
    Form2* form = savedDocument(QStringLiteral("text"), 0, 0);
    AnswerNext<Applet>([&](Applet* d) {
        insertNext(QStringLiteral("a"), QStringLiteral("1"));
        d->Command4->click();
        d->Text3->setText(QStringLiteral("20"));
        d->TabStrip1->setCurrentIndex(1);
        // OK is pressed while the second tab is current, to show that the refusal still moves the
        // focus back to Text1.
        d->Command1->click();
        EXPECT_EQ(messages(), QStringList{"Please enter Applet name in the box below."});
        // A result of 0 means the dialog stayed open, so the list and the boxes keep what was
        // entered.
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(d->focusWidget(), d->Text1);
        EXPECT_EQ(d->List1->count(), 1);
        EXPECT_EQ(d->Text3->text(), "20");
        d->Command2->click();
    });
    RunCommand(Cmd::Applet);
    EXPECT_EQ(form->RichTextBox1->Text(), "text");
    EXPECT_EQ(gUndoText, "text");
}

// Insert appends when no row is selected and replaces a selected row. After each insert the
// selection is cleared, so the following insert appends again.
TEST_F(AppletTest, InsertAppendsUnlessALineIsSelectedWhichItReplaces)
{
    savedDocument();
    AnswerNext<Applet>([&](Applet* d) {
        insertNext(QStringLiteral("a"), QStringLiteral("1"));
        d->Command4->click();
        insertNext(QStringLiteral("b"), QStringLiteral("2"));
        d->Command4->click();
        EXPECT_EQ(items(d->List1), (QStringList{R"(<PARAM NAME="a" VALUE="1">)", R"(<PARAM NAME="b" VALUE="2">)"}));
        EXPECT_TRUE(d->List1->selectedItems().isEmpty());

        d->List1->setCurrentRow(1);
        insertNext(QStringLiteral("c"), QStringLiteral("3"));
        // The double-click is emitted directly. It opens the parameter dialog answered by
        // insertNext and replaces row 1.
        emit d->List1->itemDoubleClicked(d->List1->item(1));
        EXPECT_EQ(items(d->List1), (QStringList{R"(<PARAM NAME="a" VALUE="1">)", R"(<PARAM NAME="c" VALUE="3">)"}));
        EXPECT_TRUE(d->List1->selectedItems().isEmpty());

        d->List1->setCurrentRow(0);
        insertNext(QStringLiteral("d"), QStringLiteral("4"));
        d->Command4->click();
        insertNext(QStringLiteral("e"), QStringLiteral("5"));
        d->Command4->click(); // nothing selected after an insert: appends
        EXPECT_EQ(items(d->List1), (QStringList{R"(<PARAM NAME="d" VALUE="4">)", R"(<PARAM NAME="c" VALUE="3">)",
                                                R"(<PARAM NAME="e" VALUE="5">)"}));
        d->Command2->click();
    });
    RunCommand(Cmd::Applet);
}

TEST_F(AppletTest, TheParameterDialogRefusesAMissingNameOrValueAndCancelAddsNothing)
{
    savedDocument();
    AnswerNext<Applet>([&](Applet* d) {
        // The parameter dialog is parented on the applet dialog. A missing name is refused with a
        // message, the dialog stays open, and the focus goes to Text1.
        AnswerNext<Parametr>([&](Parametr* p) {
            EXPECT_EQ(p->parentWidget(), d);
            p->Text2->setText(QStringLiteral("value"));
            p->Command1->click();
            EXPECT_EQ(messages(), QStringList{"Enter a parameter name and value."});
            EXPECT_EQ(p->result(), 0);
            EXPECT_EQ(p->focusWidget(), p->Text1);
            p->Command2->click();
        });
        d->Command4->click();
        EXPECT_EQ(d->List1->count(), 0);
        d->Command2->click();
    });
    RunCommand(Cmd::Applet);
}

TEST_F(AppletTest, EditingAStartTagWithoutTouchingTheParametersRewritesOnlyTheStartTag)
{
    const QString old = QStringLiteral("<APPLET CODE=\"old.class\" align=\"middle\">\r\n<PARAM NAME=\"a\" VALUE=\"1\">\r\n"
                                       "</APPLET>");
    // 0, 40 selects exactly the 40-character start tag, as the ASSERT confirms.
    Form2* form = savedDocument(old, 0, 40);
    ASSERT_EQ(form->RichTextBox1->SelText(), "<APPLET CODE=\"old.class\" align=\"middle\">");
    gEditTagMode = 1;
    AnswerNext<Applet>([](Applet* d) {
        // In edit mode the dialog opens from the CommandArgs fields: align "middle" selects
        // "Middle", and the parameters are read from the element in the document.
        EXPECT_EQ(d->Combo1->currentText(), "Middle");
        EXPECT_EQ(d->fields().params, QStringList{"<PARAM NAME=\"a\" VALUE=\"1\">"});
        d->Text3->setText(QStringLiteral("90"));
        d->Command1->click();
    });
    RunCommand(Cmd::Applet, CommandArgs{0, AppletFields{.code = QStringLiteral("old.class"), .align = QStringLiteral("middle")},
                                        nullptr});
    // Only the start tag is rewritten and a line break is added after it. The existing PARAM line
    // and the end tag stay as they were, and edit mode ends.
    EXPECT_EQ(form->RichTextBox1->Text(), "<APPLET CODE=\"old.class\" ALIGN=\"Middle\" WIDTH=\"90\">\r\n\r\n"
                                          "<PARAM NAME=\"a\" VALUE=\"1\">\r\n</APPLET>");
    EXPECT_EQ(gEditTagMode, 0);
}

TEST_F(AppletTest, EditingAnAppletsParametersKeepsEditModeAndRewritesTheElementOnce)
{
    const QString old = QStringLiteral("<p><APPLET CODE=\"old.class\">\r\n<PARAM NAME=\"a\" VALUE=\"1\">\r\n"
                                       "<param name=\"b\" value=\"2\">\r\nNo Java here\r\n</APPLET></p>");
    Form2* form = savedDocument(old, 3, 26);
    gEditTagMode = 1;
    AnswerNext<Applet>([](Applet* d) {
        d->Text1->setText(QStringLiteral("new.class"));
        // Row 1 holds parameter b, so this insert replaces it with b=20; the next insert appends
        // c.
        d->List1->setCurrentRow(1);
        insertNext(QStringLiteral("b"), QStringLiteral("20"));
        d->Command4->click();
        EXPECT_EQ(gEditTagMode, 1);
        insertNext(QStringLiteral("c"), QStringLiteral("3"));
        d->Command4->click();
        EXPECT_EQ(gEditTagMode, 1);
        d->Command1->click();
    });
    RunCommand(Cmd::Applet, CommandArgs{0, AppletFields{.code = QStringLiteral("old.class")}, nullptr});
    // Changing the parameters makes the whole element be rewritten once. The lowercase param line
    // is rewritten in upper case, and the alternate text before the end tag is kept.
    EXPECT_EQ(form->RichTextBox1->Text(), "<p><APPLET CODE=\"new.class\">\r\n<PARAM NAME=\"a\" VALUE=\"1\">\r\n"
                                          "<PARAM NAME=\"b\" VALUE=\"20\">\r\n<PARAM NAME=\"c\" VALUE=\"3\">\r\n"
                                          "No Java here\r\n</APPLET></p>");
    EXPECT_EQ(gUndoText, old);
    // gEditTagMode stays 1 while the parameter dialogs open and returns to 0 only once the applet
    // dialog is done.
    EXPECT_EQ(gEditTagMode, 0);
}

TEST_F(AppletTest, EditingAStartTagWithNoEndTagAddsTheNewParametersAfterIt)
{
    Form2* form = savedDocument(QStringLiteral("<APPLET CODE=\"x.class\"> rest"), 0, 23);
    gEditTagMode = 1;
    AnswerNext<Applet>([](Applet* d) {
        EXPECT_EQ(d->List1->count(), 0);
        insertNext(QStringLiteral("a"), QStringLiteral("1"));
        d->Command4->click();
        d->Command1->click();
    });
    RunCommand(Cmd::Applet, CommandArgs{0, AppletFields{.code = QStringLiteral("x.class")}, nullptr});
    // With no end tag in the text, the new PARAM line goes right after the start tag and the rest
    // of the text follows unchanged.
    EXPECT_EQ(form->RichTextBox1->Text(), "<APPLET CODE=\"x.class\">\r\n<PARAM NAME=\"a\" VALUE=\"1\">\r\n rest");
}

TEST_F(AppletTest, AParameterTagEditedOnItsOwnIsRewrittenInPlace)
{
    Form2* form = savedDocument(QStringLiteral("x<PARAM NAME=\"a\" VALUE=\"1\">y"), 1, 26);
    gEditTagMode = 1;
    gTagCaseUpper = 0;
    AnswerNext<Parametr>([](Parametr* p) {
        EXPECT_EQ(p->fields(), (ParameterFields{"a", "1"}));
        p->Text2->setText(QStringLiteral("Two"));
        p->Command1->click();
    });
    // ParameterFields in the arguments open the Parametr dialog on its own, and the applet dialog
    // is never loaded.
    RunCommand(Cmd::Applet, CommandArgs{0, ParameterFields{"a", "1"}, nullptr});
    EXPECT_EQ(form->RichTextBox1->Text(), "x<param name=\"a\" value=\"Two\">y");
    EXPECT_EQ(gEditTagMode, 0);
    EXPECT_FALSE(DefaultInstance<Applet>::loaded());
}

TEST_F(AppletTest, BrowseWritesTheRelativeClassFileAndACancelChangesNothing)
{
    savedDocument();
    // The chosen class file lies under gWorkingDirectory, and Text1 receives its path relative to
    // that directory.
    gWorkingDirectory = path(QStringLiteral("site"));
    const QString classFile = writeFile(QStringLiteral("site/java/Clock.class"), "\xCA\xFE");
    AnswerNext<Applet>([&](Applet* d) {
        answerOpen(classFile);
        d->btnBrowse->click();
        EXPECT_EQ(d->Text1->text(), "java/Clock.class");
        const FileDialogRequest request = Fakes().fileDialogs->calls.last().request;
        // The class file filter is the second entry and is preselected.
        EXPECT_EQ(request.filterIndex, 1);
        EXPECT_EQ(request.nameFilters.value(1), "Java Class files (*.class) (*.class)");
        // After a cancelled browse, Text1 keeps its earlier value.
        answerCancel();
        d->btnBrowse->click();
        EXPECT_EQ(d->Text1->text(), "java/Clock.class");
        d->Command2->click();
    });
    RunCommand(Cmd::Applet);
}

TEST_F(AppletTest, TheTabsMoveTheFocusAndTheSpinsStepTheSpaces)
{
    savedDocument();
    AnswerNext<Applet>([](Applet* d) {
        EXPECT_EQ(d->TabStrip1->tabText(0), " Applet Properties ");
        // Switching tabs moves the focus to the first field of that tab: Text3 on the second tab,
        // Text1 on the first.
        d->TabStrip1->setCurrentIndex(1);
        EXPECT_EQ(d->focusWidget(), d->Text3);
        d->TabStrip1->setCurrentIndex(0);
        EXPECT_EQ(d->focusWidget(), d->Text1);
        d->Text6->setText(QStringLiteral("99"));
        // Stepping 99 by three gives 100, so the spin stops at 100.
        d->UpDown1->stepBy(3);
        EXPECT_EQ(d->Text6->text(), "100");
        d->Command2->click();
    });
    RunCommand(Cmd::Applet);
}

} // namespace
