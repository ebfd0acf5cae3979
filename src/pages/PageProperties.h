// Page properties as plain text work: reading a page's TITLE and BODY start tag into fields, building
// the new BODY tag, the skeleton written into an empty document, and the edits OK makes to a page.
// No widgets and no shared state.
#pragma once

#include "common/HtmlDialog.h"
#include "common/TagLookup.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the BODY start tag carries that the dialog edits. Colours are the texts the boxes show, as
// read from the page; OK turns them into written values (ColorWriteValue).
struct BodyTagFields {
    QString bgColor;
    QString textColor;
    QString linkColor;
    QString vlinkColor;
    QString alinkColor;
    QString background;
    QString leftMargin;
    QString topMargin;
    bool fixedBackground = false;
    // The tag's BGPROPERTIES as written, kept while the box stays as it set it (ticked by FIXED in
    // any case, else not).
    std::optional<WrittenAttribute> fixedBackgroundAsWritten{};
    bool operator==(const BodyTagFields&) const = default;
};

// Everything the dialog's OK reads.
struct PagePropertiesFields {
    QString title;
    BodyTagFields body;
    bool dontShowForNewPages = false;
    bool operator==(const PagePropertiesFields&) const = default;
};

struct BodyTagReading {
    BodyTagFields fields;
    // The attributes the dialog does not edit, carried into the new tag: a blank, what is left of the
    // tag trimmed of blanks, a blank (two blanks when nothing is left).
    QString otherAttributes;
};
// Reads the attribute text of a BODY start tag (what follows "<BODY" up to its ">"). The margins
// are read from LEFTMARGIN and TOPMARGIN, or from MARGINWIDTH and MARGINHEIGHT when those are
// absent; all four are taken out of what is carried over, so OK never writes them twice.
BodyTagReading ReadBodyAttributes(const QString& attributeText);
// Edit Tag's reading of a BODY tag's text ("BODY ... >"), the same reading as the dialog's own.
BodyTagFields BodyFieldsFromTag(const QString& tagText);

// The five colours of a whole BODY start tag of another page ("<BODY ... >"), as written there:
// background, text, link, visited link, active link; an absent attribute gives an empty text.
struct BodyColors {
    QString bgColor;
    QString textColor;
    QString linkColor;
    QString vlinkColor;
    QString alinkColor;
    bool operator==(const BodyColors&) const = default;
};
BodyColors ReadBodyColors(const QString& bodyTag);
// The BODY start tag of a page's text, from "<BODY" (any case) through its ">" (or to the end of
// the text when it has none); nothing when the text has no "<BODY".
std::optional<QString> BodyStartTag(const QString& pageText);

// The BODY tag text OK builds: "<BODY" and each filled attribute, then otherAttributes, without the
// closing ">"; or the refusal of a fixed background without an image file.
Markup BuildBodyTag(const BodyTagFields& fields, const QString& otherAttributes, bool tagCaseUpper);

inline const QString kFixedBackgroundRefusal = QStringLiteral(
    "You have specified that the background image is fixed.  Please enter a filename for the background image.");
// What OK says it could not write, one line each, once it has written the rest.
inline const QString kNoTitleElement =
    QStringLiteral("This document has no TITLE element, so the title was not written.");
inline const QString kNoBodyTag = QStringLiteral(
    "This document has no BODY tag, so the colors, background image and margins were not written.");
inline const QString kNoHeadTag = QStringLiteral("This document has no HEAD tag, so the META tags were not written.");
// The title box's opening text (a lower-case t, unlike the skeletons' title).
inline const QString kTitleBoxDefault = QStringLiteral("Document title should be typed here");

// The page written into an empty document when the dialog opens: lower-cased as a whole unless
// tagCaseUpper; its BODY line is bodyTagText and ">" when bodyTagText is set, else "<BODY>".
QString PagePropertiesSkeleton(const QDateTime& when, const QString& bodyTagText, bool tagCaseUpper);

// A stretch of a page's text (CR LF positions from 0).
struct TextSpan {
    qint64 start = 0;
    qint64 length = 0;
    bool operator==(const TextSpan&) const = default;
};
// The page's own elements are the ones a browser reads (PageElements.h): a TITLE, BODY or HEAD tag
// in a comment, a script or another tag's value is passed over.
// The title text: between the TITLE start tag and its end tag; nothing without both.
std::optional<TextSpan> FindTitleText(const QString& text);
// The BODY start tag's attributes: after "<BODY" up to, not including, its ">".
std::optional<TextSpan> FindBodyAttributes(const QString& text);

// One replacement in a page's text.
struct PageEdit {
    qint64 start = 0;
    qint64 length = 0;
    QString text;
    bool operator==(const PageEdit&) const = default;
};
// The title text replaced by title; nothing without a whole TITLE element.
std::optional<PageEdit> TitleEdit(const QString& pageText, const QString& title);
// The BODY start tag from its "<" up to, not including, its ">" replaced by bodyTagText; nothing
// without a BODY start tag.
std::optional<PageEdit> BodyTagEdit(const QString& pageText, const QString& bodyTagText);
// CR LF and the META lines inserted right after the HEAD start tag's ">"; nothing without one.
std::optional<PageEdit> MetaLinesEdit(const QString& pageText, const QString& metaLines);
QString ApplyPageEdit(const QString& pageText, const PageEdit& edit);
