#include "site/SiteAddress.h"

#include "platform/TextFile.h"
#include "site/CharacterReferences.h"

#include <algorithm>
#include <cstring>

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
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    // Never UTF-16, which a value's first bytes or its NULs may look like: the page is in one
    // encoding of bytes, or has been read into UTF-8.
    if (std::optional<QString> text = DecodeUtf8(bytes))
        return std::move(*text);
    return DecodeWindows1252(bytes);
}

bool PageEncoding::isUtf8() const
{
    if (!m_utf8)
        m_utf8 = QByteArrayView(m_page).isValidUtf8();
    return *m_utf8;
}

QString PageEncoding::decode(QByteArrayView value) const
{
    if (IsAscii(value))
        return QString::fromLatin1(value);
    // Not QString::fromUtf8, which drops a byte order mark at the start.
    if (isUtf8()) {
        if (std::optional<QString> text = DecodeUtf8(value))
            return std::move(*text);
    }
    return DecodeWindows1252(value);
}

bool HoldsByte(QByteArrayView bytes, char c)
{
    // An empty view may hold no data pointer at all, which memchr must not be given.
    return !bytes.isEmpty() && std::memchr(bytes.data(), c, size_t(bytes.size()));
}

QString ShownValue(const QString& value, bool title)
{
    if (!value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return WithNulsReplaced(value);
    QString line;
    line.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\0')
            line += QChar(QChar::ReplacementCharacter);
        else if (c != u'\n' && c != u'\r')
            line += c;
        else if (title)
            line += u' ';
    }
    return line;
}

bool HoldsLineEnd(QByteArrayView bytes) { return HoldsByte(bytes, '\n') || HoldsByte(bytes, '\r'); }

namespace {

bool startsWithNoCase(QByteArrayView value, QByteArrayView prefix)
{
    return value.size() >= prefix.size() && value.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

} // namespace

qsizetype SchemeLength(QByteArrayView value)
{
    if (value.isEmpty() || !IsAsciiLetter(value.front()))
        return 0;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == ':')
            return i;
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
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

bool IsScriptAddress(const QString& name, bool exists)
{
    const QString script = ScriptPart(name);
    return !script.isEmpty() && (!exists || script.size() == name.size());
}

QString CalledScript(const QString& name)
{
    const QString script = ScriptPart(name);
    return script.size() == name.size() || name.at(script.size()) == u'/' ? script : QString();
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
    if (HoldsByte(part, '\\')) {
        slashed = part.toByteArray();
        slashed.replace('\\', '/');
        part = slashed;
        text = nullptr;
    }
    if (!HoldsByte(part, '%')) {
        target.noFile = target.noFile || HoldsByte(part, '\0');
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

LinkTarget ReadAddress(QByteArrayView value, QByteArray& storage, const QString* text, const PageEncoding* page)
{
    LinkTarget target;
    QByteArrayView address = TrimmedValue(value);
    // The address is read in UTF-8, as a browser sends it: a Windows-1252 page's characters as such
    // (its escapes stay UTF-8), so its file part and anchor meet those of pages in any encoding.
    if (page && !page->isUtf8() && !IsAscii(address)) {
        storage = DecodeWindows1252(address).toUtf8();
        address = storage;
        page = nullptr;
    }
    if (HoldsByte(address, '&')) {
        storage = DecodeCharacterReferences(address, page);
        address = TrimmedValue(storage);
    }
    // Browsers drop every tab and line end inside an address, as a value wrapped by hand has them.
    if (HoldsByte(address, '\t') || HoldsLineEnd(address)) {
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

namespace {

// Whether a browser escapes the byte in an address's fragment: controls, a blank, '"', "<", ">",
// "`" and every byte beyond ASCII.
bool escapedInFragment(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u >= 0x7F || c == '"' || c == '<' || c == '>' || c == '`';
}

} // namespace

std::optional<QByteArray> FragmentAsSent(QByteArrayView anchor)
{
    if (std::none_of(anchor.begin(), anchor.end(), escapedInFragment))
        return std::nullopt;
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray sent;
    sent.reserve(anchor.size() * 3);
    for (const char c : anchor) {
        if (!escapedInFragment(c)) {
            sent += c;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        sent += '%';
        sent += kHex[u >> 4];
        sent += kHex[u & 0xF];
    }
    return sent;
}
