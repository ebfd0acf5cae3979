/*
 * Parses access log lines in the common log format into LogEntry values with one regular
 * expression, totals them in AccessLogStats, and renders the totals as an HTML page. ReadAccessLog
 * feeds each line of the file through AccessLogStats::addLine, which calls ParseCommonLogLine.
 * BuildStatsReport turns the totals into a summary table and three count tables through countTable
 * and byHits. WriteStatsReport saves the page to a temporary file and records its path in a
 * process-wide list. RemoveStatsReports deletes every recorded file and empties the list, so it
 * belongs after the pages are no longer needed.
 */
#include "commands/AccessLogStats.h"

#include "platform/WriteAll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>

namespace {

// The pattern is a function-local static, so it is compiled once. Its groups are: 1 host, 2 day, 3
// month name, 4 year, 5 request, 6 bytes. The time is matched but not captured, and the zone is
// optional. The status may be three digits or "-". The greedy request group backtracks to the last
// quote that is followed by a status.
const QRegularExpression& commonLogPattern()
{
    // host ident user [10/Oct/2000:13:55:36 -0700] "GET /a.html HTTP/1.0" 200 2326; the request runs to
    // the last quote before the status, so a quote that an old server left unescaped stays inside it.
    static const QRegularExpression pattern(QStringLiteral(
        R"re(^(\S+) \S+ \S+ \[(\d{1,2})/([A-Za-z]{3})/(\d{4}):\d{2}:\d{2}:\d{2}(?: [+-]\d{4})?\] )re"
        R"re("(.*)" (?:\d{3}|-) (\d+|-)(?:\s.*)?$)re"));
    return pattern;
}

// The match ignores case, so "Oct" and "OCT" both give 10. An unknown name gives 0, which makes
// the QDate in ParseCommonLogLine invalid, so the line is rejected.
int monthNumber(QStringView name)
{
    static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int i = 0; i < 12; ++i)
        if (name.compare(QLatin1String(kMonths[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// Splitting skips empty parts, so doubled spaces do no harm. A request of fewer than two words,
// such as "-", is returned whole. "GET /a.html?x=1 HTTP/1.0" gives "/a.html", and "GET /a" with no
// protocol gives "/a".
QString pageOf(const QString& request)
{
    // "GET /path?query HTTP/1.0": the target without its query.
    const QStringList parts = request.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return request;
    const QString& target = parts.at(1);
    const qsizetype query = target.indexOf(QLatin1Char('?'));
    return query < 0 ? target : target.left(query);
}

// Most hits first, then by name.
QList<std::pair<QString, qint64>> byHits(const QHash<QString, qint64>& counts)
{
    QList<std::pair<QString, qint64>> rows;
    rows.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        rows.append({it.key(), it.value()});
    // Ties are ordered by name, so the row order does not depend on QHash's unspecified iteration
    // order. For example, {b:3, a:3, c:5} gives c, a, b.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return rows;
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Row names are HTML-escaped, but the heading and column are inserted as given. An empty list
// gives the heading followed by "None." instead of a table. Counts use English digit grouping, so
// 12345 is written as "12,345".
QString countTable(const QString& heading, const QString& column, const QList<std::pair<QString, qint64>>& rows,
                   const QLocale& english)
{
    QString html = QStringLiteral("<h2>") + heading + QStringLiteral("</h2>\r\n");
    if (rows.isEmpty())
        return html + QStringLiteral("<p>None.</p>\r\n");
    html += QStringLiteral("<table>\r\n<tr><th>") + column + QStringLiteral("</th><th>Hits</th></tr>\r\n");
    for (const auto& [name, hits] : rows)
        html += QStringLiteral("<tr><td>") + escaped(name) + QStringLiteral("</td><td class=\"n\">")
            + english.toString(hits) + QStringLiteral("</td></tr>\r\n");
    return html + QStringLiteral("</table>\r\n");
}

// The statistics pages this run wrote, for the browser to read until the program ends.
QStringList& writtenReports()
{
    // This list lives for the whole process and is shared by WriteStatsReport and
    // RemoveStatsReports.
    static QStringList pages;
    return pages;
}

} // namespace

std::optional<LogEntry> ParseCommonLogLine(QStringView line)
{
    const QRegularExpressionMatch m = commonLogPattern().match(line);
    if (!m.hasMatch())
        return std::nullopt;
    // QDate rejects impossible dates such as 31/Feb/2000 or a zero month, so such lines count as
    // malformed. The arguments are year, month and day, which is the reverse of the log's order.
    const QDate day(m.capturedView(4).toInt(), monthNumber(m.capturedView(3)), m.capturedView(2).toInt());
    if (!day.isValid())
        return std::nullopt;
    LogEntry entry;
    entry.host = m.captured(1);
    entry.day = day;
    entry.page = pageOf(m.captured(5));
    const QStringView bytes = m.capturedView(6);
    // "-" means no bytes were sent. A run of digits too large for qint64 makes toLongLong fail and
    // return 0.
    entry.bytes = bytes == QLatin1String("-") ? 0 : bytes.toLongLong();
    return entry;
}

void AccessLogStats::addLine(QStringView line)
{
    // A blank or whitespace-only line changes none of the counters. Any other line that does not
    // parse counts as malformed and adds no hit.
    if (line.trimmed().isEmpty())
        return;
    const std::optional<LogEntry> entry = ParseCommonLogLine(line);
    if (!entry) {
        ++malformed;
        return;
    }
    ++hits;
    bytes += entry->bytes;
    // Each operator[] inserts a zero count the first time a key is seen, and then increments it.
    ++pages[entry->page];
    ++hosts[entry->host];
    ++days[entry->day];
}

std::optional<AccessLogStats> ReadAccessLog(const QString& path, const LogProgress& progress)
{
    QFile file(path);
    // The isFile test rejects directories and other non-regular paths before the open is
    // attempted.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 total = file.size();
    AccessLogStats stats;
    qint64 lines = 0;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        // readLine keeps the line end. Every trailing CR and LF is chopped, so CR LF, LF and stray
        // CR endings all parse. Bytes that are not valid UTF-8 are turned into replacement
        // characters by fromUtf8.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        stats.addLine(QString::fromUtf8(bytes));
        // Progress is reported every 2000 lines, with the file position as the bytes done. A false
        // answer abandons the partial totals and returns nothing. The line counter only advances
        // when a callback exists.
        if (progress && ++lines % 2000 == 0 && !progress(file.pos(), total))
            return std::nullopt;
    }
    if (progress)
        progress(total, total);
    return stats;
}

QString BuildStatsReport(const AccessLogStats& stats, const QString& logName, const QDateTime& made)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QList<std::pair<QString, qint64>> days;
    // QMap keeps the days in date order, and this table keeps that order rather than sorting by
    // hits. For example, 2000-10-10 becomes "Tuesday, October 10, 2000".
    for (auto it = stats.days.cbegin(); it != stats.days.cend(); ++it)
        days.append({english.toString(it.key(), QStringLiteral("dddd, MMMM d, yyyy")), it.value()});

    QString html = QStringLiteral(
        "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
        "<title>Web Page Statistics</title>\r\n<style>\r\n"
        "body { font-family: sans-serif; margin: 2em; }\r\n"
        "table { border-collapse: collapse; margin-bottom: 1.5em; }\r\n"
        "th, td { border: 1px solid #999; padding: 0.2em 0.6em; text-align: left; }\r\n"
        "td.n { text-align: right; }\r\n</style>\r\n</head>\r\n<body>\r\n<h1>Web Page Statistics</h1>\r\n");
    // The log name is escaped because it comes from the user, while the time is written in a
    // 12-hour clock with AM or PM.
    html += QStringLiteral("<p>Access log: ") + escaped(logName) + QStringLiteral("<br>\r\nReport made: ")
        + english.toString(made, QStringLiteral("MMMM d, yyyy h:mm AP")) + QStringLiteral("</p>\r\n");

    html += QStringLiteral("<table>\r\n");
    // The lambda appends to html directly. Its labels are fixed ASCII literals, so they are not
    // escaped.
    auto summary = [&](const char* label, const QString& value) {
        html += QStringLiteral("<tr><th>") + QLatin1String(label) + QStringLiteral("</th><td class=\"n\">") + value
            + QStringLiteral("</td></tr>\r\n");
    };
    summary("Hits", english.toString(stats.hits));
    summary("Bytes sent", english.toString(stats.bytes));
    // The sizes are cast to qint64 so that every count uses the same QLocale::toString overload.
    summary("Pages", english.toString(qint64(stats.pages.size())));
    summary("Hosts", english.toString(qint64(stats.hosts.size())));
    summary("Days", english.toString(qint64(stats.days.size())));
    summary("Lines skipped (not in the common log format)", english.toString(stats.malformed));
    html += QStringLiteral("</table>\r\n");

    html += countTable(QStringLiteral("Hits per page"), QStringLiteral("Page"), byHits(stats.pages), english);
    html += countTable(QStringLiteral("Hits per day"), QStringLiteral("Day"), days, english);
    html += countTable(QStringLiteral("Hits per host"), QStringLiteral("Host"), byHits(stats.hosts), english);
    return html + QStringLiteral("</body>\r\n</html>\r\n");
}

QString WriteStatsReport(const QString& html)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/qvrnstats-XXXXXX.html"));
    // Without this, the QTemporaryFile destructor would delete the file that the browser is meant
    // to open.
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    // Past the file's own buffer, so a full disk fails here and not unseen in the close.
    if (!WriteAllBytes(file.handle(), html.toUtf8())) {
        // A failed write deletes the partly written file, so an empty return never leaves a file
        // behind.
        file.remove();
        return QString();
    }
    // The file is closed before its path is recorded, so only complete pages reach the list.
    file.close();
    writtenReports().append(file.fileName());
    return file.fileName();
}

void RemoveStatsReports()
{
    // std::as_const avoids a detach of the shared list while iterating. Failed removals are
    // ignored. Clearing the list makes a second call do nothing.
    for (const QString& page : std::as_const(writtenReports()))
        QFile::remove(page);
    writtenReports().clear();
}
