#include "documents/TagColorLayer.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// Marks the first range of a block's list: the ranges are the layer's.
constexpr int kStampProperty = QTextFormat::UserProperty + 0x5143;
// Marks the empty ranges that bound the coloured stretch of a long block.
constexpr int kMarkerProperty = QTextFormat::UserProperty + 0x5144;
// More characters than any view shows at once.
constexpr int kMostVisibleCharacters = 65536;
// Past this many blocks an edit marks every block for a fresh look rather than one by one.
constexpr int kBlocksMarkedOneByOne = 64;

int g_lastGeneration = 0;

// The caret's document position when it stands in block, or -1.
int caretIn(const QPlainTextEdit* box, const QTextBlock& block)
{
    const int caret = box->textCursor().position();
    return caret >= block.position() && caret < block.position() + block.length() ? caret : -1;
}

// The control's view geometry is protected; this reaches it without subclassing the control.
struct ViewAccess : QPlainTextEdit {
    static QTextBlock firstVisible(const QPlainTextEdit* box)
    {
        return (box->*(&ViewAccess::firstVisibleBlock))();
    }
    static QPointF offset(const QPlainTextEdit* box) { return (box->*(&ViewAccess::contentOffset))(); }
};

} // namespace

TagColorLayer::TagColorLayer(QPlainTextEdit* box)
    : QObject(box)
    , m_box(box)
    , m_generation(++g_lastGeneration)
{
    setObjectName(QStringLiteral("TagColorLayer"));
    m_marker.setProperty(kMarkerProperty, true);
    QTextDocument* doc = box->document();
    m_length = doc->characterCount();
    m_undoState = doc->availableUndoSteps();
    connect(doc, &QTextDocument::contentsChange, this, &TagColorLayer::documentEdited);
    connect(doc, &QTextDocument::undoCommandAdded, this,
            [this] { m_commandAddedAt = m_box->document()->availableUndoSteps(); });
    box->viewport()->installEventFilter(this);
}

TagColorLayer* TagColorLayer::find(const QPlainTextEdit* box)
{
    return box ? box->findChild<TagColorLayer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TagColorLayer* TagColorLayer::ensure(QPlainTextEdit* box)
{
    TagColorLayer* layer = find(box);
    return layer ? layer : new TagColorLayer(box);
}

void TagColorLayer::show(ColorRuns runs, const QTextCharFormat& base, const QList<QTextCharFormat>& formats,
                         int scheme)
{
    // The history of an earlier showing still fits these positions; after a pause it starts anew.
    if (!m_active)
        m_history.reset(m_undoState);
    m_runs = std::move(runs);
    m_base = base;
    m_formats = formats;
    m_scheme = scheme;
    m_generation = ++g_lastGeneration;
    m_active = true;
    m_everShown = true;
    m_length = m_box->document()->characterCount();
    m_box->viewport()->update();
}

void TagColorLayer::clear()
{
    m_runs.clear();
    m_history.reset(m_undoState);
    m_expected.clear();
    m_active = false;
    m_generation = ++g_lastGeneration;
    m_box->viewport()->update();
}

QTextCharFormat TagColorLayer::formatAt(int position) const
{
    if (!m_active)
        return {};
    QTextCharFormat format = m_base;
    const int index = m_runs.formatAt(position);
    if (index >= 0 && index < m_formats.size())
        format.merge(m_formats.at(index));
    return format;
}

void TagColorLayer::expectChanges(std::vector<Change> changes)
{
    m_expected = std::move(changes);
}

bool TagColorLayer::isStamped(const QList<QTextLayout::FormatRange>& formats)
{
    return !formats.isEmpty() && formats.constFirst().format.hasProperty(kStampProperty);
}

bool TagColorLayer::windowOf(const QTextBlock& block, const QList<QTextLayout::FormatRange>& formats, int& from,
                             int& to)
{
    if (formats.size() < 3 || !formats.at(1).format.hasProperty(kMarkerProperty)
        || !formats.constLast().format.hasProperty(kMarkerProperty))
        return false;
    from = block.position() + formats.at(1).start;
    to = block.position() + formats.constLast().start;
    return true;
}

void TagColorLayer::apply(QTextBlock block, int from, int to)
{
    const int blockStart = block.position();
    const int textLength = block.length() - 1;
    const bool isLong = block.length() > kLongBlock;
    from = isLong ? std::clamp(from, blockStart, blockStart + textLength) : blockStart;
    to = isLong ? std::clamp(to, from, blockStart + textLength) : blockStart + textLength;

    QTextCharFormat stampedBase = m_base;
    stampedBase.setProperty(kStampProperty, true);
    QList<QTextLayout::FormatRange> list;
    // The base goes first so that the runs, later in the list, win where they overlap it.
    list.append({0, textLength, stampedBase});
    if (isLong)
        list.append({from - blockStart, 0, m_marker});
    m_runs.visit(from, to, [&](int s, int e, unsigned char format) {
        s = std::max(s, from);
        e = std::min(e, to);
        if (e > s && format < m_formats.size())
            list.append({s - blockStart, e - s, m_formats.at(format)});
    });
    if (isLong)
        list.append({to - blockStart, 0, m_marker});
    block.layout()->setFormats(list);
    block.setUserState(m_generation);
}

void TagColorLayer::applyAround(const QTextBlock& block, int from, int to)
{
    apply(block, from - kLongBlockMargin, to + kLongBlockMargin);
}

bool TagColorLayer::visibleRange(const QTextBlock& block, qreal top, qreal left, int& from, int& to) const
{
    const QTextLayout* layout = block.layout();
    const int height = m_box->viewport()->height();
    const int width = m_box->viewport()->width();
    int first = -1;
    int last = -1;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const qreal y = top + line.y();
        if (y + line.height() < 0)
            continue;
        if (y > height)
            break;
        const int a = line.xToCursor(-left);
        const int b = line.xToCursor(-left + width);
        first = first < 0 ? a : std::min(first, a);
        last = std::max(last, b);
    }
    // A line wider than the toolkit's coordinates reach (a few megabytes unwrapped) gives
    // positions of no meaning: far more than a view can hold, which would colour the whole line.
    if (first < 0 || last - first > kMostVisibleCharacters)
        return false;
    from = block.position() + first;
    to = block.position() + last;
    return true;
}

int TagColorLayer::viewReach() const
{
    // Rows of the lowest font shown, each as many characters as fit its width in the narrowest
    // character of any: an upper bound on what a view shows but for characters of no width.
    const QFont base = m_base.font().resolve(m_box->font());
    QList<QFont> fonts{m_box->font(), base};
    for (const QTextCharFormat& format : m_formats)
        fonts << format.font().resolve(base);
    qreal narrowest = 0;
    qreal lowest = 0;
    for (const QFont& shown : fonts) {
        const QFontMetricsF metrics(shown);
        for (const QChar c : QStringLiteral(" !'.,:;|iIl")) {
            const qreal advance = metrics.horizontalAdvance(c);
            if (advance > 0 && (narrowest == 0 || advance < narrowest))
                narrowest = advance;
        }
        if (lowest == 0 || metrics.lineSpacing() < lowest)
            lowest = metrics.lineSpacing();
    }
    if (narrowest <= 0 || lowest <= 0)
        return kMostVisibleCharacters;
    const QSize view = m_box->viewport()->size();
    const qint64 columns = qint64(view.width() / narrowest) + 1;
    const qint64 rows = m_box->lineWrapMode() == QPlainTextEdit::NoWrap ? 1 : qint64(view.height() / lowest) + 1;
    return int(std::min<qint64>(columns * rows, kMostVisibleCharacters));
}

void TagColorLayer::refreshVisibleBlocks()
{
    if (!m_everShown)
        return;
    QTextDocument* doc = m_box->document();
    QAbstractTextDocumentLayout* docLayout = doc->documentLayout();
    const int height = m_box->viewport()->height();
    QPointF offset = ViewAccess::offset(m_box);
    for (QTextBlock block = ViewAccess::firstVisible(m_box); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        QTextLayout* layout = block.layout();
        const bool isLong = block.length() > kLongBlock;
        if (!m_active) {
            if (isStamped(layout->formats())) {
                layout->setFormats({});
                doc->markContentsDirty(block.position(), block.length());
            }
        } else if (block.userState() != m_generation) {
            int from = block.position();
            int to = from;
            if (isLong && !(layout->lineCount() > 0 && visibleRange(block, offset.y(), offset.x(), from, to))) {
                if (const int caret = caretIn(m_box, block); caret >= 0)
                    from = to = caret;
            }
            applyAround(block, from, to);
            // Settles the change with the layout now; left pending it would merge into the next edit.
            doc->markContentsDirty(block.position(), block.length());
        }
        QRectF rect = docLayout->blockBoundingRect(block);
        if (m_active && isLong) {
            int from = 0, to = 0, windowFrom = 0, windowTo = 0;
            if (visibleRange(block, offset.y(), offset.x(), from, to)
                && !(windowOf(block, layout->formats(), windowFrom, windowTo) && from >= windowFrom
                     && to <= windowTo)) {
                applyAround(block, from, to);
                doc->markContentsDirty(block.position(), block.length());
                rect = docLayout->blockBoundingRect(block);
            }
        }
        offset.ry() += rect.height();
        if (offset.y() > height)
            break;
    }
}

bool TagColorLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_box->viewport())
        refreshVisibleBlocks();
    return QObject::eventFilter(watched, event);
}

ColorRuns TagColorLayer::newTextRuns(int from, int removed, int added) const
{
    ColorRuns runs;
    if (added == 0)
        return runs;
    int inherited = -1;
    if (removed > 0) {
        inherited = m_runs.formatAt(from + removed - 1);
    } else {
        const bool lineStart = m_box->document()->findBlock(from).position() == from;
        inherited = m_runs.formatAt(lineStart ? from : from - 1);
    }
    if (inherited >= 0)
        runs.append(0, added, static_cast<unsigned char>(inherited));
    return runs;
}

void TagColorLayer::documentEdited(int from, int removed, int added)
{
    QTextDocument* doc = m_box->document();
    const int before = std::exchange(m_length, doc->characterCount());
    const int state = doc->availableUndoSteps();
    const int previous = std::exchange(m_undoState, state);
    // A new step is announced just before its change, once: a redo that comes back to the same
    // state later is a redo, not that step again.
    const bool commandAdded = std::exchange(m_commandAddedAt, -1) == state;
    const std::vector<Change> expected = std::exchange(m_expected, {});
    if (!m_active) {
        m_history.reset(state);
        return;
    }
    if (from == 0 && removed >= before - 1 && !doc->isUndoAvailable() && !doc->isRedoAvailable()) {
        // The whole text was assigned past the control's history: its colours went with it.
        clear();
        return;
    }

    const QTextBlock first = doc->findBlock(from);
    int windowFrom = 0;
    int windowTo = 0;
    const bool hadWindow = windowOf(first, first.layout()->formats(), windowFrom, windowTo);

    const int lengthChange = added - removed;
    bool followed = false;
    if (doc->isUndoRedoEnabled() && !commandAdded && state < previous) {
        followed = m_history.undo(previous, state, lengthChange, m_runs);
    } else if (doc->isUndoRedoEnabled() && !commandAdded && state > previous) {
        followed = m_history.redo(previous, state, lengthChange, m_runs);
    } else if (removed == added && expected.empty()) {
        // A change of formats, or text replaced by as much text: every range keeps its place.
        m_history.record(previous, state, {from, removed, added, {}, {}});
        followed = true;
    } else {
        int expectedChange = 0;
        for (const Change& c : expected)
            expectedChange += c.added - c.removed;
        const bool asExpected = !expected.empty() && from == expected.front().from
            && removed == expected.back().from + expected.back().removed - from && lengthChange == expectedChange;
        ColorRuns inserted = asExpected ? m_runs.afterChanges(expected) : newTextRuns(from, removed, added);
        ColorHistory::Edit edit{from, removed, added, {}, {}};
        if (asExpected) {
            // The new ranges may span the whole page: the history takes them back from the runs
            // when the edit is undone rather than keep a copy now.
            edit.before = m_runs.splice(from, removed, added, std::move(inserted));
        } else {
            edit.before = m_runs.splice(from, removed, added, inserted);
            edit.after = std::move(inserted);
        }
        m_history.record(previous, state, std::move(edit));
        followed = true;
    }
    if (hadWindow) {
        // The coloured stretch of a long first block, moved with the text.
        const int oldEnd = from + removed;
        const auto moved = [&](int p, int inside) { return p < from ? p : p >= oldEnd ? p + lengthChange : inside; };
        windowFrom = moved(windowFrom, from);
        windowTo = moved(windowTo, from + added);
    }
    if (!followed) {
        // The control took back or redid steps the history does not hold (from before the colours
        // were shown): its text is colourless, and what follows is known from here on.
        m_runs.splice(from, removed, added, newTextRuns(from, removed, added));
        m_history.reset(state);
    }
    refreshEditedBlocks(from, added, hadWindow, windowFrom, windowTo);
}

void TagColorLayer::refreshEditedBlocks(int from, int added, bool hadWindow, int windowFrom, int windowTo)
{
    QTextDocument* doc = m_box->document();
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(from + added);
    // Blocks between the ends hold new or changed text: painted, they get their ranges afresh.
    const int between = last.blockNumber() - first.blockNumber() - 1;
    if (between > kBlocksMarkedOneByOne) {
        m_generation = ++g_lastGeneration;
    } else if (between > 0) {
        for (QTextBlock b = first.next(); b.isValid() && b != last; b = b.next())
            b.setUserState(-1);
    }

    // Only the blocks at both ends of the change can be on screen with ranges that no longer fit.
    // Set here, before the layout sees the change, the block is laid out once, with the right ranges.
    for (const QTextBlock& block : {first, last}) {
        if (block.length() <= kLongBlock) {
            apply(block, 0, 0);
        } else if (hadWindow && block == first && from >= windowFrom - kLongBlockMargin
                   && from <= windowTo + kLongBlockMargin) {
            // Typing where the reader looks keeps the coloured stretch where it was.
            const int end = from + added;
            apply(block, std::min(windowFrom, from), std::max(windowTo, end));
        } else if (added > kLongBlock) {
            // A long stretch put in at once (a paste, a long line made whole again) is coloured
            // around the caret, where the view goes, not all along: its layout would pay for every
            // range of it. As far as any view showing the caret can reach: the view finds its place
            // only once the line is laid out, and coloured short of it, the line would be laid out
            // again when painted.
            const int caret = caretIn(m_box, block);
            const int at = caret >= 0 ? caret : from;
            const int reach = viewReach();
            applyAround(block, at - reach, at + reach);
        } else {
            applyAround(block, from, from + added);
        }
        if (last == first)
            break;
    }
}
