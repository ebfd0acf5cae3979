// Web server access logs in the common log format, counted per page, per day and per host, and the
// statistics page made from the counts. Plain code: no windows; the file is read once, line by line.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// One request of the log: host ident user [day:time zone] "request" status bytes.
struct LogEntry {
    QString host;
    QDate day;
    QString page; // the request's target without its query, or the whole request when it has none
    qint64 bytes = 0;
};

// The entry of one line, or nothing when the line is not in the common log format (extra fields
// after the bytes, as the combined format writes them, are allowed).
std::optional<LogEntry> ParseCommonLogLine(QStringView line);

struct AccessLogStats {
    qint64 hits = 0;
    qint64 malformed = 0; // lines skipped because they are not in the format
    qint64 bytes = 0;
    QHash<QString, qint64> pages;
    QHash<QString, qint64> hosts;
    QMap<QDate, qint64> days;

    // Counts one line: an entry, or a malformed line; blank lines count as neither.
    void addLine(QStringView line);
};

// Reads the log at path. progress(bytesRead, totalBytes) is called now and then and may return
// false to stop. Nothing when the file cannot be opened, or the reading was stopped.
using LogProgress = std::function<bool(qint64 done, qint64 total)>;
std::optional<AccessLogStats> ReadAccessLog(const QString& path, const LogProgress& progress = {});

// The statistics page: a summary and the hits per page, per day and per host; every text taken from
// the log is HTML-escaped.
QString BuildStatsReport(const AccessLogStats& stats, const QString& logName, const QDateTime& made);

// Writes the page into a new temporary file that only the user can read; its path, or empty when
// it could not be written whole (nothing is left of it then).
QString WriteStatsReport(const QString& html);
// Removes the pages WriteStatsReport wrote; the program's end calls it.
void RemoveStatsReports();
