/*
 * Keeps the fixed list of date and time patterns and turns a QDateTime and a pattern index into
 * stamp text. It also joins the optional preceding text in front of the stamp. The list order
 * defines the indexes that DateTimeFields stores.
 */
#include "commands/DateTimeStamp.h"

#include <QLocale>

const QStringList& DateTimeFormats()
{
    static const QStringList formats = {
        QStringLiteral("MMMM d, yyyy"),
        QStringLiteral("dddd, MMMM d, yyyy"),
        QStringLiteral("MMMM d, yyyy h:mm AP"),
        QStringLiteral("d MMMM yyyy"),
        QStringLiteral("M/d/yyyy"),
        QStringLiteral("yyyy-MM-dd"),
        QStringLiteral("yyyy-MM-dd HH:mm"),
        QStringLiteral("h:mm AP"),
        QStringLiteral("HH:mm"),
    };
    return formats;
}

QString FormatDateTimeStamp(const QDateTime& when, int format)
{
    if (format < 0 || format >= DateTimeFormats().size())
        return QString();
    // A fixed US English locale keeps month and day names, and AM/PM, in English whatever the
    // system locale is.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(when, DateTimeFormats().at(format));
}

QString BuildDateTimeStamp(const DateTimeFields& fields, const QDateTime& when)
{
    const QString stamp = FormatDateTimeStamp(when, fields.format);
    if (stamp.isEmpty())
        return QString();
    const QString& text = fields.precedingText;
    // For example, "Updated" becomes "Updated " plus the stamp, while "Updated " or an empty text
    // is used as it is.
    if (text.isEmpty() || text.back().isSpace())
        return text + stamp;
    return text + QLatin1Char(' ') + stamp;
}
