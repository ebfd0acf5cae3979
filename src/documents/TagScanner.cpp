#include "documents/TagScanner.h"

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

qsizetype HtmlTagScanner::findCommentEnd(qsizetype from)
{
    if (m_noCommentEndFrom >= 0 && from >= m_noCommentEndFrom)
        return -1;
    const qsizetype at = m_text.indexOf(u"-->", from);
    if (at < 0)
        m_noCommentEndFrom = from;
    return at;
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
        const qsizetype e = findCommentEnd(lt + 1);
        if (e < 0)
            return lt + 1; // an unclosed comment is not coloured; the tags after it are
        AppendTagRun(runs, lt, e + 3 - lt, TagRunKind::Comment);
        return e + 3;
    }

    const TagRunKind kind = m_options.colorTableTags && isTableTag(lt) ? TagRunKind::TableTag : TagRunKind::Tag;
    qsizetype t0 = lt;
    qsizetype j = lt;
    for (;;) {
        if (s[j] == u'>') {
            AppendTagRun(runs, t0, j + 1 - t0, kind);
            return j + 1;
        }
        if (j == n - 1)
            return -1;
        ++j;
        if (s[j] == u'"' && m_options.colorQuotes) {
            const qsizetype q = j;
            AppendTagRun(runs, t0, q - t0, kind);
            j = q + 1;
            // A ">" right after the opening quote does not end the value; a later one does.
            bool open = j >= n;
            while (!open && s[j] != u'"') {
                ++j;
                if (j >= n)
                    open = true;
                else if (s[j] == u'>')
                    break;
            }
            if (open) {
                // The opening quote keeps the tag colour it was given with the tag so far.
                AppendTagRun(runs, q, 1, kind);
                return -1;
            }
            AppendTagRun(runs, q, j + 1 - q, TagRunKind::Quote);
            t0 = j + 1;
        }
    }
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
