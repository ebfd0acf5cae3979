/*
 * Turns a page's text into the page properties fields and back again. ReadBodyAttributes takes
 * each edited attribute out of the BODY tag's text and keeps what is left, and BuildBodyTag writes
 * the fields back with that remainder after them. The Find and Edit functions locate the TITLE,
 * BODY and HEAD spans that OK replaces or inserts after. Each change is one PageEdit, which
 * ApplyPageEdit applies to a copy of the text. No state is kept between calls.
 */
#include "pages/PageProperties.h"

#include "common/AttributeWriter.h"
#include "common/ColorValue.h"
#include "common/PageElements.h"
#include "common/TagLookup.h"
#include "settings/TagCase.h"

#include "pages/NewPage.h"
#include "pages/PageColors.h"

#include <QStringList>

namespace {

// The line end used between skeleton lines and before inserted META lines.
const QString kCrLf = QStringLiteral("\r\n");

// The BGPROPERTIES value that ticks the fixed watermark box.
bool isFixed(const QString& value) { return value.toUpper() == QLatin1String("FIXED"); }

} // namespace

BodyTagReading ReadBodyAttributes(const QString& attributeText)
{
    QString rest = attributeText;
    BodyTagReading reading;
    BodyTagFields& f = reading.fields;
    // Each attribute found is taken out, so that what is left is carried over by OK.
    f.bgColor = TakeTagAttribute(rest, QStringLiteral("BGCOLOR="));
    // The leading blank keeps this from matching the LINK= inside VLINK= or ALINK=, which are
    // still in rest at this point.
    f.linkColor = TakeTagAttribute(rest, QStringLiteral(" LINK="));
    f.textColor = TakeTagAttribute(rest, QStringLiteral("TEXT="));
    f.vlinkColor = TakeTagAttribute(rest, QStringLiteral("VLINK="));
    f.alinkColor = TakeTagAttribute(rest, QStringLiteral("ALINK="));
    f.leftMargin = TakeTagAttribute(rest, QStringLiteral("LEFTMARGIN="));
    f.topMargin = TakeTagAttribute(rest, QStringLiteral("TOPMARGIN="));
    // OK writes each margin under both names; reading both keeps them from coming back twice.
    const QString marginWidth = TakeTagAttribute(rest, QStringLiteral("MARGINWIDTH="));
    const QString marginHeight = TakeTagAttribute(rest, QStringLiteral("MARGINHEIGHT="));
    // LEFTMARGIN wins when both are present: LEFTMARGIN=10 MARGINWIDTH=20 reads as 10, and the 20
    // is dropped from rest, not carried over.
    if (f.leftMargin.isEmpty())
        f.leftMargin = marginWidth;
    if (f.topMargin.isEmpty())
        f.topMargin = marginHeight;
    f.background = TakeTagAttribute(rest, QStringLiteral("BACKGROUND="));
    // Read before the next line takes BGPROPERTIES out of rest, while its written form is still
    // there.
    f.fixedBackgroundAsWritten = ReadWrittenAttribute(rest, u"BGPROPERTIES");
    f.fixedBackground = isFixed(TakeTagAttribute(rest, QStringLiteral("BGPROPERTIES=")));
    // BuildBodyTag appends this straight after the last attribute it writes, so the leading blank
    // is what separates them.
    reading.otherAttributes = QLatin1Char(' ') + TrimBlanks(rest) + QLatin1Char(' ');
    return reading;
}

// The same searches in the same order as ReadBodyAttributes, so another page's colours are read as
// this page's would be; what is left in rest is dropped.
BodyColors ReadBodyColors(const QString& bodyTag)
{
    QString rest = bodyTag;
    BodyColors colors;
    colors.bgColor = TakeTagAttribute(rest, QStringLiteral("BGCOLOR="));
    colors.linkColor = TakeTagAttribute(rest, QStringLiteral(" LINK="));
    colors.textColor = TakeTagAttribute(rest, QStringLiteral("TEXT="));
    colors.vlinkColor = TakeTagAttribute(rest, QStringLiteral("VLINK="));
    colors.alinkColor = TakeTagAttribute(rest, QStringLiteral("ALINK="));
    return colors;
}

std::optional<QString> BodyStartTag(const QString& pageText)
{
    const auto body = FindPageStartTag(pageText, u"BODY");
    if (!body)
        return std::nullopt;
    // body->end is one past the tag's last character, so end - start spans the whole tag.
    return pageText.mid(body->start, body->end - body->start);
}

Markup BuildBodyTag(const BodyTagFields& f, const QString& otherAttributes, bool tagCaseUpper)
{
    // Checked before anything is built, so a ticked fixed box with a blank or all-blank image name
    // never yields a tag.
    if (f.fixedBackground && f.background.trimmed().isEmpty())
        return Markup::refuse(kFixedBackgroundRefusal);
    // Names follow the tag case; values are written exactly as they stand.
    const AttributeForm cased{.upper = tagCaseUpper};
    QString tag = InTagCase(QStringLiteral("<BODY"), tagCaseUpper);
    tag += OptionalAttribute("BACKGROUND", f.background, cased);
    // Colours are written in this order, whatever order the page had them in.
    const std::pair<const char*, const QString*> colors[] = {
        {"BGCOLOR", &f.bgColor}, {"TEXT", &f.textColor},   {"LINK", &f.linkColor},
        {"VLINK", &f.vlinkColor}, {"ALINK", &f.alinkColor},
    };
    for (const auto& [name, value] : colors)
        tag += OptionalAttribute(name, ColorWriteValue(*value), cased);
    // Each margin goes out under both names with the same value: a left margin of 10 writes
    // LEFTMARGIN and MARGINWIDTH, both 10.
    tag += OptionalAttribute("LEFTMARGIN", f.leftMargin, cased) + OptionalAttribute("MARGINWIDTH", f.leftMargin, cased);
    tag += OptionalAttribute("TOPMARGIN", f.topMargin, cased) + OptionalAttribute("MARGINHEIGHT", f.topMargin, cased);
    const auto& kept = f.fixedBackgroundAsWritten;
    // True when the page had a BGPROPERTIES and the box still says what that value set. For
    // example, a kept value of "fixed" with the box ticked gives true == true; unticking makes it
    // false. A kept attribute without a value counts as not fixed, so it matches an unticked box.
    const bool fixedAsRead = kept && isFixed(kept->value.value_or(QString())) == f.fixedBackground;
    tag += CheckBoxAttribute(kept, fixedAsRead,
                             f.fixedBackground ? InTagCase(QStringLiteral(" BGPROPERTIES=\"FIXED\""), tagCaseUpper)
                                               : QString(),
                             tagCaseUpper);
    tag += otherAttributes;
    // No ">" is added; BodyTagEdit stops before the page's own ">", which stays.
    return Markup{tag, QString()};
}

QString PagePropertiesSkeleton(const QDateTime& when, const QString& bodyTagText, bool tagCaseUpper)
{
    // BuildBodyTag's text lacks the closing ">", so one is added here.
    const QStringList lines =
        PageHeadLines(TransitionalDeclaration(), kNewPageTitle, QString(), {})
        + QStringList{QString(), CreatedCommentLine(when), QString(),
                      bodyTagText.isEmpty() ? QStringLiteral("<BODY>") : bodyTagText + QLatin1Char('>')}
        + PageEndLines();
    return InTagCase(lines.join(kCrLf), tagCaseUpper);
}

std::optional<TextSpan> FindTitleText(const QString& text)
{
    const auto title = FindPageElement(text, u"TITLE");
    // A start tag without its end tag gives no span to replace.
    if (!title || !title->endTag)
        return std::nullopt;
    // For "<TITLE>Hi</TITLE>" at position 0: startTag.end is 7 and endTag.start is 9, giving start
    // 7 and length 2.
    return TextSpan{title->startTag.end, title->endTag->start - title->startTag.end};
}

std::optional<TextSpan> FindBodyAttributes(const QString& text)
{
    const auto body = FindPageStartTag(text, u"BODY");
    if (!body)
        return std::nullopt;
    // For "<BODY bgcolor=red>" at 0: end is 18, start is 5, and the length 18 - 1 - 5 = 12 covers
    // " bgcolor=red".
    const qsizetype start = body->start + 5; // after "<BODY"
    return TextSpan{start, body->end - 1 - start};
}

std::optional<PageEdit> TitleEdit(const QString& pageText, const QString& title)
{
    const auto span = FindTitleText(pageText);
    if (!span)
        return std::nullopt;
    return PageEdit{span->start, span->length, title};
}

std::optional<PageEdit> BodyTagEdit(const QString& pageText, const QString& bodyTagText)
{
    const auto body = FindPageStartTag(pageText, u"BODY");
    if (!body)
        return std::nullopt;
    // The page's ">" is left in place; bodyTagText supplies everything from "<BODY" on.
    return PageEdit{body->start, body->end - 1 - body->start, bodyTagText};
}

std::optional<PageEdit> MetaLinesEdit(const QString& pageText, const QString& metaLines)
{
    const auto head = FindPageStartTag(pageText, u"HEAD");
    if (!head)
        return std::nullopt;
    // Zero length makes this an insertion at the position just after the HEAD tag's ">".
    return PageEdit{head->end, 0, kCrLf + metaLines};
}

QString ApplyPageEdit(const QString& pageText, const PageEdit& edit)
{
    QString result = pageText;
    // Replaces length characters at start with the edit's text; only the copy is changed.
    result.replace(edit.start, edit.length, edit.text);
    return result;
}

BodyTagFields BodyFieldsFromTag(const QString& tag)
{
    // What follows the name, without the closing ">", read as the dialog reads its own tag, so that
    // both agree on it.
    QString attributes = tag.mid(4);
    // A tag text without a closing ">" is read whole.
    if (attributes.endsWith(QLatin1Char('>')))
        attributes.chop(1);
    return ReadBodyAttributes(attributes).fields;
}
