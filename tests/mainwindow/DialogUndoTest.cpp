/*
 * Checks that whatever a dialog writes into a page stays put when the typing that follows it is
 * undone. Each case is an InsertingDialog whose insert runs one command with its dialog already
 * answered so that it writes. Most cases are built by pressing from a command, a set of field
 * values and the dialog's button. The bulleted list and the single form field answer their dialogs
 * by hand through AnswerNext. The loop opens a new document per case holding "one two" with the
 * caret at 4, runs the insertion, types "qq", and then expects Ctrl+Z and then Edit > Undo to each
 * give back exactly the dialog's text.
 */
#include "commands/Anchor1.h"
#include "commands/Bulleted.h"
#include "commands/DateTime.h"
#include "commands/FormatChar.h"
#include "commands/HRForm.h"
#include "commands/LinkText.h"
#include "commands/MailToForm.h"
#include "commands/frmScriptTags.h"
#include "documents/DocumentWindowFixture.h"
#include "mainwindow/Pressing.h"
#include "media/BGSound.h"
#include "media/EMBEDITEM.h"
#include "media/LinkGraph.h"
#include "media/Marquee.h"
#include "platform/CommandTable.h"
#include "settings/Settings.h"
#include "support/TestPlatform.h"
#include "wizards/FormElement.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// The name is only for SCOPED_TRACE, so a failure says which dialog it was.
struct InsertingDialog {
    const char* name;
    std::function<void()> insert; // runs the command with the dialog answered so that it writes
};

// Dialog is given explicitly by each caller, and it only types the member pointer, so the button
// must belong to that dialog class; command, fields and button go to Pressing unchanged.
template <typename Dialog, typename Fields>
InsertingDialog pressing(const char* name, Cmd command, Fields fields, QPushButton* Dialog::*button)
{
    return {name, Pressing(command, fields, button)};
}

class DialogUndoTest : public DocumentWindowFixture {};

// After any dialog's write the next typed characters are a step of their own: one Ctrl+Z takes back
// the typing and leaves what the dialog wrote.
TEST_F(DialogUndoTest, TypingAfterEachDialogsInsertionIsUndoneAlone)
{
    // Each field set sets only the members written here; every other member keeps its default.
    FormatCharFields bold;
    bold.bold = true;
    LinkFields link;
    link.text = QStringLiteral("t");
    link.address = QStringLiteral("p.htm");
    EmbedFields embed;
    embed.source = QStringLiteral("clip.avi");
    MarqueeFields marquee;
    marquee.text = QStringLiteral("news");
    ImageFields image;
    image.image = QStringLiteral("a.gif");
    const InsertingDialog dialogs[] = {
        pressing<HRForm>("horizontal line", Cmd::HRForm, HorizontalLineFields{}, &HRForm::Command1),
        pressing<FormatChar>("text format", Cmd::FormatChar, bold, &FormatChar::Command3),
        pressing<LinkText>("link", Cmd::LinkText, link, &LinkText::LtextOK),
        pressing<Anchor1>("anchor", Cmd::Anchor1, AnchorFields{"n", "t"}, &Anchor1::Command1),
        pressing<MailToForm>("e-mail link", Cmd::MailToForm, MailToFields{"a@b.c", "t", ""}, &MailToForm::Command1),
        pressing<EMBEDITEM>("embedded object", Cmd::EMBEDITEM, embed, &EMBEDITEM::Command3),
        pressing<BGSound>("background sound", Cmd::BGSound, BackgroundSoundFields{"a.wav", ""}, &BGSound::Command2),
        pressing<Marquee>("marquee", Cmd::Marquee, marquee, &Marquee::Command1),
        pressing<LinkGraph>("image", Cmd::LinkGraph, image, &LinkGraph::LgraphOK),
        pressing<frmScriptTags>("script", Cmd::frmScriptTags, ScriptTagFields{}, &frmScriptTags::Command1),
        pressing<DateTime>("date and time", Cmd::DateTime, DateTimeFields{}, &DateTime::Command1),
        {"bulleted list",
         [] {
             // These two dialogs are answered by hand: their fields are filled, then their buttons
             // are clicked in the order shown.
             AnswerNext<Bulleted>([](Bulleted* d) {
                 d->Text1->setPlainText(QStringLiteral("item"));
                 d->Command1->click();
                 d->Command4->click();
             });
             RunCommand(Cmd::Bulleted);
         }},
        {"single form field",
         [] {
             AnswerNext<FormElement>([](FormElement* d) {
                 d->Nametxt->setText(QStringLiteral("n"));
                 d->Command3->click();
                 d->Command1->click();
             });
             // FormElement is the one command here run with an explicit CommandArgs, index 0.
             RunCommand(Cmd::FormElement, CommandArgs{0});
         }},
    };
    // Set once before the loop, so every case writes with tag colouring on.
    gColorTags = 1; // as the editor runs, tags coloured
    for (const InsertingDialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        Form2* form = NewDocument();
        RichTextBox* box = form->RichTextBox1;
        box->setText(QStringLiteral("one two"));
        // Offset 4 lies between "one " and "two", so the dialog writes inside existing text rather
        // than at either end.
        box->setSelStart(4);
        dialog.insert();
        const QString written = box->Text();
        // If a dialog wrote nothing, both undo checks below would pass without proving anything.
        ASSERT_NE(written, QStringLiteral("one two"));
        box->SetFocus();
        QTest::keyClicks(box, "qq");
        // Confirms the keys reached the box, so the undo that follows has typing to take back.
        ASSERT_TRUE(box->Text().contains(QStringLiteral("qq")));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->Text(), written) << "Ctrl+Z";
        // Typed again after Ctrl+Z restored the written text, so that Edit > Undo has a fresh
        // typing step of its own to remove.
        QTest::keyClicks(box, "qq");
        form->mnuUndo->trigger();
        EXPECT_EQ(box->Text(), written) << "Edit > Undo";
    }
}

} // namespace
