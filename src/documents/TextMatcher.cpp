/*
 * Finds a needle in UTF-16 text either exactly, through QStringView's own search, or with case
 * ignored, by comparing each text unit's upper-cased form with a needle upper-cased once in the
 * constructor. For the case-ignored search the constructor takes two Casings tables, for the
 * needle's first and last units. indexIn and lastIndexIn use them to skip any start whose end
 * units cannot match, before matchesAt checks the whole span. With SSE2, indexIn tests eight
 * starts at once against the tables' short lists.
 */
#include "documents/TextMatcher.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

char16_t upperOf(char16_t c)
{
    // ASCII takes the plain letter shift, e.g. 'q' (0x71) minus 0x20 gives 'Q'; any other unit
    // goes through QChar's one-to-one upper-case mapping.
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
    return char16_t(QChar::toUpper(char32_t(c)));
}

// The characters whose upper-cased form is `upper`; the last few tables made are kept, as
// searches after the first use the same find text.
std::shared_ptr<const TextMatcher::Casings> casingsOf(char16_t upper)
{
    static std::array<std::pair<char16_t, std::shared_ptr<const TextMatcher::Casings>>, 2> cache;
    for (const auto& entry : cache)
        if (entry.second && entry.first == upper)
            return entry.second;
    auto table = std::make_shared<TextMatcher::Casings>();
    const bool surrogate = QChar::isSurrogate(upper);
    int count = 0;
    // One pass over all 65536 code units sets one bit per matching unit and keeps the first four
    // in `few`.
    for (char32_t code = 0; code < 0x10000; ++code) {
        const auto c = char16_t(code);
        // A surrogate's upper-case form is a surrogate again, from the pair it belongs to.
        const bool maps = surrogate ? QChar::isSurrogate(c) : !QChar::isSurrogate(c) && upperOf(c) == upper;
        if (!maps)
            continue;
        table->bits[code >> 3] |= static_cast<unsigned char>(1u << (code & 7));
        if (count < int(table->few.size()))
            table->few[size_t(count)] = c;
        ++count;
    }
    // More than four units leaves fewCount at 0, which turns the SIMD path off; a surrogate always
    // lands here, as all 2048 surrogates map.
    table->fewCount = count <= int(table->few.size()) ? count : 0;
    // The unused places repeat the first, so a comparison with all of them finds nothing new.
    for (int k = std::max(table->fewCount, 1); k < int(table->few.size()); ++k)
        table->few[size_t(k)] = table->few[0];
    // Shifts both entries one place back, dropping the older, so the new table sits at the front.
    std::rotate(cache.rbegin(), cache.rbegin() + 1, cache.rend());
    cache.front() = {upper, table};
    return table;
}

} // namespace

char16_t TextMatcher::upperAt(QStringView text, qsizetype i)
{
    const char16_t* p = text.utf16();
    const char16_t c = p[i];
    // A paired surrogate is upper-cased as the whole code point and the half at i of the result
    // returned; a BMP result or a broken pair keeps the unit, so lengths match.
    if (QChar::isHighSurrogate(c)) {
        if (i + 1 < text.size() && QChar::isLowSurrogate(p[i + 1])) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, p[i + 1]));
            return QChar::requiresSurrogates(upper) ? QChar::highSurrogate(upper) : c;
        }
        return c;
    }
    if (QChar::isLowSurrogate(c)) {
        if (i > 0 && QChar::isHighSurrogate(p[i - 1])) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(p[i - 1], c));
            return QChar::requiresSurrogates(upper) ? QChar::lowSurrogate(upper) : c;
        }
        return c;
    }
    return upperOf(c);
}

TextMatcher::TextMatcher(QStringView needle, bool matchCase)
    : m_matchCase(matchCase)
{
    if (matchCase) {
        m_needle = needle.toString();
        return;
    }
    // Mapped with upperAt over the needle itself, the same rule as for the text, so both sides
    // agree on surrogate halves.
    m_needle = QString(needle.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < needle.size(); ++i)
        m_needle[i] = QChar(upperAt(needle, i));
    if (!m_needle.isEmpty()) {
        m_first = casingsOf(m_needle.front().unicode());
        m_last = casingsOf(m_needle.back().unicode());
    }
}

bool TextMatcher::matchesAt(QStringView text, qsizetype i) const
{
    const char16_t* needle = QStringView(m_needle).utf16();
    const char16_t* p = text.utf16();
    for (qsizetype k = 0; k < m_needle.size(); ++k) {
        // Most characters of a page are ASCII: upper-cased here, without the look-up.
        const char16_t c = p[i + k];
        const char16_t upper = c < 0x80 ? upperOf(c) : upperAt(text, i + k);
        if (upper != needle[k])
            return false;
    }
    return true;
}

qsizetype TextMatcher::indexIn(QStringView text, qsizetype from) const
{
    // Last place a hit can start: a text of 10 units and a needle of 3 give 7, so starts 0 to 7.
    const qsizetype last = text.size() - m_needle.size();
    from = std::max<qsizetype>(from, 0);
    // m_first and m_last are read only past this check and the exact-case return, where they are
    // set.
    if (m_needle.isEmpty() || from > last)
        return -1;
    if (m_matchCase)
        return text.indexOf(m_needle, from);
    const char16_t* p = text.utf16();
    const qsizetype tail = m_needle.size() - 1;
    qsizetype i = from;
#if defined(__SSE2__)
    // Eight places at a time: a hit can start only where the character upper-cases to the
    // needle's first and the one where the hit would end to its last.
    if (m_first->fewCount > 0 && m_last->fewCount > 0) {
        __m128i first[4];
        __m128i lastOnes[4];
        for (size_t k = 0; k < 4; ++k) {
            first[k] = _mm_set1_epi16(short(m_first->few[k]));
            lastOnes[k] = _mm_set1_epi16(short(m_last->few[k]));
        }
        const auto anyOf = [](__m128i v, const __m128i* set) {
            return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, set[0]), _mm_cmpeq_epi16(v, set[1])),
                                _mm_or_si128(_mm_cmpeq_epi16(v, set[2]), _mm_cmpeq_epi16(v, set[3])));
        };
        // Each block tests starts i to i+7, all at most last; in the example above, i=0 covers 0
        // to 7 and the scalar loop has nothing left.
        for (; i + 8 <= last + 1; i += 8) {
            const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + tail));
            // Two bits a place.
            for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(anyOf(heads, first), anyOf(ends, lastOnes))));
                 mask != 0; mask &= mask - 1, mask &= mask - 1) {
                // ctz finds the lowest set bit, halved to its place, so hits come out in text
                // order; the update clears that place's two bits.
                const qsizetype at = i + (__builtin_ctz(mask) >> 1);
                if (matchesAt(text, at))
                    return at;
            }
        }
    }
#endif
    for (; i <= last; ++i)
        if (m_first->has(p[i]) && m_last->has(p[i + tail]) && matchesAt(text, i))
            return i;
    return -1;
}

qsizetype TextMatcher::lastIndexIn(QStringView text, qsizetype from) const
{
    // Clamping to the last possible start keeps i+tail inside the text; a needle longer than the
    // text gives a negative from and -1.
    from = std::min(from, text.size() - m_needle.size());
    if (m_needle.isEmpty() || from < 0)
        return -1;
    if (m_matchCase)
        return text.lastIndexOf(m_needle, from);
    const char16_t* p = text.utf16();
    const qsizetype tail = m_needle.size() - 1;
    for (qsizetype i = from; i >= 0; --i)
        if (m_first->has(p[i]) && m_last->has(p[i + tail]) && matchesAt(text, i))
            return i;
    return -1;
}
