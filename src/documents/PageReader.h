// A page's tags read as a browser reads them, in one pass, for a document's text and a page's bytes
// alike. Markup is taken for tags only where a browser's tokenizer takes it so: never in a comment
// (which "-->", "--!>", "<!-->" and "<!--->" end), in the text of TITLE, TEXTAREA, STYLE, XMP,
// IFRAME, NOEMBED, NOFRAMES or, with scripting on, NOSCRIPT, in a SCRIPT's text (where an escaped
// "<!--" part holding "<script" keeps its "</script>" from ending the script), after PLAINTEXT, or in
// a CDATA section of a drawing. Of the tags, those of an SVG drawing or a MathML formula and those of
// a TEMPLATE's content are no elements of the page: its title is no SVG drawing's TITLE, though a
// foreignObject, desc or title of a drawing, an mi, mo, mn, ms or mtext and an HTML annotation-xml of
// a formula hold HTML again, and a tag such as <p> or <body> leaves the drawing. The reader keeps the
// elements open in a template or a drawing as browsers keep them, so their end tags end them, and
// nothing outside those.
#pragma once

#include "documents/TagTokens.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringView>

#include <array>
#include <type_traits>
#include <vector>

namespace PageReading {

// One tag of the page, as offsets into its text.
struct Tag {
    qsizetype start = 0;     // its "<"
    qsizetype end = 0;       // just after its ">"
    qsizetype nameStart = 0;
    qsizetype nameEnd = 0;
    bool endTag = false;
    // An element of the page itself: read as HTML, in no drawing and in no template's content.
    bool pageElement = false;
    // A start tag whose element holds text only (TITLE, SCRIPT, STYLE...): the text runs from end to
    // textEnd, the "<" of its end tag, or to the end of the page when textEnd is -1. Its end tag is
    // read next, and runs to the end of the page when it never ends.
    bool holdsText = false;
    qsizetype textEnd = -1;
};

inline char16_t lowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 0x20) : c; }

// Whether the name from start to end is lowerName (lower case), ASCII letters in any case.
template <typename Text>
bool NameIs(const Text& text, qsizetype start, qsizetype end, QLatin1StringView lowerName)
{
    if (end - start != lowerName.size())
        return false;
    for (qsizetype i = 0; i < lowerName.size(); ++i) {
        if (lowerAscii(TagTokens::unit(text[start + i])) != char16_t(lowerName[i].unicode()))
            return false;
    }
    return true;
}

// Whether tag starts an IFRAME, NOEMBED or NOFRAMES, whose text is what a browser without inline
// frames, embedded objects or frames shows in their place: HTML of its own.
template <typename Text>
bool HoldsFallback(const Text& text, const Tag& tag)
{
    return NameIs(text, tag.nameStart, tag.nameEnd, QLatin1StringView("iframe"))
        || NameIs(text, tag.nameStart, tag.nameEnd, QLatin1StringView("noembed"))
        || NameIs(text, tag.nameStart, tag.nameEnd, QLatin1StringView("noframes"));
}

// What a tag's name tells the reader.
struct NameKind {
    enum Content : quint8 { Elements, RcData, RawText, RawTextWhenScripting, ScriptData, PlainText };
    Content content = Elements;
    quint16 flags = 0;
};
enum NameFlag : quint16 {
    kSvg = 1 << 0,
    kMath = 1 << 1,
    kTemplate = 1 << 2,
    kVoid = 1 << 3,
    kBreakout = 1 << 4,    // leaves a drawing (font only with a color, face or size)
    kScopeEnd = 1 << 5,    // an end tag looks no further down than this element
    kClosesP = 1 << 6,     // its start tag ends an open P
    kListItem = 1 << 7,    // LI
    kDefinition = 1 << 8,  // DD, DT
    kParagraph = 1 << 9,   // P
    kFont = 1 << 10,
    kPageFrame = 1 << 11,  // HTML, HEAD, BODY: never opened again inside a template or drawing
    kEndsList = 1 << 12,   // OL, UL
    kEndsDefinitions = 1 << 13, // DL
};

struct KnownName {
    QLatin1StringView name;
    NameKind kind;
};

// The HTML names the reader acts on.
inline constexpr KnownName kHtmlNames[] = {
    {QLatin1StringView("title"), {NameKind::RcData, 0}},
    {QLatin1StringView("textarea"), {NameKind::RcData, 0}},
    {QLatin1StringView("style"), {NameKind::RawText, 0}},
    {QLatin1StringView("xmp"), {NameKind::RawText, kClosesP}},
    {QLatin1StringView("iframe"), {NameKind::RawText, 0}},
    {QLatin1StringView("noembed"), {NameKind::RawText, 0}},
    {QLatin1StringView("noframes"), {NameKind::RawText, 0}},
    {QLatin1StringView("noscript"), {NameKind::RawTextWhenScripting, 0}},
    {QLatin1StringView("script"), {NameKind::ScriptData, 0}},
    {QLatin1StringView("plaintext"), {NameKind::PlainText, kClosesP}},
    {QLatin1StringView("svg"), {NameKind::Elements, kSvg}},
    {QLatin1StringView("math"), {NameKind::Elements, kMath}},
    {QLatin1StringView("template"), {NameKind::Elements, kTemplate | kScopeEnd}},
    {QLatin1StringView("html"), {NameKind::Elements, kPageFrame | kScopeEnd}},
    {QLatin1StringView("head"), {NameKind::Elements, kPageFrame | kBreakout}},
    {QLatin1StringView("body"), {NameKind::Elements, kPageFrame | kBreakout}},
    {QLatin1StringView("frameset"), {NameKind::Elements, kPageFrame}},
    {QLatin1StringView("area"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("base"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("basefont"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("bgsound"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("br"), {NameKind::Elements, kVoid | kBreakout}},
    {QLatin1StringView("col"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("embed"), {NameKind::Elements, kVoid | kBreakout}},
    {QLatin1StringView("frame"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("hr"), {NameKind::Elements, kVoid | kBreakout | kClosesP}},
    {QLatin1StringView("image"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("img"), {NameKind::Elements, kVoid | kBreakout}},
    {QLatin1StringView("input"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("keygen"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("link"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("meta"), {NameKind::Elements, kVoid | kBreakout}},
    {QLatin1StringView("param"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("source"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("track"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("wbr"), {NameKind::Elements, kVoid}},
    {QLatin1StringView("applet"), {NameKind::Elements, kScopeEnd}},
    {QLatin1StringView("caption"), {NameKind::Elements, kScopeEnd}},
    {QLatin1StringView("marquee"), {NameKind::Elements, kScopeEnd}},
    {QLatin1StringView("object"), {NameKind::Elements, kScopeEnd}},
    {QLatin1StringView("table"), {NameKind::Elements, kScopeEnd | kBreakout | kClosesP}},
    {QLatin1StringView("td"), {NameKind::Elements, kScopeEnd}},
    {QLatin1StringView("th"), {NameKind::Elements, kScopeEnd}},
    {QLatin1StringView("p"), {NameKind::Elements, kBreakout | kClosesP | kParagraph}},
    {QLatin1StringView("li"), {NameKind::Elements, kBreakout | kListItem}},
    {QLatin1StringView("dd"), {NameKind::Elements, kBreakout | kDefinition}},
    {QLatin1StringView("dt"), {NameKind::Elements, kBreakout | kDefinition}},
    {QLatin1StringView("ol"), {NameKind::Elements, kBreakout | kClosesP | kEndsList}},
    {QLatin1StringView("ul"), {NameKind::Elements, kBreakout | kClosesP | kEndsList}},
    {QLatin1StringView("dl"), {NameKind::Elements, kBreakout | kClosesP | kEndsDefinitions}},
    {QLatin1StringView("font"), {NameKind::Elements, kFont}},
    // The rest of the names that leave a drawing, and of those that end an open P.
    {QLatin1StringView("b"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("big"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("blockquote"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("center"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("code"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("div"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("em"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("h1"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("h2"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("h3"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("h4"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("h5"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("h6"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("i"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("listing"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("menu"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("nobr"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("pre"), {NameKind::Elements, kBreakout | kClosesP}},
    {QLatin1StringView("ruby"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("s"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("small"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("span"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("strike"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("strong"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("sub"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("sup"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("tt"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("u"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("var"), {NameKind::Elements, kBreakout}},
    {QLatin1StringView("address"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("article"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("aside"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("details"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("dialog"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("dir"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("fieldset"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("figcaption"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("figure"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("footer"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("form"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("header"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("hgroup"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("main"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("nav"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("search"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("section"), {NameKind::Elements, kClosesP}},
    {QLatin1StringView("summary"), {NameKind::Elements, kClosesP}},
};

// The known names by their length and first letter, so that a tag's name is compared with one or
// two of them.
struct KnownNameIndex {
    static constexpr int kLongest = 10;
    std::vector<const KnownName*> names[kLongest + 1][26];
    KnownNameIndex()
    {
        for (const KnownName& known : kHtmlNames)
            names[known.name.size()][known.name[0].unicode() - 'a'].push_back(&known);
    }
};

inline const KnownNameIndex& KnownNames()
{
    static const KnownNameIndex index;
    return index;
}

template <typename Text>
NameKind KindOfHtmlName(const Text& text, qsizetype start, qsizetype end)
{
    const KnownNameIndex& index = KnownNames();
    const char16_t first = lowerAscii(TagTokens::unit(text[start]));
    if (end - start > KnownNameIndex::kLongest || first < u'a' || first > u'z')
        return {};
    for (const KnownName* known : index.names[end - start][first - u'a']) {
        if (NameIs(text, start, end, known->name))
            return known->kind;
    }
    return {};
}

// Outside templates and drawings only the names whose element holds text and those that begin a
// drawing or a template matter: by length, their first letters, so that any other name is passed
// over at a glance.
constexpr std::array<quint32, KnownNameIndex::kLongest + 1> namesThatMatter()
{
    std::array<quint32, KnownNameIndex::kLongest + 1> firstLetters{};
    for (const KnownName& known : kHtmlNames) {
        if (known.kind.content != NameKind::Elements || (known.kind.flags & (kSvg | kMath | kTemplate)))
            firstLetters[known.name.size()] |= 1u << (known.name[0].unicode() - 'a');
    }
    return firstLetters;
}
inline constexpr std::array<quint32, KnownNameIndex::kLongest + 1> kNamesThatMatter = namesThatMatter();

// For the stretches, comments or markup, that a reader's caller does not ask for.
struct NoStretches {
    void operator()(qsizetype, qsizetype) const {}
};

// Reads a QStringView or a QByteArrayView.
template <typename Text>
class Reader {
public:
    // scripting: read NOSCRIPT as a browser that runs scripts does, as text.
    Reader(Text text, bool scripting)
        : m_text(text)
        , m_size(text.size())
        , m_scripting(scripting)
    {
    }

    // Calls attribute(const TagTokens::AttributeSpan&) for each attribute written with "=" of each
    // start tag, and then tag(const Tag&) for the tag, until tag returns true or the page ends. A tag
    // that never ends, or whose quote never closes, ends the page there, as it does in a browser.
    // comment(start, end) is called for each comment, from its "<" to just after its ">" (to the end
    // of the page for one that never ends). markup(start, end) is called for each stretch of markup
    // in turn, so that what lies between them is the page's text: a tag (after its attributes, before
    // tag), a comment, a bogus comment ("<!x>", "<?x>", "</ x>", "</>"), a drawing's CDATA section's
    // "<![CDATA[" and "]]>" (what stands between is the drawing's text), and what never ends (a tag,
    // a quote, a comment), to the end of the page.
    template <typename Attribute, typename OnTag, typename OnComment = NoStretches, typename OnMarkup = NoStretches>
    void read(Attribute&& attribute, OnTag&& onTag, qsizetype from = 0, OnComment&& comment = {},
              OnMarkup&& markup = {})
    {
        qsizetype at = from;
        while ((at = TagTokens::Find(m_text, u'<', at)) >= 0) {
            const qsizetype lt = at++;
            if (at >= m_size)
                return;
            const char16_t next = unit(at);
            if (TagTokens::IsAsciiLetter(next)
                || (next == u'/' && at + 1 < m_size && TagTokens::IsAsciiLetter(unit(at + 1)))) {
                Tag tag;
                tag.start = lt;
                tag.endTag = next == u'/';
                tag.nameStart = tag.endTag ? lt + 2 : lt + 1;
                tag.nameEnd = TagTokens::TagNameEnd(m_text, tag.nameStart + 1);
                const TagTokens::AttributesEnd attributes = tag.endTag
                    ? TagTokens::ReadAttributes(m_text, tag.nameEnd, [](const TagTokens::AttributeSpan&) {})
                    : TagTokens::ReadAttributes(m_text, tag.nameEnd, [&](const TagTokens::AttributeSpan& span) {
                          if (span.hasValue)
                              attribute(span);
                      });
                if (!endsTag(attributes)) {
                    markup(lt, m_size);
                    return;
                }
                tag.end = attributes.at + 1;
                at = tag.end;
                markup(lt, tag.end);
                if (tag.endTag) {
                    tag.pageElement = close(tag);
                    if (onTag(static_cast<const Tag&>(tag)))
                        return;
                    continue;
                }
                const NameKind::Content content = open(tag, attributes.selfClosing);
                if (content == NameKind::Elements) {
                    if (onTag(static_cast<const Tag&>(tag)))
                        return;
                    continue;
                }
                // Text only up to the element's own end tag, which ends it whatever stands open.
                tag.holdsText = true;
                tag.textEnd = content == NameKind::PlainText ? -1
                    : content == NameKind::ScriptData    ? scriptEnd(tag.end)
                                                         : rawTextEnd(tag.end, tag);
                if (onTag(static_cast<const Tag&>(tag)) || tag.textEnd < 0)
                    return;
                Tag closing;
                closing.start = tag.textEnd;
                closing.endTag = true;
                closing.nameStart = tag.textEnd + 2;
                closing.nameEnd = closing.nameStart + (tag.nameEnd - tag.nameStart);
                closing.pageElement = tag.pageElement;
                // The text ends where its end tag begins, even one that never ends.
                const TagTokens::AttributesEnd closingEnd =
                    TagTokens::ReadAttributes(m_text, closing.nameEnd, [](const TagTokens::AttributeSpan&) {});
                closing.end = at = endsTag(closingEnd) ? closingEnd.at + 1 : m_size;
                markup(closing.start, closing.end);
                if (onTag(static_cast<const Tag&>(closing)) || !endsTag(closingEnd))
                    return;
            } else if (next == u'!') {
                qsizetype markupStart = lt;
                if (at + 2 < m_size && unit(at + 1) == u'-' && unit(at + 2) == u'-') {
                    at = TagTokens::CommentEnd(m_text, lt);
                    at = at < 0 ? -1 : at + 1;
                    comment(lt, at < 0 ? m_size : at);
                } else if (inDrawing() && startsWith(at + 1, QLatin1StringView("[CDATA["))) {
                    // What stands between "<![CDATA[" and "]]>" is the drawing's text.
                    markup(lt, at + 8);
                    markupStart = findText(at + 8, QLatin1StringView("]]>"));
                    at = markupStart < 0 ? -1 : markupStart + 3;
                } else {
                    at = bogusCommentEnd(at);
                }
                // Only for a caller that takes markup: the test would cost the others' loops their
                // tight shape.
                if constexpr (!std::is_same_v<std::remove_cvref_t<OnMarkup>, NoStretches>) {
                    if (markupStart >= 0)
                        markup(markupStart, at < 0 ? m_size : at);
                }
                if (at < 0)
                    return;
            } else if (next == u'/') {
                // "</>" is dropped; "</" and anything but a letter is a comment up to ">".
                if (at + 1 < m_size && unit(at + 1) == u'>') {
                    at += 2;
                } else if ((at = bogusCommentEnd(at)) < 0) {
                    markup(lt, m_size);
                    return;
                }
                markup(lt, at);
            } else if (next == u'?') {
                if ((at = bogusCommentEnd(at)) < 0) {
                    markup(lt, m_size);
                    return;
                }
                markup(lt, at);
            }
            // Any other "<" is text.
        }
    }

private:
    // An element open in a template or a drawing.
    struct Open {
        qsizetype nameStart;
        qsizetype nameEnd;
        enum Space : quint8 { Html, Svg, Math } space;
        quint8 flags;      // OpenFlag
        quint16 nameFlags; // an HTML element's NameFlag
        qsizetype htmlBelow = -1; // a drawing's element: the nearest HTML element under it
    };
    enum OpenFlag : quint8 {
        kHtmlPoint = 1,     // holds HTML: an SVG foreignObject, desc or title, an HTML annotation-xml
        kTextPoint = 2,     // a MathML mi, mo, mn, ms or mtext: holds HTML but for mglyph and malignmark
        kAnnotation = 4,    // a MathML annotation-xml, where <svg> starts an SVG drawing
        kEndsScope = 8,     // an end tag looks no further down
        kIsTemplate = 16,
    };

    char16_t unit(qsizetype i) const { return TagTokens::unit(m_text[i]); }
    // Whether the reading of a tag's attributes reached its ">": a quote that never closes, as a tag
    // that never ends, takes the rest of the page.
    bool endsTag(const TagTokens::AttributesEnd& end) const { return !end.unclosedQuote && end.at < m_size; }

    bool startsWith(qsizetype at, QLatin1StringView literal) const
    {
        if (at + literal.size() > m_size)
            return false;
        for (qsizetype i = 0; i < literal.size(); ++i) {
            if (unit(at + i) != char16_t(literal[i].unicode()))
                return false;
        }
        return true;
    }
    qsizetype findText(qsizetype from, QLatin1StringView literal) const
    {
        for (qsizetype at = TagTokens::Find(m_text, literal[0].unicode(), from); at >= 0;
             at = TagTokens::Find(m_text, literal[0].unicode(), at + 1)) {
            if (startsWith(at, literal))
                return at;
        }
        return -1;
    }
    qsizetype bogusCommentEnd(qsizetype from) const
    {
        const qsizetype gt = TagTokens::Find(m_text, u'>', from);
        return gt < 0 ? -1 : gt + 1;
    }

    // Whether the start tag has an attribute called lowerName, with or without a value; its value
    // is set when it has one.
    bool attributeOf(const Tag& tag, QLatin1StringView lowerName, qsizetype* valueStart = nullptr,
                     qsizetype* valueEnd = nullptr) const
    {
        bool found = false;
        TagTokens::ReadAttributes(m_text, tag.nameEnd, [&](const TagTokens::AttributeSpan& span) {
            // Of two attributes of one name, browsers keep the first.
            if (found || !NameIs(m_text, span.nameStart, span.nameEnd, lowerName))
                return;
            found = true;
            if (valueStart) {
                *valueStart = span.hasValue ? span.value.start : -1;
                *valueEnd = span.hasValue ? span.value.end : -1;
            }
        });
        return found;
    }

    // The rest is for the tree: which tags are read as HTML, and what stands open.
    bool inDrawing() const { return !m_open.empty() && m_open.back().space != Open::Html; }
    bool nameIs(const Tag& tag, const char* lowerName) const
    {
        return NameIs(m_text, tag.nameStart, tag.nameEnd, QLatin1StringView(lowerName));
    }

    // Whether a start tag is read by the HTML rules rather than as part of the drawing it stands in.
    bool readsAsHtml(const Tag& tag) const
    {
        if (m_open.empty())
            return true;
        const Open& current = m_open.back();
        if (current.space == Open::Html || (current.flags & kHtmlPoint))
            return true;
        if (current.flags & kTextPoint)
            return !nameIs(tag, "mglyph") && !nameIs(tag, "malignmark");
        return (current.flags & kAnnotation) && nameIs(tag, "svg");
    }

    // How far down an end tag or a start tag that ends an element looks: a page of unclosed
    // elements in a template or a drawing is still read in one pass.
    static constexpr size_t kFurthestLook = 256;

    void popTo(size_t size)
    {
        while (m_open.size() > size) {
            m_templates -= (m_open.back().flags & kIsTemplate) != 0;
            m_open.pop_back();
        }
    }
    // Leaves the drawing for a tag that ends it: down to HTML or to where the drawing holds HTML.
    void leaveDrawing()
    {
        while (inDrawing() && !(m_open.back().flags & (kHtmlPoint | kTextPoint)))
            m_open.pop_back();
    }
    // Whether the size characters at a and at b are one name, ASCII letters in any case.
    bool sameNameAt(qsizetype a, qsizetype b, qsizetype size) const
    {
        for (qsizetype i = 0; i < size; ++i) {
            if (lowerAscii(unit(a + i)) != lowerAscii(unit(b + i)))
                return false;
        }
        return true;
    }
    bool sameName(const Open& open, const Tag& tag) const
    {
        const qsizetype size = open.nameEnd - open.nameStart;
        return size == tag.nameEnd - tag.nameStart && sameNameAt(open.nameStart, tag.nameStart, size);
    }
    // Closes the nearest open HTML element that the tag names (or, with named, that carries one of
    // those flags), looking no further down than an element that ends the scope or carries a flag
    // of stop.
    void closeHtml(const Tag& tag, quint16 named = 0, quint16 stop = 0)
    {
        for (size_t i = m_open.size(); i-- > 0 && m_open.size() - i <= kFurthestLook;) {
            const Open& open = m_open[i];
            if (open.space == Open::Html && (named ? (open.nameFlags & named) != 0 : sameName(open, tag))) {
                popTo(i);
                return;
            }
            if ((open.flags & kEndsScope) || (open.space == Open::Html && (open.nameFlags & stop)))
                return;
        }
    }

    // Opens what a start tag opens, sets whether it is one of the page's own elements and says what
    // its element holds.
    NameKind::Content open(Tag& tag, bool selfClosing)
    {
        if (!m_open.empty())
            return openInside(tag, selfClosing);
        // Outside templates and drawings, where most tags stand, nothing is kept but what begins one.
        tag.pageElement = true;
        const qsizetype size = tag.nameEnd - tag.nameStart;
        const char16_t first = lowerAscii(unit(tag.nameStart)) - u'a';
        if (size > KnownNameIndex::kLongest || first >= 26 || !((kNamesThatMatter[size] >> first) & 1))
            return NameKind::Elements;
        const NameKind kind = KindOfHtmlName(m_text, tag.nameStart, tag.nameEnd);
        return (kind.flags & (kSvg | kMath | kTemplate)) ? openInside(tag, selfClosing) : contentOf(kind);
    }
    NameKind::Content contentOf(const NameKind& kind) const
    {
        if (kind.content == NameKind::RawTextWhenScripting)
            return m_scripting ? NameKind::RawText : NameKind::Elements;
        return kind.content;
    }
    [[gnu::noinline]] NameKind::Content openInside(Tag& tag, bool selfClosing)
    {
        if (!readsAsHtml(tag)) {
            const bool breaksOut = (KindOfHtmlName(m_text, tag.nameStart, tag.nameEnd).flags & kBreakout)
                || (nameIs(tag, "font")
                    && (attributeOf(tag, QLatin1StringView("color")) || attributeOf(tag, QLatin1StringView("face"))
                        || attributeOf(tag, QLatin1StringView("size"))));
            if (!breaksOut) {
                if (!selfClosing)
                    openInDrawing(tag, m_open.back().space);
                return NameKind::Elements;
            }
            leaveDrawing();
        }
        tag.pageElement = m_templates == 0;
        const NameKind kind = KindOfHtmlName(m_text, tag.nameStart, tag.nameEnd);
        if (kind.flags & (kSvg | kMath)) {
            if (!selfClosing)
                openInDrawing(tag, (kind.flags & kSvg) ? Open::Svg : Open::Math);
            return NameKind::Elements;
        }
        if (kind.flags & kTemplate) {
            m_open.push_back(Open{tag.nameStart, tag.nameEnd, Open::Html, quint8(kIsTemplate | kEndsScope), kind.flags});
            ++m_templates;
            return NameKind::Elements;
        }
        const NameKind::Content content = contentOf(kind);
        // Outside templates and drawings nothing is kept.
        if (content != NameKind::Elements || m_open.empty() || (kind.flags & (kVoid | kPageFrame)))
            return content;
        if (kind.flags & kClosesP)
            closeHtml(tag, kParagraph);
        if (kind.flags & kListItem)
            closeHtml(tag, kListItem, kEndsList);
        if (kind.flags & kDefinition)
            closeHtml(tag, kDefinition, kEndsDefinitions);
        m_open.push_back(Open{tag.nameStart, tag.nameEnd, Open::Html, quint8((kind.flags & kScopeEnd) ? kEndsScope : 0),
                              kind.flags});
        return NameKind::Elements;
    }

    void openInDrawing(const Tag& tag, typename Open::Space space)
    {
        quint8 flags = 0;
        if (space == Open::Svg && (nameIs(tag, "foreignobject") || nameIs(tag, "desc") || nameIs(tag, "title"))) {
            flags = kHtmlPoint | kEndsScope;
        } else if (space == Open::Math
                   && (nameIs(tag, "mi") || nameIs(tag, "mo") || nameIs(tag, "mn") || nameIs(tag, "ms")
                       || nameIs(tag, "mtext"))) {
            flags = kTextPoint | kEndsScope;
        } else if (space == Open::Math && nameIs(tag, "annotation-xml")) {
            flags = kAnnotation | kEndsScope;
            qsizetype start = 0;
            qsizetype end = 0;
            if (attributeOf(tag, QLatin1StringView("encoding"), &start, &end) && start >= 0
                && (NameIs(m_text, start, end, QLatin1StringView("text/html"))
                    || NameIs(m_text, start, end, QLatin1StringView("application/xhtml+xml"))))
                flags |= kHtmlPoint;
        }
        const qsizetype htmlBelow = m_open.empty()              ? -1
            : m_open.back().space == Open::Html ? qsizetype(m_open.size()) - 1
                                                : m_open.back().htmlBelow;
        m_open.push_back(Open{tag.nameStart, tag.nameEnd, space, flags, 0, htmlBelow});
    }

    // Closes what an end tag closes; says whether it is one of the page's own elements.
    bool close(const Tag& tag) { return m_open.empty() || closeInside(tag); }
    [[gnu::noinline]] bool closeInside(const Tag& tag)
    {
        if (!inDrawing())
            return closeAsHtml(tag);
        // "</p>" and "</br>" leave the drawing; any other closes the nearest element of the drawing
        // it names, unless an HTML element stands nearer.
        if (nameIs(tag, "p") || nameIs(tag, "br")) {
            leaveDrawing();
            return closeAsHtml(tag);
        }
        bool scopeEnds = false;
        for (size_t i = m_open.size(); i-- > 0;) {
            // Too far down to look at each: on to the HTML under the drawing, if any.
            if (m_open.size() - i > kFurthestLook)
                return m_open[i].htmlBelow >= 0 ? closeAsHtml(tag) : m_templates == 0;
            if (sameName(m_open[i], tag)) {
                popTo(i);
                return false;
            }
            scopeEnds = scopeEnds || (m_open[i].flags & kEndsScope);
            if (i == 0) {
                // The drawing stands in HTML elements that are not kept: the end tag of one of
                // them ends the drawing with it, unless a foreignObject or the like stands between
                // (and the page's HTML, HEAD and BODY never do).
                if (!scopeEnds && !(KindOfHtmlName(m_text, tag.nameStart, tag.nameEnd).flags & kPageFrame))
                    popTo(0);
                return m_templates == 0;
            }
            if (m_open[i - 1].space == Open::Html)
                return closeAsHtml(tag);
        }
        return false;
    }
    bool closeAsHtml(const Tag& tag)
    {
        if (m_open.empty())
            return true;
        if (nameIs(tag, "template")) {
            for (size_t i = m_open.size(); m_templates > 0 && i-- > 0;) {
                if (m_open[i].flags & kIsTemplate) {
                    popTo(i);
                    break;
                }
            }
        } else {
            closeHtml(tag);
        }
        return m_templates == 0;
    }

public:
    // The elements kept open, those in a template or a drawing, outermost first: how many, and
    // whether the one at index is still the element whose start tag's name begins at nameStart.
    size_t openCount() const { return m_open.size(); }
    bool isOpenAt(size_t index, qsizetype nameStart) const
    {
        return index < m_open.size() && m_open[index].nameStart == nameStart;
    }

    // Where the text of a TITLE, TEXTAREA, STYLE... element ends: at "</", its name and a blank, "/"
    // or ">". -1 when it never comes.
    qsizetype rawTextEnd(qsizetype at, const Tag& tag) const
    {
        const qsizetype nameSize = tag.nameEnd - tag.nameStart;
        for (; (at = TagTokens::Find(m_text, u'<', at)) >= 0; ++at) {
            if (isEndTagOf(at, tag.nameStart, nameSize))
                return at;
        }
        return -1;
    }
    bool isEndTagOf(qsizetype lt, qsizetype nameStart, qsizetype nameSize) const
    {
        const qsizetype after = lt + 2 + nameSize;
        return after < m_size && unit(lt + 1) == u'/' && TagTokens::EndsTagName(unit(after))
            && sameNameAt(lt + 2, nameStart, nameSize);
    }
    // "<script" or "</script" at lt, then a blank, "/" or ">".
    bool isScriptTag(qsizetype lt, bool end) const
    {
        const qsizetype name = lt + (end ? 2 : 1);
        return name + 6 < m_size && (!end || unit(lt + 1) == u'/') && NameIs(m_text, name, name + 6, QLatin1StringView("script"))
            && TagTokens::EndsTagName(unit(name + 6));
    }

    // Where a script's text ends, read through the script data states: a "<!--" begins an escaped
    // part, which "-->" ends; in it, "<script" begins a doubly escaped part, in which "</script>"
    // ends only that part.
    qsizetype scriptEnd(qsizetype at) const
    {
        enum { Data, Escaped, DoublyEscaped } state = Data;
        while (at < m_size) {
            if (state == Data) {
                if ((at = TagTokens::Find(m_text, u'<', at)) < 0)
                    return -1;
                if (isScriptTag(at, true))
                    return at;
                if (startsWith(at, QLatin1StringView("<!--"))) {
                    state = Escaped;
                    at += 4;
                    // The dashes of "<!--" may end it at once: "<!-->", "<!--->".
                    while (at < m_size && unit(at) == u'-')
                        ++at;
                    if (at < m_size && unit(at) == u'>')
                        state = Data;
                    continue;
                }
                ++at;
                continue;
            }
            const char16_t c = unit(at);
            if (c == u'-' && at + 2 < m_size && unit(at + 1) == u'-') {
                // Dashes, and "-->" after them, return to plain script data.
                at += 2;
                while (at < m_size && unit(at) == u'-')
                    ++at;
                if (at < m_size && unit(at) == u'>') {
                    state = Data;
                    ++at;
                }
                continue;
            }
            if (c == u'<') {
                if (state == Escaped && isScriptTag(at, true))
                    return at;
                if (state == Escaped && isScriptTag(at, false))
                    state = DoublyEscaped;
                else if (state == DoublyEscaped && isScriptTag(at, true))
                    state = Escaped;
            }
            ++at;
        }
        return -1;
    }

private:
    const Text m_text;
    const qsizetype m_size;
    const bool m_scripting;
    std::vector<Open> m_open; // what stands open inside a template or a drawing, outermost first
    int m_templates = 0;      // the templates among them
};

// Reads text (a QStringView, or a page's bytes as a QByteArrayView) from from on with tag(const
// Tag&) called for every tag until it returns true; attribute(const TagTokens::AttributeSpan&) for
// each attribute with a value of a start tag, before its tag; comment(start, end), when given, for
// each comment, from its "<" to just after its ">" (the end of the page for one that never ends).
template <typename Text, typename Attribute, typename OnTag, typename OnComment = NoStretches>
void ReadTags(Text text, bool scripting, Attribute&& attribute, OnTag&& tag, qsizetype from = 0,
              OnComment&& comment = {})
{
    Reader<Text>(text, scripting).read(attribute, tag, from, comment);
}

} // namespace PageReading
