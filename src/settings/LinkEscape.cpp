/*
 * Walks text one UTF-16 unit at a time and writes each listed character as "%" plus two upper-case
 * hex digits, so ":" becomes "%3A" and a tab "%09"; every other unit is copied unchanged.
 */
#include "settings/LinkEscape.h"

QString EscapeForLink(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool edgeBlank = c == u' ' && (i == 0 || i == text.size() - 1);
        if (c < 0x20 || c == 0x7F || edgeBlank || c == u'%' || c == u'"' || c == u'#' || c == u'?' || c == u'&' ||
            c == u':' || c == u'\\')
            out += QLatin1Char('%') + QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            out += QChar(c);
    }
    return out;
}
