/*
 * Builds the SCRIPT start and end tags from the dialog's fields in the chosen tag case. It lists
 * the offered languages and finds where a script bound for the HEAD goes by locating the page's
 * HEAD end tag.
 */
#include "commands/ScriptElement.h"

#include "common/AttributeWriter.h"
#include "common/PageElements.h"
#include "settings/TagCase.h"

const QStringList& ScriptLanguages()
{
    static const QStringList languages = {QStringLiteral("JavaScript"), QStringLiteral("VBScript"),
                                          QStringLiteral("JScript"), QStringLiteral("PerlScript")};
    return languages;
}

ScriptTags BuildScriptTags(const ScriptTagFields& fields, bool tagCaseUpper)
{
    const QString language = fields.language.trimmed();
    QString start = InTagCase(QStringLiteral("<SCRIPT"), tagCaseUpper);
    start += OptionalAttribute("LANGUAGE", language, {.upper = tagCaseUpper});
    if (fields.runAtServer)
        start += InTagCase(QStringLiteral(" RUNAT=\"Server\""), tagCaseUpper);
    start += QLatin1Char('>');
    return ScriptTags{start, InTagCase(QStringLiteral("</SCRIPT>"), tagCaseUpper)};
}

qsizetype HeadInsertPosition(const QString& text)
{
    const auto end = FindPageEndTag(text, u"HEAD");
    // The position is the start of the end tag itself, so the element is inserted just before it.
    return end ? end->start : -1;
}
