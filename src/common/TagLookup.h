// Plain text work behind Edit Tag: finding the tag at or before the caret, widening a link through
// its end tag, and reading an attribute's value out of a tag's text. No widgets, no shared state.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// A tag found in a document's text. Positions count from 0, CR LF as two, like the text control's.
struct FoundTag {
    qsizetype start = 0;  // the "<"
    qsizetype length = 0; // through the ">"
    QString text;         // without the "<", with the ">" ("IMG SRC=\"a.gif\">")
    bool operator==(const FoundTag&) const = default;
};

// Where the tag whose "<" stands at lt ends, as browsers end it (TagTokens::TagEnd): its first ">"
// outside a quoted value, so `TITLE="a>b"` does not end the tag while `HREF=x="y>` does (a quote
// starts a value only right after the "=" that follows a name); a comment at its "-->", a
// declaration at its first ">". A value whose quote never closes falls back to the first ">" after
// it. -1 when the tag has no end.
qsizetype TagEnd(const QString& text, qsizetype lt);

// The last tag whose "<" lies among the caret's first characters, through the end TagEnd finds:
// the caret may stand inside the tag, right after it or anywhere in the text that follows. Nothing
// for a caret at 0, no "<" before the caret, or no ">" after it.
std::optional<FoundTag> FindTagAtCaret(const QString& text, qsizetype caret);

// A link start tag widened through the first "</A>" after it (letter case ignored): the tag then
// runs through the end tag's ">", and linkText is everything between the two tags, inner tags
// included. Nothing when no "</A>" follows.
struct WidenedLink {
    FoundTag link;
    QString linkText;
    bool operator==(const WidenedLink&) const = default;
};
std::optional<WidenedLink> WidenLinkThroughEndTag(const QString& text, const FoundTag& startTag);

// One attribute of a tag's text. start is where its name begins, end is just after its value (the
// closing quote included); endedAtBlank says an unquoted value ended at a blank, which goes with it
// when the attribute is taken out.
struct TagAttribute {
    QString name;
    QString value;
    bool hasValue = false;
    qsizetype start = 0;
    qsizetype end = 0;
    bool endedAtBlank = false;
};

// The first attribute of tagText called name ("SRC=", "SRC", " LINK=" all mean SRC), read the way
// browsers read attributes: a name is a whole word (SRC is not found inside LOWSRC), letter case is
// ignored, blanks may stand around "=", a value is in double or single quotes or runs up to the next
// blank or ">", and a quote anywhere else (where a name belongs, inside an unquoted value) is a
// letter. A quoted value without its closing quote runs to the end of tagText, less a final ">".
// Reading stops at the first ">" outside a quoted value, so a tag widened through its end tag is
// read as its start tag. Words before the first attribute (the tag's name) count as attributes too.
std::optional<TagAttribute> FindTagAttribute(const QString& tagText, QStringView name);

// Every attribute of tagText in order, read as FindTagAttribute reads them, the tag's name first.
QList<TagAttribute> TagAttributes(const QString& tagText);
// The attributes of tagText not called by any of names, each as written (its value's quotes, its
// blanks around "=") and joined by one blank; the tag's name is never among them.
QString AttributesOtherThan(const QString& tagText, const QStringList& names);

// The "/" that ends an XHTML empty element ("IMG SRC=\"a\" />"), with the blanks written before it
// (" /"); "" when the tag does not end in "/>".
QString EmptyElementEnd(const QString& tagText);

// An attribute as a tag wrote it: its name and its value, none for a bare word (ISMAP). A dialog
// keeps it to write it back as it was while the box it filled still shows what it gave the box.
struct WrittenAttribute {
    QString name;
    std::optional<QString> value;
    bool operator==(const WrittenAttribute&) const = default;
};
// The attribute called name in tagText as written; nothing when tagText has none.
std::optional<WrittenAttribute> ReadWrittenAttribute(const QString& tagText, QStringView name);
// The attributes of tagText called by any of names, each as ReadWrittenAttribute reads it (the first
// of its name), in the tag's order: one box may be filled by two names (START or AUTOSTART).
QList<WrittenAttribute> ReadWrittenAttributes(const QString& tagText, const QStringList& names);

// The value of the attribute called name in tagText, or "" when it is absent or has no value.
QString ParseTag(const QString& tagText, QStringView name);
// True when tagText has an attribute called name, with or without a value (ISMAP, NOSHADE); the
// letters inside another attribute's value do not count.
bool HasTagAttribute(const QString& tagText, QStringView name);
// ParseTag that also takes the attribute out of tagText, with the blank that ended an unquoted
// value; tagText is untouched when the attribute is absent.
QString TakeTagAttribute(QString& tagText, QStringView name);
// Spaces removed at both ends, as the tag readers count blanks: tabs and line ends stay.
QString TrimBlanks(const QString& text);
