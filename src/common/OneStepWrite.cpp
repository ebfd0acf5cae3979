#include "common/OneStepWrite.h"

#include "documents/DocumentEdits.h"
#include "documents/RichTextBox.h"

#include <QTextCursor>
#include <QTextDocument>

OneStepWrite::OneStepWrite(RichTextBox* box)
    : m_box(box)
{
}

void OneStepWrite::replaceSelection(const QString& text)
{
    run([this, &text] { m_box->setSelText(text); });
}

void OneStepWrite::replace(qint64 start, qint64 length, const QString& text)
{
    if (!m_box)
        return;
    // Selected before the piece opens, as a write of the selection would be: Undo then leaves the
    // caret where the piece was written.
    m_box->select(start, length);
    replaceSelection(text);
}

void OneStepWrite::run(const std::function<void()>& write)
{
    if (!m_box)
        return;
    QTextDocument* document = m_box->document();
    QTextCursor step = m_box->textCursor();
    if (m_opened)
        step.joinPreviousEditBlock();
    else
        step.beginEditBlock();
    const int before = document->availableUndoSteps();
    write();
    // Every piece ends the step, so the colour layer files each piece under the state it leaves.
    if (document->availableUndoSteps() != before) {
        CloseUndoStep(document);
        m_opened = true;
    }
    step.endEditBlock();
}
