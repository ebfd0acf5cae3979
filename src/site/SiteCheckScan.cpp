#include "site/SiteCheckScan.h"

#include "common/TagLookup.h"
#include "common/TagTokens.h"
#include "platform/FileAccess.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstring>

qint64 gScanPos = 0;
QString gSiteLink;

const SitePassTexts& PassTexts(SitePass pass)
{
    static const SitePassTexts kTexts[] = {
        {"<TITLE>", "</TITLE>", QStringLiteral("Searching for page title..."), QString()},
        {"FRAME SRC=\"", "\"", QStringLiteral("Extracting Frame source links..."),
         QStringLiteral("   Frame Source Links:")},
        {"HREF=\"", "\"", QStringLiteral("Extracting local links..."), QStringLiteral("   Links:")},
        {"BACKGROUND=\"", "\"", QStringLiteral("Extracting background image filenames..."),
         QStringLiteral("   Background Image:")},
        {"IMG SRC=\"", "\"", QStringLiteral("Extracting image filenames..."), QStringLiteral("   Images:")},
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

PageBuffer::PageBuffer(QByteArrayView fileBytes)
    : m_text(EraseCommentBytes(fileBytes, &m_erased))
    , m_upper(UpperAscii(m_text))
{
    // Every opening text of the quoted passes ends in =" : look at what stands before each quote.
    const char* data = m_upper.constData();
    const qsizetype size = m_upper.size();
    for (qsizetype q = 1; q < size;) {
        const void* hit = std::memchr(data + q, '"', size_t(size - q));
        if (!hit)
            break;
        q = static_cast<const char*>(hit) - data;
        if (data[q - 1] == '=') {
            for (SitePass pass : {SitePass::FrameSources, SitePass::Links, SitePass::Backgrounds, SitePass::Images}) {
                const QByteArrayView open = PassTexts(pass).open;
                const qsizetype at = q + 1 - open.size();
                if (at >= 0 && std::memcmp(data + at, open.data(), size_t(open.size())) == 0)
                    m_starts[int(pass) - 1].push_back(q + 1);
            }
        }
        ++q;
    }
}

PassScanner::PassScanner(const PageBuffer& page, SitePass pass)
    : m_page(page)
    , m_pass(pass)
    , m_texts(PassTexts(pass))
{
}

std::optional<ScannedValue> PassScanner::next()
{
    if (m_ended)
        return std::nullopt;
    const QByteArray& upper = m_page.upper();
    qsizetype start = -1;
    if (m_pass == SitePass::Title) {
        const qsizetype at = FindBytes(upper, m_texts.open, m_from);
        if (at >= 0)
            start = at + m_texts.open.size();
    } else {
        // The next opening text that begins at or after the search position.
        const std::vector<qsizetype>& starts = m_page.valueStarts(m_pass);
        while (m_next < starts.size() && starts[m_next] - m_texts.open.size() < m_from)
            ++m_next;
        if (m_next < starts.size())
            start = starts[m_next++];
    }
    if (start < 0) {
        m_ended = true;
        return std::nullopt;
    }
    const qsizetype close = FindBytes(upper, m_texts.close, start);
    if (close < 0) {
        // A value whose closing text never comes ends the pass.
        m_ended = true;
        return std::nullopt;
    }
    m_from = close + 3;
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

bool IsRemoteValue(QByteArrayView value)
{
    // Most values are local, and their first letter tells.
    const char first = value.isEmpty() ? '\0' : char(value.front() | 0x20);
    if (first != 'm' && first != 'f' && first != 'h')
        return false;
    for (const char* prefix : {"mailto:", "ftp://", "http://", "https://"}) {
        if (startsWithNoCase(value, prefix))
            return true;
    }
    return false;
}

bool IsImageName(const QString& name)
{
    return name.endsWith(QLatin1String("gif"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String("jpg"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String("jpeg"), Qt::CaseInsensitive);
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

LinkTarget LinkTargetOf(QByteArrayView value, const QString* text)
{
    LinkTarget target;
    QByteArrayView file = value;
    if (const qsizetype hash = value.indexOf('#'); hash >= 0) {
        target.anchor = value.sliced(hash + 1);
        file = value.first(hash);
    }
    if (const qsizetype query = file.indexOf('?'); query >= 0) {
        target.query = true;
        file = file.first(query);
    }
    if (!startsWithNoCase(file, "file:")) {
        target.file = text ? text->left(file.size()) : DecodeValue(file);
        return target;
    }
    QByteArrayView path = file.sliced(5);
    if (path.startsWith("//")) {
        path = path.sliced(2);
        const qsizetype slash = path.indexOf('/');
        const QByteArrayView host = slash < 0 ? path : path.first(slash);
        if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0) {
            target.otherHost = true;
            return target;
        }
        path = slash < 0 ? QByteArrayView("/") : path.sliced(slash);
    }
    // "file:a.html" without a slash is relative to the page, as a browser takes it.
    target.fileUrl = path.startsWith('/');
    target.file = DecodeValue(QByteArray::fromPercentEncoding(path.toByteArray()));
    return target;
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

} // namespace

// Flattened, so the tag tokens are inlined into a loop that runs over every page an anchor names.
[[gnu::flatten]] AnchorNames::AnchorNames(QByteArrayView text)
{
    // Attributes are read as browsers read them: a name runs up to a blank, "=", "/" or ">", and a
    // value is passed over whole, so nothing inside one counts. NAME and ID values are read by the
    // tag tokens; any other quoted value ends at its closing quote, as the tokens end one.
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
        while (at < size && (data[at] == '=' || !isNameEnd(data[at])))
            ++at;
        while (true) {
            at = TagTokens::SkipBlanks(text, at);
            if (at >= size || data[at] == '>')
                break;
            if (data[at] == '/') {
                ++at;
                continue;
            }
            const qsizetype nameStart = at;
            while (at < size && !isNameEnd(data[at]))
                ++at;
            const QByteArrayView name(data + nameStart, at - nameStart);
            const qsizetype equals = TagTokens::SkipBlanks(text, at);
            if (equals >= size || data[equals] != '=')
                continue;
            at = equals + 1;
            const bool anchor = isWord(name, "NAME") || isWord(name, "ID");
            if (const qsizetype quote = TagTokens::SkipBlanks(text, at);
                !anchor && quote < size && TagTokens::IsQuote(TagTokens::unit(data[quote]))) {
                const void* close = std::memchr(data + quote + 1, data[quote], size_t(size - quote - 1));
                if (!close) {
                    // The tag ends at the first ">" after a quote that never closes.
                    at = quote + 1;
                    break;
                }
                at = static_cast<const char*>(close) - data + 1;
                continue;
            }
            const TagTokens::ValueSpan value = TagTokens::ReadValue(text, at);
            if (value.quoted && !value.closed) {
                // The tag ends at the first ">" after a quote that never closes; the value names nothing.
                at = value.start;
                break;
            }
            if (anchor)
                m_names.insert(UpperAscii(text.sliced(value.start, value.end - value.start)));
            // Past the value whole: nothing inside it names an anchor.
            at = value.quoted ? value.end + 1 : value.end;
        }
    }
}

bool AnchorNames::contains(QByteArrayView anchor) const
{
    return anchor.isEmpty() || m_names.contains(UpperAscii(anchor));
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
