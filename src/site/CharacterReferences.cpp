/*
 * Decodes HTML character references in attribute values the way browsers do, and finds where a
 * value's file part ends when a reference may stand for a "?" or "#". DecodeCharacterReferences
 * brings the value to UTF-8, walks its "&"s and passes the text after each one to referenceAt.
 * referenceAt reads either a numeric reference (digitValue, then the replacement rules and the
 * kWindows1252High table) or a named one (isAsciiLetterOrDigit, then findNamed's binary search of
 * kNamed), and appendUtf8 writes the result. FileEndAsWritten reuses referenceAt on a Latin-1 copy
 * of a QString. The tables are constant, and no call keeps state for the next.
 */
#include "site/CharacterReferences.h"

#include "site/SiteCheckScan.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// One named reference: its name without "&" or ";", the code point it decodes to, and whether the
// name is read when no ";" follows it.
struct NamedReference {
    const char* name;
    char32_t character;
    bool bare; // also read without its ";"
};

// Sorted by name, byte for byte.
const NamedReference kNamed[] = {
    {"AElig", 0xC6, true}, {"AMP", 0x26, true}, {"Aacute", 0xC1, true}, {"Acirc", 0xC2, true},
    {"Agrave", 0xC0, true}, {"Alpha", 0x391, false}, {"Aring", 0xC5, true}, {"Atilde", 0xC3, true},
    {"Auml", 0xC4, true}, {"Beta", 0x392, false}, {"COPY", 0xA9, true}, {"Ccedil", 0xC7, true},
    {"Chi", 0x3A7, false}, {"Dagger", 0x2021, false}, {"Delta", 0x394, false}, {"ETH", 0xD0, true},
    {"Eacute", 0xC9, true}, {"Ecirc", 0xCA, true}, {"Egrave", 0xC8, true}, {"Epsilon", 0x395, false},
    {"Eta", 0x397, false}, {"Euml", 0xCB, true}, {"GT", 0x3E, true}, {"Gamma", 0x393, false},
    {"Iacute", 0xCD, true}, {"Icirc", 0xCE, true}, {"Igrave", 0xCC, true}, {"Iota", 0x399, false},
    {"Iuml", 0xCF, true}, {"Kappa", 0x39A, false}, {"LT", 0x3C, true}, {"Lambda", 0x39B, false},
    {"Mu", 0x39C, false}, {"Ntilde", 0xD1, true}, {"Nu", 0x39D, false}, {"OElig", 0x152, false},
    {"Oacute", 0xD3, true}, {"Ocirc", 0xD4, true}, {"Ograve", 0xD2, true}, {"Omega", 0x3A9, false},
    {"Omicron", 0x39F, false}, {"Oslash", 0xD8, true}, {"Otilde", 0xD5, true}, {"Ouml", 0xD6, true},
    {"Phi", 0x3A6, false}, {"Pi", 0x3A0, false}, {"Prime", 0x2033, false}, {"Psi", 0x3A8, false},
    {"QUOT", 0x22, true}, {"REG", 0xAE, true}, {"Rho", 0x3A1, false}, {"Scaron", 0x160, false},
    {"Sigma", 0x3A3, false}, {"THORN", 0xDE, true}, {"Tau", 0x3A4, false}, {"Theta", 0x398, false},
    {"Uacute", 0xDA, true}, {"Ucirc", 0xDB, true}, {"Ugrave", 0xD9, true}, {"Upsilon", 0x3A5, false},
    {"Uuml", 0xDC, true}, {"Xi", 0x39E, false}, {"Yacute", 0xDD, true}, {"Yuml", 0x178, false},
    {"Zeta", 0x396, false}, {"aacute", 0xE1, true}, {"acirc", 0xE2, true}, {"acute", 0xB4, true},
    {"aelig", 0xE6, true}, {"agrave", 0xE0, true}, {"alefsym", 0x2135, false}, {"alpha", 0x3B1, false},
    {"amp", 0x26, true}, {"and", 0x2227, false}, {"ang", 0x2220, false}, {"apos", 0x27, false},
    {"aring", 0xE5, true}, {"asymp", 0x2248, false}, {"atilde", 0xE3, true}, {"auml", 0xE4, true},
    {"bdquo", 0x201E, false}, {"beta", 0x3B2, false}, {"brvbar", 0xA6, true}, {"bull", 0x2022, false},
    {"cap", 0x2229, false}, {"ccedil", 0xE7, true}, {"cedil", 0xB8, true}, {"cent", 0xA2, true},
    {"chi", 0x3C7, false}, {"circ", 0x2C6, false}, {"clubs", 0x2663, false}, {"cong", 0x2245, false},
    {"copy", 0xA9, true}, {"crarr", 0x21B5, false}, {"cup", 0x222A, false}, {"curren", 0xA4, true},
    {"dArr", 0x21D3, false}, {"dagger", 0x2020, false}, {"darr", 0x2193, false}, {"deg", 0xB0, true},
    {"delta", 0x3B4, false}, {"diams", 0x2666, false}, {"divide", 0xF7, true}, {"eacute", 0xE9, true},
    {"ecirc", 0xEA, true}, {"egrave", 0xE8, true}, {"empty", 0x2205, false}, {"emsp", 0x2003, false},
    {"ensp", 0x2002, false}, {"epsilon", 0x3B5, false}, {"equiv", 0x2261, false}, {"eta", 0x3B7, false},
    {"eth", 0xF0, true}, {"euml", 0xEB, true}, {"euro", 0x20AC, false}, {"exist", 0x2203, false},
    {"fnof", 0x192, false}, {"forall", 0x2200, false}, {"frac12", 0xBD, true}, {"frac14", 0xBC, true},
    {"frac34", 0xBE, true}, {"frasl", 0x2044, false}, {"gamma", 0x3B3, false}, {"ge", 0x2265, false},
    {"gt", 0x3E, true}, {"hArr", 0x21D4, false}, {"harr", 0x2194, false}, {"hearts", 0x2665, false},
    {"hellip", 0x2026, false}, {"iacute", 0xED, true}, {"icirc", 0xEE, true}, {"iexcl", 0xA1, true},
    {"igrave", 0xEC, true}, {"image", 0x2111, false}, {"infin", 0x221E, false}, {"int", 0x222B, false},
    {"iota", 0x3B9, false}, {"iquest", 0xBF, true}, {"isin", 0x2208, false}, {"iuml", 0xEF, true},
    {"kappa", 0x3BA, false}, {"lArr", 0x21D0, false}, {"lambda", 0x3BB, false}, {"lang", 0x27E8, false},
    {"laquo", 0xAB, true}, {"larr", 0x2190, false}, {"lceil", 0x2308, false}, {"ldquo", 0x201C, false},
    {"le", 0x2264, false}, {"lfloor", 0x230A, false}, {"lowast", 0x2217, false}, {"loz", 0x25CA, false},
    {"lrm", 0x200E, false}, {"lsaquo", 0x2039, false}, {"lsquo", 0x2018, false}, {"lt", 0x3C, true},
    {"macr", 0xAF, true}, {"mdash", 0x2014, false}, {"micro", 0xB5, true}, {"middot", 0xB7, true},
    {"minus", 0x2212, false}, {"mu", 0x3BC, false}, {"nabla", 0x2207, false}, {"nbsp", 0xA0, true},
    {"ndash", 0x2013, false}, {"ne", 0x2260, false}, {"ni", 0x220B, false}, {"not", 0xAC, true},
    {"notin", 0x2209, false}, {"nsub", 0x2284, false}, {"ntilde", 0xF1, true}, {"nu", 0x3BD, false},
    {"oacute", 0xF3, true}, {"ocirc", 0xF4, true}, {"oelig", 0x153, false}, {"ograve", 0xF2, true},
    {"oline", 0x203E, false}, {"omega", 0x3C9, false}, {"omicron", 0x3BF, false}, {"oplus", 0x2295, false},
    {"or", 0x2228, false}, {"ordf", 0xAA, true}, {"ordm", 0xBA, true}, {"oslash", 0xF8, true},
    {"otilde", 0xF5, true}, {"otimes", 0x2297, false}, {"ouml", 0xF6, true}, {"para", 0xB6, true},
    {"part", 0x2202, false}, {"permil", 0x2030, false}, {"perp", 0x22A5, false}, {"phi", 0x3C6, false},
    {"pi", 0x3C0, false}, {"piv", 0x3D6, false}, {"plusmn", 0xB1, true}, {"pound", 0xA3, true},
    {"prime", 0x2032, false}, {"prod", 0x220F, false}, {"prop", 0x221D, false}, {"psi", 0x3C8, false},
    {"quot", 0x22, true}, {"rArr", 0x21D2, false}, {"radic", 0x221A, false}, {"rang", 0x27E9, false},
    {"raquo", 0xBB, true}, {"rarr", 0x2192, false}, {"rceil", 0x2309, false}, {"rdquo", 0x201D, false},
    {"real", 0x211C, false}, {"reg", 0xAE, true}, {"rfloor", 0x230B, false}, {"rho", 0x3C1, false},
    {"rlm", 0x200F, false}, {"rsaquo", 0x203A, false}, {"rsquo", 0x2019, false}, {"sbquo", 0x201A, false},
    {"scaron", 0x161, false}, {"sdot", 0x22C5, false}, {"sect", 0xA7, true}, {"shy", 0xAD, true},
    {"sigma", 0x3C3, false}, {"sigmaf", 0x3C2, false}, {"sim", 0x223C, false}, {"spades", 0x2660, false},
    {"sub", 0x2282, false}, {"sube", 0x2286, false}, {"sum", 0x2211, false}, {"sup", 0x2283, false},
    {"sup1", 0xB9, true}, {"sup2", 0xB2, true}, {"sup3", 0xB3, true}, {"supe", 0x2287, false},
    {"szlig", 0xDF, true}, {"tau", 0x3C4, false}, {"there4", 0x2234, false}, {"theta", 0x3B8, false},
    {"thetasym", 0x3D1, false}, {"thinsp", 0x2009, false}, {"thorn", 0xFE, true}, {"tilde", 0x2DC, false},
    {"times", 0xD7, true}, {"trade", 0x2122, false}, {"uArr", 0x21D1, false}, {"uacute", 0xFA, true},
    {"uarr", 0x2191, false}, {"ucirc", 0xFB, true}, {"ugrave", 0xF9, true}, {"uml", 0xA8, true},
    {"upsih", 0x3D2, false}, {"upsilon", 0x3C5, false}, {"uuml", 0xFC, true}, {"weierp", 0x2118, false},
    {"xi", 0x3BE, false}, {"yacute", 0xFD, true}, {"yen", 0xA5, true}, {"yuml", 0xFF, true},
    {"zeta", 0x3B6, false}, {"zwj", 0x200D, false}, {"zwnj", 0x200C, false},
};

// What browsers put for the numbers 0x80 to 0x9F: the characters Windows-1252 has there.
const char16_t kWindows1252High[32] = {
    0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021, 0x2C6,  0x2030, 0x160,
    0x2039, 0x152,  0x8D,   0x17D,  0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178,
};

// ASCII only: OR-ing 0x20 folds upper-case letters onto lower case, so "A" and "a" both pass,
// while bytes of 0x80 and above fall outside both ranges.
bool isAsciiLetterOrDigit(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// Gives the value of one digit in base 10, or in base 16 when hex is set; -1 ends the number.
// Example: 'E' with hex gives 'e' - 'a' + 10 = 14, and without hex gives -1.
int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = char(c | 0x20);
    if (hex && lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

// Encodes one code point as UTF-8 in 1 to 4 bytes, chosen by its size; referenceAt never passes
// more than 0x10FFFF or a surrogate. Example: 0xE9 is below 0x800, so it takes two bytes: 0xC0 |
// (0xE9 >> 6) = 0xC3, then 0x80 | 0x29 = 0xA9.
void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Exact, case-sensitive lookup of a name in kNamed, or nullptr. The binary search is correct only
// while the table stays sorted by the same byte comparison that less uses; an entry out of order
// could be missed.
const NamedReference* findNamed(QByteArrayView name)
{
    const auto less = [](const NamedReference& entry, QByteArrayView key) {
        return QByteArrayView(entry.name).compare(key) < 0;
    };
    const auto* end = std::end(kNamed);
    const auto* found = std::lower_bound(std::begin(kNamed), end, name, less);
    // lower_bound only gives the first entry not below name, so the equality test is what rejects
    // a neighbour: "cop" lands on "copy" and finds nothing.
    return found != end && QByteArrayView(found->name) == name ? found : nullptr;
}

// The reference whose "&" stands just before at: the character and how many bytes it takes after
// the "&"; nothing for one that is no reference.
std::optional<std::pair<char32_t, qsizetype>> referenceAt(QByteArrayView text, qsizetype at)
{
    const qsizetype n = text.size();
    // at indexes the byte just past the "&"; a "#" there makes the reference numeric.
    if (at < n && text[at] == '#') {
        qsizetype i = at + 1;
        // Either "x" or "X" marks base 16.
        const bool hex = i < n && (text[i] | 0x20) == 'x';
        if (hex)
            ++i;
        // digits records where the digits start, so that "&#;" or "&#x;", which have no digits,
        // can be told apart and rejected.
        const qsizetype digits = i;
        char32_t number = 0;
        // Clamping at 0x110000, one past Unicode, after each digit keeps a long run of digits from
        // overflowing char32_t while still landing in the out-of-range case below; every digit is
        // consumed either way.
        for (int d; i < n && (d = digitValue(text[i], hex)) >= 0; ++i)
            number = std::min<char32_t>(number * (hex ? 16 : 10) + char32_t(d), 0x110000);
        if (i == digits)
            return std::nullopt;
        // For numbers the ";" is optional, and it is counted in the length only when present.
        if (i < n && text[i] == ';')
            ++i;
        // NUL, numbers beyond 0x10FFFF (the clamped 0x110000 included) and surrogates all become
        // U+FFFD; 0x80 to 0x9F index kWindows1252High by their offset, so 0x80 reads entry 0.
        if (number == 0 || number > 0x10FFFF || (number >= 0xD800 && number <= 0xDFFF))
            number = 0xFFFD;
        else if (number >= 0x80 && number <= 0x9F)
            number = kWindows1252High[number - 0x80];
        // Example: for "&#233;" the text from at is "#233;". The digits start at 1, the loop stops
        // at the ";" at 4, which is taken, so the result is (233, 5).
        return std::pair{number, i - at};
    }
    qsizetype end = at;
    while (end < n && end - at < 16 && isAsciiLetterOrDigit(text[end]))
        ++end;
    const QByteArrayView name = text.sliced(at, end - at);
    // An "&" followed by neither "#" nor a letter or digit, as in "& " or at the very end, is no
    // reference.
    if (name.isEmpty())
        return std::nullopt;
    const NamedReference* named = findNamed(name);
    // With its ";", any listed name is read and the ";" is counted: "&amp;" gives (0x26, 4).
    if (named && end < n && text[end] == ';')
        return std::pair{named->character, end - at + 1};
    // Without its ";" only an old name is read, and in a value not before "=", which a query's
    // "&copy=2" would otherwise lose.
    if (named && named->bare && (end >= n || text[end] != '='))
        return std::pair{named->character, end - at};
    // Unknown names, and non-bare names written without ";", stay as written: "&alpha" is not
    // decoded.
    return std::nullopt;
}

} // namespace

QByteArray DecodeCharacterReferences(QByteArrayView value, const PageEncoding* page)
{
    if (!std::memchr(value.data(), '&', size_t(value.size())))
        return value.toByteArray();
    // Only non-ASCII input is decoded to text and back to UTF-8, so every offset below counts
    // UTF-8 bytes; ASCII input is valid UTF-8 already.
    const QByteArray text = IsAscii(value) ? value.toByteArray()
        : page                             ? page->decode(value).toUtf8()
                                           : DecodeValue(value).toUtf8();
    QByteArray out;
    out.reserve(text.size());
    qsizetype from = 0;
    // from marks the first byte of text not yet copied to out; text between references is copied
    // in whole slices.
    for (qsizetype amp = text.indexOf('&'); amp >= 0; amp = text.indexOf('&', amp + 1)) {
        const auto reference = referenceAt(text, amp + 1);
        // An "&" that starts no reference is left in place and goes out with the next slice.
        if (!reference)
            continue;
        out += QByteArrayView(text).sliced(from, amp - from);
        appendUtf8(out, reference->first);
        // Example: "a&amp;b" finds "&" at 1 with length 4, copies "a", appends "&", and sets from
        // to 1 + 1 + 4 = 6.
        from = amp + 1 + reference->second;
        // The search resumes at from. The decoded character is written only to out and is never
        // scanned again, so "&amp;lt;" gives "&lt;", not "<".
        amp = from - 1;
    }
    // Whatever follows the last reference, or the whole text when none was found, is copied last.
    out += QByteArrayView(text).sliced(from);
    return out;
}

// Scans the QString itself for a literal "?" or "#", and at each "&" reads a reference to see what
// it stands for.
qsizetype FileEndAsWritten(const QString& value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'?' || c == u'#')
            return i;
        if (c != u'&')
            continue;
        // References are all ASCII: read the rest of the value as bytes, each a character.
        const QByteArray rest = value.mid(i + 1, 40).toLatin1();
        // rest holds at most the 40 characters after the "&". A character outside Latin-1 becomes
        // a "?" in it, which ends any name or number.
        if (const auto reference = referenceAt(rest, 0)) {
            // A reference that decodes to "?" or "#" ends the file part at its "&": "a&#63;b"
            // gives 1.
            if (reference->first == U'?' || reference->first == U'#')
                return i;
            // Otherwise the reference's bytes are skipped, so the "#" of "&#233;" is not taken as
            // a literal "#". Example: in "x&#233;#y", i moves to 6, the loop steps to 7, and the
            // "#" there ends the part.
            i += reference->second;
        }
    }
    // With neither found, the whole value is the file part.
    return value.size();
}
