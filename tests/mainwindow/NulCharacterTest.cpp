// A NUL character that comes in from outside the keyboard (a paste, a drop, a dialog's box, a
// replace text, the spell check's change) reaches the page as U+FFFD: the page saved with it opens
// again, where a NUL byte would make it no text file.
#include "commands/HRForm.h"
#include "documents/DocumentWindowFixture.h"
#include "documents/FindReplace.h"
#include "documents/SpellCheck.h"
#include "documents/frmFindReplace.h"
#include "pages/Metatags.h"
#include "pages/NewPage.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// "3" and a NUL, as typed or pasted into a box.
const QString kWithNul = QStringLiteral("3") + QChar(0);
// The NUL appears here as U+FFFD, with the 3 before it kept.
const QString kAsWritten = QStringLiteral("3\uFFFD");

struct Entry {
    const char* name;
    std::function<void(Form2*)> bringIn; // with "zz" of "one zz two" selected; writes the active page
    QString expected;                    // the page as it opens again
    bool whole = true;                   // else a piece of it
};

class NulCharacterTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        // The affix and dictionary files know only "one" and "two", so the spell check stops on
        // "zz" alone; the shared speller is reset so that it loads these files.
        DocumentWindowFixture::SetUp();
        SpellerFiles files;
        files.affix = writeFile(QStringLiteral("spell/test.aff"), "SET UTF-8\n");
        files.dictionary = writeFile(QStringLiteral("spell/test.dic"), "2\none\ntwo\n");
        files.custom = path(QStringLiteral("spell/custom.dic"));
        SetSpellerFiles(files);
        ResetSharedSpeller();
    }

    void TearDown() override
    {
        // The clipboard still holds the NUL text after the paste entry, and it is emptied so the
        // text does not reach later tests.
        QGuiApplication::clipboard()->clear();
        SetSpellerFiles(std::nullopt);
        ResetSharedSpeller();
        DocumentWindowFixture::TearDown();
    }

    void bringInSaveAndOpen(const Entry& entry);
};

// Sends text dragged from another program onto the document, at its top left.
void dropText(Form2* form, const QString& text)
{
    // The enter, move and drop events go in the order a real drag delivers them; dropping at 2,2
    // puts the text at the document's start, ahead of the selection, as the expected page shows.
    QMimeData data;
    data.setText(text);
    QWidget* target = form->RichTextBox1->viewport();
    const QPointF at(2, 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

// The Replace dialog, the selection to find and a replace text with a NUL, answered by button.
std::function<void(Form2*)> replacing(QPushButton* frmFindReplace::*button)
{
    // The button is passed as a pointer to a dialog member, so one helper serves both Replace and
    // Replace All; ReplaceCommand opens the dialog with "zz" selected in the form.
    return [button](Form2* form) {
        ReplaceCommand(form);
        frmFindReplace* d = DefaultInstance<frmFindReplace>::get();
        d->txtReplace->setText(kWithNul);
        (d->*button)->click();
    };
}

void answerSpellCheck(const QString& changeTo)
{
    // Queues an answer for the next modal dialog: it fills the change-to box, clicks Change and
    // returns the dialog's result.
    Fakes().modal->handlers.push_back([changeTo](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("txtChangeTo"))->setText(changeTo);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdChange"))->click();
        return dialog->result();
    });
}

void NulCharacterTest::bringInSaveAndOpen(const Entry& entry)
{
    SCOPED_TRACE(entry.name);
    Form2* form = NewDocument();
    form->RichTextBox1->setText(QStringLiteral("one zz two"));
    form->RichTextBox1->select(4, 2);
    entry.bringIn(form);
    // The Find and Replace dialog stays loaded after its buttons are clicked, so it is unloaded
    // here before the page is saved.
    if (DefaultInstance<frmFindReplace>::loaded())
        DefaultInstance<frmFindReplace>::unload();
    // The active form is read again because an entry may open a new page, as the META entry does.
    form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->RichTextBox1->Text().contains(QChar(0)));

    // Spaces in the entry name become underscores in the saved file's name.
    const QString file = path(QString::fromLatin1(entry.name).replace(QLatin1Char(' '), QLatin1Char('_')) + ".htm");
    ASSERT_TRUE(SaveDocumentWindow(form, file));
    // The saved bytes are checked for a NUL before the window is closed and the file is opened
    // again.
    EXPECT_FALSE(readFile(file).contains('\0'));
    ASSERT_TRUE(form->subWindow()->close());
    flushDeletes();
    // Message-box calls are cleared so that a failed open prints only the texts it raised.
    Fakes().messageBox->calls.clear();

    ASSERT_TRUE(OpenDocumentFile(file)) << Fakes().messageBox->texts().join(" | ").toStdString();
    Form2* opened = ActiveForm();
    ASSERT_NE(opened, nullptr);
    if (entry.whole)
        EXPECT_EQ(opened->RichTextBox1->Text(), entry.expected);
    else
        EXPECT_TRUE(opened->RichTextBox1->Text().contains(entry.expected)) << opened->RichTextBox1->Text().toStdString();
    opened->subWindow()->close();
    flushDeletes();
}

TEST_F(NulCharacterTest, EveryWayInWritesItAsAReplacementCharacterAndThePageOpensAgain)
{
    // Each entry runs in its own new document with "zz" of "one zz two" selected. Most entries
    // replace "zz"; the drop inserts at the start, and the META entry writes into a fresh page.
    const Entry entries[] = {
        {"paste by key",
         [](Form2* form) {
             QGuiApplication::clipboard()->setText(kWithNul);
             QTest::keyClick(form->RichTextBox1, Qt::Key_V, Qt::ControlModifier);
         },
         "one " + kAsWritten + " two"},
        {"Edit menu Paste",
         [](Form2* form) {
             Fakes().desktop->clipboard = kWithNul;
             form->paste_Click();
         },
         "one " + kAsWritten + " two"},
        {"text dropped from another program", [](Form2* form) { dropText(form, kWithNul); },
         kAsWritten + "one zz two"},
        {"a dialog's box: the line's thickness",
         [](Form2*) {
             AnswerNext<HRForm>([](HRForm* d) {
                 d->Text1->setText(kWithNul);
                 d->Command1->click();
             });
             RunCommand(Cmd::HRForm);
         },
         "one <HR SIZE=\"" + kAsWritten + "\"> two"},
        {"Replace", replacing(&frmFindReplace::cmdReplace), "one " + kAsWritten + " two"},
        {"Replace All", replacing(&frmFindReplace::cmdReplaceAll), "one " + kAsWritten + " two"},
        {"the spell check's change",
         [](Form2* form) {
             answerSpellCheck(kWithNul);
             SpellCheckDocument(form);
         },
         "one " + kAsWritten + " two"},
        {"a META line's description, in a new page",
         [](Form2*) {
             AnswerNext<Metatags>([](Metatags* d) {
                 d->Text1->setPlainText(kWithNul);
                 d->Command1->click();
             });
             ShowMetaTagsDialog();
             // Page properties are off, so the new page opens no dialog of its own and takes its
             // META text from the dialog answered just before.
             gShowPageProps = 0;
             NewPageCommand();
         },
         "Content=\"" + kAsWritten + "\">", false},
    };
    for (const Entry& entry : entries)
        bringInSaveAndOpen(entry);
}

} // namespace
