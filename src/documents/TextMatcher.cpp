#include "documents/TextMatcher.h"

#include <algorithm>

namespace {

using StartTable = std::array<unsigned char, 8192>;

char16_t upperOf(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
    return char16_t(QChar::toUpper(char32_t(c)));
}

// The characters that can begin a hit of a needle whose upper-cased form starts with `first`; the
// last table made is kept, as searches after the first use the same find text.
std::shared_ptr<const StartTable> startsFor(char16_t first)
{
    static char16_t cachedFor = 0;
    static std::shared_ptr<const StartTable> cached;
    if (cached && cachedFor == first)
        return cached;
    auto table = std::make_shared<StartTable>();
    table->fill(0);
    const bool surrogate = QChar::isSurrogate(first);
    for (char32_t code = 0; code < 0x10000; ++code) {
        const auto c = char16_t(code);
        // A surrogate's upper-case form is a surrogate again, from the pair it belongs to.
        const bool starts = surrogate ? QChar::isSurrogate(c) : !QChar::isSurrogate(c) && upperOf(c) == first;
        if (starts)
            (*table)[code >> 3] |= static_cast<unsigned char>(1u << (code & 7));
    }
    cached = table;
    cachedFor = first;
    return cached;
}

} // namespace

char16_t TextMatcher::upperAt(QStringView text, qsizetype i)
{
    const char16_t* p = text.utf16();
    const char16_t c = p[i];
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
    m_needle = QString(needle.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < needle.size(); ++i)
        m_needle[i] = QChar(upperAt(needle, i));
    if (!m_needle.isEmpty())
        m_starts = startsFor(m_needle.at(0).unicode());
}

bool TextMatcher::matchesAt(QStringView text, qsizetype i) const
{
    const char16_t* needle = QStringView(m_needle).utf16();
    for (qsizetype k = 0; k < m_needle.size(); ++k)
        if (upperAt(text, i + k) != needle[k])
            return false;
    return true;
}

qsizetype TextMatcher::indexIn(QStringView text, qsizetype from) const
{
    const qsizetype last = text.size() - m_needle.size();
    from = std::max<qsizetype>(from, 0);
    if (m_needle.isEmpty() || from > last)
        return -1;
    if (m_matchCase)
        return text.indexOf(m_needle, from);
    const char16_t* p = text.utf16();
    for (qsizetype i = from; i <= last; ++i)
        if (mayStartAt(p[i]) && matchesAt(text, i))
            return i;
    return -1;
}

qsizetype TextMatcher::lastIndexIn(QStringView text, qsizetype from) const
{
    from = std::min(from, text.size() - m_needle.size());
    if (m_needle.isEmpty() || from < 0)
        return -1;
    if (m_matchCase)
        return text.lastIndexOf(m_needle, from);
    const char16_t* p = text.utf16();
    for (qsizetype i = from; i >= 0; --i)
        if (mayStartAt(p[i]) && matchesAt(text, i))
            return i;
    return -1;
}
