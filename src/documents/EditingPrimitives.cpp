#include "documents/EditingPrimitives.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/TagColoring.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

UndoSnapshotText gUndoText;
qint64 gUndoSelStart = 0;
QPointer<RichTextBox> gUndoBox;
QString gLastStartTag;
QString gLastEndTag;
int gEditTagMode = 0;

RichTextBox* ActiveText()
{
    Form2* form = ActiveForm();
    return form ? form->RichTextBox1 : nullptr;
}

UndoSnapshotText::~UndoSnapshotText()
{
    stopWatching();
}

void UndoSnapshotText::stopWatching() const
{
    QObject::disconnect(m_dropWatch);
    QObject::disconnect(m_undoWatch);
    m_box.clear();
}

void UndoSnapshotText::settle() const
{
    if (!m_box)
        return;
    RichTextBox* box = m_box;
    stopWatching();
    m_text = box->HistoryId() == m_history ? box->TextAtUndoStep(m_step) : QString();
}

QString UndoSnapshotText::text() const
{
    settle();
    return m_text;
}

void UndoSnapshotText::clear()
{
    stopWatching();
    m_text.clear();
}

UndoSnapshotText& UndoSnapshotText::operator=(const QString& text)
{
    stopWatching();
    m_text = text;
    return *this;
}

void UndoSnapshotText::keep(RichTextBox* box)
{
    clear();
    // Typing on over the run before would join the step noted here, which the history then no
    // longer stops at.
    box->EndTypingRun();
    m_box = box;
    m_step = box->UndoStep();
    m_history = box->HistoryId();
    m_dropWatch = QObject::connect(box, &RichTextBox::HistoryAboutToBeDropped, box, [this] { settle(); });
    // Taking back the snapshot's own step would leave it to be lost at the next edit.
    m_undoWatch = QObject::connect(box, &RichTextBox::AboutToUndo, box, [this, box] {
        if (box->UndoStep() <= m_step)
            settle();
    });
}

void SaveUndoState(RichTextBox* box)
{
    if (!box)
        return;
    gUndoText.keep(box);
    gUndoSelStart = box->SelStart();
    gUndoBox = box;
}

void SaveUndoState() { SaveUndoState(ActiveText()); }

void InsertTagPair(RichTextBox* box, const QString& startTag, const QString& endTag)
{
    SaveUndoState(box);
    if (box) {
        const QString start = InTagCase(startTag);
        const QString end = InTagCase(endTag);
        const QString selected = box->SelText();
        if (selected.isEmpty()) {
            box->setSelText(start + end);
            box->SetFocus();
            box->setSelStart(box->SelStart() - end.size());
        } else if (gEditTagMode == 1) {
            // The selection is the old start tag; its end tag stays where it is.
            box->setSelText(start);
        } else {
            const qint64 length = selected.size();
            box->setSelText(start + selected + end);
            box->select(box->SelStart() - (length + end.size()), length);
            box->SetFocus();
        }
    }
    gLastStartTag = startTag;
    gLastEndTag = endTag;
    gEditTagMode = 0;
}

void InsertTagPair(const QString& startTag, const QString& endTag) { InsertTagPair(ActiveText(), startTag, endTag); }

void InsertAtSelection(RichTextBox* box, const QString& text)
{
    SaveUndoState(box);
    if (box) {
        box->setSelText(InTagCase(text));
        box->SetFocus();
    }
    gEditTagMode = 0;
}

void InsertAtSelection(const QString& text) { InsertAtSelection(ActiveText(), text); }

void RepeatLastTagPair(RichTextBox* box)
{
    // Copies: InsertTagPair overwrites the pair while it runs.
    const QString start = gLastStartTag;
    const QString end = gLastEndTag;
    InsertTagPair(box, start, end);
}

void ResetEditingStateForTesting()
{
    gUndoText.clear();
    gUndoSelStart = 0;
    gUndoBox.clear();
    gLastStartTag.clear();
    gLastEndTag.clear();
    gEditTagMode = 0;
}

// The Edit menu's own commands of the document window.

void Form2::mnuUndo_Click()
{
    if (RichTextBox1->document()->isUndoAvailable()) {
        RichTextBox1->Undo();
        return;
    }
    // The snapshot holds another document's text when it was taken elsewhere: leave this one alone.
    if (gUndoBox != RichTextBox1)
        return;
    ReplaceTextKeepingTagColors(this, gUndoText.text());
    RichTextBox1->setSelStart(gUndoSelStart);
}

void Form2::copy_Click()
{
    platform().desktop->clearClipboard();
    platform().desktop->setClipboardText(RichTextBox1->SelText());
    RichTextBox1->SetFocus();
}

void Form2::cut_Click()
{
    platform().desktop->clearClipboard();
    platform().desktop->setClipboardText(RichTextBox1->SelText());
    RichTextBox1->setSelText(QString());
    RichTextBox1->SetFocus();
}

void Form2::paste_Click()
{
    // An empty clipboard pastes nothing rather than deleting the selection.
    const QString pasted = platform().desktop->clipboardText();
    if (!pasted.isEmpty())
        RichTextBox1->setSelText(pasted);
    RichTextBox1->SetFocus();
}

void Form2::mnuSelectAll_Click()
{
    RichTextBox1->SetFocus();
    RichTextBox1->select(0, RichTextBox1->TextLength());
}
