/*
 * Checks that every command writing into a document keeps working when the page is a single long
 * line that wraps in the window and the caret sits near its end. Each Writer pairs a name and
 * where it writes with a function that drives the command as a user would: filling a dialog and
 * pressing its button, answering the dialog a command shows, triggering a menu item, or driving
 * widgets, the clipboard, drops and keys directly. For each writer the fixture opens the page,
 * moves the caret with keys, runs the write, compares the text with the page, and closes the
 * window unchanged before the next one. The whole list runs twice, once with the caret before the
 * closing tags and once at the very end.
 */
#include "commands/Anchor1.h"
#include "commands/Bulleted.h"
#include "commands/Convert.h"
#include "commands/DateTime.h"
#include "commands/Descriptive.h"
#include "commands/FormatChar.h"
#include "commands/HRForm.h"
#include "commands/LinkText.h"
#include "commands/MailToForm.h"
#include "commands/Numbered.h"
#include "commands/Pulldown.h"
#include "commands/Vowels.h"
#include "commands/frmScriptTags.h"
#include "documents/DocumentWindowFixture.h"
#include "documents/FindReplace.h"
#include "documents/frmFindReplace.h"
#include "mainwindow/Pressing.h"
#include "mainwindow/ToolbarCommands.h"
#include "media/Applet.h"
#include "media/BGSound.h"
#include "media/EMBEDITEM.h"
#include "media/LinkGraph.h"
#include "media/Marquee.h"
#include "media/Parametr.h"
#include "media/Usemap.h"
#include "pages/BGCOLOR.h"
#include "pages/NewPageData.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/PictureFiles.h"
#include "wizards/CstmFrame.h"
#include "wizards/Float.h"
#include "wizards/FormElement.h"
#include "wizards/FrameMaker.h"
#include "wizards/Frames.h"
#include "wizards/HTMLTable.h"
#include "wizards/TableSizeForm.h"

#include <QCheckBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace {

// 31 characters long; the text-conversion writer selects exactly this many characters, and the
// check on the text before the caret allows for them.
const QString kParagraph = QStringLiteral("<p>Some words of text here.</p>");

// A minified page: one line of 21,755 characters, no line end.
QString MinifiedPage()
{
    // 41 characters of head and body start, plus 700 × 31 = 21,700 for the paragraphs, plus 14 for
    // "</body></html>", gives 21,755.
    return QStringLiteral("<html><head><title>t</title></head><body>") + kParagraph.repeated(700)
           + QStringLiteral("</body></html>");
}

// AtTheCaret writers must grow the text and keep what lies on both sides of the caret; Elsewhere
// writers only have to change it.
enum class Writes { AtTheCaret, Elsewhere };

struct Writer {
    const char* name;
    Writes where;
    std::function<void(Form2*)> write;
};

// The Pressing object is built once, when the writer list is made, and the lambda holds it and
// calls it on each run; the form argument is unused.
template <typename Dialog, typename Fields>
Writer pressing(const char* name, Cmd command, Fields fields, QPushButton* Dialog::*button)
{
    return {name, Writes::AtTheCaret, [press = Pressing(command, fields, button)](Form2*) { press(); }};
}

// The command with its dialog answered by answer.
template <typename Dialog>
Writer answering(const char* name, Cmd command, std::function<void(Dialog*)> answer, CommandArgs args = {})
{
    // AnswerNext is registered before RunCommand because the command shows its dialog during the
    // run; everything is captured by value, so the writer outlives this call.
    return {name, Writes::AtTheCaret, [=](Form2*) {
                AnswerNext<Dialog>(answer);
                RunCommand(command, args);
            }};
}

Writer menuItem(const char* name, const char* item)
{
    // Looks the item up among the document window's children; the ASSERT returns only from this
    // lambda, so a missing item fails the test and this writer's run ends without triggering it.
    return {name, Writes::AtTheCaret, [item](Form2* form) {
                QAction* action = form->findChild<QAction*>(QString::fromLatin1(item));
                ASSERT_NE(action, nullptr) << item;
                action->trigger();
            }};
}

class LongLineWritersTest : public DocumentWindowFixture {
protected:
    // The page in a maximised window of a large frame, word wrap on, the caret fromTheEnd
    // characters before its end, put there by the keys a user would press.
    Form2* openNearItsEnd(const QString& file, qsizetype fromTheEnd)
    {
        // Size is set before opening, so the page's single line wraps at the width of this large
        // frame.
        MainForm()->resize(1600, 1000);
        EXPECT_TRUE(OpenDocumentFile(file));
        Form2* form = ActiveForm();
        RichTextBox* box = form->RichTextBox1;
        EXPECT_TRUE(box->WordWrap());
        box->SetFocus();
        // Ctrl+End then Left fromTheEnd times; e.g. fromTheEnd 14 leaves the caret at 21,755 − 14
        // = 21,741, just before "</body></html>".
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        for (qsizetype i = 0; i < fromTheEnd; ++i)
            QTest::keyClick(box, Qt::Key_Left);
        QApplication::processEvents();
        EXPECT_EQ(box->SelStart(), MinifiedPage().size() - fromTheEnd);
        // Wrapped into many screen lines, the caret's among the last.
        EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
        return form;
    }

    static void close(Form2* form)
    {
        // Cleared so that Unload does not stop to ask about saving; flushDeletes then runs the
        // pending deletes so that no window is left active.
        DocStateOf(form)->Changed = false;
        form->Unload();
        flushDeletes();
    }
};

// Every writer of text at the caret writes there on a long line wrapped at the window's edge, and
// the program lives on: the caret each write leaves is placed on a layout that holds the new text.
TEST_F(LongLineWritersTest, EveryWriterWritesAtTheCaretOfAWrappedLongLine)
{
    const QString page = MinifiedPage();
    const QString file = writeFile(QStringLiteral("site/page.htm"), page.toLatin1());
    const QString dropped = writeFile(QStringLiteral("site/other.htm"), "<P>other</P>");
    const QString inserted = writeFile(QStringLiteral("site/part.htm"), "<P>inserted</P>");
    // A 40 × 20 picture on disk for the image-map writer, which names "map.png".
    WritePicture(path(QStringLiteral("site/map.png")), QSize(40, 20));

    ImageFields image;
    image.image = QStringLiteral("a.gif");
    LinkFields link;
    link.text = QStringLiteral("t");
    link.address = QStringLiteral("p.htm");
    FormatCharFields bold;
    bold.bold = true;
    EmbedFields embed;
    embed.source = QStringLiteral("clip.avi");
    MarqueeFields marquee;
    marquee.text = QStringLiteral("news");

    // Every writer in this list runs for both caret positions, each in a fresh window.
    const Writer writers[] = {
        pressing<LinkGraph>("image", Cmd::LinkGraph, image, &LinkGraph::LgraphOK),
        pressing<HRForm>("horizontal line", Cmd::HRForm, HorizontalLineFields{}, &HRForm::Command1),
        pressing<LinkText>("hyperlink", Cmd::LinkText, link, &LinkText::LtextOK),
        {"special characters, many on one line", Writes::AtTheCaret,
         [](Form2*) {
             RunCommand(Cmd::Vowels);
             // The palette is looked for only after the command has run, and ifLoaded gives null
             // when it was not loaded, which the ASSERT reports.
             Vowels* palette = DefaultInstance<Vowels>::ifLoaded();
             ASSERT_NE(palette, nullptr);
             // Six hundred releases at the same point on the palette picture put many characters
             // in one after another on the same long line.
             for (int i = 0; i < 600; ++i)
                 QTest::mouseRelease(palette->Picture1, Qt::LeftButton, {}, QPoint(1, 1));
             palette->close();
         }},
        pressing<FormatChar>("text format", Cmd::FormatChar, bold, &FormatChar::Command3),
        pressing<Anchor1>("anchor", Cmd::Anchor1, AnchorFields{"n", "t"}, &Anchor1::Command1),
        pressing<MailToForm>("e-mail link", Cmd::MailToForm, MailToFields{"a@b.c", "t", ""}, &MailToForm::Command1),
        pressing<EMBEDITEM>("embedded object", Cmd::EMBEDITEM, embed, &EMBEDITEM::Command3),
        pressing<BGSound>("background sound", Cmd::BGSound, BackgroundSoundFields{"a.wav", ""}, &BGSound::Command2),
        pressing<Marquee>("marquee", Cmd::Marquee, marquee, &Marquee::Command1),
        pressing<frmScriptTags>("script at the caret", Cmd::frmScriptTags, ScriptTagFields{}, &frmScriptTags::Command1),
        pressing<DateTime>("date and time", Cmd::DateTime, DateTimeFields{}, &DateTime::Command1),
        answering<Applet>("applet with a parameter", Cmd::Applet,
                          [](Applet* d) {
                              d->Text1->setText(QStringLiteral("Clock.class"));
                              // The Parametr answer is registered before Command4 is clicked, so
                              // the parameter dialog shown during that click gets answered.
                              AnswerNext<Parametr>([](Parametr* p) {
                                  p->Text1->setText(QStringLiteral("speed"));
                                  p->Text2->setText(QStringLiteral("Fast"));
                                  p->Command1->click();
                              });
                              d->Command4->click();
                              d->Command1->click();
                          }),
        answering<Bulleted>("bulleted list, item by item", Cmd::Bulleted,
                            [](Bulleted* d) {
                                d->Text1->setPlainText(QStringLiteral("one"));
                                d->Command1->click();
                                d->Text1->setPlainText(QStringLiteral("two"));
                                d->Command1->click();
                                d->Command4->click();
                            }),
        answering<Numbered>("numbered list", Cmd::Numbered,
                            [](Numbered* d) {
                                d->Text1->setPlainText(QStringLiteral("one"));
                                d->SubmitOL->click();
                                d->Text1->setPlainText(QStringLiteral("two"));
                                d->AddOL->click();
                                d->Command2->click();
                            }),
        answering<Descriptive>("descriptive list", Cmd::Descriptive,
                               [](Descriptive* d) {
                                   d->Text1->setPlainText(QStringLiteral("HTML"));
                                   d->Text2->setPlainText(QStringLiteral("markup"));
                                   d->Command1->click();
                                   d->Command4->click();
                               }),
        answering<Pulldown>("drop-down menu", Cmd::Pulldown,
                            [](Pulldown* d) {
                                AnswerNext<PulldownItem>([](PulldownItem* item) {
                                    item->Text1->setText(QStringLiteral("Home"));
                                    item->Text2->setText(QStringLiteral("index.html"));
                                    item->Command1->click();
                                });
                                d->cmdInsert->click();
                                d->Command1->click();
                            }),
        answering<FormElement>("single form field", Cmd::FormElement,
                               [](FormElement* d) {
                                   // The same command runs in two modes: CommandArgs{0} here for a
                                   // single field, and kWholeFormWizard below for the whole form
                                   // wizard.
                                   d->Nametxt->setText(QStringLiteral("n"));
                                   d->Command3->click();
                                   d->Command1->click();
                               },
                               CommandArgs{0}),
        answering<FormElement>("form wizard", Cmd::FormElement,
                               [](FormElement* d) {
                                   d->Option4->click();
                                   d->Text2->setText(QStringLiteral("/cgi/go"));
                                   d->Command4->click();
                                   d->Command2->click();
                               },
                               CommandArgs{kWholeFormWizard}),
        answering<Float>("inline frame", Cmd::Float,
                         [](Float* d) {
                             d->Combo1->setEditText(QStringLiteral("side.htm"));
                             d->Text1->setText(QStringLiteral("200"));
                             d->Text2->setText(QStringLiteral("50"));
                             d->Command2->click();
                         }),
        {"frame wizard", Writes::AtTheCaret,
         [](Form2*) {
             // Both answers are queued before the one Frames command, first for the chooser and
             // then for the dialog the chooser leads to.
             AnswerNext<Frames>([](Frames* chooser) { chooser->Command1->click(); });
             AnswerNext<FrameMaker>([](FrameMaker* d) {
                 d->HScroll1->setValue(100);
                 d->Command2->click();
                 for (const char* source : {"a.htm", "b.htm"}) {
                     d->Combo1->setEditText(QString::fromLatin1(source));
                     d->Command5->click();
                 }
             });
             RunCommand(Cmd::Frames);
         }},
        {"ready-made frames", Writes::AtTheCaret,
         [](Form2*) {
             AnswerNext<Frames>([](Frames* chooser) { chooser->Command2->click(); });
             AnswerNext<CstmFrame>([](CstmFrame* d) {
                 d->List1->setCurrentRow(3);
                 d->Command2->click();
                 d->Combo1[size_t(FramePart::Main)]->setEditText(QStringLiteral("home.htm"));
                 d->Combo1[size_t(FramePart::Side)]->setEditText(QStringLiteral("menu.htm"));
                 d->Command2->click();
                 d->Command4->click();
             });
             RunCommand(Cmd::Frames);
         }},
        {"table wizard", Writes::AtTheCaret,
         [](Form2*) {
             // The size dialog and the grid dialog that follows it are both answered before the
             // command runs.
             AnswerNext<TableSizeForm>([](TableSizeForm* size) {
                 size->Text9->setText(QStringLiteral("2"));
                 size->Text10->setText(QStringLiteral("2"));
                 size->Command7->click();
                 size->Command3->click();
                 size->Command4->click();
                 size->Command1->click();
             });
             AnswerNext<HTMLTable>([](HTMLTable* grid) {
                 grid->Text7->setText(QStringLiteral("cell"));
                 grid->Command1->click();
             });
             RunCommand(Cmd::TableSizeForm);
         }},
        {"image map", Writes::AtTheCaret,
         [](Form2*) {
             AnswerNext<Usemap>([](Usemap* d) {
                 d->Text8->setText(QStringLiteral("map.png"));
                 d->Text1->setText(QStringLiteral("m"));
                 d->Command4->click();
                 d->Command2->click();
             });
             RunCommand(Cmd::Usemap);
         }},
        {"text conversion of the last paragraph", Writes::AtTheCaret,
         [](Form2* form) {
             RichTextBox* box = form->RichTextBox1;
             // Selects the kParagraph.size() characters before the caret: at 14 from the end that
             // is 21,710 to 21,740, the last paragraph; at the end it is the last 31 characters of
             // the page.
             box->select(box->SelStart() - kParagraph.size(), kParagraph.size());
             AnswerNext<Convert>([](Convert* d) {
                 d->Option4->click();
                 d->Command1->click();
             });
             RunCommand(Cmd::Convert);
         }},
        {"script into the HEAD", Writes::Elsewhere,
         [](Form2*) {
             AnswerNext<frmScriptTags>([](frmScriptTags* d) {
                 d->Check1->setChecked(true);
                 d->Command1->click();
             });
             RunCommand(Cmd::frmScriptTags);
         }},
        {"page properties with pending META lines", Writes::Elsewhere,
         [](Form2*) {
             // Set before the dialog runs, so that the page properties write has META lines
             // waiting to be written.
             gMetaKeywords = QStringLiteral("<META Name=\"keywords\" Content=\"k\">\r\n");
             AnswerNext<BGCOLOR>([](BGCOLOR* d) {
                 d->Text5->setText(QStringLiteral("A new title"));
                 d->cmbBGColor->setEditText(QStringLiteral("#000080"));
                 d->Command2->click();
             });
             RunCommand(Cmd::BGCOLOR);
         }},
        menuItem("tag pair", "Bold"),
        menuItem("line break", "mnuInsertLineBreak"),
        menuItem("paragraph", "P"),
        menuItem("non-breaking space", "mnuInsertNBSP"),
        {"repeat of the last pair", Writes::AtTheCaret,
         [](Form2* form) {
             // A known last pair, so that Repeat has something to insert.
             gLastStartTag = QStringLiteral("<EM>");
             gLastEndTag = QStringLiteral("</EM>");
             form->findChild<QAction*>(QStringLiteral("mnuRepeat"))->trigger();
         }},
        {"colour picker button", Writes::AtTheCaret,
         [](Form2*) {
             // Queued before the command, which takes the next colour answer in place of a dialog.
             Fakes().fileDialogs->colorAnswers.push_back(0x0000FF);
             RunCommand(Cmd::tbrColorPicker);
         }},
        {"date stamp panel", Writes::AtTheCaret, [](Form2*) { MainForm()->StatusBar1_PanelClick(2); }},
        {"paste", Writes::AtTheCaret,
         [](Form2* form) {
             platform().desktop->setClipboardText(QStringLiteral("<B>pasted</B>"));
             form->paste_Click();
         }},
        {"insert file", Writes::AtTheCaret,
         [&](Form2* form) {
             // The file dialog's next open answer names the part file, so the insert needs no
             // user.
             Fakes().fileDialogs->openAnswers.push_back(answer(inserted));
             form->FileInsert_Click();
         }},
        {"dropped page", Writes::AtTheCaret, [&](Form2* form) { form->RichTextBox1_DragDrop({dropped}); }},
        {"typing", Writes::AtTheCaret,
         [](Form2* form) { QTest::keyClicks(form->RichTextBox1, QStringLiteral("typed").repeated(20)); }},
        {"replace of the selection", Writes::AtTheCaret,
         [](Form2* form) {
             RichTextBox* box = form->RichTextBox1;
             // At 14 from the end the four characters before the caret are "</p>", the end of the
             // last paragraph; the dialog's find text matches it.
             box->select(box->SelStart() - 4, 4);
             ReplaceCommand(form);
             frmFindReplace* dialog = DefaultInstance<frmFindReplace>::ifLoaded();
             ASSERT_NE(dialog, nullptr);
             dialog->txtFind->setText(QStringLiteral("</p>"));
             dialog->txtReplace->setText(QStringLiteral("</P><BR>"));
             dialog->cmdReplace->click();
             dialog->close();
         }},
    };

    // Before "</body></html>", where a page is added to; and at the very end.
    for (const qsizetype fromTheEnd : {14, 0}) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(testing::Message() << writer.name << ", " << fromTheEnd << " from the end");
            Form2* form = openNearItsEnd(file, fromTheEnd);
            writer.write(form);
            // Pending events run before the text is read, so that the layout and the caret after
            // the write are the ones checked.
            QApplication::processEvents();
            const QString text = form->RichTextBox1->Text();
            // Compared without printing: a failure would show the whole page.
            EXPECT_TRUE(text != page);
            if (writer.where == Writes::AtTheCaret) {
                EXPECT_GT(text.size(), page.size());
                // Everything before the caret stays, but for the paragraph the text conversion takes.
                EXPECT_TRUE(text.startsWith(page.left(page.size() - fromTheEnd - kParagraph.size())));
                // At the end, page.right(0) is empty, so only the position before "</body></html>"
                // tests this.
                EXPECT_TRUE(text.endsWith(page.right(fromTheEnd)));
            }
            close(form);
            // ASSERT stops both loops once a window stays open, so no later writer starts with a
            // leftover window.
            ASSERT_EQ(ActiveForm(), nullptr);
        }
    }
}

} // namespace
