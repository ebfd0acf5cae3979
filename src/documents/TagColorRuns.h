// The colour ranges of a document, kept compactly: sorted, disjoint ranges of positions, each with
// a format number from 0 to 7, four bytes a range, in chunks of at most kChunkRuns ranges that
// each count from a base position of their own. An edit rewrites only the chunks it touches and
// moves the bases of the chunks after it, so neither its time nor its memory grows with the
// number of ranges in the document.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class ColorRuns {
public:
    struct Run {
        int start = 0;
        int end = 0;
        unsigned char format = 0;
        friend bool operator==(const Run&, const Run&) = default;
    };

    static constexpr std::size_t kChunkRuns = 512;

    bool empty() const { return m_chunks.empty(); }
    void clear();

    // Appends a range behind all others (start at or after the last end); it joins the last range
    // when they touch and share a format. Empty ranges are dropped.
    void append(int start, int end, unsigned char format);

    // Every range in order, touching pieces of one format joined.
    std::vector<Run> runs() const;
    // The format at a position, or -1 outside every range.
    int formatAt(int position) const;
    // Calls visit(start, end, format) for every range that overlaps [from, to), in order.
    template <typename Visit>
    void visit(int from, int to, Visit&& visit) const;

    // The ranges within [from, from + length), cut to that stretch and counted from its start.
    ColorRuns extract(int from, int length) const;
    // The edit of a text: [from, from + removed) gives way to `added` characters, which take the
    // ranges of `inserted` (counted from 0); the ranges after move by added - removed. Returns what
    // stood in the removed stretch, as extract would have. Given to it to keep (moved in), the
    // inserted list's chunks are taken over rather than copied.
    ColorRuns splice(int from, int removed, int added, ColorRuns inserted);

    // One edit made of many changes: `removed` characters at `from` gave way to `added` ones.
    struct Change {
        int from = 0;
        int removed = 0;
        int added = 0;
    };
    // The ranges of the stretch from the first change to the end of the last (changes ascending,
    // apart, in the positions before the edit) as the edit leaves them, counted from the first
    // change: the text between the changes keeps its ranges, and each change's new text takes the
    // format of the last character it replaces (of the one before it, where it replaces none).
    ColorRuns afterChanges(const std::vector<Change>& changes) const;

    // Memory held, in bytes.
    std::size_t bytes() const;

private:
    struct Chunk {
        int base = 0;
        // (start - base) << 16 | length << 3 | format, in order.
        std::vector<std::uint32_t> entries;
    };

    static constexpr int kMaxOffset = 0xFFFF;
    static constexpr int kMaxLength = 0x1FFF;

    static int startOf(const Chunk& c, std::uint32_t e) { return c.base + int(e >> 16); }
    static int lengthOf(std::uint32_t e) { return int((e >> 3) & 0x1FFF); }
    static unsigned char formatOf(std::uint32_t e) { return static_cast<unsigned char>(e & 7); }
    static int firstStart(const Chunk& c) { return startOf(c, c.entries.front()); }
    static int lastEnd(const Chunk& c) { return startOf(c, c.entries.back()) + lengthOf(c.entries.back()); }

    void push(int start, int length, unsigned char format);
    // Appends to a list being built as append does, keeping its last range at hand.
    struct Builder;
    // Takes over another list's chunks, moved by offset; they must come after every range.
    void appendChunks(ColorRuns&& other, int offset);
    // Index of the last chunk whose first range starts at or before position, or -1.
    std::ptrdiff_t chunkAtOrBefore(int position) const;

    std::vector<Chunk> m_chunks;
};

template <typename Visit>
void ColorRuns::visit(int from, int to, Visit&& visit) const
{
    if (m_chunks.empty() || to <= from)
        return;
    std::ptrdiff_t k = chunkAtOrBefore(from);
    if (k < 0)
        k = 0;
    bool pending = false;
    Run run;
    for (; k < std::ptrdiff_t(m_chunks.size()); ++k) {
        const Chunk& c = m_chunks[std::size_t(k)];
        if (firstStart(c) >= to)
            break;
        // The first range that ends after from; ends are in order as the ranges are.
        auto it = std::partition_point(c.entries.begin(), c.entries.end(),
                                       [&](std::uint32_t e) { return startOf(c, e) + lengthOf(e) <= from; });
        for (; it != c.entries.end(); ++it) {
            const std::uint32_t e = *it;
            const int s = startOf(c, e);
            const int end = s + lengthOf(e);
            if (s >= to)
                break;
            if (pending && run.end == s && run.format == formatOf(e)) {
                run.end = end;
                continue;
            }
            if (pending)
                visit(run.start, run.end, run.format);
            run = {s, end, formatOf(e)};
            pending = true;
        }
    }
    if (pending)
        visit(run.start, run.end, run.format);
}
