// What the site checks do with the text of one page: load it without its comments, find the values
// of the five passes (title, frame sources, links, backgrounds, images) in its tags as browsers read
// them, sort a value into its kind and gather the anchors it defines. Plain code on bytes: names are
// compared without regard to the case of ASCII letters, every value is cut from the page's own
// bytes, and positions are 64-bit.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The 1-based position, in the page without comments, of the closing text of the last value found.
extern qint64 gScanPos;
// The last title read by a site check or a page analysis.
extern QString gSiteLink;

enum class SitePass { Title, FrameSources, Links, Backgrounds, Images };
inline constexpr SitePass kSitePasses[] = {SitePass::Title, SitePass::FrameSources, SitePass::Links,
                                           SitePass::Backgrounds, SitePass::Images};

struct SitePassTexts {
    QString status;       // the status text of the site check while the pass runs
    QString heading;      // the pass's heading in "LinkReport.txt" (the title pass has none)
};
const SitePassTexts& PassTexts(SitePass pass);

// Upper-cases ASCII letters only, so positions in the copy are positions in the text.
QByteArray UpperAscii(QByteArrayView text);

// The comments taken out of a text.
struct ErasedComments {
    std::vector<qsizetype> openings; // where each began, in order
    bool holdTags = false;           // whether one held a "<" after its opening
};

// The text without its comments: from each "<!--" to the end of the next "-->" that begins after
// its "<" (so "<!-->" is a whole comment). A comment that begins right after the previous one's
// "-->" is kept; an unterminated comment runs to the end of the page. erased, when given, learns
// which comments were taken out.
QByteArray EraseCommentBytes(QByteArrayView text, ErasedComments* erased = nullptr);

// The anchors a page defines: the value of every NAME and ID attribute of its start tags, quoted
// with either quote or unquoted, with or without blanks around "=". Gathered in one run over the
// page's tags; letters inside another value or outside a tag name nothing.
class AnchorNames {
public:
    AnchorNames() = default;
    explicit AnchorNames(QByteArrayView text);
    // True when one of the names is anchor (the bytes after "#" as a link wrote them, so both meet
    // in the page's encoding), or else anchor with its escapes decoded (in UTF-8, as a browser
    // decodes them); ASCII letters compared without regard to case. An empty anchor names the page
    // itself.
    bool contains(QByteArrayView anchor) const;
    // Where a comment ("<!--") opens outside any tag, in order.
    const std::vector<qsizetype>& commentOpenings() const { return m_commentOpenings; }

private:
    QSet<QByteArray> m_names; // upper-cased
    std::vector<qsizetype> m_commentOpenings;
};

// What the checks find of an anchor: named, not named (or its page is missing or unreadable), or
// not looked for because its page is larger than the program reads.
enum class AnchorFound { Yes, No, NotChecked };

// The status of a value whose page is larger than the program reads.
QString NotCheckedStatus();
// The status of a link whose anchor is not found ("Broken Anchor") or not looked for; empty for one
// that is found.
QString AnchorProblem(AnchorFound found);

// One page as the checks read it: its bytes without comments, and where its values stand.
class PageBuffer {
public:
    PageBuffer() = default;
    // fileBytes as read from disk; the comments are removed here.
    explicit PageBuffer(QByteArrayView fileBytes);

    const QByteArray& text() const { return m_text; }
    // Where the values of a pass other than the title's begin (inside their quotes), in the order
    // they stand; found for all four passes in one run over the page's tags (see PassScanner).
    const std::vector<qsizetype>& valueStarts(SitePass pass) const { return m_starts[int(pass) - 1]; }
    // The anchors the page defines outside its comments, gathered when first asked for.
    const AnchorNames& anchorNames() const;
    // Whether the page holds a TITLE element, read or not by the title pass.
    bool hasTitleElement() const;
    // Whether a comment taken out of the page held a "<": its text then names other anchors than
    // its file may.
    bool commentsHoldTags() const { return m_erased.holdTags; }
    // True when the page names the anchors its file names, fileAnchors: no comment taken out held a
    // "<", and each opened outside any tag.
    bool sameAnchors(const AnchorNames& fileAnchors) const;

private:
    void findValues();

    ErasedComments m_erased; // before the text, which erasing fills it for
    QByteArray m_text;
    std::vector<qsizetype> m_starts[4];
    mutable std::optional<AnchorNames> m_anchorNames;
};

// A value found by a pass, as offsets into the page buffer.
struct ScannedValue {
    qsizetype start = 0;   // first byte of the value
    qsizetype length = 0;
    qsizetype closeAt = 0; // where the character that closes it stands; gScanPos is this plus 1
};

// The values of one pass in the order they stand.
// - The title pass looks for "<TITLE>" in any letter case and takes the text up to the next
//   "</TITLE>"; each later search begins at the third character after that one begins. It ends
//   when no "<TITLE>" follows, or at a title that is never closed.
// - The other passes take the values of tags as browsers read them: from start tags only (not
//   from text, character references such as "&lt;a href=...&gt;", comments, or the inside of
//   SCRIPT, STYLE, TEXTAREA, TITLE and XMP elements); the attribute by its name wherever it stands,
//   in any letter case, with blanks around "=", its value in double quotes, single quotes or none;
//   the first of two attributes of one name. FRAME and IFRAME give their SRC to the frame pass,
//   every element its HREF (or XLINK:HREF) to the links pass and its BACKGROUND to the backgrounds
//   pass, IMG its SRC to the images pass. What a value's closing character is: its quote, or the blank or ">" after
//   an unquoted one. A tag that never ends, and a quote that never closes, end every pass there.
class PassScanner {
public:
    PassScanner(const PageBuffer& page, SitePass pass);
    std::optional<ScannedValue> next();

private:
    const PageBuffer& m_page;
    const SitePass m_pass;
    qsizetype m_from = 0;
    size_t m_next = 0;
    bool m_ended = false;
};

// True when every byte is below 0x80.
bool IsAscii(QByteArrayView bytes);
// Bytes of a value as text: UTF-8 when they are valid UTF-8, else Windows-1252.
QString DecodeValue(QByteArrayView bytes);

// A value as the checks show and report it, on one line: a line end inside it (a value wrapped by
// hand) is dropped, as browsers drop it from an address; in a title, where it parts words, it
// stands as a blank.
QString OnOneLine(const QString& value, bool title = false);
// Whether bytes hold a line end.
bool HoldsLineEnd(QByteArrayView bytes);

// The placeholder title of new pages, compared in lower case.
inline const QString kPlaceholderTitle = QStringLiteral("document title should be typed here");
// A title that counts as missing: blank, or the placeholder exactly (in any letter case).
bool IsMissingTitle(const QString& title);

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
    std::optional<QByteArrayView> anchor; // the bytes after the first "#", as written
};
// value: as the page writes it; storage: room for the address when it differs from value (the
// target's anchor may point into it). text, when given, is value as text, one character for each of
// its bytes (all ASCII): a file part without escapes is then taken from it, most often without a
// copy.
LinkTarget ReadAddress(QByteArrayView value, QByteArray& storage, const QString* text = nullptr);
// Offset of needle in text at or after from, or -1.
qsizetype FindBytes(QByteArrayView text, QByteArrayView needle, qsizetype from);

// The status icons of the result list, by their index in the window's image list.
enum SiteIcon : int {
    kIconGoodLink = 1,
    kIconBrokenLink = 2,
    kIconGoodImage = 3,
    kIconMissingImage = 4,
    kIconUnverified = 5,
    kIconScript = 6,
    kIconBrokenScript = 7,
};

// One row of the site manager's result list.
struct SiteRow {
    QString text;     // the value, or "Missing Title"
    QString status;
    QString third;    // the page holding the value (site check), or the target's title (page check)
    QString location; // the text location (page check); empty for the site check
    int icon = 0;
    bool operator==(const SiteRow&) const = default;
};

// Called by the checks after every value and whenever their status text changes; returning false
// stops the check.
using SiteProgress = std::function<bool()>;
