/*
 * Turns HorizontalLineFields into one HR tag and reads an HR tag back into them.
 */
#include "commands/HorizontalLine.h"

#include "common/AttributeWriter.h"
#include "common/TagLookup.h"
#include "settings/TagCase.h"

QString BuildHorizontalLine(const HorizontalLineFields& fields, bool tagCaseUpper)
{
    const QString parts = OptionalAttribute("SIZE", fields.size) + OptionalAttribute("WIDTH", fields.width) +
                          OptionalAttribute("ALIGN", fields.align.trimmed());
    // NOSHADE is cased apart from the rest, so a form kept from the read tag keeps its value; with
    // the box unticked nothing is added.
    const QString shading = fields.noShade ? CheckBoxAttribute(fields.noShadeAsWritten, true,
                                                               InTagCase(" NOSHADE", tagCaseUpper), tagCaseUpper)
                                           : QString();
    return InTagCase(QStringLiteral("<HR") + parts, tagCaseUpper) + shading + QLatin1Char('>');
}

HorizontalLineFields HorizontalLineFieldsFromTag(const QString& tag)
{
    HorizontalLineFields f;
    // ParseTag replaces the default size "1" as well, so a tag without SIZE reads back with an
    // empty thickness.
    f.width = ParseTag(tag, u"WIDTH");
    f.size = ParseTag(tag, u"SIZE");
    f.noShadeAsWritten = ReadWrittenAttribute(tag, u"NOSHADE");
    // The box is ticked whenever NOSHADE is present, valued or not.
    f.noShade = f.noShadeAsWritten.has_value();
    f.align = ParseTag(tag, u"ALIGN");
    return f;
}
