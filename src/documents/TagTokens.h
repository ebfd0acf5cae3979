// The reading every tag reader shares: which characters are blanks and quotes, where an attribute's
// value lies after its "=", how a tag's attributes follow each other, where a tag ends and where a
// comment ends, all as browsers read them. Each reader keeps its own rules for what it looks for and
// what it does with a value whose quote never closes. Works on a QString, a QStringView and a page's
// bytes alike.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstring>

namespace TagTokens {

inline char16_t unit(QChar c) { return c.unicode(); }
inline char16_t unit(char c) { return char16_t(static_cast<unsigned char>(c)); }

// Sets of characters below 64, one bit each: a test is a comparison and a shift, as the readers run
// it for every character of every tag of a page.
constexpr quint64 charBit(char c) { return quint64(1) << c; }
constexpr quint64 kBlanks = charBit(' ') | charBit('\t') | charBit('\r') | charBit('\n') | charBit('\f');
constexpr quint64 kTagNameEnds = kBlanks | charBit('/') | charBit('>');
constexpr quint64 kAttributeNameEnds = kTagNameEnds | charBit('=');
constexpr quint64 kUnquotedValueEnds = kBlanks | charBit('>');
inline bool InSet(char16_t c, quint64 set) { return c < 64 && ((set >> c) & 1) != 0; }

inline bool IsBlank(char16_t c) { return InSet(c, kBlanks); }
inline bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }
inline bool IsAsciiLetter(char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }
// What ends a tag's name: a blank, "/" or ">".
inline bool EndsTagName(char16_t c) { return InSet(c, kTagNameEnds); }
// What ends an attribute's name: those and "=".
inline bool EndsAttributeName(char16_t c) { return InSet(c, kAttributeNameEnds); }

template <typename Text>
qsizetype SkipBlanks(const Text& text, qsizetype at)
{
    while (at < text.size() && IsBlank(unit(text[at])))
        ++at;
    return at;
}

// Where c next stands in text at or after from; -1 when it does not.
template <typename Text>
qsizetype Find(const Text& text, char16_t c, qsizetype from)
{
    if (from >= text.size())
        return -1;
    // Bytes straight through memchr: the site checks look for every "<" of every page.
    if constexpr (sizeof(text[0]) == 1) {
        const char* data = text.data();
        const void* hit = std::memchr(data + from, int(c), size_t(text.size() - from));
        return hit ? static_cast<const char*>(hit) - data : -1;
    } else {
        return text.indexOf(QChar(c), from);
    }
}

// Where a tag's name that begins at at ends: at a blank, "/" or ">" ("=" and quotes belong to it).
template <typename Text>
qsizetype TagNameEnd(const Text& text, qsizetype at)
{
    while (at < text.size() && !EndsTagName(unit(text[at])))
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

// The value that follows an "=" ending just before afterEquals; blanks may stand before it. A quote
// inside an unquoted value is one of its letters.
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
        const qsizetype close = Find(text, quote, value.start);
        value.closed = close >= 0;
        value.end = value.closed ? close : n;
        return value;
    }
    value.end = value.start;
    while (value.end < n && !InSet(unit(text[value.end]), kUnquotedValueEnds))
        ++value.end;
    return value;
}

// One attribute of a tag: its name and, when an "=" follows it, its value.
struct AttributeSpan {
    qsizetype nameStart = 0;
    qsizetype nameEnd = 0;
    bool hasValue = false;
    ValueSpan value;
};

// Where the reading of a tag's attributes stopped: at the tag's ">" (the end of the text when it has
// none), or at the first character of a quoted value whose quote never closes (unclosedQuote).
struct AttributesEnd {
    qsizetype at = 0;
    bool unclosedQuote = false;
    bool selfClosing = false; // the ">" follows a "/" that stands between attributes: "<br/>", not "<a href=x/>"
};

// Reads the attributes of a tag from at (just after its name) as browsers read them, calling
// attribute(span) for each in order: a name begins with any character but a blank, "/" or ">" (an
// "=" or a quote there is one of its letters) and runs up to a blank, "/", ">" or "="; blanks may
// stand around the "=" after it; a value in quotes runs to its closing quote, any other up to a
// blank or ">"; a "/" between attributes stands for nothing. So a quote starts a value only right
// after the "=" that follows a name. A value whose quote never closes ends the reading, unreported.
template <typename Text, typename Attribute>
AttributesEnd ReadAttributes(const Text& text, qsizetype at, Attribute&& attribute)
{
    const qsizetype n = text.size();
    while (true) {
        at = SkipBlanks(text, at);
        if (at >= n || unit(text[at]) == u'>')
            return {at, false};
        if (unit(text[at]) == u'/') {
            if (++at < n && unit(text[at]) == u'>')
                return {at, false, true};
            continue;
        }
        AttributeSpan span;
        span.nameStart = at;
        do
            ++at;
        while (at < n && !EndsAttributeName(unit(text[at])));
        span.nameEnd = at;
        const qsizetype equals = SkipBlanks(text, at);
        at = equals;
        if (equals < n && unit(text[equals]) == u'=') {
            span.hasValue = true;
            span.value = ReadValue(text, equals + 1);
            if (!span.value.closed)
                return {span.value.start, true};
            at = span.value.quoted ? span.value.end + 1 : span.value.end;
        }
        attribute(span);
    }
}

// Whether the "<" at lt opens a comment, a declaration or a processing instruction ("<!", "<?", or
// "</" without a letter), which no attribute reading ends.
template <typename Text>
bool OpensNoTag(const Text& text, qsizetype lt)
{
    if (lt + 1 >= text.size())
        return false;
    const char16_t next = unit(text[lt + 1]);
    return next == u'!' || next == u'?'
           || (next == u'/' && !(lt + 2 < text.size() && IsAsciiLetter(unit(text[lt + 2]))));
}

// Where the comment whose "<!--" stands at lt ends, as browsers end it: at the ">" of the first "-->"
// or "--!>" after its opening, though "<!-->" and "<!--->" are whole comments. -1 when it never ends.
template <typename Text>
qsizetype CommentEnd(const Text& text, qsizetype lt)
{
    const qsizetype n = text.size();
    const qsizetype inside = lt + 4;
    if (inside < n && unit(text[inside]) == u'>')
        return inside;
    if (inside + 1 < n && unit(text[inside]) == u'-' && unit(text[inside + 1]) == u'>')
        return inside + 1;
    for (qsizetype gt = Find(text, u'>', inside); gt >= 0; gt = Find(text, u'>', gt + 1)) {
        const qsizetype dashes = unit(text[gt - 1]) == u'!' ? gt - 3 : gt - 2;
        if (dashes >= inside && unit(text[dashes]) == u'-' && unit(text[dashes + 1]) == u'-')
            return gt;
    }
    return -1;
}

// Where the markup whose "<" stands at lt ends, as browsers end it: a comment ("<!--") where
// CommentEnd ends it; a declaration or a processing instruction at its first ">"; a tag at its first
// ">" outside a quoted value, its attributes read as ReadAttributes reads them. A value whose quote
// never closes falls back to the first ">" after its quote, as Edit Tag wants, where a browser reads
// the rest of the page into it. -1 for no end.
template <typename Text>
qsizetype TagEnd(const Text& text, qsizetype lt)
{
    const qsizetype n = text.size();
    if (OpensNoTag(text, lt)) {
        const bool comment = lt + 3 < n && unit(text[lt + 2]) == u'-' && unit(text[lt + 3]) == u'-';
        return comment ? CommentEnd(text, lt) : Find(text, u'>', lt + 1);
    }
    const qsizetype nameStart = lt + 1 < n && unit(text[lt + 1]) == u'/' ? lt + 2 : lt + 1;
    const AttributesEnd end = ReadAttributes(text, TagNameEnd(text, nameStart), [](const AttributeSpan&) {});
    if (end.unclosedQuote)
        return Find(text, u'>', end.at);
    return end.at < n ? end.at : -1;
}

} // namespace TagTokens
