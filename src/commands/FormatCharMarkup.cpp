/*
 * Turns the text format fields into the start and end strings written around a selection, and maps
 * a size text to the example's point size. BuildFormatTags writes the FONT tag first, then each
 * ticked style tag and SUB or SUP, prepending each end tag so the ends close in reverse order.
 * FontTagOnly removes everything that pass would add besides the FONT tag.
 */
#include "commands/FormatCharMarkup.h"

#include "common/AttributeWriter.h"
#include "common/TagLookup.h"
#include "settings/Settings.h"

namespace {

// Maps the two labelled list entries to their bare numbers; any other text, including "2" to "6"
// or typed text, goes out unchanged.
QString sizeValue(const QString& size)
{
    if (size == QLatin1String("1 - small"))
        return QStringLiteral("1");
    if (size == QLatin1String("7 - large"))
        return QStringLiteral("7");
    return size;
}

} // namespace

FormatTags BuildFormatTags(const FormatCharFields& fields)
{
    QString parts = OptionalAttribute("FACE", fields.face) + OptionalAttribute("COLOR", fields.color, {.color = true});
    // SIZE is left out for "Default" and otherwise follows FACE and COLOR.
    if (fields.size != QLatin1String("Default"))
        parts += OptionalAttribute("SIZE", sizeValue(fields.size));

    FormatTags tags;
    // A FONT tag exists only when at least one attribute was written; otherwise start and end hold
    // only the style tags.
    if (!parts.isEmpty()) {
        tags.start = QStringLiteral("<FONT") + parts + QLatin1Char('>');
        tags.end = QStringLiteral("</FONT>");
    }
    const std::pair<bool, const char*> styles[] = {
        {fields.bold, "B"},       {fields.italic, "I"},     {fields.underline, "U"}, {fields.strikethrough, "S"},
        {fields.typewriter, "TT"}, {fields.code, "CODE"},   {fields.emphasis, "EM"}, {fields.keyboard, "KBD"},
        {fields.sample, "SAMP"},  {fields.strong, "STRONG"}, {fields.variable, "VAR"},
    };
    auto wrap = [&tags](const char* name) {
        const QString tag = QLatin1String(name);
        tags.start += QLatin1Char('<') + tag + QLatin1Char('>');
        // Prepending nests the ends: a FONT tag with bold and Subscript gives start "<FONT
        // ...><B><SUB>" and end "</SUB></B></FONT>".
        tags.end.prepend(QStringLiteral("</") + tag + QLatin1Char('>'));
    };
    for (const auto& [ticked, name] : styles)
        if (ticked)
            wrap(name);
    if (fields.position == QLatin1String("Subscript"))
        wrap("SUB");
    else if (fields.position == QLatin1String("Superscript"))
        wrap("SUP");
    return tags;
}

FormatCharFields FontTagOnly(FormatCharFields fields)
{
    const FormatCharFields defaults;
    fields.bold = fields.italic = fields.underline = fields.strikethrough = fields.typewriter = false;
    fields.code = fields.emphasis = fields.keyboard = fields.sample = fields.strong = fields.variable = false;
    // The position comes from a default-built FormatCharFields, which is "Normal"; face, size and
    // colour pass through unchanged.
    fields.position = defaults.position;
    return fields;
}

std::optional<int> ExamplePointSize(const QString& sizeText)
{
    // Only the first character decides sizes 1 and 7: "1 - small" and "12" both give 7, and "7 -
    // large" gives 34 once the whole-number test for 2 to 6 has failed.
    const double first = LeadingNumber(sizeText.left(1));
    if (first == 1)
        return 7;
    const int points[] = {9, 11, 14, 17, 22}; // for the whole text 2 to 6
    const double whole = LeadingNumber(sizeText);
    // For example, "4" gives points[2], which is 14.
    for (int n = 2; n <= 6; ++n)
        if (whole == n)
            return points[n - 2];
    if (first == 7)
        return 34;
    return std::nullopt;
}

FormatCharFields FontFieldsFromTag(const QString& tag)
{
    FormatCharFields f;
    f.face = ParseTag(tag, u"FACE");
    f.size = ParseTag(tag, u"SIZE");
    // The colour is taken as ParseTag returns it, with no "#" removed.
    f.color = ParseTag(tag, u"COLOR");
    return f;
}
