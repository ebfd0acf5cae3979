#include "platform/TextFile.h"

#include "platform/Platform.h"
#include "platform/WriteAll.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 0x80-0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c)
            return 0x80 + i;
    return -1;
}

bool fits(char16_t c, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        return cp1252Byte(c) >= 0;
    case TextEncoding::Ascii:
        return c < 0x80;
    default:
        return true;
    }
}

// The UTF-16 encoding whose byte order mark the bytes begin with; none for any other bytes.
std::optional<TextEncoding> utf16ByMark(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16Le;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16Be;
    return std::nullopt;
}

bool isPrintableAscii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// The code unit at index of UTF-16 bytes in either byte order.
char16_t codeUnit(const unsigned char* p, qsizetype index, bool little)
{
    const unsigned char first = p[2 * index];
    const unsigned char second = p[2 * index + 1];
    return little ? char16_t(first | second << 8) : char16_t(first << 8 | second);
}

#if defined(__SSE2__)
// The eight code units of UTF-16 bytes at p in either byte order, as numbers.
__m128i loadUnits(const unsigned char* p, bool little)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return little ? block : _mm_or_si128(_mm_slli_epi16(block, 8), _mm_srli_epi16(block, 8));
}
#endif

bool holdsLoneSurrogate(const unsigned char* p, qsizetype units, bool little)
{
    qsizetype i = 0;
    while (i < units) {
#if defined(__SSE2__)
        // Most text has no surrogate: eight units at a time while they hold none.
        if (i + 8 <= units) {
            const __m128i block = loadUnits(p + 2 * i, little);
            const __m128i surrogates = _mm_cmpeq_epi16(_mm_and_si128(block, _mm_set1_epi16(short(0xF800))),
                                                       _mm_set1_epi16(short(0xD800)));
            if (_mm_movemask_epi8(surrogates) == 0) {
                i += 8;
                continue;
            }
        }
#endif
        const char16_t unit = codeUnit(p, i, little);
        if (QChar::isSurrogate(unit)) {
            if (!QChar::isHighSurrogate(unit) || i + 1 == units || !QChar::isLowSurrogate(codeUnit(p, i + 1, little)))
                return true;
            ++i;
        }
        ++i;
    }
    return false;
}

// Text in UTF-8 or an 8-bit encoding that holds stray NUL bytes, read as UTF-16 with its high bytes
// on side high: its other bytes are UTF-8 without control characters (ASCII text is), or at least
// three in four of the units with a high byte are two printable ASCII characters, as an 8-bit text
// of Latin letters read two bytes at a time is (a page of Russian, Greek, Korean or Chinese hardly
// ever is).
bool isTextWithStrayNuls(const QByteArray& bytes, const unsigned char* p, qsizetype units, int high)
{
    QByteArray rest = bytes;
    rest.removeIf([](char c) { return c == 0; });
    const bool controls = std::any_of(rest.cbegin(), rest.cend(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r') || b == 0x7F;
    });
    if (!controls && QByteArrayView(rest).isValidUtf8())
        return true;
    qsizetype wide = 0;
    qsizetype asciiPairs = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char highByte = p[2 * i + high];
        if (highByte == 0)
            continue;
        ++wide;
        asciiPairs += isPrintableAscii(highByte) && isPrintableAscii(p[2 * i + 1 - high]);
    }
    return 4 * asciiPairs >= 3 * wide;
}

// UTF-16 without a mark. Text in UTF-8 or an 8-bit encoding holds no zero byte, while UTF-16 has one
// in each ASCII and Latin-1 character (markup, blanks, line ends), on the high side of its code
// unit: the second byte in little endian, the first in big endian. A page of Russian has them only
// at its blanks and markup, one of Japanese or Chinese hardly more, so their number proves nothing;
// where they stand does, and what else holds zero bytes is told apart:
// - a picture or a program holds a zero code unit, a NUL, which no text has;
// - the high side has more zero bytes and bytes the same as in the unit before, at least twice as
//   many as the other side and 3 more: markup and words run within one block (zero, Cyrillic's 04,
//   kana's 30), while a character U+xx00 (U+4E00 and U+AC00 are common) puts a zero on the low
//   side, and in a text with a stray NUL both sides look alike;
// - read in that order, no surrogate stands alone, as one soon does in compressed data;
// - unless zeros stand beside at least half of the units, it is no text with stray NULs.
// A file of odd length is read to its last whole unit.
std::optional<TextEncoding> utf16ByZeroBytes(const QByteArray& bytes)
{
    const qsizetype units = bytes.size() / 2;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (!std::memchr(p, 0, size_t(units * 2)))
        return std::nullopt;
    qsizetype zeros[2] = {0, 0};  // in the first and in the second byte of a unit
    qsizetype scores[2] = {0, 0}; // zero bytes, and bytes the same as in the unit before
    // Counts unit i; false for a NUL.
    auto count = [&](qsizetype i) {
        const unsigned char first = p[2 * i];
        const unsigned char second = p[2 * i + 1];
        zeros[0] += first == 0;
        zeros[1] += second == 0;
        scores[0] += (first == 0) + (i > 0 && first == p[2 * i - 2]);
        scores[1] += (second == 0) + (i > 0 && second == p[2 * i - 1]);
        return first != 0 || second != 0;
    };
    qsizetype i = 0;
    if (units > 0 && !count(i++))
        return std::nullopt;
#if defined(__SSE2__)
    // Eight units at a time, each against the one before, counted a byte each in the first and in
    // the second bytes of the units, and added up before a count can wrap.
    const __m128i zero = _mm_setzero_si128();
    while (i + 8 <= units) {
        __m128i zeroCounts = zero;
        __m128i sameCounts = zero;
        __m128i nuls = zero;
        for (const qsizetype end = std::min(units, i + 8 * 255); i + 8 <= end; i += 8) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i));
            const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i - 2));
            zeroCounts = _mm_sub_epi8(zeroCounts, _mm_cmpeq_epi8(block, zero));
            sameCounts = _mm_sub_epi8(sameCounts, _mm_cmpeq_epi8(block, before));
            nuls = _mm_or_si128(nuls, _mm_cmpeq_epi16(block, zero));
        }
        if (_mm_movemask_epi8(nuls) != 0)
            return std::nullopt;
        auto sum = [&zero](__m128i counts) {
            const __m128i sums = _mm_sad_epu8(counts, zero);
            return qsizetype(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
        };
        const __m128i firstBytes = _mm_set1_epi16(0x00FF);
        const qsizetype firstZeros = sum(_mm_and_si128(zeroCounts, firstBytes));
        const qsizetype secondZeros = sum(_mm_srli_epi16(zeroCounts, 8));
        zeros[0] += firstZeros;
        zeros[1] += secondZeros;
        scores[0] += firstZeros + sum(_mm_and_si128(sameCounts, firstBytes));
        scores[1] += secondZeros + sum(_mm_srli_epi16(sameCounts, 8));
    }
#endif
    for (; i < units; ++i) {
        if (!count(i))
            return std::nullopt;
    }
    const int high = scores[1] > scores[0] ? 1 : 0;
    const qsizetype more = scores[high];
    const qsizetype fewer = scores[1 - high];
    if (more < 2 * fewer || more < fewer + 3)
        return std::nullopt;
    const bool little = high == 1;
    if (holdsLoneSurrogate(p, units, little))
        return std::nullopt;
    if (2 * zeros[high] < units && isTextWithStrayNuls(bytes, p, units, high))
        return std::nullopt;
    return little ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
}

QStringConverter::Encoding utf16Converter(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

} // namespace

bool IsNarrowEncoding(TextEncoding encoding)
{
    return encoding == TextEncoding::Windows1252 || encoding == TextEncoding::Ascii;
}

int CodeUnitBytes(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be ? 2 : 1;
}

std::optional<TextEncoding> Utf16Encoding(const QByteArray& bytes)
{
    if (const std::optional<TextEncoding> marked = utf16ByMark(bytes))
        return marked;
    return utf16ByZeroBytes(bytes);
}

namespace {

// Appends the UTF-8 of one unit that is no surrogate, or of a character beyond it (pairs are joined
// before), at d; returns where the next byte goes.
unsigned char* putUtf8(unsigned char* d, char32_t c)
{
    if (c < 0x80) {
        *d++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
        *d++ = static_cast<unsigned char>(0xC0 | c >> 6);
        *d++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *d++ = static_cast<unsigned char>(0xE0 | c >> 12);
        *d++ = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
        *d++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
        *d++ = static_cast<unsigned char>(0xF0 | c >> 18);
        *d++ = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3F));
        *d++ = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
        *d++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
    return d;
}

} // namespace

QByteArray Utf16ToUtf8(QByteArrayView bytes, TextEncoding encoding)
{
    const bool little = encoding == TextEncoding::Utf16Le;
    const qsizetype units = bytes.size() / 2;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // A unit takes at most three bytes (a pair, two units, four); the rest is given back at the end.
    QByteArray out(units * 3, Qt::Uninitialized);
    auto* const start = reinterpret_cast<unsigned char*>(out.data());
    unsigned char* d = start;
    // The character at unit i, a pair's two units or one unit; i moves past it.
    auto convert = [&](qsizetype& i) {
        const char16_t unit = codeUnit(p, i++, little);
        if (!QChar::isSurrogate(unit))
            d = putUtf8(d, unit);
        else if (QChar::isHighSurrogate(unit) && i < units && QChar::isLowSurrogate(codeUnit(p, i, little)))
            d = putUtf8(d, QChar::surrogateToUcs4(unit, codeUnit(p, i++, little)));
        else
            d = putUtf8(d, QChar::ReplacementCharacter);
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Markup and most words of a page are ASCII: sixteen units at a time, each to its low byte, while
    // they are; else the ASCII ones before the first that is not, then that one and those beyond
    // ASCII after it one at a time.
    const __m128i beyondAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= units) {
        const __m128i first = loadUnits(p + 2 * i, little);
        const __m128i second = loadUnits(p + 2 * (i + 8), little);
        // Written whole, as there is room for it: the bytes past the ASCII ones are written over.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(first, second));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(first, second), beyondAscii), zero))
            == 0xFFFF) {
            d += 16;
            i += 16;
            continue;
        }
        // Two bits a unit, set for one of ASCII.
        const quint32 ascii = quint32(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(first, beyondAscii), zero)))
            | quint32(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(second, beyondAscii), zero))) << 16;
        const int run = __builtin_ctz(~ascii) / 2;
        d += run;
        i += run;
        do
            convert(i);
        while (i < units && codeUnit(p, i, little) >= 0x80);
    }
#endif
    while (i < units)
        convert(i);
    out.truncate(d - start);
    out.squeeze();
    return out;
}

QString DecodeText(const QByteArray& bytes, TextEncoding* detected, QByteArray* loneByte)
{
    if (loneByte)
        loneByte->clear();
    if (const std::optional<TextEncoding> utf16 = Utf16Encoding(bytes)) {
        // The mark stays a character of the text, as in UTF-8, and so goes back to disk.
        QStringDecoder decoder(utf16Converter(*utf16),
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        if (detected)
            *detected = *utf16;
        const qsizetype whole = bytes.size() & ~qsizetype(1);
        if (loneByte && whole < bytes.size())
            *loneByte = bytes.mid(whole);
        return decoder.decode(QByteArrayView(bytes).first(whole));
    }
    if (std::optional<QString> text = DecodeUtf8(bytes)) {
        if (detected) {
            // Only ASCII decodes to as many units as it has bytes; its bytes fit any page's
            // encoding, so the page's own declaration decides what the rest is written in.
            *detected = TextEncoding::Utf8;
            if (text->size() == bytes.size()) {
                const std::optional<TextEncoding> declared = DeclaredEncoding(bytes);
                if (declared && IsNarrowEncoding(*declared))
                    *detected = *declared;
            }
        }
        return std::move(*text);
    }
    if (detected)
        *detected = TextEncoding::Windows1252;
    return DecodeWindows1252(bytes);
}

std::optional<QString> DecodeUtf8(QByteArrayView bytes)
{
    // A byte order mark is kept as a character, so it goes back to disk too.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsLower(QByteArrayView text, QByteArrayView lower)
{
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return lowerAscii(a) == b;
           });
}

bool startsWithLower(QByteArrayView text, qsizetype at, QByteArrayView lower)
{
    if (at + lower.size() > text.size())
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i)
        if (lowerAscii(text[at + i]) != lower[i])
            return false;
    return true;
}

QByteArray lowered(QByteArrayView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = lowerAscii(text[i]);
    return out;
}

// One attribute of a tag as browsers prescan a page for its encoding: at is just past the tag's
// name or the attribute before. False at the tag's end, with at past its ">".
bool nextAttribute(QByteArrayView page, qsizetype& at, QByteArrayView* name, QByteArrayView* value)
{
    const qsizetype n = page.size();
    while (at < n && (isBlank(page[at]) || page[at] == '/'))
        ++at;
    if (at >= n || page[at] == '>') {
        at = std::min(at + 1, n);
        return false;
    }
    const qsizetype nameStart = at++;
    while (at < n && page[at] != '=' && page[at] != '>' && page[at] != '/' && !isBlank(page[at]))
        ++at;
    *name = page.sliced(nameStart, at - nameStart);
    *value = {};
    qsizetype look = at;
    while (look < n && isBlank(page[look]))
        ++look;
    if (look >= n || page[look] != '=')
        return true;
    at = look + 1;
    while (at < n && isBlank(page[at]))
        ++at;
    if (at < n && (page[at] == '"' || page[at] == '\'')) {
        const char quote = page[at++];
        const qsizetype start = at;
        while (at < n && page[at] != quote)
            ++at;
        *value = page.sliced(start, at - start);
        at = std::min(at + 1, n);
    } else {
        const qsizetype start = at;
        while (at < n && page[at] != '>' && !isBlank(page[at]))
            ++at;
        *value = page.sliced(start, at - start);
    }
    return true;
}

// The name after "charset=" in a Content-Type value ("text/html; charset=windows-1252").
QByteArrayView charsetOfContentType(QByteArrayView content)
{
    const QByteArray lower = lowered(content);
    for (qsizetype at = 0; (at = lower.indexOf("charset", at)) >= 0;) {
        at += 7;
        while (at < content.size() && isBlank(content[at]))
            ++at;
        if (at >= content.size() || content[at] != '=')
            continue;
        ++at;
        while (at < content.size() && isBlank(content[at]))
            ++at;
        if (at < content.size() && (content[at] == '"' || content[at] == '\'')) {
            const qsizetype end = content.indexOf(content[at], at + 1);
            return end < 0 ? QByteArrayView() : content.sliced(at + 1, end - at - 1);
        }
        qsizetype end = at;
        while (end < content.size() && content[end] != ';' && !isBlank(content[end]))
            ++end;
        return content.sliced(at, end - at);
    }
    return {};
}

// "iso-8859-2", "ISO_8859-15:1998", "iso885913" and the like: the part's number, else 0.
int iso8859Part(QByteArrayView name)
{
    const QByteArray lower = lowered(name);
    if (!lower.startsWith("iso"))
        return 0;
    qsizetype at = 3;
    if (at < lower.size() && (lower[at] == '-' || lower[at] == '_'))
        ++at;
    if (lower.mid(at, 4) != "8859")
        return 0;
    at += 4;
    if (at < lower.size() && (lower[at] == '-' || lower[at] == '_'))
        ++at;
    const qsizetype colon = lower.indexOf(':', at);
    bool ok = false;
    const int part = lower.mid(at, colon < 0 ? -1 : colon - at).toInt(&ok);
    return ok && part >= 1 && part <= 16 && part != 12 ? part : 0;
}

std::optional<TextEncoding> encodingOfLabel(QByteArrayView label)
{
    // The names browsers take for Windows-1252, and for UTF-8 (UTF-16 named in ASCII is UTF-8 too).
    static const char* const windows1252[] = {
        "ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1", "iso-ir-100",
        "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1", "us-ascii", "windows-1252",
        "x-cp1252"};
    static const char* const utf8[] = {
        "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8",
        "csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16", "utf-16le",
        "unicodefffe", "utf-16be"};
    // Names browsers know of encodings that keep every ASCII byte as ASCII and give other bytes
    // other characters.
    static const char* const asciiAbove[] = {
        "866", "cp866", "csibm866", "ibm866", "l2", "l3", "l4", "l5", "l6", "l9", "latin2", "latin3", "latin4",
        "latin5", "latin6", "csisolatin2", "csisolatin3", "csisolatin4", "csisolatin5", "csisolatin6",
        "csisolatin9", "csisolatincyrillic", "csisolatinarabic", "csisolatingreek", "csisolatinhebrew",
        "cyrillic", "arabic", "greek", "greek8", "hebrew", "ecma-114", "ecma-118", "elot_928", "asmo-708",
        "iso-ir-101", "iso-ir-109", "iso-ir-110", "iso-ir-126", "iso-ir-127", "iso-ir-138", "iso-ir-144",
        "iso-ir-148", "iso-ir-157", "visual", "logical", "csiso88596e", "csiso88596i", "csiso88598e",
        "csiso88598i", "iso-8859-6-e", "iso-8859-6-i", "iso-8859-8-e", "iso-8859-8-i", "sun_eu_greek",
        "koi", "koi8", "koi8-r", "koi8_r", "cskoi8r", "koi8-u", "koi8-ru", "csmacintosh", "mac", "macintosh",
        "x-mac-roman", "x-mac-cyrillic", "x-mac-ukrainian", "dos-874", "tis-620", "windows-874",
        "cp1250", "cp1251", "cp1253", "cp1254", "cp1255", "cp1256", "cp1257", "cp1258", "windows-1250",
        "windows-1251", "windows-1253", "windows-1254", "windows-1255", "windows-1256", "windows-1257",
        "windows-1258", "x-cp1250", "x-cp1251", "x-cp1253", "x-cp1254", "x-cp1255", "x-cp1256", "x-cp1257",
        "x-cp1258", "chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk",
        "iso-ir-58", "x-gbk", "gb18030", "big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5",
        "cseucpkdfmtjapanese", "euc-jp", "x-euc-jp", "csiso2022jp", "iso-2022-jp", "csshiftjis", "ms932",
        "ms_kanji", "shift-jis", "shift_jis", "sjis", "windows-31j", "x-sjis", "cseuckr", "csksc56011987",
        "euc-kr", "iso-ir-149", "korean", "ks_c_5601-1987", "ks_c_5601-1989", "ksc5601", "ksc_5601",
        "windows-949", "x-user-defined"};
    const QByteArrayView name = label.trimmed();
    for (const char* known : windows1252)
        if (equalsLower(name, known))
            return TextEncoding::Windows1252;
    for (const char* known : utf8)
        if (equalsLower(name, known))
            return TextEncoding::Utf8;
    for (const char* known : asciiAbove)
        if (equalsLower(name, known))
            return TextEncoding::Ascii;
    if (const int part = iso8859Part(name))
        return part == 1 ? TextEncoding::Windows1252 : TextEncoding::Ascii;
    return std::nullopt;
}

// The encoding name an XML declaration at the very start of the page gives ("<?xml version="1.0"
// encoding="ISO-8859-1"?>"), as an XHTML page read as XML is read.
QByteArrayView xmlDeclaredCharset(QByteArrayView page)
{
    if (!page.startsWith("<?xml") || page.size() < 6 || !isBlank(page[5]))
        return {};
    const qsizetype end = page.indexOf("?>");
    const QByteArrayView declaration = page.first(end < 0 ? page.size() : end);
    qsizetype at = 5;
    QByteArrayView name;
    QByteArrayView value;
    while (nextAttribute(declaration, at, &name, &value))
        if (equalsLower(name, "encoding"))
            return value.trimmed();
    return {};
}

// The encoding name the first META element that names one gives, before the page's BODY.
QByteArrayView metaDeclaredCharset(QByteArrayView page)
{
    const qsizetype n = page.size();
    qsizetype at = 0;
    while ((at = page.indexOf('<', at)) >= 0) {
        if (startsWithLower(page, at, "<!--")) {
            const qsizetype end = page.indexOf("-->", at + 2);
            at = end < 0 ? n : end + 3;
            continue;
        }
        const bool meta = startsWithLower(page, at, "<meta") && at + 5 < n && (isBlank(page[at + 5]) || page[at + 5] == '/');
        const bool tag = at + 1 < n && (std::isalpha(static_cast<unsigned char>(page[at + 1]))
                                        || (page[at + 1] == '/' && at + 2 < n
                                            && std::isalpha(static_cast<unsigned char>(page[at + 2]))));
        if (!tag) {
            // "<!DOCTYPE", "<?xml" and the like end at their ">"; a lone "<" is text.
            const bool markup = at + 1 < n && (page[at + 1] == '!' || page[at + 1] == '/' || page[at + 1] == '?');
            const qsizetype end = markup ? page.indexOf('>', at + 1) : at;
            at = end < 0 ? n : end + 1;
            continue;
        }
        // The declaration belongs in the head.
        if (startsWithLower(page, at, "<body") && (at + 5 >= n || isBlank(page[at + 5]) || page[at + 5] == '>'))
            return {};
        // Another tag's name runs to a blank or ">", as the prescan reads it: a "/" or a quote in it
        // starts nothing.
        at += meta ? 5 : 1;
        while (!meta && at < n && !isBlank(page[at]) && page[at] != '>')
            ++at;
        QByteArrayView name;
        QByteArrayView value;
        std::optional<QByteArrayView> charset;
        std::optional<QByteArrayView> content;
        bool contentType = false;
        while (nextAttribute(page, at, &name, &value)) {
            if (!meta)
                continue;
            // The first of each attribute counts.
            if (equalsLower(name, "charset") && !charset)
                charset = value;
            else if (equalsLower(name, "content") && !content)
                content = value;
            else if (equalsLower(name, "http-equiv"))
                contentType = contentType || equalsLower(value, "content-type");
        }
        if (!meta)
            continue;
        const QByteArrayView label = charset ? *charset
                                     : contentType && content ? charsetOfContentType(*content)
                                                              : QByteArrayView();
        if (!label.trimmed().isEmpty())
            return label.trimmed();
    }
    return {};
}

} // namespace

QList<QByteArray> DeclaredCharsetNames(QByteArrayView page)
{
    // The META element, as a browser reads an HTML page; then the XML declaration, as XML reads it.
    QList<QByteArray> names;
    if (const QByteArrayView meta = metaDeclaredCharset(page); !meta.isEmpty())
        names << meta.toByteArray();
    if (const QByteArrayView xml = xmlDeclaredCharset(page); !xml.isEmpty())
        names << xml.toByteArray();
    return names;
}

std::optional<TextEncoding> EncodingOfCharset(QByteArrayView name)
{
    return encodingOfLabel(name);
}

std::optional<TextEncoding> DeclaredEncoding(QByteArrayView page)
{
    // A META element naming an encoding the program does not know leaves the XML declaration to count.
    for (const QByteArray& name : DeclaredCharsetNames(page))
        if (const std::optional<TextEncoding> encoding = encodingOfLabel(name))
            return encoding;
    return std::nullopt;
}

QString EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case TextEncoding::Ascii:
        return QStringLiteral("ASCII");
    case TextEncoding::Utf16Le:
        return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16Be:
        return QStringLiteral("UTF-16BE");
    default:
        return QStringLiteral("UTF-8");
    }
}

QByteArray EncodeText(const QString& text, TextEncoding encoding, TextEncoding* used)
{
    if (CodeUnitBytes(encoding) == 2) {
        if (used)
            *used = encoding;
        QStringEncoder encoder(utf16Converter(encoding), QStringEncoder::Flag::Stateless);
        return encoder.encode(text);
    }
    if (IsNarrowEncoding(encoding)) {
        QByteArray out(text.size(), Qt::Uninitialized);
        bool fitsAll = true;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            const int b = encoding == TextEncoding::Ascii ? (c < 0x80 ? int(c) : -1) : cp1252Byte(c);
            if (b < 0) {
                fitsAll = false;
                break;
            }
            out[i] = static_cast<char>(b);
        }
        if (fitsAll) {
            if (used)
                *used = encoding;
            return out;
        }
    }
    if (used)
        *used = TextEncoding::Utf8;
    return text.toUtf8();
}

bool CharacterFitsEncoding(QChar c, TextEncoding encoding)
{
    return fits(c.unicode(), encoding);
}

bool FitsEncoding(const QString& text, TextEncoding encoding)
{
    if (!IsNarrowEncoding(encoding))
        return true;
    for (const QChar c : text)
        if (!fits(c.unicode(), encoding))
            return false;
    return true;
}

QString WithCharacterReferences(const QString& text, TextEncoding encoding)
{
    if (FitsEncoding(text, encoding))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (fits(c, encoding)) {
            out += QChar(c);
            continue;
        }
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        out += QLatin1String("&#") + QString::number(quint32(code)) + QLatin1Char(';');
    }
    return out;
}

LineEnding DetectLineEnding(const QString& text)
{
    qsizetype crLf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == u'\n') {
            ++lf;
        } else if (p[i] == u'\r') {
            if (i + 1 < n && p[i + 1] == u'\n') {
                ++crLf;
                ++i;
            } else {
                ++cr;
            }
        }
    }
    if (lf > crLf && lf >= cr)
        return LineEnding::Lf;
    if (cr > crLf && cr > lf)
        return LineEnding::Cr;
    return LineEnding::CrLf;
}

QString LineEndText(LineEnding lineEnd)
{
    switch (lineEnd) {
    case LineEnding::Lf: return QStringLiteral("\n");
    case LineEnding::Cr: return QStringLiteral("\r");
    case LineEnding::CrLf: break;
    }
    return QStringLiteral("\r\n");
}

QString WithLineEnding(const QString& crLfText, LineEnding lineEnd)
{
    if (lineEnd == LineEnding::CrLf)
        return crLfText;
    QString out = crLfText;
    return out.replace(QLatin1String("\r\n"), LineEndText(lineEnd));
}

QString StripOneLineEnd(QString text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

std::optional<LineEnding> LastLineEnd(const QString& text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        return LineEnding::CrLf;
    if (text.endsWith(u'\n'))
        return LineEnding::Lf;
    if (text.endsWith(u'\r'))
        return LineEnding::Cr;
    return std::nullopt;
}

QString StripOneCrLf(const QString& text)
{
    return text.endsWith(QLatin1String("\r\n")) ? text.left(text.size() - 2) : text;
}

QString WithNulsReplaced(QString text)
{
    // Detaches only where it finds one.
    text.replace(QChar(0), QChar(QChar::ReplacementCharacter));
    return text;
}

std::optional<TextFileContent> DecodeTextFile(const QByteArray& bytes, FileError* error, NotTextFiles notText)
{
    TextFileContent content;
    content.text = DecodeText(bytes, &content.encoding, &content.loneByte);
    // Only a file with a zero byte can hold a NUL; UTF-16's zero bytes are mostly halves of its
    // characters, so the decoded text decides.
    if (notText == NotTextFiles::Refused && std::memchr(bytes.constData(), 0, size_t(bytes.size()))
        && content.text.contains(QChar(0))) {
        if (error)
            error->problem = FileProblem::NotText;
        return std::nullopt;
    }
    content.lineEnd = DetectLineEnding(content.text);
    return content;
}

std::optional<TextFileContent> ReadTextFile(const QString& path, FileError* error, NotTextFiles notText)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeTextFile(*bytes, error, notText);
}

bool WriteTextFile(const QString& path, const QString& text, TextEncoding encoding, QString* error, TextEncoding* used)
{
    TextEncoding written = encoding;
    QByteArray bytes = EncodeText(text, encoding, &written);
    bytes += EncodeText(QStringLiteral("\r\n"), written);
    if (used)
        *used = written;
    WriteError failure;
    if (WriteFileBytes(path, bytes, UserDataFolder(), &failure))
        return true;
    if (error)
        *error = failure.text();
    return false;
}

namespace {

// Makes the file an append found no file at: at the name itself, or, where a symbolic link stands
// there that leads to no file yet (as dotfile managers leave them), at the name the link gives, as
// the system would follow it. A file made meanwhile by another writer is opened instead. created
// gets the name of the file made.
int createForAppend(const QByteArray& name, int flags, QByteArray* created)
{
    QByteArray at = name;
    for (int links = 0; links < 40; ++links) {
        int fd = ::open(at.constData(), flags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            *created = at;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        fd = ::open(at.constData(), flags);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        char next[4096];
        const ssize_t length = ::readlink(at.constData(), next, sizeof next);
        if (length < 0)
            return -1;
        if (size_t(length) == sizeof next) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const QByteArray to(next, length);
        at = to.startsWith('/') ? to : at.left(at.lastIndexOf('/') + 1) + to;
    }
    errno = ELOOP;
    return -1;
}

} // namespace

bool AppendTextLine(const QString& path, const QString& line, QString* error)
{
    const QByteArray name = EncodeFileName(path);
    const auto fail = [error](int code) {
        if (error)
            *error = SystemErrorText(code);
        return false;
    };
    // Opened without blocking, so a pipe with no reader cannot hang the program.
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    QByteArray created; // the file this append made, which a failure removes again
    int fd = ::open(name.constData(), kFlags);
    if (fd < 0 && errno == ENOENT)
        fd = createForAppend(name, kFlags, &created);
    if (fd < 0)
        return fail(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = QStringLiteral("Not a regular file");
        return false;
    }
    // The line goes in whole or not at all: a reader must never take half a line for a line.
    const off_t before = st.st_size;
    const auto restore = [&](int code, bool open) {
        if (!created.isEmpty())
            ::unlink(created.constData());
        else if (open)
            while (::ftruncate(fd, before) != 0 && errno == EINTR) {
            }
        else
            while (::truncate(name.constData(), before) != 0 && errno == EINTR) {
            }
        if (open)
            ::close(fd);
        return fail(code);
    };
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (!WriteAllBytes(fd, bytes))
        return restore(errno, true);
    // A file system that reports a failed write only when the file is closed.
    if (::close(fd) != 0 && errno != EINTR)
        return restore(errno, false);
    return true;
}
