#include "site/SiteCheckScan.h"

#include "documents/PageReader.h"
#include "documents/TagTokens.h"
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

// The elements whose SRC gives a value, and the title's.
enum class TagKind { Other, Frame, Image, Title };

TagKind kindOf(QByteArrayView name)
{
    switch (name.size()) {
    case 3:
        return isWord(name, "IMG") ? TagKind::Image : TagKind::Other;
    case 5:
        return isWord(name, "FRAME") ? TagKind::Frame : isWord(name, "TITLE") ? TagKind::Title : TagKind::Other;
    case 6:
        return isWord(name, "IFRAME") ? TagKind::Frame : TagKind::Other;
    default:
        return TagKind::Other;
    }
}

// The key of an anchor name: in UTF-8, upper-cased, its character references decoded as a link's
// are.
QByteArray anchorKey(QByteArrayView name, const PageEncoding& page)
{
    if (std::memchr(name.data(), '&', size_t(name.size())))
        return UpperAscii(DecodeCharacterReferences(name, &page));
    if (IsAscii(name) || page.isUtf8())
        return UpperAscii(name);
    return UpperAscii(DecodeWindows1252(name).toUtf8());
}

} // namespace

PageBuffer::PageBuffer(QByteArrayView fileBytes)
{
    std::vector<std::pair<qsizetype, qsizetype>> comments;
    findValues(fileBytes, comments);
    eraseComments(fileBytes, comments);
}

void PageBuffer::eraseComments(QByteArrayView page, const std::vector<std::pair<qsizetype, qsizetype>>& comments)
{
    // Where each comment taken out ends, and how many bytes were taken out up to there.
    struct Cut {
        qsizetype end;
        qsizetype erased;
    };
    std::vector<Cut> cuts;
    qsizetype keepFrom = 0;
    for (const auto& [start, end] : comments) {
        // A comment that begins right where the one taken out before it ends stays in the text.
        if (start == keepFrom && !cuts.empty())
            continue;
        if (cuts.empty())
            m_text.reserve(page.size());
        m_text.append(page.sliced(keepFrom, start - keepFrom));
        m_erased.openings.push_back(start);
        m_erased.holdTags = m_erased.holdTags || std::memchr(page.data() + start + 1, '<', size_t(end - start - 1));
        cuts.push_back(Cut{end, (cuts.empty() ? 0 : cuts.back().erased) + end - start});
        keepFrom = end;
    }
    if (cuts.empty()) {
        m_text = page.toByteArray();
        return;
    }
    m_text.append(page.sliced(keepFrom));

    // The values were found in the page as it is; their places are counted in the page without its
    // comments. None stands in a comment.
    auto place = [&cuts](qsizetype at) {
        const auto after = std::upper_bound(cuts.begin(), cuts.end(), at, [](qsizetype a, const Cut& cut) { return a < cut.end; });
        return after == cuts.begin() ? at : at - std::prev(after)->erased;
    };
    for (std::vector<qsizetype>& starts : m_starts) {
        for (qsizetype& start : starts)
            start = place(start);
    }
    for (ScannedValue& title : m_titles) {
        title.start = place(title.start);
        title.closeAt = place(title.closeAt);
    }
}

// One run over the page's tags, as a browser reads them without running its scripts, finds the
// values of the four attribute passes (see PassScanner), the titles and the comments. Flattened, so
// the reading is inlined into the loop over every tag of every page.
[[gnu::flatten]] void PageBuffer::findValues(QByteArrayView page, std::vector<std::pair<qsizetype, qsizetype>>& comments)
{
    enum Slot { Frames, Links, Backgrounds, Images };
    const char* data = page.data();
    // Where the tag in hand has its first SRC, HREF and BACKGROUND values.
    qsizetype src = -1;
    qsizetype href = -1;
    qsizetype background = -1;
    auto attribute = [&](const TagTokens::AttributeSpan& span) {
        const QByteArrayView name(data + span.nameStart, span.nameEnd - span.nameStart);
        // A link of an SVG drawing in the page may be written xlink:href.
        qsizetype* slot = isWord(name, "HREF") || isWord(name, "XLINK:HREF") ? &href
            : isWord(name, "SRC")                                             ? &src
            : isWord(name, "BACKGROUND")                                      ? &background
                                                                              : nullptr;
        // Of two attributes of one name, browsers keep the first.
        if (slot && *slot < 0)
            *slot = span.value.start;
    };
    // Takes the values of a start tag; says its kind.
    auto values = [&](const PageReading::Tag& tag) {
        const TagKind kind = kindOf(QByteArrayView(data + tag.nameStart, tag.nameEnd - tag.nameStart));
        if (src >= 0 && kind == TagKind::Frame)
            m_starts[Frames].push_back(src);
        if (href >= 0)
            m_starts[Links].push_back(href);
        if (background >= 0)
            m_starts[Backgrounds].push_back(background);
        if (src >= 0 && kind == TagKind::Image)
            m_starts[Images].push_back(src);
        src = href = background = -1;
        return kind;
    };
    // The text of each IFRAME, NOEMBED and NOFRAMES element: what a framed site offers browsers
    // without frames is its own pages' links, so they are checked too, though a title there is not
    // the page's.
    std::vector<std::pair<qsizetype, qsizetype>> fallbacks;
    auto tag = [&](const PageReading::Tag& tag) {
        // An end tag's attributes count for nothing.
        if (tag.endTag)
            return false;
        const TagKind kind = values(tag);
        // A title that is never closed is a title all the same, though it gives no value.
        if (kind == TagKind::Title && tag.pageElement) {
            m_titleElement = true;
            if (tag.textEnd >= 0)
                m_titles.push_back(ScannedValue{tag.end, tag.textEnd - tag.end, tag.textEnd});
        } else if (tag.holdsText && PageReading::HoldsFallback(page, tag)) {
            fallbacks.emplace_back(tag.end, tag.textEnd < 0 ? page.size() : tag.textEnd);
        }
        return false;
    };
    PageReading::ReadTags(page, false, attribute, tag, 0,
                          [&comments](qsizetype start, qsizetype end) { comments.emplace_back(start, end); });
    if (fallbacks.empty())
        return;
    size_t before[4];
    for (int slot = Frames; slot <= Images; ++slot)
        before[slot] = m_starts[slot].size();
    for (const auto& [from, to] : fallbacks) {
        // A tag that the page, or the text, ends inside is no tag: its values go with it.
        src = href = background = -1;
        PageReading::ReadTags(page.first(to), false, attribute, [&](const PageReading::Tag& tag) {
            if (!tag.endTag)
                values(tag);
            return false;
        }, from);
    }
    // In the order they stand in the page.
    for (int slot = Frames; slot <= Images; ++slot) {
        std::vector<qsizetype>& starts = m_starts[slot];
        std::inplace_merge(starts.begin(), starts.begin() + qsizetype(before[slot]), starts.end());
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

namespace {

// The title as a browser shows it: its character references decoded.
QString shownTitle(const QString& title)
{
    if (!title.contains(QLatin1Char('&')))
        return title;
    return QString::fromUtf8(DecodeCharacterReferences(title.toUtf8()));
}

bool allBlanks(const QString& text) { return TagTokens::SkipBlanks(text, 0) == text.size(); }

} // namespace

bool IsBlankTitle(const QString& title) { return allBlanks(shownTitle(title)); }

bool IsMissingTitle(const QString& title)
{
    const QString shown = shownTitle(title);
    return allBlanks(shown) || shown.toLower() == kPlaceholderTitle;
}

// Flattened, so the tag tokens are inlined into a loop that runs over every page an anchor names.
[[gnu::flatten]] AnchorNames::AnchorNames(QByteArrayView text, const PageEncoding& page)
{
    // Attributes are read as browsers read them (TagTokens::ReadAttributes), so nothing inside
    // another value names an anchor.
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
        // After a quote that never closes, the reading goes on after the quote; that value names
        // nothing.
        at = TagTokens::ReadAttributes(text, TagTokens::TagNameEnd(text, at + 1),
                                       [this, data, &page](const TagTokens::AttributeSpan& span) {
                                           const QByteArrayView name(data + span.nameStart, span.nameEnd - span.nameStart);
                                           if (span.hasValue && (isWord(name, "NAME") || isWord(name, "ID")))
                                               m_names.insert(anchorKey(
                                                   QByteArrayView(data + span.value.start, span.value.end - span.value.start),
                                                   page));
                                       })
                 .at;
    }
}

bool AnchorNames::contains(QByteArrayView anchor) const
{
    if (anchor.isEmpty() || m_names.contains(UpperAscii(anchor)))
        return true;
    // As written first, then decoded, as browsers look for it, then as a browser sends it. The names
    // are UTF-8, so escapes that decode to no UTF-8 ("%E9") name nothing, as in a browser.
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

const AnchorNames& PageBuffer::anchorNames(const PageEncoding& page) const
{
    if (!m_anchorNames)
        m_anchorNames.emplace(m_text, page);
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
