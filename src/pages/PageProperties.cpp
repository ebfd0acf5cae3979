#include "pages/PageProperties.h"

#include "common/TagLookup.h"

#include "pages/NewPage.h"
#include "pages/PageColors.h"

#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Blanks only, as the tag reader counts them: line breaks inside a tag stay.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

qsizetype findBlind(const QString& text, const QString& what, qsizetype from = 0)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

} // namespace

BodyTagReading ReadBodyAttributes(const QString& attributeText)
{
    QString rest = attributeText;
    BodyTagReading reading;
    BodyTagFields& f = reading.fields;
    // Each attribute found is taken out, so that what is left is carried over by OK.
    f.bgColor = WithoutNumberSign(TakeTagAttribute(rest, QStringLiteral("BGCOLOR=")));
    f.linkColor = WithoutNumberSign(TakeTagAttribute(rest, QStringLiteral(" LINK=")));
    f.textColor = WithoutNumberSign(TakeTagAttribute(rest, QStringLiteral("TEXT=")));
    f.vlinkColor = WithoutNumberSign(TakeTagAttribute(rest, QStringLiteral("VLINK=")));
    f.alinkColor = WithoutNumberSign(TakeTagAttribute(rest, QStringLiteral("ALINK=")));
    f.leftMargin = TakeTagAttribute(rest, QStringLiteral("LEFTMARGIN="));
    f.topMargin = TakeTagAttribute(rest, QStringLiteral("TOPMARGIN="));
    // OK writes each margin under both names; reading both keeps them from coming back twice.
    const QString marginWidth = TakeTagAttribute(rest, QStringLiteral("MARGINWIDTH="));
    const QString marginHeight = TakeTagAttribute(rest, QStringLiteral("MARGINHEIGHT="));
    if (f.leftMargin.isEmpty())
        f.leftMargin = marginWidth;
    if (f.topMargin.isEmpty())
        f.topMargin = marginHeight;
    f.background = TakeTagAttribute(rest, QStringLiteral("BACKGROUND="));
    f.fixedBackground = TakeTagAttribute(rest, QStringLiteral("BGPROPERTIES=")).toUpper() == QLatin1String("FIXED");
    reading.otherAttributes = QLatin1Char(' ') + trimBlanks(rest) + QLatin1Char(' ');
    return reading;
}

BodyColors ReadBodyColors(const QString& bodyTag)
{
    QString rest = bodyTag;
    BodyColors colors;
    colors.bgColor = WithoutNumberSign(TakeTagAttribute(rest, QStringLiteral("BGCOLOR=")));
    colors.linkColor = WithoutNumberSign(TakeTagAttribute(rest, QStringLiteral(" LINK=")));
    colors.textColor = WithoutNumberSign(TakeTagAttribute(rest, QStringLiteral("TEXT=")));
    colors.vlinkColor = WithoutNumberSign(TakeTagAttribute(rest, QStringLiteral("VLINK=")));
    colors.alinkColor = WithoutNumberSign(TakeTagAttribute(rest, QStringLiteral("ALINK=")));
    return colors;
}

std::optional<QString> BodyStartTag(const QString& pageText)
{
    const qsizetype start = findBlind(pageText, QStringLiteral("<BODY"));
    if (start < 0)
        return std::nullopt;
    const qsizetype close = pageText.indexOf(QLatin1Char('>'), start);
    return close < 0 ? pageText.mid(start) : pageText.mid(start, close + 1 - start);
}

Markup BuildBodyTag(const BodyTagFields& f, const QString& otherAttributes, bool tagCaseUpper)
{
    if (f.fixedBackground && f.background.trimmed().isEmpty())
        return Markup::refuse(kFixedBackgroundRefusal);
    // Names follow the tag case; values are written exactly as they stand.
    auto attribute = [tagCaseUpper](const char* name, const QString& value) {
        const QString cased = tagCaseUpper ? QLatin1String(name) : QString::fromLatin1(name).toLower();
        return QLatin1Char(' ') + cased + QStringLiteral("=\"") + value + QLatin1Char('"');
    };
    QString tag = tagCaseUpper ? QStringLiteral("<BODY") : QStringLiteral("<body");
    if (!f.background.isEmpty())
        tag += attribute("BACKGROUND", f.background);
    const std::pair<const char*, const QString*> colors[] = {
        {"BGCOLOR", &f.bgColor}, {"TEXT", &f.textColor},   {"LINK", &f.linkColor},
        {"VLINK", &f.vlinkColor}, {"ALINK", &f.alinkColor},
    };
    for (const auto& [name, value] : colors)
        if (!value->isEmpty())
            tag += attribute(name, ColorWriteValue(*value));
    if (!f.leftMargin.isEmpty())
        tag += attribute("LEFTMARGIN", f.leftMargin) + attribute("MARGINWIDTH", f.leftMargin);
    if (!f.topMargin.isEmpty())
        tag += attribute("TOPMARGIN", f.topMargin) + attribute("MARGINHEIGHT", f.topMargin);
    if (f.fixedBackground)
        tag += tagCaseUpper ? QStringLiteral(" BGPROPERTIES=\"FIXED\"") : QStringLiteral(" bgproperties=\"fixed\"");
    tag += otherAttributes;
    return Markup{tag, QString()};
}

QString PagePropertiesSkeleton(const QDateTime& when, const QString& bodyTagText, bool tagCaseUpper)
{
    const QStringList lines = {
        TransitionalDeclaration(),
        QString(),
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<TITLE>") + kNewPageTitle + QStringLiteral("</TITLE>"),
        QStringLiteral("</HEAD>"),
        QString(),
        CreatedCommentLine(when),
        QString(),
        bodyTagText.isEmpty() ? QStringLiteral("<BODY>") : bodyTagText + QLatin1Char('>'),
        QString(),
        QString(),
        QString(),
        QStringLiteral("</BODY>"),
        QStringLiteral("</HTML>"),
    };
    const QString page = lines.join(kCrLf);
    return tagCaseUpper ? page : page.toLower();
}

std::optional<TextSpan> FindTitleText(const QString& text)
{
    const qsizetype open = findBlind(text, QStringLiteral("<TITLE>"));
    if (open < 0)
        return std::nullopt;
    const qsizetype start = open + 7;
    const qsizetype end = findBlind(text, QStringLiteral("</TITLE>"), start);
    if (end < 0)
        return std::nullopt;
    return TextSpan{start, end - start};
}

std::optional<TextSpan> FindBodyAttributes(const QString& text)
{
    const qsizetype open = findBlind(text, QStringLiteral("<BODY"));
    if (open < 0)
        return std::nullopt;
    const qsizetype start = open + 5;
    const qsizetype end = text.indexOf(QLatin1Char('>'), start);
    if (end < 0)
        return std::nullopt;
    return TextSpan{start, end - start};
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
    const auto span = FindBodyAttributes(pageText);
    if (!span)
        return std::nullopt;
    return PageEdit{span->start - 5, span->length + 5, bodyTagText};
}

std::optional<PageEdit> MetaLinesEdit(const QString& pageText, const QString& metaLines)
{
    const qsizetype head = findBlind(pageText, QStringLiteral("<HEAD>"));
    if (head < 0)
        return std::nullopt;
    return PageEdit{head + 6, 0, kCrLf + metaLines};
}

QString ApplyPageEdit(const QString& pageText, const PageEdit& edit)
{
    QString result = pageText;
    result.replace(edit.start, edit.length, edit.text);
    return result;
}
