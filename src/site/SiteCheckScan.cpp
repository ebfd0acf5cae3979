#include "site/SiteCheckScan.h"

#include "common/TagLookup.h"
#include "common/TagTokens.h"
#include "platform/FileAccess.h"
#include "platform/TextFile.h"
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

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// What ends a tag's or an attribute's name: a blank, "=", "/" or ">".
struct NameEnds {
    bool ends[256] = {};
    NameEnds()
    {
        for (int c = 0; c < 256; ++c)
            ends[c] = TagTokens::IsBlank(char16_t(c)) || c == '=' || c == '/' || c == '>';
    }
};
const NameEnds kNameEnds;

bool isNameEnd(char c) { return kNameEnds.ends[static_cast<unsigned char>(c)]; }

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
qsizetype tagNameEnd(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && (text[at] == '=' || !isNameEnd(text[at])))
        ++at;
    return at;
}

// Where the attributes of a tag end: at its ">" (the end of the text when it has none), or just
// after the quote of a value that never closes.
struct TagAttributesEnd {
    qsizetype at = 0;
    bool unclosedQuote = false;
};

// Reads the attributes of a tag from at (just after its name) as browsers read them: a name runs
// up to a blank, "=", "/" or ">", blanks may stand around "=", and a value is quoted with either
// quote or runs up to a blank or ">"; a value is passed over whole, so nothing inside it counts.
// attribute(name, start, end) is called for each attribute with a value, start and end bounding the
// value inside its quotes.
template <typename Attribute>
TagAttributesEnd readTagAttributes(QByteArrayView text, qsizetype at, Attribute&& attribute)
{
    const char* data = text.data();
    const qsizetype size = text.size();
    while (true) {
        at = TagTokens::SkipBlanks(text, at);
        if (at >= size || data[at] == '>')
            return {at, false};
        if (data[at] == '/') {
            ++at;
            continue;
        }
        const qsizetype nameStart = at;
        while (at < size && !isNameEnd(data[at]))
            ++at;
        const qsizetype equals = TagTokens::SkipBlanks(text, at);
        if (equals >= size || data[equals] != '=')
            continue;
        const QByteArrayView name(data + nameStart, at - nameStart);
        at = TagTokens::SkipBlanks(text, equals + 1);
        if (at < size && TagTokens::IsQuote(TagTokens::unit(data[at]))) {
            const void* close = std::memchr(data + at + 1, data[at], size_t(size - at - 1));
            if (!close)
                return {at + 1, true};
            const qsizetype end = static_cast<const char*>(close) - data;
            attribute(name, at + 1, end);
            at = end + 1;
            continue;
        }
        const qsizetype start = at;
        while (at < size && !isBlank(data[at]) && data[at] != '>')
            ++at;
        attribute(name, start, at);
    }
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

// The elements whose tags give values, and those whose content is no markup to browsers.
enum class TagKind { Other, Frame, Image, RawText };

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
    {"TITLE", TagKind::RawText, "</TITLE"},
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
    while (at < size) {
        const void* hit = std::memchr(data + at, '<', size_t(size - at));
        if (!hit)
            return;
        at = static_cast<const char*>(hit) - data + 1;
        if (at >= size)
            return;
        const char next = data[at];
        const bool endTag = next == '/' && at + 1 < size && isLetter(data[at + 1]);
        if (isLetter(next) || endTag) {
            const qsizetype nameStart = endTag ? at + 1 : at;
            at = tagNameEnd(text, nameStart);
            const KnownTag* known = endTag ? nullptr : knownTag(text.sliced(nameStart, at - nameStart));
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
            at = end.at + 1;
            if (kind == TagKind::RawText && (at = rawTextEnd(text, at, known->endTag)) < 0)
                return;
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
    if (m_ended)
        return std::nullopt;
    if (m_pass != SitePass::Title) {
        const std::vector<qsizetype>& starts = m_page.valueStarts(m_pass);
        if (m_next >= starts.size()) {
            m_ended = true;
            return std::nullopt;
        }
        const qsizetype start = starts[m_next++];
        const qsizetype end = valueEnd(m_page.text(), start);
        return ScannedValue{start, end - start, end};
    }
    const QByteArray& text = m_page.text();
    const QByteArrayView open("<TITLE>");
    const qsizetype at = findTagText(text, open, m_from);
    const qsizetype close = at < 0 ? -1 : findTagText(text, "</TITLE>", at + open.size());
    if (close < 0) {
        // No title, or one that is never closed, ends the pass.
        m_ended = true;
        return std::nullopt;
    }
    m_from = close + 3;
    const qsizetype start = at + open.size();
    return ScannedValue{start, close - start, close};
}

bool IsAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

QString DecodeValue(QByteArrayView bytes)
{
    return IsAscii(bytes) ? QString::fromLatin1(bytes) : DecodeText(bytes.toByteArray());
}

namespace {

// An empty view may hold no data pointer at all, which memchr must not be given.
bool holds(QByteArrayView bytes, char c) { return !bytes.isEmpty() && std::memchr(bytes.data(), c, size_t(bytes.size())); }

} // namespace

QString OnOneLine(const QString& value, bool title)
{
    if (!value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    QString line;
    line.reserve(value.size());
    for (const QChar c : value) {
        if (c != u'\n' && c != u'\r')
            line += c;
        else if (title)
            line += u' ';
    }
    return line;
}

bool HoldsLineEnd(QByteArrayView bytes) { return holds(bytes, '\n') || holds(bytes, '\r'); }

bool IsMissingTitle(const QString& title)
{
    return TrimBlanks(title).isEmpty() || title.toLower() == kPlaceholderTitle;
}

namespace {

bool startsWithNoCase(QByteArrayView value, QByteArrayView prefix)
{
    return value.size() >= prefix.size() && value.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

} // namespace

qsizetype SchemeLength(QByteArrayView value)
{
    if (value.isEmpty() || !isLetter(value.front()))
        return 0;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == ':')
            return i;
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return 0;
    }
    return 0;
}

bool IsOtherScheme(QByteArrayView value)
{
    const qsizetype scheme = SchemeLength(value);
    return scheme > 1 && !(scheme == 4 && startsWithNoCase(value, "file"));
}

bool IsDrivePath(QByteArrayView value) { return SchemeLength(value) == 1; }

bool IsImageName(const QString& name)
{
    return name.endsWith(QLatin1String("gif"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String("jpg"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String("jpeg"), Qt::CaseInsensitive);
}

bool IsShownAsItIs(const QString& name)
{
    for (const char* ending : {".txt", ".json", ".css", ".js", ".md", ".csv"}) {
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool IsShownAsPage(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || name.indexOf(QLatin1Char('/'), dot) >= 0)
        return false;
    const QStringView ending = QStringView(name).sliced(dot + 1);
    for (const char* page : {"html", "htm", "xhtml", "xht", "shtml"}) {
        if (ending.compare(QLatin1String(page), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ScriptPart(const QString& value)
{
    if (const qsizetype cgi = value.indexOf(QLatin1String(".cgi")); cgi >= 0)
        return value.left(cgi + 4);
    if (const qsizetype pl = value.indexOf(QLatin1String(".pl")); pl >= 0)
        return value.left(pl + 3);
    return {};
}

QByteArrayView TrimmedValue(QByteArrayView value)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!value.isEmpty() && blank(value.front()))
        value = value.sliced(1);
    while (!value.isEmpty() && blank(value.back()))
        value.chop(1);
    return value;
}

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The file part of a local address as text: a "\" written in it read as "/", as browsers read it
// (but not one written as %5C, a name's own), escapes decoded, the bytes read as UTF-8 or else
// Windows-1252. A NUL names no file.
QString fileName(QByteArrayView part, const QString* text, LinkTarget& target)
{
    QByteArray slashed;
    if (holds(part, '\\')) {
        slashed = part.toByteArray();
        slashed.replace('\\', '/');
        part = slashed;
        text = nullptr;
    }
    if (!holds(part, '%')) {
        target.noFile = target.noFile || holds(part, '\0');
        return text ? text->left(part.size()) : DecodeValue(part);
    }
    const QByteArray decoded = PercentDecoded(part);
    target.noFile = target.noFile || decoded.contains('\0');
    return DecodeValue(decoded);
}

} // namespace

QByteArray PercentDecoded(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        int high = 0;
        int low = 0;
        if (bytes[i] == '%' && i + 2 < bytes.size() && (high = hexValue(bytes[i + 1])) >= 0 && (low = hexValue(bytes[i + 2])) >= 0) {
            out += char(high * 16 + low);
            i += 2;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

LinkTarget ReadAddress(QByteArrayView value, QByteArray& storage, const QString* text)
{
    LinkTarget target;
    QByteArrayView address = TrimmedValue(value);
    if (holds(address, '&')) {
        storage = DecodeCharacterReferences(address);
        address = TrimmedValue(storage);
    }
    // Browsers drop every tab and line end inside an address, as a value wrapped by hand has them.
    if (holds(address, '\t') || HoldsLineEnd(address)) {
        QByteArray joined;
        joined.reserve(address.size());
        for (const char c : address) {
            if (c != '\t' && c != '\n' && c != '\r')
                joined += c;
        }
        storage = std::move(joined);
        address = storage;
    }
    if (address.data() != value.data() || address.size() != value.size())
        text = nullptr;
    // Another scheme, or "//" and a host: another server's address.
    if (IsOtherScheme(address) || address.startsWith("//")) {
        target.remote = true;
        return target;
    }
    QByteArrayView file = address;
    if (const qsizetype hash = address.indexOf('#'); hash >= 0) {
        target.anchor = address.sliced(hash + 1);
        file = address.first(hash);
    }
    if (const qsizetype query = file.indexOf('?'); query >= 0) {
        target.query = true;
        file = file.first(query);
    }
    if (!startsWithNoCase(file, "file:")) {
        target.noFile = IsDrivePath(file);
        target.file = fileName(file, text, target);
        return target;
    }
    QByteArrayView path = file.sliced(5);
    if (path.startsWith("//")) {
        path = path.sliced(2);
        const qsizetype slash = path.indexOf('/');
        const QByteArrayView host = slash < 0 ? path : path.first(slash);
        if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0) {
            target.remote = true;
            return target;
        }
        path = slash < 0 ? QByteArrayView("/") : path.sliced(slash);
    }
    // "file:a.html" without a slash is relative to the page, as a browser takes it.
    target.fileUrl = path.startsWith('/');
    target.file = fileName(path, nullptr, target);
    return target;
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
        if (at >= size || !isLetter(data[at])) {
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
    // As written first, then decoded, as browsers look for it.
    return holds(anchor, '%') && m_names.contains(UpperAscii(PercentDecoded(anchor)));
}

bool PageBuffer::hasTitleElement() const
{
    const QByteArrayView text(m_text);
    for (qsizetype at = 0; (at = findTagText(text, "<TITLE", at)) >= 0;) {
        at += 6;
        if (at < text.size() && (isBlank(text[at]) || text[at] == '/' || text[at] == '>'))
            return true;
    }
    return false;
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
