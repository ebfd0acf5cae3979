// The reading every tag reader shares: which characters are blanks and quotes, where an attribute's
// value lies after its "=" and where a tag ends. Each reader keeps its own rules for what it looks
// for and what it does with a value whose quote never closes. Works on a QString and on a page's
// bytes alike.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace TagTokens {

inline char16_t unit(QChar c) { return c.unicode(); }
inline char16_t unit(char c) { return char16_t(static_cast<unsigned char>(c)); }

inline bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }
inline bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

template <typename Text>
qsizetype SkipBlanks(const Text& text, qsizetype at)
{
    while (at < text.size() && IsBlank(unit(text[at])))
        ++at;
    return at;
}

// An attribute's value: in double or single quotes, or up to the next blank or ">".
struct ValueSpan {
    qsizetype start = 0; // the value's first character, inside its quote
    qsizetype end = 0;   // just after its last character: the closing quote, a blank, ">" or the end
    bool quoted = false;
    bool closed = true; // false for a quote that never closes: end is then the end of the text
};

// The value that follows an "=" ending just before afterEquals; blanks may stand before it.
template <typename Text>
ValueSpan ReadValue(const Text& text, qsizetype afterEquals)
{
    const qsizetype n = text.size();
    ValueSpan value;
    value.start = SkipBlanks(text, afterEquals);
    if (value.start < n && IsQuote(unit(text[value.start]))) {
        const char16_t quote = unit(text[value.start]);
        value.quoted = true;
        ++value.start;
        value.end = value.start;
        while (value.end < n && unit(text[value.end]) != quote)
            ++value.end;
        value.closed = value.end < n;
        return value;
    }
    value.end = value.start;
    while (value.end < n && !IsBlank(unit(text[value.end])) && unit(text[value.end]) != u'>')
        ++value.end;
    return value;
}

// Where the tag whose "<" stands at lt ends: its first ">" outside a quoted value, as browsers read
// it. A value whose quote never closes falls back to the first ">" after its quote. -1 for no end.
template <typename Text>
qsizetype TagEnd(const Text& text, qsizetype lt)
{
    const qsizetype n = text.size();
    for (qsizetype i = lt + 1; i < n; ++i) {
        const char16_t c = unit(text[i]);
        if (c == u'>')
            return i;
        if (c != u'=')
            continue;
        const ValueSpan value = ReadValue(text, i + 1);
        if (!value.quoted)
            continue;
        if (!value.closed) {
            for (qsizetype gt = value.start; gt < n; ++gt)
                if (unit(text[gt]) == u'>')
                    return gt;
            return -1;
        }
        i = value.end;
    }
    return -1;
}

} // namespace TagTokens
