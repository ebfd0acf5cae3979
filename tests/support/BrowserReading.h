// Markup read back the way a browser reads it, to check what the writers write against what the user
// typed: a start tag by the HTML tokenizer's rules (attribute values in double or single quotes or
// bare, character references decoded, a repeated attribute ignored), and an address by the URL
// rules that decide whether it names a file beside the page.
#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <ostream>
#include <utility>

namespace BrowserReading {

inline bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

inline bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

inline bool isAsciiAlnum(QChar c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

// The character reference that starts at text[at] ("&"), as an attribute value reads it: its
// character and length, or nothing when the "&" stands for itself. Only the references the writers
// and these tests use are known by name.
inline std::optional<std::pair<QString, qsizetype>> characterReference(const QString& text, qsizetype at)
{
    static const std::pair<const char*, const char*> named[] = {
        {"quot;", "\""}, {"amp;", "&"}, {"lt;", "<"}, {"gt;", ">"}, {"apos;", "'"},
    };
    const QStringView rest = QStringView(text).mid(at + 1);
    for (const auto& [name, character] : named)
        if (rest.startsWith(QLatin1String(name)))
            return std::pair{QString::fromLatin1(character), qsizetype(1 + qstrlen(name))};
    if (!rest.startsWith(u'#'))
        return std::nullopt;
    const bool hex = rest.size() > 1 && (rest[1] == u'x' || rest[1] == u'X');
    qsizetype end = hex ? 2 : 1;
    while (end < rest.size() && (hex ? isAsciiAlnum(rest[end]) : rest[end].isDigit()))
        ++end;
    bool ok = false;
    const uint code = rest.mid(hex ? 2 : 1, end - (hex ? 2 : 1)).toUInt(&ok, hex ? 16 : 10);
    if (!ok || end >= rest.size() || rest[end] != u';')
        return std::nullopt;
    return std::pair{QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1), end + 2};
}

// An attribute value's text with its character references decoded.
inline QString Decoded(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'&') {
            if (const auto reference = characterReference(text, i)) {
                out += reference->first;
                i += reference->second;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

struct StartTag {
    QString name;                                  // lower case
    QList<std::pair<QString, QString>> attributes; // names in lower case, values decoded, in order
    qsizetype end = -1;                            // just after the ">"

    std::optional<QString> value(const QString& attribute) const
    {
        for (const auto& [name, value] : attributes)
            if (name == attribute.toLower())
                return value;
        return std::nullopt;
    }
    QStringList names() const
    {
        QStringList list;
        for (const auto& attribute : attributes)
            list << attribute.first;
        return list;
    }
};

// The start tag whose "<" stands at lt, read to its ">"; nothing when none is there.
inline std::optional<StartTag> ReadStartTagAt(const QString& html, qsizetype lt)
{
    const qsizetype n = html.size();
    if (lt < 0 || lt + 1 >= n || html[lt] != u'<' || !isAsciiLetter(html[lt + 1]))
        return std::nullopt;
    StartTag tag;
    qsizetype i = lt + 1;
    while (i < n && !isSpace(html[i]) && html[i] != u'/' && html[i] != u'>')
        tag.name += html[i++].toLower();
    const auto add = [&tag](const QString& name, const QString& value) {
        if (!tag.value(name)) // a browser keeps the first of two attributes of one name
            tag.attributes.append({name, value});
    };
    while (i < n) {
        while (i < n && (isSpace(html[i]) || html[i] == u'/'))
            ++i;
        if (i >= n)
            return std::nullopt;
        if (html[i] == u'>') {
            tag.end = i + 1;
            return tag;
        }
        QString name(html[i++].toLower()); // a "=" here starts the name
        while (i < n && !isSpace(html[i]) && html[i] != u'/' && html[i] != u'>' && html[i] != u'=')
            name += html[i++].toLower();
        while (i < n && isSpace(html[i]))
            ++i;
        if (i >= n || html[i] != u'=') {
            add(name, QString());
            continue;
        }
        ++i;
        while (i < n && isSpace(html[i]))
            ++i;
        if (i >= n)
            return std::nullopt;
        const QChar quote = html[i];
        if (quote == u'"' || quote == u'\'') {
            const qsizetype close = html.indexOf(quote, i + 1);
            if (close < 0)
                return std::nullopt;
            add(name, Decoded(html.mid(i + 1, close - i - 1)));
            i = close + 1;
            continue;
        }
        const qsizetype start = i;
        while (i < n && !isSpace(html[i]) && html[i] != u'>')
            ++i;
        add(name, Decoded(html.mid(start, i - start)));
    }
    return std::nullopt;
}

// The first start tag called name (any letter case) in html, read as above.
inline std::optional<StartTag> ReadStartTag(const QString& html, const QString& name, qsizetype from = 0)
{
    for (qsizetype lt = html.indexOf(u'<', from); lt >= 0; lt = html.indexOf(u'<', lt + 1)) {
        const auto tag = ReadStartTagAt(html, lt);
        if (tag && tag->name == name.toLower())
            return tag;
    }
    return std::nullopt;
}

// Where an address (an attribute's decoded value) leads, as a browser takes it from a page: another
// scheme ("Re:", "javascript:") or a file beside the page, "\" read as "/", the fragment and the query
// split off, the path's %-escapes decoded (as UTF-8).
struct Address {
    QString scheme; // empty for an address relative to the page
    QString path;   // decoded
    std::optional<QString> query;
    std::optional<QString> fragment;
    bool operator==(const Address&) const = default;
};

inline Address ReadAddress(QString value)
{
    Address address;
    value = value.trimmed();
    value.remove(u'\t');
    value.remove(u'\n');
    value.remove(u'\r');
    qsizetype schemeEnd = 0;
    if (!value.isEmpty() && isAsciiLetter(value[0])) {
        schemeEnd = 1;
        while (schemeEnd < value.size() && (isAsciiAlnum(value[schemeEnd]) || value[schemeEnd] == u'+' ||
                                            value[schemeEnd] == u'-' || value[schemeEnd] == u'.'))
            ++schemeEnd;
        if (schemeEnd < value.size() && value[schemeEnd] == u':') {
            address.scheme = value.left(schemeEnd).toLower();
            value = value.mid(schemeEnd + 1);
        }
    }
    if (const qsizetype hash = value.indexOf(u'#'); hash >= 0) {
        address.fragment = value.mid(hash + 1);
        value.truncate(hash);
    }
    if (const qsizetype question = value.indexOf(u'?'); question >= 0) {
        address.query = value.mid(question + 1);
        value.truncate(question);
    }
    value.replace(u'\\', u'/');
    QByteArray bytes;
    const QByteArray utf8 = value.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto hexDigit = [](char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); };
        if (utf8[i] == '%' && i + 2 < utf8.size() && hexDigit(utf8[i + 1]) && hexDigit(utf8[i + 2])) {
            bytes += char(QByteArray(utf8.mid(i + 1, 2)).toInt(nullptr, 16));
            i += 2;
        } else {
            bytes += utf8[i];
        }
    }
    address.path = QString::fromUtf8(bytes);
    return address;
}

// The address of a file at relativePath beside the page, as a browser should read it.
inline Address FileAddress(const QString& relativePath) { return Address{QString(), relativePath, {}, {}}; }

inline void PrintTo(const Address& address, std::ostream* out)
{
    *out << "scheme \"" << address.scheme.toStdString() << "\" path \"" << address.path.toStdString() << '"';
    if (address.query)
        *out << " query \"" << address.query->toStdString() << '"';
    if (address.fragment)
        *out << " fragment \"" << address.fragment->toStdString() << '"';
}

} // namespace BrowserReading
