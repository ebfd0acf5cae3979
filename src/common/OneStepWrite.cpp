#include "common/OneStepWrite.h"

#include "documents/DocumentEdits.h"
#include "documents/RichTextBox.h"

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
    const int before = m_box->UndoStep();
    {
        const SharedUndoStep step(m_box, m_opened);
        write();
    }
    if (m_box && m_box->UndoStep() != before)
        m_opened = true;
}
