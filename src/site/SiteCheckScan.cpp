#include "site/SiteCheckScan.h"

#include "common/TagTokens.h"
#include "platform/FileAccess.h"
#include "site/CharacterReferences.h"

#include <algorithm>
#include <cstring>

qint64 gScanPos = 0;
QString gSiteLink;

const SitePassTexts& PassTexts(SitePass pass)
{
    static const SitePassTexts kTexts[] = {
        {QStringLiteral("Searching for page title..."), QString()},
        {QStringLiteral("Extracting Frame source links..."), QStringLiteral("   Frame Source Links:")},
        {QStringLiteral("Extracting local links..."), QStringLiteral("   Links:")},
        {QStringLiteral("Extracting background image filenames..."), QStringLiteral("   Background Image:")},
        {QStringLiteral("Extracting image filenames..."), QStringLiteral("   Images:")},
    };
    return kTexts[int(pass)];
}

qsizetype FindBytes(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    if (from < 0 || from > text.size() || needle.size() > text.size() - from)
        return -1;
    if (needle.isEmpty())
        return from;
    const void* hit = memmem(text.data() + from, size_t(text.size() - from), needle.data(), size_t(needle.size()));
    return hit ? static_cast<const char*>(hit) - text.data() : -1;
}

QByteArray UpperAscii(QByteArrayView text)
{
    QByteArray upper(text.size(), Qt::Uninitialized);
    const char* in = text.data();
    char* out = upper.data();
    const qsizetype size = text.size();
    qsizetype i = 0;
    // Eight bytes at a time: a byte from 'a' to 'z' (and below 0x80) loses its 0x20 bit.
    constexpr quint64 ones = 0x0101010101010101ULL;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, in + i, 8);
        const quint64 low7 = word & (0x7f * ones);
        const quint64 atLeastA = low7 + (0x80 - 'a') * ones;
        const quint64 aboveZ = low7 + (0x80 - 'z' - 1) * ones;
        const quint64 lower = atLeastA & ~aboveZ & ~word & (0x80 * ones);
        word ^= lower >> 2;
        std::memcpy(out + i, &word, 8);
    }
    for (; i < size; ++i) {
        const char c = in[i];
        out[i] = (c >= 'a' && c <= 'z') ? char(c - ('a' - 'A')) : c;
    }
    return upper;
}

QByteArray EraseCommentBytes(QByteArrayView text, ErasedComments* erased)
{
    const QByteArrayView open("<!--");
    const QByteArrayView close("-->");
    qsizetype first = FindBytes(text, open, 0);
    if (first < 0)
        return text.toByteArray();

    QByteArray kept;
    kept.reserve(text.size());
    qsizetype keepFrom = 0;
    for (qsizetype at = first; at >= 0;) {
        kept.append(text.sliced(keepFrom, at - keepFrom));
        const qsizetype end = FindBytes(text, close, at + 1);
        if (erased) {
            erased->openings.push_back(at);
            const qsizetype inside = (end < 0 ? text.size() : end) - at - 1;
            erased->holdTags = erased->holdTags || std::memchr(text.data() + at + 1, '<', size_t(inside));
        }
        if (end < 0)
            return kept; // an unterminated comment runs to the end of the page
        keepFrom = end + 3;
        // The next "<!--" is looked for from the character after the one following "-->".
        at = FindBytes(text, open, keepFrom + 1);
    }
    kept.append(text.sliced(keepFrom));
    return kept;
}

namespace {

bool isBlank(char c) { return TagTokens::IsBlank(TagTokens::unit(c)); }

bool isWord(QByteArrayView bytes, QByteArrayView upperWord)
{
    if (bytes.size() != upperWord.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (((c >= 'a' && c <= 'z') ? char(c - ('a' - 'A')) : c) != upperWord[i])
            return false;
    }
    return true;
}

// Where a tag's name ends: at a blank, "/" or ">" ("=" belongs to it).
qsizetype tagNameEnd(QByteArrayView text, qsizetype at) { return TagTokens::TagNameEnd(text, at); }

// Where the attributes of a tag end: at its ">" (the end of the text when it has none), or just
// after the quote of a value that never closes.
using TagAttributesEnd = TagTokens::AttributesEnd;

// Reads the attributes of a tag from at (just after its name) as browsers read them
// (TagTokens::ReadAttributes): a value is passed over whole, so nothing inside it counts, and a quote
// starts a value only right after the "=" that follows a name. attribute(name, start, end) is called
// for each attribute with a value, start and end bounding the value inside its quotes.
template <typename Attribute>
TagAttributesEnd readTagAttributes(QByteArrayView text, qsizetype at, Attribute&& attribute)
{
    return TagTokens::ReadAttributes(text, at, [&](const TagTokens::AttributeSpan& span) {
        if (span.hasValue)
            attribute(text.sliced(span.nameStart, span.nameEnd - span.nameStart), span.value.start, span.value.end);
    });
}

// Where a value that begins at start ends: at its closing quote, or at the blank or ">" after it.
qsizetype valueEnd(QByteArrayView text, qsizetype start)
{
    const char quote = text[start - 1];
    if (quote == '"' || quote == '\'') {
        const void* close = std::memchr(text.data() + start, quote, size_t(text.size() - start));
        return close ? static_cast<const char*>(close) - text.data() : text.size();
    }
    qsizetype end = start;
    while (end < text.size() && !isBlank(text[end]) && text[end] != '>')
        ++end;
    return end;
}

// The elements whose tags give values, and those whose content is no markup to browsers (the
// title's among them).
enum class TagKind { Other, Frame, Image, RawText, Title };

struct KnownTag {
    QByteArrayView name;   // upper case
    TagKind kind;
    QByteArrayView endTag; // "</" and the name, for raw text
};
const KnownTag kKnownTags[] = {
    {"IMG", TagKind::Image, {}},
    {"FRAME", TagKind::Frame, {}},
    {"IFRAME", TagKind::Frame, {}},
    {"SCRIPT", TagKind::RawText, "</SCRIPT"},
    {"STYLE", TagKind::RawText, "</STYLE"},
    {"TEXTAREA", TagKind::RawText, "</TEXTAREA"},
    {"TITLE", TagKind::Title, "</TITLE"},
    {"XMP", TagKind::RawText, "</XMP"},
};

const KnownTag* knownTag(QByteArrayView name)
{
    if (name.size() < 3 || name.size() > 8)
        return nullptr;
    for (const KnownTag& tag : kKnownTags) {
        if (isWord(name, tag.name))
            return &tag;
    }
    return nullptr;
}

// Where needle (upper case, beginning with "<") stands in text at or after from, ASCII letters
// compared without regard to case; -1 when it does not.
qsizetype findTagText(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    const char* data = text.data();
    const qsizetype last = text.size() - needle.size();
    while (from >= 0 && from <= last) {
        const void* hit = std::memchr(data + from, '<', size_t(last - from + 1));
        if (!hit)
            return -1;
        const qsizetype at = static_cast<const char*>(hit) - data;
        if (isWord(text.sliced(at, needle.size()), needle))
            return at;
        from = at + 1;
    }
    return -1;
}

// Where the end tag of a raw text element begins ("</SCRIPT" and a blank, "/" or ">"), searched
// from at; -1 when it never comes, so the rest of the page is its text.
qsizetype rawTextEnd(QByteArrayView text, qsizetype at, QByteArrayView endTag)
{
    while ((at = findTagText(text, endTag, at)) >= 0) {
        const qsizetype after = at + endTag.size();
        if (after < text.size() && (isBlank(text[after]) || text[after] == '/' || text[after] == '>'))
            return at;
        at = after;
    }
    return -1;
}

// The key of an anchor name: upper-cased, its character references decoded as a link's are.
QByteArray anchorKey(QByteArrayView name)
{
    if (std::memchr(name.data(), '&', size_t(name.size())))
        return UpperAscii(DecodeCharacterReferences(name));
    return UpperAscii(name);
}

} // namespace

PageBuffer::PageBuffer(QByteArrayView fileBytes)
    : m_text(EraseCommentBytes(fileBytes, &m_erased))
{
    findValues();
}

// One run over the page's tags finds the values of the four attribute passes (see PassScanner).
// Flattened, so the tag tokens are inlined into the loop over every tag of every page.
[[gnu::flatten]] void PageBuffer::findValues()
{
    enum Slot { Frames, Links, Backgrounds, Images };
    const QByteArrayView text(m_text);
    const char* data = text.data();
    const qsizetype size = text.size();
    qsizetype at = 0;
    int svgDepth = 0; // how many SVG drawings the tags stand in
    while (at < size) {
        const void* hit = std::memchr(data + at, '<', size_t(size - at));
        if (!hit)
            return;
        at = static_cast<const char*>(hit) - data + 1;
        if (at >= size)
            return;
        const char next = data[at];
        const bool endTag = next == '/' && at + 1 < size && IsAsciiLetter(data[at + 1]);
        if (IsAsciiLetter(next) || endTag) {
            const qsizetype nameStart = endTag ? at + 1 : at;
            at = tagNameEnd(text, nameStart);
            const QByteArrayView name = text.sliced(nameStart, at - nameStart);
            const KnownTag* known = endTag ? nullptr : knownTag(name);
            const TagKind kind = known ? known->kind : TagKind::Other;
            qsizetype found[4] = {-1, -1, -1, -1};
            const TagAttributesEnd end = readTagAttributes(text, at, [&](QByteArrayView name, qsizetype start, qsizetype) {
                int slot = -1;
                // A link of an SVG drawing in the page may be written xlink:href.
                if (isWord(name, "HREF") || isWord(name, "XLINK:HREF"))
                    slot = Links;
                else if (isWord(name, "SRC"))
                    slot = kind == TagKind::Frame ? Frames : kind == TagKind::Image ? Images : -1;
                else if (isWord(name, "BACKGROUND"))
                    slot = Backgrounds;
                // Of two attributes of one name, browsers keep the first.
                if (slot >= 0 && found[slot] < 0)
                    found[slot] = start;
            });
            // A quote that never closes, or a tag that never ends, takes the rest of the page.
            if (end.unclosedQuote || end.at >= size)
                return;
            // An end tag's attributes count for nothing, though its values are passed over.
            if (!endTag) {
                for (int slot = Frames; slot <= Images; ++slot) {
                    if (found[slot] >= 0)
                        m_starts[slot].push_back(found[slot]);
                }
            }
            // An SVG drawing's TITLE names the drawing, not the page; "<svg/>" holds nothing.
            if (isWord(name, "SVG")) {
                if (endTag)
                    svgDepth -= svgDepth > 0;
                else if (data[end.at - 1] != '/')
                    ++svgDepth;
            }
            at = end.at + 1;
            if (kind == TagKind::RawText || kind == TagKind::Title) {
                const qsizetype content = at;
                at = rawTextEnd(text, at, known->endTag);
                if (kind == TagKind::Title && svgDepth == 0) {
                    // A title that is never closed is a title all the same, though it gives no value.
                    m_titleElement = true;
                    if (at >= 0)
                        m_titles.push_back(ScannedValue{content, at - content, at});
                }
                if (at < 0)
                    return;
            }
        } else if (next == '!' && at + 2 < size && data[at + 1] == '-' && data[at + 2] == '-') {
            // A comment that erasing kept (one right after another): "<!-->" is a whole one.
            const qsizetype close = FindBytes(text, "-->", at + 1);
            if (close < 0)
                return;
            at = close + 3;
        } else if (next == '!' || next == '?' || next == '/') {
            // A declaration, a processing instruction or "</" without a name runs to the next ">".
            const void* gt = std::memchr(data + at, '>', size_t(size - at));
            if (!gt)
                return;
            at = static_cast<const char*>(gt) - data + 1;
        }
        // Any other "<" is text.
    }
}

PassScanner::PassScanner(const PageBuffer& page, SitePass pass)
    : m_page(page)
    , m_pass(pass)
{
}

std::optional<ScannedValue> PassScanner::next()
{
    if (m_pass == SitePass::Title) {
        if (m_next >= m_page.titles().size())
            return std::nullopt;
        return m_page.titles()[m_next++];
    }
    const std::vector<qsizetype>& starts = m_page.valueStarts(m_pass);
    if (m_next >= starts.size())
        return std::nullopt;
    const qsizetype start = starts[m_next++];
    const qsizetype end = valueEnd(m_page.text(), start);
    return ScannedValue{start, end - start, end};
}

bool IsBlankTitle(const QString& title)
{
    return TagTokens::SkipBlanks(title, 0) == title.size();
}

bool IsMissingTitle(const QString& title)
{
    return IsBlankTitle(title) || title.toLower() == kPlaceholderTitle;
}

// Flattened, so the tag tokens are inlined into a loop that runs over every page an anchor names.
[[gnu::flatten]] AnchorNames::AnchorNames(QByteArrayView text)
{
    // Attributes are read as browsers read them (readTagAttributes), so nothing inside another
    // value names an anchor.
    const char* data = text.data();
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size) {
        const void* hit = std::memchr(data + at, '<', size_t(size - at));
        if (!hit)
            break;
        at = static_cast<const char*>(hit) - data + 1;
        // Only a start tag ("<" and a letter) has attributes.
        if (at >= size || !IsAsciiLetter(data[at])) {
            if (at + 2 < size && data[at] == '!' && data[at + 1] == '-' && data[at + 2] == '-')
                m_commentOpenings.push_back(at - 1);
            continue;
        }
        // After a quote that never closes, the tag ends at the first ">"; that value names nothing.
        at = readTagAttributes(text, tagNameEnd(text, at), [this, data](QByteArrayView name, qsizetype start, qsizetype end) {
                 if (isWord(name, "NAME") || isWord(name, "ID"))
                     m_names.insert(anchorKey(QByteArrayView(data + start, end - start)));
             }).at;
    }
}

bool AnchorNames::contains(QByteArrayView anchor) const
{
    if (anchor.isEmpty() || m_names.contains(UpperAscii(anchor)))
        return true;
    // As written first, then decoded, as browsers look for it, then as a browser sends it.
    if (HoldsByte(anchor, '%') && m_names.contains(UpperAscii(PercentDecoded(anchor))))
        return true;
    const std::optional<QByteArray> sent = FragmentAsSent(anchor);
    return sent && m_names.contains(UpperAscii(*sent));
}

bool PageBuffer::sameAnchors(const AnchorNames& fileAnchors) const
{
    const std::vector<qsizetype>& outside = fileAnchors.commentOpenings();
    return !m_erased.holdTags
        && std::includes(outside.begin(), outside.end(), m_erased.openings.begin(), m_erased.openings.end());
}

const AnchorNames& PageBuffer::anchorNames() const
{
    if (!m_anchorNames)
        m_anchorNames.emplace(m_text);
    return *m_anchorNames;
}

QString NotCheckedStatus()
{
    return QStringLiteral("Not checked: larger than %1 MB").arg(kMaxOpenFileBytes / (1024 * 1024));
}

QString AnchorProblem(AnchorFound found)
{
    switch (found) {
    case AnchorFound::Yes:
        break;
    case AnchorFound::No:
        return QStringLiteral("Broken Anchor");
    case AnchorFound::NotChecked:
        return NotCheckedStatus();
    }
    return {};
}
