#include "commands/ScriptElement.h"

const QStringList& ScriptLanguages()
{
    static const QStringList languages = {QStringLiteral("JavaScript"), QStringLiteral("VBScript"),
                                          QStringLiteral("JScript"), QStringLiteral("PerlScript")};
    return languages;
}

ScriptTags BuildScriptTags(const ScriptTagFields& fields, bool tagCaseUpper)
{
    const QString language = fields.language.trimmed();
    QString start = tagCaseUpper ? QStringLiteral("<SCRIPT") : QStringLiteral("<script");
    if (!language.isEmpty())
        start += (tagCaseUpper ? QStringLiteral(" LANGUAGE=\"") : QStringLiteral(" language=\"")) + language
            + QLatin1Char('"');
    if (fields.runAtServer)
        start += tagCaseUpper ? QStringLiteral(" RUNAT=\"Server\"") : QStringLiteral(" runat=\"server\"");
    start += QLatin1Char('>');
    return ScriptTags{start, tagCaseUpper ? QStringLiteral("</SCRIPT>") : QStringLiteral("</script>")};
}

qsizetype HeadInsertPosition(const QString& text)
{
    return text.indexOf(QLatin1String("</HEAD>"), 0, Qt::CaseInsensitive);
}
