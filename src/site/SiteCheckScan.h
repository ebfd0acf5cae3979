// What the site checks do with the text of one page: load it without its comments, find the values
// of the five passes (title, frame sources, links, backgrounds, images) in its tags as browsers read
// them and gather the anchors it defines; where a value leads is SiteAddress.h's. Plain code on
// bytes: names are compared without regard to the case of ASCII letters, every value is cut from
// the page's own bytes, and positions are 64-bit.
#pragma once

#include "site/SiteAddress.h"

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

// The comments taken out of a page.
struct ErasedComments {
    std::vector<qsizetype> openings; // where each began, in order
    bool holdTags = false;           // whether one held a "<" after its opening
};

// The anchors a page defines: the value of every NAME and ID attribute of its start tags, quoted
// with either quote or unquoted, with or without blanks around "=". Gathered in one run over the
// page's tags; letters inside another value or outside a tag name nothing. A name beyond ASCII is
// read in its page's encoding, page (the file's, for a text cut from it), and kept in UTF-8, as a
// browser compares it with a link's anchor whatever the encodings of the two pages.
class AnchorNames {
public:
    AnchorNames() = default;
    AnchorNames(QByteArrayView text, const PageEncoding& page);
    // True when one of the names is anchor (the bytes after "#" as a link wrote them, in UTF-8 as
    // ReadAddress gives them), or else anchor with its escapes decoded (as a browser decodes them:
    // a decoding that is no UTF-8 names nothing), or else anchor as a browser sends it (its blanks
    // and characters beyond ASCII escaped); ASCII letters compared without regard to case. An empty
    // anchor names the page itself.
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

// A value found by a pass, as offsets into the page buffer.
struct ScannedValue {
    qsizetype start = 0;   // first byte of the value
    qsizetype length = 0;
    qsizetype closeAt = 0; // where the text that closes it begins; gScanPos is this plus 1
};

// One page as the checks read it: its bytes without comments, and where its values stand.
class PageBuffer {
public:
    PageBuffer() = default;
    // fileBytes as read from disk. The comments are removed here: those a browser reads as such (a
    // "<!--" outside tags, raw text and scripts, ended where documents/PageReader.h ends it; one that
    // never ends runs to the end of the page), but one that begins right where the one taken out
    // before it ends. Positions are counted in what is left.
    explicit PageBuffer(QByteArrayView fileBytes);

    const QByteArray& text() const { return m_text; }
    // Where the values of a pass other than the title's begin (inside their quotes), in the order
    // they stand; found for all four passes in one run over the page's tags (see PassScanner).
    const std::vector<qsizetype>& valueStarts(SitePass pass) const { return m_starts[int(pass) - 1]; }
    // The text of each closed TITLE element of the page, in order, found in the same run: a start
    // tag named TITLE, with attributes or without, of the page's own elements as a browser that
    // runs no scripts reads them (documents/PageReader.h): in no tag, no raw text (SCRIPT, STYLE,
    // TEXTAREA, XMP, TITLE, IFRAME, NOEMBED, NOFRAMES), nothing after PLAINTEXT, no template's
    // content and no SVG or MathML drawing (whose TITLE names the drawing), though HTML in a
    // drawing's foreignObject counts. Its text ends where "</TITLE" and a blank, "/" or ">" begins.
    // The first is the page's title.
    const std::vector<ScannedValue>& titles() const { return m_titles; }
    // The anchors the page defines outside its comments, gathered when first asked for; page: the
    // encoding of its file.
    const AnchorNames& anchorNames(const PageEncoding& page) const;
    // Whether the page holds a TITLE element as titles() takes them, closed or not.
    bool hasTitleElement() const { return m_titleElement; }
    // Whether a comment taken out of the page held a "<": its text then names other anchors than
    // its file may.
    bool commentsHoldTags() const { return m_erased.holdTags; }
    // True when the page names the anchors its file names, fileAnchors: no comment taken out held a
    // "<", and each opened outside any tag.
    bool sameAnchors(const AnchorNames& fileAnchors) const;

private:
    void findValues(QByteArrayView page, std::vector<std::pair<qsizetype, qsizetype>>& comments);
    void eraseComments(QByteArrayView page, const std::vector<std::pair<qsizetype, qsizetype>>& comments);

    ErasedComments m_erased;
    QByteArray m_text;
    std::vector<qsizetype> m_starts[4];
    std::vector<ScannedValue> m_titles;
    bool m_titleElement = false;
    mutable std::optional<AnchorNames> m_anchorNames;
};

// The values of one pass in the order they stand.
// - The title pass takes the text of each TITLE element (PageBuffer::titles); a title that is never
//   closed gives none.
// - The other passes take the values of tags as browsers read them: from start tags only (not
//   from text, character references such as "&lt;a href=...&gt;", comments, the inside of SCRIPT,
//   STYLE, TEXTAREA, TITLE and XMP elements, or anything after PLAINTEXT), in templates and
//   drawings too, and in the text of IFRAME, NOEMBED and NOFRAMES elements, which a browser
//   without frames shows; the attribute by its name wherever it stands,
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
    size_t m_next = 0;
};

// The placeholder title of new pages, compared in lower case.
inline const QString kPlaceholderTitle = QStringLiteral("document title should be typed here");
// Whether a title holds nothing but blanks (spaces, tabs, line ends, form feeds), written as such or
// as character references ("&#32;").
bool IsBlankTitle(const QString& title);
// A title that counts as missing: blank, or the placeholder exactly (in any letter case), its
// character references decoded.
bool IsMissingTitle(const QString& title);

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
