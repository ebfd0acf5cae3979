#include "documents/DocumentEdits.h"

#include "documents/RichTextBox.h"
#include "documents/TagColorLayer.h"
#include "platform/TextFile.h"

#include <QAbstractUndoItem>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// Each edit of the control costs about as much as loading a few dozen characters.
constexpr qint64 kCharactersPerSeparateEdit = 32;

// Changes nothing when undone or redone; it only ends the step it is part of.
class StepEndItem : public QAbstractUndoItem {
public:
    void undo() override {}
    void redo() override {}
};

// What one edit changes: where the old text and the new begin or end alike, only what differs is
// edited, as each edit of the control costs about as much as the next, however short.
TagColorLayer::Change changeOf(QStringView old, int from, QStringView text)
{
    const qsizetype limit = std::min(old.size(), text.size());
    qsizetype head = 0;
    while (head < limit && old[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail < limit - head && old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    return {from + int(head), int(old.size() - head - tail), int(text.size() - head - tail)};
}

} // namespace

bool ReplaceHitsOneByOne(qsizetype hitCount, qint64 spanLength)
{
    return qint64(hitCount) * kCharactersPerSeparateEdit <= spanLength;
}

void CloseUndoStep(QTextDocument* document) { document->appendUndoItem(new StepEndItem); }

namespace {

// The shared steps alive, the innermost first; writes run on the one user-interface thread.
SharedUndoStep* g_sharedSteps = nullptr;

} // namespace

SharedUndoStep::SharedUndoStep(RichTextBox* box, bool opened)
    : m_box(box)
    , m_stepsBefore(box ? box->UndoStep() - (opened ? 1 : 0) : 0)
    , m_outer(std::exchange(g_sharedSteps, this))
{
}

SharedUndoStep::~SharedUndoStep() { g_sharedSteps = m_outer; }

const SharedUndoStep* SharedUndoStep::of(const RichTextBox* box)
{
    for (const SharedUndoStep* step = g_sharedSteps; step; step = step->m_outer)
        if (step->m_box == box)
            return step;
    return nullptr;
}

void ReplaceInDocument(RichTextBox* box, QStringView span, const std::vector<DocumentEdit>& edits, EditStep step,
                       StepEnd end)
{
    if (!box || edits.empty())
        return;
    // A replace text or a spell check's change may hold a NUL typed or pasted into its box.
    if (std::any_of(edits.begin(), edits.end(), [](const DocumentEdit& e) { return e.text.contains(QChar(0)); })) {
        std::vector<DocumentEdit> written = edits;
        for (DocumentEdit& e : written)
            e.text = WithNulsReplaced(std::move(e.text));
        ReplaceInDocument(box, span, written, step, end);
        return;
    }
    const int spanStart = edits.front().from;
    const int spanEnd = edits.back().to;
    // A stretch of a long line keeps its break before the next: rebuilt, the span would lose it.
    const bool oneByOne = box->HasStretchBreakBetween(spanStart, spanEnd)
        || ReplaceHitsOneByOne(qsizetype(edits.size()), box->fromDocPosition(spanEnd) - box->fromDocPosition(spanStart));
    const auto old = [&](const DocumentEdit& e) { return span.mid(e.from - spanStart, e.to - e.from); };

    // One change per edit, in the document's positions before the edit.
    std::vector<TagColorLayer::Change> changes;
    changes.reserve(edits.size());
    for (const DocumentEdit& e : edits)
        changes.push_back(oneByOne ? changeOf(old(e), e.from, e.text)
                                   : TagColorLayer::Change{e.from, e.to - e.from, int(e.text.size())});
    // Colours carried over: the text between the edits keeps its ranges, new text takes the colour
    // of the text it replaces. The layer hears of the edit when it closes, so the changes are
    // handed over once the control has them, without a copy.
    TagColorLayer* layer = TagColorLayer::find(box);
    const auto expectColours = [&] {
        if (!layer)
            return;
        std::erase_if(changes, [](const TagColorLayer::Change& c) { return c.removed == 0 && c.added == 0; });
        layer->expectChanges(std::move(changes));
    };

    QTextCursor cursor(box->document());
    if (step == EditStep::JoinPrevious)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    if (oneByOne) {
        // From the first on, each moved by what the ones before it added or took away: the
        // control's own edits run a little faster in this order than from the end backwards.
        int shift = 0;
        for (size_t i = 0; i < edits.size(); ++i) {
            const TagColorLayer::Change& c = changes[i];
            if (c.removed == 0 && c.added == 0)
                continue;
            cursor.setPosition(c.from + shift);
            cursor.setPosition(c.from + shift + c.removed, QTextCursor::KeepAnchor);
            // A bare removal skips the format look-up that an insertion needs.
            if (c.added == 0)
                cursor.removeSelectedText();
            else
                cursor.insertText(edits[i].text.mid(c.from - edits[i].from, c.added));
            shift += c.added - c.removed;
        }
    } else {
        // Dense edits: the stretch from the first to the end of the last is rebuilt in one pass and
        // put in at once, in plain text format (colours inside it would otherwise bleed).
        qsizetype length = span.size();
        for (const DocumentEdit& e : edits)
            length += e.text.size() - (e.to - e.from);
        QString rebuilt;
        rebuilt.reserve(length);
        int from = spanStart;
        for (const DocumentEdit& e : edits) {
            rebuilt += span.mid(from - spanStart, e.from - from);
            rebuilt += e.text;
            from = e.to;
        }
        cursor.setPosition(spanStart);
        cursor.setPosition(spanEnd, QTextCursor::KeepAnchor);
        QTextCharFormat plain = cursor.charFormat();
        plain.clearForeground();
        plain.setFontWeight(QFont::Normal);
        plain.setFontItalic(false);
        cursor.insertText(rebuilt, plain);
    }
    expectColours();
    if (end == StepEnd::Closed)
        CloseUndoStep(box->document());
    cursor.endEditBlock();
    if (layer)
        layer->expectChanges({});
    box->setTextCursor(cursor);
}
