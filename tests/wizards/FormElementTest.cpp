/*
 * Tests the form wizard. In kWholeFormWizard mode, step 1 takes a method and an action, Next turns
 * them into FormHTML, and fields are collected there. Nothing reaches the document until "Done
 * with form" (Command2) writes the whole form and shows the closing message. Given a single field
 * kind, the dialog opens on that kind and writes each field at the caret as soon as it is
 * inserted. The fixture page has the caret right after <BODY>, and at() builds the page expected
 * after an insert there.
 */
#include "wizards/FormElement.h"

#include "documents/DocumentWindowFixture.h"
#include "mainwindow/ToolbarCommands.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"
#include "wizards/GlyphCaption.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <QTest>
#include <functional>

namespace {

const QString kPage = QStringLiteral("<BODY>\r\n</BODY>");
// The message shown once after a whole form has been written.
const QString kClosing =
    QStringLiteral("To implement this Form correctly, please refer to the Forms topic found in the "
                   "Quorvan help file\r\nor read the instruct.html file found in the "
                   "Quorvan\\Forms directory.");
const QString kNoDocument = QStringLiteral("Open a document in order to insert form fields.");
const QString kGetForm = QStringLiteral("<FORM METHOD=\"GET\" ACTION=\"cgi-bin/mail.pl\">\r\n");

// Indexes into GlyphCaption1 and values of FieldType. Finishing a pull-down menu switches to
// kHidden.
enum Kind { kTextBox = 0, kTextArea = 1, kPulldown = 2, kCheckBox = 4, kHidden = 7 };

class FormElementTest : public DocumentWindowFixture {
protected:
    // A page with the caret after "<BODY>".
    static Form2* page()
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(kPage);
        // "<BODY>" is six characters, so offset 6 with no selection puts the caret right after it.
        form->RichTextBox1->select(6, 0);
        return form;
    }

    static QString at(const QString& written)
    {
        // For example, at("x") gives "<BODY>x\r\n</BODY>", which is what an insert at the caret
        // produces.
        return QStringLiteral("<BODY>") + written + QStringLiteral("\r\n</BODY>");
    }

    static QStringList messages() { return Fakes().messageBox->texts(); }

    // Visibility is checked relative to the dialog, so it holds whether or not the dialog is on
    // screen.
    static bool shown(FormElement* d, QWidget* w) { return w->isVisibleTo(d); }

    // Step 1 with GET and the action, ended with "&Next >>".
    static void startGetForm(FormElement* d)
    {
        // Option3 is GET, as kGetForm shows, and Command4 is Next.
        d->Option3->click();
        d->Text2->setText(QStringLiteral("cgi-bin/mail.pl"));
        d->Command4->click();
    }

    // The kind is chosen with the glyph's own click handler, as the user's click would do, and
    // Command3 inserts the field.
    static void insertField(FormElement* d, int kind, const QString& name, const QString& value = QString())
    {
        d->GlyphCaption1[kind]->DoClick();
        d->Nametxt->setText(name);
        d->Value->setText(value);
        d->Command3->click();
    }
};

// Next stays disabled until a method is picked, and the field panel stays hidden until a kind is
// chosen. Inserting a field clears its boxes but keeps its kind, and writes nothing. A ticked
// checkbox becomes CHECKED and the tick is cleared. Done writes the start tag, each field ending
// in <BR>, and </FORM>, all at the caret. It shows one closing message and leaves the undo marker
// untouched.
TEST_F(FormElementTest, WholeFormCollectsFieldsAndWritesThemAtDoneWithForm)
{
    Form2* form = page();
    gUndoText = QStringLiteral("earlier snapshot");
    AnswerNext<FormElement>([&](FormElement* d) {
        EXPECT_TRUE(d->step1Shown());
        EXPECT_FALSE(d->Command4->isEnabled());
        EXPECT_FALSE(shown(d, d->Command2));
        d->Option3->click();
        EXPECT_TRUE(d->Command4->isEnabled());
        d->Text2->setText(QStringLiteral("cgi-bin/mail.pl"));
        d->Command4->click();
        EXPECT_FALSE(d->step1Shown());
        EXPECT_EQ(d->FormHTML, kGetForm);
        EXPECT_TRUE(shown(d, d->Command2));
        EXPECT_FALSE(shown(d, d->Picture2)) << "no kind chosen yet";

        d->GlyphCaption1[kTextBox]->DoClick();
        EXPECT_TRUE(shown(d, d->Picture2));
        EXPECT_EQ(d->Label20->text(), " Text box");
        d->Text1->setText(QStringLiteral("Name: "));
        d->Nametxt->setText(QStringLiteral("user"));
        d->Size->setText(QStringLiteral("20"));
        d->Command3->click();
        EXPECT_EQ(d->Nametxt->text(), QString());
        EXPECT_EQ(d->Size->text(), QString());
        EXPECT_EQ(d->Text1->text(), QString());
        EXPECT_EQ(d->FieldType, kTextBox) << "the kind stays for the next field";
        EXPECT_EQ(form->RichTextBox1->Text(), kPage) << "nothing is written before the form is done";

        d->GlyphCaption1[kCheckBox]->DoClick();
        d->Nametxt->setText(QStringLiteral("news"));
        d->Value->setText(QStringLiteral("yes"));
        d->CheckedVal->setChecked(true);
        d->Text1->setText(QStringLiteral("Send news"));
        d->Command3->click();
        EXPECT_FALSE(d->CheckedVal->isChecked());
        d->Command2->click();
    });
    RunCommand(Cmd::FormElement, kWholeFormWizard);
    EXPECT_EQ(form->RichTextBox1->Text(),
              at(kGetForm + "Name: <INPUT TYPE=\"TEXT\" NAME=\"user\" SIZE=\"20\"><BR>\r\n"
                            "<INPUT TYPE=\"CHECKBOX\" NAME=\"news\" VALUE=\"yes\" CHECKED>Send news<BR>\r\n</FORM>"));
    EXPECT_EQ(messages(), QStringList{kClosing});
    EXPECT_EQ(gUndoText, "earlier snapshot");
    EXPECT_FALSE(DefaultInstance<FormElement>::loaded());
}

// Option4 is POST. In lower case, the tag and method are lowered but the action "/Cgi/Go" keeps
// its capitals.
TEST_F(FormElementTest, DoneWithFormRightAfterStepOneWritesTheStartTagAndTheEndTagInLowerCase)
{
    Form2* form = page();
    gTagCaseUpper = 0;
    AnswerNext<FormElement>([](FormElement* d) {
        d->Option4->click();
        d->Text2->setText(QStringLiteral("/Cgi/Go"));
        d->Command4->click();
        d->Command2->click();
    });
    RunCommand(Cmd::FormElement, kWholeFormWizard);
    EXPECT_EQ(form->RichTextBox1->Text(), at("<form method=\"post\" action=\"/Cgi/Go\">\r\n</form>"));
}

// Ticking Check4 fills the action, picks POST, enables Next and shows the address box. Next with
// the address box empty is refused with a message and stays on step 1. With an address, FormHTML
// gains hidden subject and recipient fields. Cancel then writes nothing.
TEST_F(FormElementTest, FormMailChoosesPostFillsTheActionAndAsksForTheAddress)
{
    Form2* form = page();
    AnswerNext<FormElement>([](FormElement* d) {
        EXPECT_FALSE(shown(d, d->Text7));
        d->Check4->click();
        EXPECT_EQ(d->Text2->text(), "formmail.cgi");
        EXPECT_TRUE(d->Option4->isChecked());
        EXPECT_TRUE(d->Command4->isEnabled());
        EXPECT_TRUE(shown(d, d->Text7));
        EXPECT_TRUE(shown(d, d->Label17));

        d->Command4->click();
        EXPECT_TRUE(d->step1Shown());
        d->Text7->setText(QStringLiteral("me@example.org"));
        d->Command4->click();
        EXPECT_FALSE(d->step1Shown());
        EXPECT_EQ(d->FormHTML, "<FORM METHOD=\"POST\" ACTION=\"formmail.cgi\">\r\n"
                               "<INPUT TYPE=\"hidden\" NAME=\"subject\" VALUE=\"Form Submission\">\r\n"
                               "<INPUT TYPE=\"hidden\" NAME=\"recipient\" VALUE=\"me@example.org\">\r\n");
        d->Command1->click();
    });
    RunCommand(Cmd::FormElement, kWholeFormWizard);
    EXPECT_EQ(messages(), QStringList{"Enter your email address in the box below."});
    EXPECT_EQ(form->RichTextBox1->Text(), kPage);
}

// Unticking empties the action and clears both methods. Next then asks first for a method and,
// once GET is picked, for an action. FormHTML stays empty throughout.
TEST_F(FormElementTest, ClearingFormMailLeavesNoMethodAndNextAsksForOneThenForTheAction)
{
    page();
    AnswerNext<FormElement>([](FormElement* d) {
        d->Check4->click();
        d->Check4->click();
        EXPECT_EQ(d->Text2->text(), QString());
        EXPECT_FALSE(d->Option3->isChecked());
        EXPECT_FALSE(d->Option4->isChecked());
        EXPECT_FALSE(shown(d, d->Text7));
        d->Command4->click();
        d->Option3->click();
        d->Command4->click();
        EXPECT_TRUE(d->step1Shown());
        EXPECT_EQ(d->FormHTML, QString());
        d->Command1->click();
    });
    RunCommand(Cmd::FormElement, kWholeFormWizard);
    EXPECT_EQ(messages(), (QStringList{"Choose a Form Method.", "Input a Form Action in the text box."}));
}

// For a pull-down, Command3 only opens item entry. The same boxes are relabelled for items, and
// "Done with form" is disabled. Other kinds are refused, and so is an item without text, which
// also clears its value and tick. Each added item empties its boxes, which is why Blue has no
// value or SELECTED. Command7 closes the menu and switches to a hidden field. In the written menu,
// the label comes before a line break and the SELECT tag.
TEST_F(FormElementTest, PulldownMenuTakesItemsUntilItIsDoneAndThenShowsTheHiddenField)
{
    Form2* form = page();
    AnswerNext<FormElement>([](FormElement* d) {
        startGetForm(d);
        d->GlyphCaption1[kPulldown]->DoClick();
        EXPECT_EQ(d->Label4->text(), "Multiple:");
        EXPECT_TRUE(shown(d, d->Check3));
        EXPECT_FALSE(shown(d, d->Value));
        d->Text1->setText(QStringLiteral("Pick: "));
        d->Nametxt->setText(QStringLiteral("colour"));
        d->Check3->setChecked(true);
        d->Command3->click();

        // Item entry.
        EXPECT_EQ(d->Label6->text(), "Option:");
        EXPECT_EQ(d->Label7->text(), "Selected:");
        EXPECT_EQ(d->Label8->text(), "Value:");
        for (QWidget* w :
             std::initializer_list<QWidget*>{d->Maxlength, d->CheckedVal, d->Src, d->Command6, d->Command7})
            EXPECT_TRUE(shown(d, w)) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{d->Nametxt, d->Value, d->Size, d->Check3, d->Command3})
            EXPECT_FALSE(shown(d, w)) << w->objectName().toStdString();
        EXPECT_FALSE(d->Command2->isEnabled());

        // Another kind is refused while the menu is open.
        d->GlyphCaption1[kTextBox]->DoClick();
        EXPECT_FALSE(d->GlyphCaption1[kTextBox]->Lit());
        EXPECT_FALSE(d->GlyphCaption1[kTextBox]->Chosen());
        EXPECT_EQ(d->FieldType, kPulldown);
        EXPECT_EQ(d->Label6->text(), "Option:");

        // An item without text is refused and its value and tick are cleared.
        d->Src->setText(QStringLiteral("x"));
        d->CheckedVal->setChecked(true);
        d->Command6->click();
        EXPECT_EQ(d->Src->text(), QString());
        EXPECT_FALSE(d->CheckedVal->isChecked());

        d->Maxlength->setText(QStringLiteral("Red"));
        d->Src->setText(QStringLiteral("1"));
        d->CheckedVal->setChecked(true);
        d->Command6->click();
        d->Maxlength->setText(QStringLiteral("Blue"));
        d->Command6->click();
        d->Command7->click();

        EXPECT_EQ(d->FieldType, kHidden);
        EXPECT_EQ(d->Label20->text(), " Hidden field");
        EXPECT_EQ(d->Label6->text(), "Maxlength:");
        EXPECT_TRUE(d->Command2->isEnabled());
        EXPECT_FALSE(shown(d, d->Command7));
        EXPECT_TRUE(shown(d, d->Command3));
        d->Command2->click();
    });
    RunCommand(Cmd::FormElement, kWholeFormWizard);
    EXPECT_EQ(form->RichTextBox1->Text(), at(kGetForm + "Pick: \r\n<SELECT NAME=\"colour\" MULTIPLE>\r\n"
                                                        "<OPTION VALUE=\"1\" SELECTED>Red\r\n<OPTION>Blue\r\n"
                                                        "</SELECT>\r\n</FORM>"));
    EXPECT_EQ(messages(),
              (QStringList{"Please finish creating the Pulldown menu", "Please enter required attribute.", kClosing}));
}

// In whole-form mode Command1 reads "&Cancel" and discards everything collected in FormHTML,
// without any message.
TEST_F(FormElementTest, CancelAfterSeveralFieldsWritesNothing)
{
    Form2* form = page();
    AnswerNext<FormElement>([](FormElement* d) {
        EXPECT_EQ(d->Command1->text(), "&Cancel");
        startGetForm(d);
        insertField(d, kTextBox, QStringLiteral("a"));
        insertField(d, kHidden, QStringLiteral("b"), QStringLiteral("c"));
        EXPECT_FALSE(d->FormHTML.isEmpty());
        d->Command1->click();
    });
    RunCommand(Cmd::FormElement, kWholeFormWizard);
    EXPECT_EQ(form->RichTextBox1->Text(), kPage);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_FALSE(DefaultInstance<FormElement>::loaded());
}

// Single-field mode skips step 1, names Command1 "&Done", hides "Done with form" and shows the
// preset kind as chosen. Each Command3 writes straight at the caret, and the second field lands
// after the first. FormHTML is never used.
TEST_F(FormElementTest, SingleFieldModeOpensOnItsKindAndWritesEachFieldAtOnce)
{
    Form2* form = page();
    AnswerNext<FormElement>([&](FormElement* d) {
        EXPECT_FALSE(d->step1Shown());
        EXPECT_EQ(d->Command1->text(), "&Done");
        EXPECT_FALSE(shown(d, d->Command2));
        EXPECT_EQ(d->FieldType, kCheckBox);
        EXPECT_EQ(d->Label20->text(), " CheckBox");
        GlyphCaption* preset = d->GlyphCaption1[kCheckBox];
        EXPECT_TRUE(preset->Lit());
        EXPECT_EQ(preset->FrameState(), 1);
        EXPECT_EQ(preset->CaptionColor(), preset->OnColor());

        d->Nametxt->setText(QStringLiteral("a"));
        d->Value->setText(QStringLiteral("1"));
        d->Command3->click();
        EXPECT_EQ(form->RichTextBox1->Text(), at("<INPUT TYPE=\"CHECKBOX\" NAME=\"a\" VALUE=\"1\"><BR>\r\n"));
        EXPECT_EQ(d->FormHTML, QString());
        d->Nametxt->setText(QStringLiteral("b"));
        d->Value->setText(QStringLiteral("2"));
        d->Text1->setText(QStringLiteral("Two"));
        d->Command3->click();
        d->Command1->click();
    });
    RunCommand(Cmd::FormElement, kCheckBox);
    EXPECT_EQ(form->RichTextBox1->Text(), at("<INPUT TYPE=\"CHECKBOX\" NAME=\"a\" VALUE=\"1\"><BR>\r\n"
                                             "<INPUT TYPE=\"CHECKBOX\" NAME=\"b\" VALUE=\"2\">Two<BR>\r\n"));
    EXPECT_EQ(messages(), QStringList());
}

// A text area needs Text4, which gives ROWS. Text5 gives COLS. A refusal shows one message, keeps
// every box and writes nothing. Focus goes to Text4, and once it is filled the field is written
// after its label.
TEST_F(FormElementTest, ARefusedFieldKeepsEveryBoxAndFocusesTheEmptyOne)
{
    Form2* form = page();
    AnswerNext<FormElement>([&](FormElement* d) {
        d->Text1->setText(QStringLiteral("Notes:"));
        d->Nametxt->setText(QStringLiteral("notes"));
        d->Text5->setText(QStringLiteral("40"));
        d->Command3->click();
        EXPECT_EQ(d->focusWidget(), d->Text4);
        EXPECT_EQ(d->Nametxt->text(), "notes");
        EXPECT_EQ(d->Text5->text(), "40");
        EXPECT_EQ(d->Text1->text(), "Notes:");
        EXPECT_EQ(form->RichTextBox1->Text(), kPage);
        d->Text4->setText(QStringLiteral("3"));
        d->Command3->click();
        d->Command1->click();
    });
    RunCommand(Cmd::FormElement, kTextArea);
    EXPECT_EQ(messages(), QStringList{"Please enter required attribute."});
    EXPECT_EQ(form->RichTextBox1->Text(),
              at("Notes:<TEXTAREA  NAME=\"notes\" ROWS=\"3\" COLS=\"40\">\r\n\r\n</TEXTAREA>"));
}

// Mended: a single field with no document to go into is refused, not dropped with the boxes.
TEST_F(FormElementTest, SingleFieldModeWithNoDocumentRefusesAndKeepsTheBoxes)
{
    // No page is made here, so there is no document for the field to go into.
    AnswerNext<FormElement>([](FormElement* d) {
        d->Text1->setText(QStringLiteral("Name: "));
        d->Nametxt->setText(QStringLiteral("user"));
        d->Command3->click();
        EXPECT_EQ(d->Nametxt->text(), "user");
        EXPECT_EQ(d->Text1->text(), "Name: ");
        EXPECT_EQ(d->FormHTML, QString());
        d->Command1->click();
    });
    RunCommand(Cmd::FormElement, kTextBox);
    EXPECT_EQ(messages(), QStringList{kNoDocument});
}

// Mended: with nowhere to write it, the finished form is refused and stays in the wizard rather
// than being dropped behind the closing message.
TEST_F(FormElementTest, DoneWithFormWithNoDocumentRefusesAndKeepsTheForm)
{
    // Unlike single-field mode, the whole-form refusal has its own message. The collected FormHTML
    // is kept, and the dialog is not accepted.
    AnswerNext<FormElement>([](FormElement* d) {
        startGetForm(d);
        insertField(d, kTextBox, QStringLiteral("a"));
        const QString collected = d->FormHTML;
        d->Command2->click();
        EXPECT_EQ(d->FormHTML, collected);
        EXPECT_NE(d->result(), QDialog::Accepted) << "the wizard stays open";
        d->Command1->click();
    });
    RunCommand(Cmd::FormElement, kWholeFormWizard);
    EXPECT_EQ(messages(), QStringList{"Open a document in order to insert the form."});
}

// Mended: in single-field mode the pull-down menu goes in whole when it is done, never as a lone
// SELECT start tag.
TEST_F(FormElementTest, SingleFieldPulldownMenuIsWrittenWholeWhenItIsDone)
{
    // Neither Command3 nor adding items writes anything. Only Command7 writes the whole menu and
    // switches to a hidden field. The label is empty, so the output starts with the line break
    // that otherwise follows the label.
    Form2* form = page();
    AnswerNext<FormElement>([&](FormElement* d) {
        d->Nametxt->setText(QStringLiteral("size"));
        d->Command3->click();
        EXPECT_EQ(form->RichTextBox1->Text(), kPage);
        d->Maxlength->setText(QStringLiteral("S"));
        d->Command6->click();
        d->Maxlength->setText(QStringLiteral("M"));
        d->Src->setText(QStringLiteral("m"));
        d->Command6->click();
        EXPECT_EQ(form->RichTextBox1->Text(), kPage);
        d->Command7->click();
        EXPECT_EQ(d->FormHTML, QString());
        EXPECT_EQ(d->FieldType, kHidden);
        d->Command1->click();
    });
    RunCommand(Cmd::FormElement, kPulldown);
    EXPECT_EQ(form->RichTextBox1->Text(),
              at("\r\n<SELECT NAME=\"size\">\r\n<OPTION>S\r\n<OPTION VALUE=\"m\">M\r\n</SELECT>\r\n"));
}

// pending is typed into the item box just before closing, to check that an item not yet added is
// still written.
struct CloseCase {
    const char* name;
    std::function<void(FormElement*)> close;
    const char* pending; // left in the item box, or null
    QString written;
};

// Closing a single field's wizard while its menu is open writes the menu as it stands, with an item
// still in the box, instead of dropping what was typed.
TEST_F(FormElementTest, ClosingASingleFieldMenuStillOpenWritesItAsItStands)
{
    const QString menu = QStringLiteral("\r\n<SELECT NAME=\"left\">\r\n<OPTION>X\r\n<OPTION VALUE=\"y\" SELECTED>Y\r\n");
    // Done, Esc and the close box all close the menu the same way. Text left in the item box ("Z")
    // becomes one more OPTION before </SELECT>.
    const CloseCase cases[] = {
        {"Done", [](FormElement* d) { d->Command1->click(); }, nullptr, menu + "</SELECT>\r\n"},
        {"Esc", [](FormElement* d) { QTest::keyClick(d, Qt::Key_Escape); }, nullptr, menu + "</SELECT>\r\n"},
        {"close box", [](FormElement* d) { d->show(); d->close(); }, nullptr, menu + "</SELECT>\r\n"},
        {"Done with an item in the box", [](FormElement* d) { d->Command1->click(); }, "Z",
         menu + "<OPTION>Z\r\n</SELECT>\r\n"},
    };
    for (const CloseCase& c : cases) {
        // Tags each failure with the name of its case, because all cases share one test.
        SCOPED_TRACE(c.name);
        // Each case gets a fresh document, so the expected page holds only that case's menu.
        Form2* form = page();
        AnswerNext<FormElement>([&](FormElement* d) {
            d->Nametxt->setText(QStringLiteral("left"));
            d->Command3->click();
            d->Maxlength->setText(QStringLiteral("X"));
            d->Command6->click();
            d->Maxlength->setText(QStringLiteral("Y"));
            d->Src->setText(QStringLiteral("y"));
            d->CheckedVal->setChecked(true);
            d->Command6->click();
            if (c.pending)
                d->Maxlength->setText(QString::fromLatin1(c.pending));
            c.close(d);
        });
        RunCommand(Cmd::FormElement, kPulldown);
        EXPECT_EQ(form->RichTextBox1->Text(), at(c.written));
        // No way of closing the dialog asks the user anything.
        EXPECT_TRUE(Fakes().messageBox->texts().isEmpty());
    }
}

// Entering a glyph lights it, and entering another puts the first out, while the chosen kind stays
// lit. A mouse move over the field panel then puts every glyph out, the chosen one included.
TEST_F(FormElementTest, HoverLightsOneKindAtATimeAndLeavingForThePanelsPutsAllToRest)
{
    page();
    AnswerNext<FormElement>([](FormElement* d) {
        GlyphCaption* chosen = d->GlyphCaption1[kTextBox];
        GlyphCaption* other = d->GlyphCaption1[5];
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(other, &enter);
        EXPECT_TRUE(other->Lit());
        QCoreApplication::sendEvent(d->GlyphCaption1[6], &enter);
        EXPECT_FALSE(other->Lit());
        EXPECT_TRUE(chosen->Lit()) << "the chosen kind stays lit";

        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(d->Picture2, &move);
        for (GlyphCaption* caption : d->GlyphCaption1)
            EXPECT_FALSE(caption->Lit()) << caption->objectName().toStdString();
        d->Command1->click();
    });
    RunCommand(Cmd::FormElement, kTextBox);
}

// The mnuForm menu action opens the whole-form wizard as the only modal dialog. Command8 opens
// help topic 13.
TEST_F(FormElementTest, InsertMenuOpensTheWholeWizardAndHelpOpensItsTopic)
{
    Form2* form = page();
    AnswerNext<FormElement>([](FormElement* d) {
        EXPECT_TRUE(d->step1Shown());
        EXPECT_EQ(d->Command1->text(), "&Cancel");
        d->Command8->click();
        d->Command1->click();
    });
    QAction* item = form->findChild<QAction*>(QStringLiteral("mnuForm"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(Fakes().modal->shown, QStringList{"FormElement"});
    EXPECT_EQ(Fakes().help->topics, QList<int>{13});
}

} // namespace
