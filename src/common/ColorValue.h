// Colour values as the dialogs read, write and preview them: one rule for every colour box.
#pragma once

#include <QString>

// True for exactly three or six hexadecimal digits (either case), without "#".
inline bool IsBareHexColor(const QString& text)
{
    if (text.size() != 3 && text.size() != 6)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

// A colour as it is written: "#" before three or six hexadecimal digits given without it; a colour
// name, a value that has its "#" and anything else stay exactly as given, so a colour read from a
// page goes back as it was.
inline QString ColorWriteValue(const QString& color)
{
    return IsBareHexColor(color) ? QLatin1Char('#') + color : color;
}

// The six digits a colour box previews: one leading "#" taken off and three digits doubled
// ("#fff" gives "ffffff"); anything else is returned less its "#".
inline QString PreviewDigits(const QString& color)
{
    const QString digits = color.startsWith(QLatin1Char('#')) ? color.mid(1) : color;
    if (digits.size() != 3 || !IsBareHexColor(digits))
        return digits;
    QString six;
    for (const QChar c : digits)
        six += QString(2, c);
    return six;
}
