#include "common/OneStepWrite.h"

#include "documents/RichTextBox.h"

#include <QAbstractUndoItem>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Closes every piece's part of the step. The control joins characters typed right after an inserted
// text into the insertion's undo step; a step that ends in something other than an insertion keeps
// the typing apart. It changes nothing when undone or redone.
class StepEnd : public QAbstractUndoItem {
public:
    void undo() override {}
    void redo() override {}
};

} // namespace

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
        document->appendUndoItem(new StepEnd);
        m_opened = true;
    }
    step.endEditBlock();
}
