#include "documents/TagColorLayer.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// Marks the first range of a block's list with the generation of the colours it shows.
constexpr int kStampProperty = QTextFormat::UserProperty + 0x5143;
// Marks the empty ranges that bound the coloured stretch of a long block.
constexpr int kMarkerProperty = QTextFormat::UserProperty + 0x5144;

int g_lastGeneration = 0;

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
{
    setObjectName(QStringLiteral("TagColorLayer"));
    m_marker.setProperty(kMarkerProperty, true);
    m_length = box->document()->characterCount();
    connect(box->document(), &QTextDocument::contentsChange, this, &TagColorLayer::documentEdited);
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

void TagColorLayer::append(std::vector<Run>& runs, int start, int end, unsigned char format)
{
    if (end <= start)
        return;
    if (!runs.empty() && runs.back().end == start && runs.back().format == format) {
        runs.back().end = end;
        return;
    }
    runs.push_back({start, end, format});
}

void TagColorLayer::show(std::vector<Run> runs, const QTextCharFormat& base, const QList<QTextCharFormat>& formats)
{
    m_runs = std::move(runs);
    m_base = base;
    m_formats = formats;
    m_generation = ++g_lastGeneration;
    m_active = true;
    m_everShown = true;
    m_length = m_box->document()->characterCount();
    m_box->viewport()->update();
}

void TagColorLayer::clear()
{
    m_runs.clear();
    m_runs.shrink_to_fit();
    m_active = false;
    m_generation = ++g_lastGeneration;
    m_box->viewport()->update();
}

int TagColorLayer::runFormatAt(int position) const
{
    const auto it = std::upper_bound(m_runs.begin(), m_runs.end(), position,
                                     [](int p, const Run& r) { return p < r.start; });
    if (it == m_runs.begin())
        return -1;
    const Run& run = *(it - 1);
    return position < run.end ? run.format : -1;
}

QTextCharFormat TagColorLayer::formatAt(int position) const
{
    if (!m_active)
        return {};
    QTextCharFormat format = m_base;
    const int index = runFormatAt(position);
    if (index >= 0 && index < m_formats.size())
        format.merge(m_formats.at(index));
    return format;
}

bool TagColorLayer::isCurrent(const QList<QTextLayout::FormatRange>& formats) const
{
    return m_active && !formats.isEmpty() && formats.constFirst().format.intProperty(kStampProperty) == m_generation;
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

void TagColorLayer::apply(const QTextBlock& block, int from, int to)
{
    const int blockStart = block.position();
    const int textLength = block.length() - 1;
    const bool isLong = block.length() > kLongBlock;
    from = isLong ? std::clamp(from, blockStart, blockStart + textLength) : blockStart;
    to = isLong ? std::clamp(to, from, blockStart + textLength) : blockStart + textLength;

    QTextCharFormat stampedBase = m_base;
    stampedBase.setProperty(kStampProperty, m_generation);
    QList<QTextLayout::FormatRange> list;
    // The base goes first so that the runs, later in the list, win where they overlap it.
    list.append({0, textLength, stampedBase});
    if (isLong)
        list.append({from - blockStart, 0, m_marker});
    auto it = std::lower_bound(m_runs.begin(), m_runs.end(), from, [](const Run& r, int p) { return r.end <= p; });
    for (; it != m_runs.end() && it->start < to; ++it) {
        const int s = std::max(it->start, from);
        const int e = std::min(it->end, to);
        if (e > s && it->format < m_formats.size())
            list.append({s - blockStart, e - s, m_formats.at(it->format)});
    }
    if (isLong)
        list.append({to - blockStart, 0, m_marker});
    block.layout()->setFormats(list);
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
    if (first < 0)
        return false;
    from = block.position() + first;
    to = block.position() + last;
    return true;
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
        const QList<QTextLayout::FormatRange> formats = layout->formats();
        const bool isLong = block.length() > kLongBlock;
        if (!m_active) {
            if (isStamped(formats)) {
                layout->setFormats({});
                doc->markContentsDirty(block.position(), block.length());
            }
        } else if (!isCurrent(formats)) {
            int from = block.position();
            int to = from;
            if (isLong && !(layout->lineCount() > 0 && visibleRange(block, offset.y(), offset.x(), from, to))) {
                const int caret = m_box->textCursor().position();
                if (caret >= block.position() && caret < block.position() + block.length())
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

void TagColorLayer::adjustRuns(int from, int removed, int added)
{
    const int oldEnd = from + removed;
    const int delta = added - removed;

    // Inserted text takes the colour of the character before it; at the start of a line, of the one after.
    int inherited = -1;
    if (added > 0) {
        const bool lineStart = m_box->document()->findBlock(from).position() == from;
        inherited = runFormatAt(lineStart ? oldEnd : from - 1);
    }

    // The runs that touch the edited stretch.
    const auto lo = std::lower_bound(m_runs.begin(), m_runs.end(), from, [](const Run& r, int p) { return r.end < p; });
    const auto hi = std::upper_bound(lo, m_runs.end(), oldEnd, [](int p, const Run& r) { return p < r.start; });
    std::vector<Run> pieces;
    for (auto it = lo; it != hi; ++it)
        if (it->start < from)
            append(pieces, it->start, std::min(it->end, from), it->format);
    if (inherited >= 0)
        append(pieces, from, from + added, static_cast<unsigned char>(inherited));
    for (auto it = lo; it != hi; ++it)
        if (it->end > oldEnd)
            append(pieces, std::max(it->start, oldEnd) + delta, it->end + delta, it->format);

    const auto first = lo - m_runs.begin();
    const auto count = hi - lo;
    if (std::ssize(pieces) <= count) {
        std::copy(pieces.begin(), pieces.end(), m_runs.begin() + first);
        m_runs.erase(m_runs.begin() + first + std::ssize(pieces), m_runs.begin() + first + count);
    } else {
        std::copy(pieces.begin(), pieces.begin() + count, m_runs.begin() + first);
        m_runs.insert(m_runs.begin() + first + count, pieces.begin() + count, pieces.end());
    }
    if (delta != 0) {
        for (auto it = m_runs.begin() + first + std::ssize(pieces); it != m_runs.end(); ++it) {
            it->start += delta;
            it->end += delta;
        }
    }
}

void TagColorLayer::documentEdited(int from, int removed, int added)
{
    QTextDocument* doc = m_box->document();
    const int before = m_length;
    m_length = doc->characterCount();
    if (!m_active)
        return;
    // A change of formats, or text replaced by as much text: every range keeps its place.
    if (removed == added)
        return;
    if (from == 0 && removed >= before - 1) {
        // The whole text was replaced: its colours went with it.
        const QTextBlock block = doc->firstBlock();
        if (isStamped(block.layout()->formats()))
            block.layout()->setFormats({});
        clear();
        return;
    }

    const QTextBlock first = doc->findBlock(from);
    int windowFrom = 0;
    int windowTo = 0;
    const bool hadWindow = windowOf(first, first.layout()->formats(), windowFrom, windowTo);
    adjustRuns(from, removed, added);

    // Only the blocks at both ends of the change can hold ranges that no longer fit; blocks in
    // between are new and get theirs when painted. Set here, before the layout sees the change,
    // the block is laid out once, with the right ranges.
    const int oldEnd = from + removed;
    const auto moved = [&](int p, int inside) { return p < from ? p : p >= oldEnd ? p + added - removed : inside; };
    if (hadWindow) {
        windowFrom = moved(windowFrom, from);
        windowTo = moved(windowTo, from + added);
    }
    const QTextBlock last = doc->findBlock(from + added);
    for (const QTextBlock& block : {first, last}) {
        if (block.length() <= kLongBlock) {
            apply(block, 0, 0);
        } else if (hadWindow && block == first && from >= windowFrom - kLongBlockMargin
                   && from <= windowTo + kLongBlockMargin) {
            // Typing where the reader looks keeps the coloured stretch where it was.
            apply(block, std::min(windowFrom, from), std::max(windowTo, from + added));
        } else {
            applyAround(block, from, from + added);
        }
        if (last == first)
            break;
    }
}
