// The date and time stamp: an optional text and the present date or time in one of a few formats.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

struct DateTimeFields {
    QString precedingText = QStringLiteral("This page last updated");
    int format = 0; // index into DateTimeFormats()
    bool operator==(const DateTimeFields&) const = default;
};

// The formats offered, as patterns of the toolkit's date formatting.
const QStringList& DateTimeFormats();
// `when` in format `format` (English month and day names whatever the locale); empty for an index
// outside the list.
QString FormatDateTimeStamp(const QDateTime& when, int format);
// What OK writes: the preceding text, a blank unless the text is empty or already ends in one, and
// the stamp. Empty when the format is not in the list.
QString BuildDateTimeStamp(const DateTimeFields& fields, const QDateTime& when);
