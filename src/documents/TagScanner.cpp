#include "documents/TagScanner.h"

#include "documents/TagTokens.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;

bool isLineFeed(QChar c)
{
    return c.unicode() == u'\n' || c.unicode() == kParagraphSeparator;
}

// ASCII-only, as the tag names are: no locale may make another letter match.
bool startsWithUpper(QStringView text, qsizetype at, std::string_view name)
{
    if (text.size() - at < qsizetype(name.size()))
        return false;
    for (qsizetype k = 0; k < qsizetype(name.size()); ++k) {
        char16_t c = text[at + k].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        if (c != char16_t(name[size_t(k)]))
            return false;
    }
    return true;
}

} // namespace

void AppendTagRun(std::vector<TagRun>& runs, qsizetype start, qsizetype length, TagRunKind kind)
{
    if (length <= 0)
        return;
    if (!runs.empty()) {
        TagRun& last = runs.back();
        if (last.kind == kind && last.end() == start) {
            last.length += length;
            return;
        }
    }
    runs.push_back({start, length, kind});
}

HtmlTagScanner::HtmlTagScanner(QStringView text, TagScanOptions options)
    : m_text(text)
    , m_options(options)
    , m_done(text.isEmpty())
{
}

qsizetype HtmlTagScanner::commentEnd(qsizetype lt)
{
    if (m_noCommentEndFrom >= 0 && lt >= m_noCommentEndFrom)
        return -1;
    const qsizetype gt = TagTokens::CommentEnd(m_text, lt);
    if (gt < 0)
        m_noCommentEndFrom = lt;
    return gt;
}

bool HtmlTagScanner::isTableTag(qsizetype lt) const
{
    // A prefix test right after "<": THEAD counts (it begins with TH), TBODY does not.
    static constexpr std::string_view names[] = {"TABLE", "/TABLE", "TD", "/TD", "TH", "/TH", "TR", "/TR"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](std::string_view name) { return startsWithUpper(m_text, lt + 1, name); });
}

qsizetype HtmlTagScanner::walkTag(qsizetype lt, std::vector<TagRun>& runs)
{
    const qsizetype n = m_text.size();
    const QChar* s = m_text.data();

    if (m_options.colorComments && lt + 3 < n && s[lt + 1] == u'!' && s[lt + 2] == u'-' && s[lt + 3] == u'-') {
        const qsizetype gt = commentEnd(lt);
        if (gt < 0)
            return lt + 1; // an unclosed comment is not coloured; the tags after it are
        AppendTagRun(runs, lt, gt + 1 - lt, TagRunKind::Comment);
        return gt + 1;
    }

    const TagRunKind kind = m_options.colorTableTags && isTableTag(lt) ? TagRunKind::TableTag : TagRunKind::Tag;
    if (TagTokens::OpensNoTag(m_text, lt))
        return walkMarkup(lt, kind, runs);

    // A tag ends where browsers end it: at its first ">" outside a quoted value. Its values in double
    // quotes take the quote colour, quotes included.
    qsizetype t0 = lt;
    const auto colourQuote = [&](qsizetype open, qsizetype close) {
        AppendTagRun(runs, t0, open - t0, kind);
        AppendTagRun(runs, open, close + 1 - open, TagRunKind::Quote);
        t0 = close + 1;
    };
    const qsizetype nameStart = lt + 1 < n && s[lt + 1] == u'/' ? lt + 2 : lt + 1;
    const TagTokens::AttributesEnd end = TagTokens::ReadAttributes(
        m_text, TagTokens::TagNameEnd(m_text, nameStart), [&](const TagTokens::AttributeSpan& attribute) {
            const qsizetype open = attribute.value.start - 1;
            if (m_options.colorQuotes && attribute.hasValue && attribute.value.quoted && s[open] == u'"')
                colourQuote(open, attribute.value.end);
        });
    if (end.unclosedQuote) {
        // A value whose quote never closes runs to the first ">" after it, which ends the tag.
        const qsizetype open = end.at - 1;
        const bool coloured = m_options.colorQuotes && s[open] == u'"';
        const qsizetype gt = m_text.indexOf(u'>', end.at);
        if (gt < 0) {
            // The opening quote keeps the tag colour it was given with the tag so far.
            if (coloured)
                AppendTagRun(runs, t0, open + 1 - t0, kind);
            return -1;
        }
        if (coloured)
            colourQuote(open, gt);
        else
            AppendTagRun(runs, t0, gt + 1 - t0, kind);
        return gt + 1;
    }
    if (end.at >= n)
        return -1;
    AppendTagRun(runs, t0, end.at + 1 - t0, kind);
    return end.at + 1;
}

qsizetype HtmlTagScanner::walkMarkup(qsizetype lt, TagRunKind kind, std::vector<TagRun>& runs)
{
    // A declaration or a processing instruction ends at its first ">", quotes or none; the names in
    // double quotes in it (a DOCTYPE's identifiers) take the quote colour up to their closing quote
    // or that ">".
    const qsizetype gt = m_text.indexOf(u'>', lt + 1);
    const QStringView markup = m_text.sliced(lt, (gt < 0 ? m_text.size() : gt + 1) - lt);
    qsizetype t0 = 0;
    if (m_options.colorQuotes) {
        for (qsizetype open = markup.indexOf(u'"'); open >= 0; open = markup.indexOf(u'"', t0)) {
            qsizetype close = markup.indexOf(u'"', open + 1);
            if (close < 0) {
                if (gt < 0) {
                    // Open at the end of the text: the opening quote keeps the tag colour.
                    AppendTagRun(runs, lt + t0, open + 1 - t0, kind);
                    return -1;
                }
                close = markup.size() - 1;
            }
            AppendTagRun(runs, lt + t0, open - t0, kind);
            AppendTagRun(runs, lt + open, close + 1 - open, TagRunKind::Quote);
            t0 = close + 1;
        }
    }
    if (gt < 0)
        return -1;
    AppendTagRun(runs, lt + t0, markup.size() - t0, kind);
    return gt + 1;
}

void HtmlTagScanner::scan(qsizetype budget, std::vector<TagRun>& runs)
{
    const qsizetype n = m_text.size();
    const qsizetype stop = std::min(n, m_pos + std::max<qsizetype>(budget, 1));
    while (!m_done && m_pos < stop) {
        const qsizetype lt = m_text.indexOf(u'<', m_pos);
        const qsizetype next = lt < 0 ? -1 : walkTag(lt, runs);
        if (next < 0) {
            m_pos = n;
            m_done = true;
            return;
        }
        m_pos = next;
    }
    if (m_pos >= n)
        m_done = true;
}

ScriptCommentScanner::ScriptCommentScanner(QStringView text)
    : m_text(text)
    , m_done(text.isEmpty())
{
}

qsizetype ScriptCommentScanner::findLineEnd(qsizetype from)
{
    if (m_noLineEndFrom >= 0 && from >= m_noLineEndFrom)
        return -1;
    const QChar* s = m_text.data();
    for (qsizetype k = from; k < m_text.size(); ++k) {
        if (isLineFeed(s[k]))
            return k;
    }
    m_noLineEndFrom = from;
    return -1;
}

void ScriptCommentScanner::scan(qsizetype budget, std::vector<TagRun>& runs)
{
    const qsizetype n = m_text.size();
    const qsizetype stop = std::min(n, m_pos + std::max<qsizetype>(budget, 1));
    while (!m_done && m_pos < stop) {
        const qsizetype hash = m_text.indexOf(u'#', m_pos);
        if (hash < 0) {
            m_pos = n;
            m_done = true;
            return;
        }
        if (hash + 1 < n && m_text[hash + 1] == u'!') {
            const qsizetype e = findLineEnd(hash + 1);
            if (e < 0) {
                m_pos = hash + 1; // not coloured; a later "#" on this last line ends the scan
            } else {
                AppendTagRun(runs, hash, e + 1 - hash, TagRunKind::ScriptDirective);
                m_pos = e + 1;
            }
            continue;
        }
        const qsizetype e = findLineEnd(hash);
        if (e < 0) {
            // A last comment without a line end stays uncoloured.
            m_pos = n;
            m_done = true;
            return;
        }
        AppendTagRun(runs, hash, e + 1 - hash, TagRunKind::ScriptComment);
        m_pos = e + 1;
    }
    if (m_pos >= n)
        m_done = true;
}

std::vector<TagRun> ScanHtmlTags(QStringView text, TagScanOptions options)
{
    std::vector<TagRun> runs;
    HtmlTagScanner scanner(text, options);
    while (!scanner.done())
        scanner.scan(text.size(), runs);
    return runs;
}

std::vector<TagRun> ScanScriptComments(QStringView text)
{
    std::vector<TagRun> runs;
    ScriptCommentScanner scanner(text);
    while (!scanner.done())
        scanner.scan(text.size(), runs);
    return runs;
}
