// A page's own elements (its HEAD, TITLE, BODY), found in its text as a browser that runs scripts
// reads it (documents/PageReader.h): never in a comment, in the text of a SCRIPT, STYLE, TEXTAREA,
// TITLE, XMP, IFRAME, NOEMBED, NOFRAMES or NOSCRIPT element, after PLAINTEXT, inside another tag's
// quoted value, in a template's content or in an SVG or MathML drawing (though HTML in a drawing's
// foreignObject counts). Names are compared without regard to letter case and a tag may carry
// attributes and blanks before its ">" ("<head profile=...>", "</HEAD >"). A comment, a tag or a
// quoted value that never ends takes the rest of the page, as in a browser. No widgets, no shared
// state.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// One tag of a page. Positions count from 0 in the text given: in a text control's Text(), the
// control's own count (CR LF as two).
struct PageTag {
    qsizetype start = 0; // the "<"
    qsizetype end = 0;   // just after the ">"
    bool operator==(const PageTag&) const = default;
};

// An element: its start tag and the first end tag of its name after it, when there is one.
struct PageElement {
    PageTag startTag;
    std::optional<PageTag> endTag;
    bool operator==(const PageElement&) const = default;
};

// The first element called name ("BODY" finds <body onload="go()">, never <bodyx> nor a BODY tag in
// a comment or a script); nothing when the page has no such start tag.
std::optional<PageElement> FindPageElement(const QString& text, QStringView name);
// The first start tag called name, found without reading on to its end tag (BODY's stands near the
// page's end); nothing when the page has none.
std::optional<PageTag> FindPageStartTag(const QString& text, QStringView name);
// The first end tag called name, wherever it stands; nothing when the page has none.
std::optional<PageTag> FindPageEndTag(const QString& text, QStringView name);
