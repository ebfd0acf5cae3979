#include "pages/PageProperties.h"

#include "mainwindow/NewPage.h"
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

QString withoutFinalBracket(const QString& value)
{
    return value.endsWith(QLatin1Char('>')) ? value.left(value.size() - 1) : value;
}

qsizetype findBlind(const QString& text, const QString& what, qsizetype from = 0)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

} // namespace

QString ParseTag(QString& tagText, const QString& name)
{
    const qsizetype at = findBlind(tagText, name);
    if (at < 0 || name.isEmpty())
        return {};
    const qsizetype valueStart = at + name.size();
    const bool quoted = valueStart < tagText.size() && tagText[valueStart] == QLatin1Char('"');
    const qsizetype end = quoted ? tagText.indexOf(QLatin1Char('"'), valueStart + 1)
                                 : tagText.indexOf(QLatin1Char(' '), valueStart);
    const qsizetype first = quoted ? valueStart + 1 : valueStart;
    QString value;
    if (end < 0) {
        value = withoutFinalBracket(tagText.mid(first));
        tagText.truncate(at);
    } else {
        value = tagText.mid(first, end - first);
        tagText.remove(at, end + 1 - at);
    }
    return value;
}

BodyTagReading ReadBodyAttributes(const QString& attributeText)
{
    QString rest = attributeText;
    BodyTagReading reading;
    BodyTagFields& f = reading.fields;
    // The order matters: each attribute found is taken out before the next search, and " LINK="
    // keeps its blank so that VLINK and ALINK are not taken for it.
    f.bgColor = WithoutNumberSign(ParseTag(rest, QStringLiteral("BGCOLOR=")));
    f.linkColor = WithoutNumberSign(ParseTag(rest, QStringLiteral(" LINK=")));
    f.textColor = WithoutNumberSign(ParseTag(rest, QStringLiteral("TEXT=")));
    f.vlinkColor = WithoutNumberSign(ParseTag(rest, QStringLiteral("VLINK=")));
    f.alinkColor = WithoutNumberSign(ParseTag(rest, QStringLiteral("ALINK=")));
    f.leftMargin = ParseTag(rest, QStringLiteral("LEFTMARGIN="));
    f.topMargin = ParseTag(rest, QStringLiteral("TOPMARGIN="));
    // OK writes each margin under both names; reading both keeps them from coming back twice.
    const QString marginWidth = ParseTag(rest, QStringLiteral("MARGINWIDTH="));
    const QString marginHeight = ParseTag(rest, QStringLiteral("MARGINHEIGHT="));
    if (f.leftMargin.isEmpty())
        f.leftMargin = marginWidth;
    if (f.topMargin.isEmpty())
        f.topMargin = marginHeight;
    f.background = ParseTag(rest, QStringLiteral("BACKGROUND="));
    f.fixedBackground = ParseTag(rest, QStringLiteral("BGPROPERTIES=")).toUpper() == QLatin1String("FIXED");
    reading.otherAttributes = QLatin1Char(' ') + trimBlanks(rest) + QLatin1Char(' ');
    return reading;
}

BodyColors ReadBodyColors(const QString& bodyTag)
{
    QString rest = bodyTag;
    BodyColors colors;
    colors.bgColor = WithoutNumberSign(ParseTag(rest, QStringLiteral("BGCOLOR=")));
    colors.linkColor = WithoutNumberSign(ParseTag(rest, QStringLiteral(" LINK=")));
    colors.textColor = WithoutNumberSign(ParseTag(rest, QStringLiteral("TEXT=")));
    colors.vlinkColor = WithoutNumberSign(ParseTag(rest, QStringLiteral("VLINK=")));
    colors.alinkColor = WithoutNumberSign(ParseTag(rest, QStringLiteral("ALINK=")));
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
