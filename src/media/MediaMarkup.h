// Small pieces every media writer builds its tags from.
#pragma once

#include <QString>

// The value between double quotes, as typed: nothing is escaped.
inline QString Quoted(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

// " NAME" in upper case, " name" otherwise (name is given in upper case).
inline QString AttributeName(const char* upperName, bool upper)
{
    const QString name = QLatin1Char(' ') + QLatin1String(upperName);
    return upper ? name : name.toLower();
}

// name="value", or nothing when the value is empty; name carries its leading blank.
inline QString OptionalAttribute(const QString& name, const QString& value)
{
    return value.isEmpty() ? QString() : name + QLatin1Char('=') + Quoted(value);
}
