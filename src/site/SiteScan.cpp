/*
 * Finds tagged values in a page's bytes by plain byte search. PageBuffer erases HTML comments once
 * and keeps an ASCII upper-cased copy of the same length, so an offset found in the copy also
 * points into the text. PassScanner walks one pass's opening and closing texts through that copy,
 * each next() resuming after the last value. The other helpers decode values, trim spaces and sort
 * names into remote, image, script and anchored ones.
 */
#include "site/SiteScan.h"

#include "platform/TextFile.h"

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
    // The pass's number indexes this table, so each entry's place must match its SitePass value.
    return kTexts[int(pass)];
}

qsizetype FindBytes(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    // A start past the end or a needle longer than what remains gives -1; an empty needle is found
    // at the start itself, so "abc" from 3 gives 3.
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
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = in[i];
        // Only a to z change and every byte keeps its place, bytes of 0x80 and up included, which
        // lets offsets in the copy serve the text.
        out[i] = (c >= 'a' && c <= 'z') ? char(c - ('a' - 'A')) : c;
    }
    return upper;
}

QByteArray EraseCommentBytes(QByteArrayView text)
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
        // The search starts one byte after "<!--" begins: in "<!-->" it finds "-->" at 2, so all
        // five bytes are erased as one comment.
        const qsizetype end = FindBytes(text, close, at + 1);
        if (end < 0)
            return kept; // an unterminated comment runs to the end of the page
        keepFrom = end + 3;
        // The next "<!--" is looked for from the character after the one following "-->".
        at = FindBytes(text, open, keepFrom + 1);
    }
    // Whatever follows the last closed comment is kept as it is.
    kept.append(text.sliced(keepFrom));
    return kept;
}

PageBuffer::PageBuffer(QByteArrayView fileBytes)
    : m_text(EraseCommentBytes(fileBytes))
    , m_upper(UpperAscii(m_text))
{
}

PassScanner::PassScanner(const PageBuffer& page, SitePass pass)
    : m_page(page)
    , m_texts(PassTexts(pass))
{
}

std::optional<ScannedValue> PassScanner::next()
{
    if (m_ended)
        return std::nullopt;
    const QByteArray& upper = m_page.upper();
    const qsizetype at = FindBytes(upper, m_texts.open, m_from);
    if (at < 0) {
        m_ended = true;
        return std::nullopt;
    }
    const qsizetype start = at + m_texts.open.size();
    // The closing text is looked for from the value's first byte, so an empty value such as
    // HREF="" ends at its start.
    const qsizetype close = FindBytes(upper, m_texts.close, start);
    if (close < 0) {
        // A value whose closing text never comes ends the pass.
        m_ended = true;
        return std::nullopt;
    }
    m_from = close + 3;
    // The value's offset, its length and where its closing text begins: for HREF="a.htm" at 10
    // these are 16, 5 and 21.
    return ScannedValue{start, close - start, close};
}

QString DecodeValue(QByteArrayView bytes)
{
    for (const char c : bytes) {
        // Any byte of 0x80 or more sends the whole value through DecodeText; otherwise every byte
        // is ASCII and Latin-1 reads it unchanged.
        if (static_cast<unsigned char>(c) >= 0x80)
            return DecodeText(bytes.toByteArray());
    }
    return QString::fromLatin1(bytes);
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only spaces are trimmed; tabs and line breaks stay.
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

bool IsMissingTitle(const QString& title)
{
    // The placeholder comparison uses the untrimmed title, lower-cased.
    return TrimBlanks(title).isEmpty() || title.toLower() == kPlaceholderTitle;
}

bool IsRemoteValue(const QString& value)
{
    for (const char* prefix : {"mailto:", "ftp://", "http://", "https://"}) {
        if (value.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool IsImageName(const QString& name)
{
    // Only the name's ending is compared, so "a.Gif" and "photo.JPEG" are images and "b.png" is
    // not.
    const QString three = name.right(3);
    return three.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0
        || three.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0
        || name.right(4).compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
}

QString ScriptPart(const QString& value)
{
    // ".cgi" is tried before ".pl", case-sensitively and at its first occurrence: "run.cgi?x=1"
    // gives "run.cgi", "a.pl/b" gives "a.pl", and a value with neither gives an empty string.
    if (const qsizetype cgi = value.indexOf(QLatin1String(".cgi")); cgi >= 0)
        return value.left(cgi + 4);
    if (const qsizetype pl = value.indexOf(QLatin1String(".pl")); pl >= 0)
        return value.left(pl + 3);
    return {};
}

std::optional<QByteArrayView> AnchorOf(QByteArrayView value)
{
    // The first "#" splits the value: "page.htm#top" gives "top", and a value ending in "#" gives
    // an empty anchor rather than none.
    const qsizetype hash = value.indexOf('#');
    if (hash < 0)
        return std::nullopt;
    return value.sliced(hash + 1);
}

bool NamesAnchor(QByteArrayView upperTarget, QByteArrayView anchor)
{
    const QByteArray name = UpperAscii(anchor);
    // The target must already be upper-cased; the anchor is matched after NAME= both bare and in
    // double quotes.
    if (FindBytes(upperTarget, QByteArray("NAME=") + name, 0) >= 0)
        return true;
    return FindBytes(upperTarget, QByteArray("NAME=\"") + name + '"', 0) >= 0;
}
