// Where a value of a page leads, read as a browser reads an address: its character references and
// escapes decoded, its scheme, its file part, query and anchor; and what the checks make of a file
// by its name. Plain code on a value's bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <utility>

inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True when every byte is below 0x80.
bool IsAscii(QByteArrayView bytes);
// Bytes of a value as text: UTF-8 when they are valid UTF-8, else Windows-1252.
QString DecodeValue(QByteArrayView bytes);

// How a page's values beyond ASCII are read: as the editor reads the page, in UTF-8 when the page
// is valid UTF-8 (as a page in UTF-16 is, read as UTF-8 converted from it: SiteDisk::readPage),
// else in Windows-1252, whatever a value's own bytes would be taken for. Worked out when a value
// first needs it, so a page of ASCII values costs nothing.
class PageEncoding {
public:
    PageEncoding() = default;
    // page: the bytes the page's values are cut from.
    explicit PageEncoding(QByteArray page)
        : m_page(std::move(page))
    {
    }
    bool isUtf8() const;
    // A value of the page as text, a byte order mark at its start kept as a character of it.
    QString decode(QByteArrayView value) const;

private:
    QByteArray m_page;
    mutable std::optional<bool> m_utf8;
};

// A value as the checks show and report it: on one line, a line end inside it (a value wrapped by
// hand) dropped, as browsers drop it from an address; in a title, where it parts words, it stands
// as a blank. A NUL in it is U+FFFD, as browsers read it (written into a report as it is, it would
// make the report no text).
QString ShownValue(const QString& value, bool title = false);
// Whether bytes hold a line end.
bool HoldsLineEnd(QByteArrayView bytes);
// Whether bytes hold c.
bool HoldsByte(QByteArrayView bytes, char c);

// The length of the scheme a value begins with (a letter, then letters, digits, "+", "-" or ".",
// then ":"), without its ":"; 0 for none.
qsizetype SchemeLength(QByteArrayView value);
// A value whose scheme is not file: ("http:", "mailto:", "javascript:", "news:", "tel:", "data:")
// names no file that the checks can look at: it is listed, never checked.
bool IsOtherScheme(QByteArrayView value);
// A letter and ":" ("c:/x.html", "C:\pics\a.gif") is a Windows drive: browsers here take the letter
// for a scheme that nothing opens, and the path names no file of the site, so it is never found.
bool IsDrivePath(QByteArrayView value);

// "gif" or "jpg" in the last three characters, or "jpeg" in the last four, in any letter case.
bool IsImageName(const QString& name);
// A file that browsers show as it is, by its name: plain text, data, a style sheet or a script
// (".txt", ".json", ".css", ".js", ".md", ".csv", in any letter case). It has no tags, whatever
// markup its text holds.
bool IsShownAsItIs(const QString& name);
// Whether browsers show the file as a page, by its name: one ending in ".html", ".htm", ".xhtml",
// ".xht" or ".shtml" (in any letter case). Only a page has anchors to look for and a title to
// miss; text, data, scripts, sources, pictures and documents of other kinds are shown otherwise.
bool IsShownAsPage(const QString& name);
// The script part of a value: up to and including ".cgi", or else ".pl" (exact case); empty when
// the value holds neither.
QString ScriptPart(const QString& value);
// Whether a value whose file part is name is a script's address, which the checks never read: its
// name has a script part, and the file the whole name gives is missing (what the script there
// sends back: "wiki.pl/Page") or is the script itself ("run.cgi"). exists: whether that file is
// there. An existing file of another name is that file, whatever its name holds
// ("x.placeholder.html", "dir.pl/page.html"), as generated pages named after symbols often are.
bool IsScriptAddress(const QString& name, bool exists);
// The script a name calls: its script part where the name ends there ("run.cgi") or goes on with
// "/" ("wiki.pl/Page", the script's path info); empty for a name that only holds a script's name
// ("notes.pl.html", "a.plan"), which calls nothing: missing, it is broken whatever is beside it.
QString CalledScript(const QString& name);

// A value without the blanks around it (spaces, tabs, line ends, form feeds), which browsers drop.
QByteArrayView TrimmedValue(QByteArrayView value);

// The bytes with each escape ("%" and two hexadecimal digits) decoded; a "%" that starts no escape
// stays as it is.
QByteArray PercentDecoded(QByteArrayView bytes);

// Where a value leads, read as a browser reads an address: its character references decoded, the
// blanks around it and the tabs and line ends inside it dropped. An address of another scheme
// ("http:", "mailto:", "javascript:"), one of another host ("//host/..."), and a file: URL of
// another host are remote: listed, never looked for. Of a local one, neither its fragment (after the
// first "#") nor its query (after the first "?" before that) is part of the file's name, a "\"
// written in it is read as "/", and its escapes are decoded (so %5C is a "\" of a name). A "file:"
// URL names a file by its path ("file:///a/b.html", "file://localhost/a/b.html", "file:/a/b.html"),
// and without a slash ("file:a.html") a file relative to the page, as any other value.
struct LinkTarget {
    QString file;          // the file part, decoded, or the absolute path a file: URL names
    bool remote = false;   // names no file here, and is no problem
    bool fileUrl = false;  // file is the path a file: URL names
    // No file has this name: a Windows drive path, or a name holding NUL, which must never reach the
    // system cut short.
    bool noFile = false;
    bool query = false;    // a query followed the file part
    // The bytes after the first "#", as written but in UTF-8 where the page's encoding is given.
    std::optional<QByteArrayView> anchor;
};
// value: as the page writes it; storage: room for the address when it differs from value (the
// target's anchor may point into it). text, when given, is value as text, one character for each of
// its bytes (all ASCII): a file part without escapes is then taken from it, most often without a
// copy. page, given for a value beyond ASCII, is the encoding of the page it stands in, which its
// characters beyond ASCII are read in (escapes are UTF-8 whatever the page's encoding, as browsers
// send them), the address then read in UTF-8; without it they are read as DecodeValue reads them.
LinkTarget ReadAddress(QByteArrayView value, QByteArray& storage, const QString* text = nullptr,
                       const PageEncoding* page = nullptr);

// An anchor in UTF-8 (as ReadAddress gives it) as a browser sends it: controls, blanks, '"', "<",
// ">", "`" and every byte beyond ASCII escaped as "%" and two upper-case hexadecimal digits;
// nothing when no byte needs it.
std::optional<QByteArray> FragmentAsSent(QByteArrayView anchor);
