/*
 * Builds attribute text for tags. Quoted wraps a value in double quotes and escapes the quotes
 * inside it. Attribute formats one attribute according to an AttributeForm, and OptionalAttribute
 * skips empty values. CheckBoxAttribute wraps its one optional attribute in a list for
 * BoxAttributes. BoxAttributes rewrites the tag's own attributes only while the box still shows
 * what they gave it.
 */
#include "common/AttributeWriter.h"

#include "common/ColorValue.h"
#include "settings/TagCase.h"

QString Quoted(const QString& value)
{
    QString text = value;
    // Only the double quote is escaped, so an ampersand already typed as a reference passes
    // through unchanged.
    text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString Attribute(const char* upperName, const QString& value, AttributeForm form)
{
    // The colour form takes precedence over hash: a form with both set is written by
    // ColorWriteValue alone. With the default form, WIDTH and 50 give ` WIDTH="50"`.
    const QString shown = form.color ? ColorWriteValue(value) : form.hash ? QLatin1Char('#') + value : value;
    return QLatin1Char(' ') + InTagCase(QLatin1String(upperName), form.upper) + QLatin1Char('=')
           + (form.quoted ? Quoted(shown) : shown);
}

QString OptionalAttribute(const char* upperName, const QString& value, AttributeForm form)
{
    return value.isEmpty() ? QString() : Attribute(upperName, value, form);
}

QString CheckBoxAttribute(const std::optional<WrittenAttribute>& asWritten, bool boxAsTheTagSetIt,
                          const QString& dialogPiece, bool upper)
{
    return BoxAttributes(asWritten ? QList{*asWritten} : QList<WrittenAttribute>{}, boxAsTheTagSetIt, dialogPiece,
                         upper);
}

QString BoxAttributes(const QList<WrittenAttribute>& asWritten, bool boxAsTheTagSetIt, const QString& dialogPiece,
                      bool upper)
{
    // With no attributes from the tag, or with a box the user has changed, the dialog's piece is
    // used as it stands.
    if (asWritten.isEmpty() || !boxAsTheTagSetIt)
        return dialogPiece;
    QString pieces;
    for (const WrittenAttribute& attribute : asWritten) {
        pieces += QLatin1Char(' ') + InTagCase(attribute.name.toUpper(), upper);
        // An attribute without a value is written as a bare name.
        if (attribute.value)
            pieces += QLatin1Char('=') + Quoted(*attribute.value);
    }
    return pieces;
}
