// Text formatting: the fields of the text format dialog, the start and end strings they make (a FONT
// tag, style tags and subscript or superscript) and the example's point size for a size text.
#pragma once

#include <QString>

#include <optional>

struct FormatCharFields {
    QString face;                                // FACE, written as typed
    QString size = QStringLiteral("Default");    // "Default" or empty: no SIZE
    QString color;                               // as typed or read, written by ColorWriteValue
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool typewriter = false;
    bool code = false;
    bool emphasis = false;
    bool keyboard = false;
    bool sample = false;
    bool strong = false;
    bool variable = false;
    QString position = QStringLiteral("Normal"); // "Normal", "Subscript" or "Superscript"
    bool operator==(const FormatCharFields&) const = default;
};

// The two strings handed to InsertTagPair, in upper case (the primitive applies the tag case).
struct FormatTags {
    QString start;
    QString end;
    bool operator==(const FormatTags&) const = default;
};

// "<FONT FACE=".." COLOR="#.." SIZE="..">" then the ticked style tags and SUB or SUP; the end tags in
// the reverse order. Nothing chosen gives two empty strings.
FormatTags BuildFormatTags(const FormatCharFields& fields);
// Edit Tag's reading of a FONT tag: face, size and colour; an absent attribute empties its box.
FormatCharFields FontFieldsFromTag(const QString& tagText);

// The same fields with every style box cleared and the position back to Normal: what remains for a
// FONT tag being edited in place, whose end tag stays where it is.
FormatCharFields FontTagOnly(FormatCharFields fields);

// The example's point size when the size box shows text: 7, 9, 11, 14, 17, 22 or 34 for the seven
// HTML sizes; nothing for any other text ("Default" included), which leaves the example as it is.
std::optional<int> ExamplePointSize(const QString& sizeText);
