/*
 * Stores coloured ranges of a text as sorted, disjoint runs packed into 32-bit entries, grouped in
 * chunks. Each entry holds its start as an offset from its chunk's base, plus its length and a
 * three-bit format. Chunks let an edit move everything after it by changing only the bases of
 * later chunks, and let many ranges move as whole chunks. Ranges are added in ascending order
 * through append or the Builder, which join touching ranges of one format and split those longer
 * than an entry holds. splice replaces a stretch and returns the ranges it took out, counted from
 * the stretch's start; afterChanges computes the ranges that a many-change edit gives its stretch.
 */
#include "documents/TagColorRuns.h"

#include <algorithm>

namespace {

// A fresh chunk starts small; it doubles up to kChunkRuns as it fills.
constexpr std::size_t kFirstCapacity = 16;

} // namespace

// Drops the chunks and asks the vector to give up its storage, so an emptied set does not keep the
// memory its largest content needed.
void ColorRuns::clear()
{
    m_chunks.clear();
    m_chunks.shrink_to_fit();
}

void ColorRuns::push(int start, int length, unsigned char format)
{
    // A new chunk starts when there is none, when the last is full, or when the start lies further
    // from the last chunk's base than an entry's offset field can hold.
    if (m_chunks.empty() || m_chunks.back().entries.size() >= kChunkRuns || start - m_chunks.back().base > kMaxOffset) {
        m_chunks.push_back({start, {}});
        m_chunks.back().entries.reserve(kFirstCapacity);
    }
    Chunk& c = m_chunks.back();
    // The offset from the base is shifted up by 16, the length starts at bit 3, and the format
    // sits in the low three bits.
    c.entries.push_back(std::uint32_t(start - c.base) << 16 | std::uint32_t(length) << 3 | format);
}

// Callers append in ascending order: start must not lie before the last range's end, since entries
// are only ever pushed at the back.
void ColorRuns::append(int start, int end, unsigned char format)
{
    if (end <= start)
        return;
    format &= 7;
    if (!m_chunks.empty()) {
        Chunk& c = m_chunks.back();
        std::uint32_t& last = c.entries.back();
        const int lastStart = startOf(c, last);
        const int length = lengthOf(last);
        // A range that starts where the last one ends, in the same format, lengthens that entry as
        // far as the length field allows. For example, a last range of [10,12) and append(12, 15)
        // in its format give [10,15) when 5 fits.
        if (lastStart + length == start && formatOf(last) == format) {
            const int grown = std::min(kMaxLength, length + (end - start));
            last = (last & ~(std::uint32_t(kMaxLength) << 3)) | std::uint32_t(grown) << 3;
            // Whatever did not fit into the grown entry goes into fresh entries below.
            start = lastStart + grown;
        }
    }
    while (start < end) {
        const int length = std::min(kMaxLength, end - start);
        push(start, length, format);
        start += length;
    }
}

std::vector<ColorRuns::Run> ColorRuns::runs() const
{
    std::vector<Run> all;
    if (!m_chunks.empty())
        visit(firstStart(m_chunks.front()), lastEnd(m_chunks.back()),
              [&](int s, int e, unsigned char f) { all.push_back({s, e, f}); });
    return all;
}

std::ptrdiff_t ColorRuns::chunkAtOrBefore(int position) const
{
    const auto it = std::upper_bound(m_chunks.begin(), m_chunks.end(), position,
                                     [](int p, const Chunk& c) { return p < firstStart(c); });
    // Gives the index of the last chunk whose first range starts at or before position, or -1 when
    // position precedes every chunk or there are none.
    return (it - m_chunks.begin()) - 1;
}

int ColorRuns::formatAt(int position) const
{
    const std::ptrdiff_t k = chunkAtOrBefore(position);
    if (k < 0)
        return -1;
    const Chunk& c = m_chunks[std::size_t(k)];
    const auto it = std::upper_bound(c.entries.begin(), c.entries.end(), position,
                                     [&](int p, std::uint32_t e) { return p < startOf(c, e); });
    // The chosen chunk starts at or before position, so it - 1 is a real entry; -1 results when
    // position falls in a gap after that entry.
    const std::uint32_t e = *(it - 1);
    return position < startOf(c, e) + lengthOf(e) ? formatOf(e) : -1;
}

ColorRuns ColorRuns::extract(int from, int length) const
{
    ColorRuns cut;
    const int to = from + length;
    // Ranges are clipped to [from, to) and counted from from; append ignores any piece that the
    // clipping leaves empty.
    visit(from, to, [&](int s, int e, unsigned char f) { cut.append(std::max(s, from) - from, std::min(e, to) - from, f); });
    return cut;
}

void ColorRuns::appendChunks(ColorRuns&& other, int offset)
{
    // Other's chunks are moved rather than rebuilt, with their bases shifted by offset; they must
    // lie past this set's last range to keep the order.
    for (Chunk& c : other.m_chunks) {
        c.base += offset;
        m_chunks.push_back(std::move(c));
    }
    other.m_chunks.clear();
}

// For example, one range [0,10) of format 1 and splice(4, 2, 3, a single range [0,3) of format 2)
// leave [0,4) 1, [4,7) 2, [7,11) 1, and the call returns [0,2) 1.
ColorRuns ColorRuns::splice(int from, int removed, int added, ColorRuns inserted)
{
    const int oldEnd = from + removed;
    const int delta = added - removed;
    ColorRuns cut;

    // Chunks [first, last] hold the ranges that reach into the edited stretch or straddle it; the
    // ones strictly between the first and the last lie wholly inside the removed stretch.
    const auto firstIt = std::partition_point(m_chunks.begin(), m_chunks.end(),
                                              [&](const Chunk& c) { return lastEnd(c) <= from; });
    const auto endIt = std::partition_point(firstIt, m_chunks.end(),
                                            [&](const Chunk& c) { return firstStart(c) < oldEnd; });
    const std::size_t first = std::size_t(firstIt - m_chunks.begin());
    const std::size_t end = std::size_t(endIt - m_chunks.begin());

    ColorRuns rebuilt;
    std::vector<Run> after;
    // Parts past the removed stretch are held in after, so they land behind the inserted ranges;
    // appended as the first chunk is read, they would come before them.
    const auto split = [&](const Chunk& c) {
        for (const std::uint32_t e : c.entries) {
            const int s = startOf(c, e);
            const int t = s + lengthOf(e);
            const unsigned char f = formatOf(e);
            if (s < from)
                rebuilt.append(s, std::min(t, from), f);
            const int cs = std::max(s, from);
            const int ct = std::min(t, oldEnd);
            if (ct > cs)
                cut.append(cs - from, ct - from, f);
            if (t > oldEnd)
                after.push_back({std::max(s, oldEnd) + delta, t + delta, f});
        }
    };
    if (first < end) {
        split(m_chunks[first]);
        // The middle chunks go into the result whole, with their bases made relative to from.
        for (std::size_t k = first + 1; k + 1 < end; ++k) {
            cut.m_chunks.push_back(std::move(m_chunks[k]));
            cut.m_chunks.back().base -= from;
        }
        if (first + 1 < end)
            split(m_chunks[end - 1]);
    }
    if (inserted.m_chunks.size() <= 1) {
        // A few ranges (typing) join the chunk around them rather than start chunks of their own.
        inserted.visit(0, added, [&](int s, int e, unsigned char f) { rebuilt.append(s + from, e + from, f); });
    } else {
        rebuilt.appendChunks(std::move(inserted), from);
    }
    for (const Run& r : after)
        rebuilt.append(r.start, r.end, r.format);

    // Chunks past the edit only need their bases moved by the change in length.
    for (std::size_t k = end; k < m_chunks.size(); ++k)
        m_chunks[k].base += delta;
    m_chunks.erase(m_chunks.begin() + std::ptrdiff_t(first), m_chunks.begin() + std::ptrdiff_t(end));
    m_chunks.insert(m_chunks.begin() + std::ptrdiff_t(first), std::make_move_iterator(rebuilt.m_chunks.begin()),
                    std::make_move_iterator(rebuilt.m_chunks.end()));
    return cut;
}

// Adds ascending ranges like append, but remembers the last chunk, end and format instead of
// decoding the last entry each time. The chunk pointer is refreshed only by its own push, so
// nothing else may add to out while it is in use.
struct ColorRuns::Builder {
    ColorRuns& out;
    Chunk* chunk = nullptr; // the last chunk of out
    int lastEnd = -1;
    unsigned char lastFormat = 0;

    void add(int start, int end, unsigned char format)
    {
        if (end <= start)
            return;
        if (chunk && start == lastEnd && format == lastFormat) {
            std::uint32_t& last = chunk->entries.back();
            const int length = lengthOf(last);
            const int grown = std::min(kMaxLength, length + (end - start));
            last = (last & ~(std::uint32_t(kMaxLength) << 3)) | std::uint32_t(grown) << 3;
            // lastEnd - length is the last entry's start, so this is where the grown entry now
            // ends.
            start = lastEnd - length + grown;
        }
        while (start < end) {
            const int length = std::min(kMaxLength, end - start);
            if (chunk && chunk->entries.size() < kChunkRuns && start - chunk->base <= kMaxOffset) {
                chunk->entries.push_back(std::uint32_t(start - chunk->base) << 16 | std::uint32_t(length) << 3 | format);
            } else {
                out.push(start, length, format);
                chunk = &out.m_chunks.back();
            }
            start += length;
        }
        lastEnd = end;
        lastFormat = format;
    }
};

ColorRuns ColorRuns::afterChanges(const std::vector<Change>& changes) const
{
    ColorRuns out;
    if (changes.empty())
        return out;
    const std::size_t n = changes.size();
    const int spanStart = changes.front().from;
    const int spanEnd = changes.back().from + changes.back().removed;
    Builder built{out};

    std::size_t j = 0;  // the next change whose new text is still to come
    int shift = 0;      // what the changes before it added or took away
    int resume = spanStart; // the end of the text the changes passed took away
    const auto passChange = [&] {
        const Change& c = changes[j];
        // The new text takes the format of the last character the change removes, or of the
        // character before it when it removes none; -1 leaves the new text without a range.
        const int format = formatAt(c.removed > 0 ? c.from + c.removed - 1 : c.from - 1);
        const int start = c.from + shift - spanStart;
        if (format >= 0)
            built.add(start, start + c.added, static_cast<unsigned char>(format));
        shift += c.added - c.removed;
        resume = std::max(resume, c.from + c.removed);
        ++j;
    };
    // The stored ranges one by one, without joining them first: the builder joins what touches.
    for (std::size_t k = std::size_t(std::max<std::ptrdiff_t>(chunkAtOrBefore(spanStart), 0)); k < m_chunks.size(); ++k) {
        const Chunk& c = m_chunks[k];
        if (firstStart(c) >= spanEnd)
            break;
        for (const std::uint32_t e : c.entries) {
            int s = startOf(c, e);
            if (s >= spanEnd)
                break;
            int t = s + lengthOf(e);
            if (t <= resume)
                continue;
            // The piece is clipped to the span and moved past any text that a change already
            // passed took away.
            s = std::max(s, resume);
            t = std::min(t, spanEnd);
            const unsigned char f = formatOf(e);
            while (true) {
                // Changes at or before the piece put their new text first; passing one can move
                // resume past the piece's start.
                while (j < n && changes[j].from <= s) {
                    passChange();
                    s = std::max(s, resume);
                }
                if (s >= t)
                    break;
                // The stored range runs until the next change and is placed by the shift of the
                // changes before it.
                const int gapEnd = j < n ? std::min(t, changes[j].from) : t;
                built.add(s + shift - spanStart, gapEnd + shift - spanStart, f);
                s = gapEnd;
            }
        }
    }
    // Changes lying past the last stored range still give their new text.
    while (j < n)
        passChange();
    return out;
}

std::size_t ColorRuns::bytes() const
{
    // Counts reserved capacity rather than used size: the memory the set holds besides the object
    // itself.
    std::size_t total = m_chunks.capacity() * sizeof(Chunk);
    for (const Chunk& c : m_chunks)
        total += c.entries.capacity() * sizeof(std::uint32_t);
    return total;
}
