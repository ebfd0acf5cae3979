#include "platform/RunMarker.h"

#include "platform/DiskSync.h"
#include "platform/FileAccess.h"
#include "platform/WriteAll.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A marker's lines:
//   QVRUN 1
//   F <folder>
//   R <report> <its length before the run's lines, or -1>
//   P <file> <its new content's file> <its report line>  a file about to be put in place
//   C <file>                                              the file last noted is put in place
//   E <report length> <files changed> <closing lines>    (by recovery) the closing lines it adds to
//                                                         the report, where it ends
// Names and texts are written in hexadecimal. A marker of an earlier version has no report length
// in its R line and no report line in its P lines.

class CutShortMarker {
public:
    CutShortMarker(int fd, QByteArray name) : m_fd(fd), m_name(std::move(name)) {}
    ~CutShortMarker() { ::close(m_fd); } // and the lock with it: a later start tells of the run
    CutShortMarker(const CutShortMarker&) = delete;
    CutShortMarker& operator=(const CutShortMarker&) = delete;
    void forget()
    {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
        m_name.clear();
    }

private:
    int m_fd;
    QByteArray m_name;
};

namespace {

constexpr char kMarkerPrefix[] = "replace-";
constexpr char kMarkerSuffix[] = ".run";
constexpr char kMarkerHeader[] = "QVRUN 1";
constexpr QByteArrayView kLineEnd = "\r\n";
// A reason added to a file's report line where it is written again: "   (not synced...)".
constexpr QByteArrayView kReasonStart = "   (";

bool append(int fd, const QByteArray& line) { return WriteAllBytes(fd, line + '\n'); }

QByteArray contentOf(const QByteArray& name)
{
    QFile file(DecodeFileName(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file being put in place has its new content once the file that held it is gone (renamed over
// it, or removed once written into it) or once both hold the same.
bool changedByNow(const QByteArray& path, const QByteArray& newContent)
{
    struct stat st {};
    if (::stat(newContent.constData(), &st) != 0)
        return errno == ENOENT;
    struct stat now {};
    return ::stat(path.constData(), &now) == 0 && now.st_size == st.st_size && contentOf(path) == contentOf(newContent);
}

// Up to limit bytes of a regular file from offset on; empty when there are none or it cannot be read.
QByteArray bytesFrom(const QString& path, qint64 offset, qint64 limit = kMaxOpenFileBytes)
{
    QByteArray bytes;
    const int fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return bytes;
    struct stat st {};
    if (offset >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > offset) {
        bytes.resize(qMin<qint64>(st.st_size - offset, limit));
        qint64 got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), off_t(offset + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
    }
    ::close(fd);
    return bytes;
}

// The lines of a report section as a file's line may stand there: whole, and without each reason
// added to it.
QSet<QByteArray> reportLinesOf(const QByteArray& section)
{
    QSet<QByteArray> lines;
    for (const QByteArray& line : section.split('\n')) {
        const QByteArray whole = line.endsWith('\r') ? line.chopped(1) : line;
        lines.insert(whole);
        for (qsizetype at = whole.indexOf(kReasonStart); at >= 0; at = whole.indexOf(kReasonStart, at + 1))
            lines.insert(whole.left(at));
    }
    return lines;
}

// Ends the report with closing, where it was to go: at length, unless the report holds it there
// whole already; cut short there, it is finished. On the disk before it returns.
bool endReport(const QString& reportPath, qint64 length, const QByteArray& closing)
{
    ReportFile report = OpenReportFile(reportPath, ReportStart::Append);
    if (!report.isOpen())
        return false;
    const qint64 size = report.size();
    if (length >= 0 && size >= length) {
        const QByteArray there = bytesFrom(reportPath, length, closing.size());
        if (there == closing)
            return true;
        if (size - length == there.size() && closing.startsWith(there))
            return report.write(closing.mid(there.size())) && report.sync();
    }
    return report.write(closing) && report.sync();
}

struct Noted {
    QByteArray path;
    QByteArray newContent;
    std::optional<QByteArray> reportLine; // none in a marker of an earlier version
};

// What a dead run's marker says, and, where an earlier recovery noted it, how its report is ended.
struct MarkerText {
    CutShortRun run;
    qint64 reportStart = -1;
    QList<Noted> changed;
    qsizetype notedChanged = 0; // the files noted as put in place, without the one being placed
    bool ended = false; // an earlier recovery noted the ending
    qint64 endAt = -1;
    QByteArray closing;
};

MarkerText readMarker(const QList<QByteArray>& lines)
{
    MarkerText marker;
    std::optional<Noted> placing; // while not noted as put in place
    for (const QByteArray& line : lines) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() >= 2 && f[0] == "F") {
            marker.run.folder = DecodeFileName(QByteArray::fromHex(f[1]));
        } else if (f.size() >= 2 && f[0] == "R") {
            marker.run.reportPath = DecodeFileName(QByteArray::fromHex(f[1]));
            marker.reportStart = f.size() >= 3 ? f[2].toLongLong() : -1;
        } else if (f.size() >= 3 && f[0] == "P") {
            placing = Noted{QByteArray::fromHex(f[1]), QByteArray::fromHex(f[2]),
                            f.size() >= 4 ? std::optional(QByteArray::fromHex(f[3])) : std::nullopt};
        } else if (f.size() >= 2 && f[0] == "C") {
            const QByteArray path = QByteArray::fromHex(f[1]);
            ++marker.notedChanged;
            marker.changed << (placing && placing->path == path ? *placing : Noted{path, {}, std::nullopt});
            placing.reset();
        } else if (f.size() == 4 && f[0] == "E") {
            marker.ended = true;
            marker.endAt = f[1].toLongLong();
            marker.run.changed = f[2].toLongLong();
            marker.closing = QByteArray::fromHex(f[3]);
        }
    }
    if (!marker.ended && placing && changedByNow(placing->path, placing->newContent))
        marker.changed << *placing;
    return marker;
}

// The files changed that the report does not name. Where the marker does not know a file's line (a
// marker of an earlier version), only the one it had not noted as put in place is counted out.
QStringList unlisted(const MarkerText& marker)
{
    QStringList out;
    const bool linesKnown = marker.reportStart >= 0 && !marker.run.reportPath.isEmpty();
    const QSet<QByteArray> lines =
        linesKnown ? reportLinesOf(bytesFrom(marker.run.reportPath, marker.reportStart)) : QSet<QByteArray>();
    for (qsizetype i = 0; i < marker.changed.size(); ++i) {
        const Noted& file = marker.changed[i];
        const bool named = file.reportLine && linesKnown ? lines.contains(*file.reportLine) : i < marker.notedChanged;
        if (!named)
            out << DecodeFileName(file.path);
    }
    return out;
}

} // namespace

RunMarker::RunMarker(const QString& recoveryFolder, const QString& folder, const QString& reportPath,
                     qint64 reportStart)
{
    if (recoveryFolder.isEmpty())
        return;
    QDir().mkpath(recoveryFolder);
    const QByteArray dir = EncodeFileName(recoveryFolder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = dir + '/' + kMarkerPrefix
            + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + kMarkerSuffix;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        // A recovery that locked the new marker first would take it for a dead run's: try another.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0
            || !append(fd, QByteArray(kMarkerHeader) + "\nF " + EncodeFileName(folder).toHex() + "\nR "
                               + EncodeFileName(reportPath).toHex() + ' ' + QByteArray::number(reportStart))
            || SyncToDisk(fd, WriteFaultPoint::MarkerSync, name) != 0) {
            ::unlink(name.constData());
            ::close(fd);
            continue;
        }
        SyncFolderToDisk(dir, WriteFaultPoint::MarkerSync);
        m_fd = fd;
        m_name = name;
        return;
    }
}

RunMarker::~RunMarker()
{
    if (m_fd < 0)
        return;
    ::unlink(m_name.constData());
    ::close(m_fd); // and the lock with it
}

void RunMarker::notePlacing(const QString& path, const QString& newContent, const QString& reportLine)
{
    if (m_fd >= 0)
        append(m_fd, "P " + EncodeFileName(path).toHex() + ' ' + EncodeFileName(newContent).toHex() + ' '
                   + reportLine.toUtf8().toHex());
}

void RunMarker::noteChanged(const QString& path)
{
    if (m_fd >= 0)
        append(m_fd, "C " + EncodeFileName(path).toHex());
}

QList<CutShortRun> RecoverCutShortRuns(const QString& recoveryFolder,
                                       const std::function<QString(const CutShortRun&)>& closingLines)
{
    QList<CutShortRun> found;
    const QByteArray dir = EncodeFileName(recoveryFolder);
    const QStringList markers = QDir(recoveryFolder)
                                    .entryList({QString::fromLatin1(kMarkerPrefix) + QLatin1Char('*')
                                                + QString::fromLatin1(kMarkerSuffix)},
                                               QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& markerName : markers) {
        const QByteArray name = dir + '/' + EncodeFileName(markerName);
        const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        auto held = std::make_shared<CutShortMarker>(fd, name);
        struct stat st {};
        // Locked: its run goes on, or is being told of. Without a name: told of meanwhile.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0)
            continue;
        QByteArray text;
        char buffer[65536];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            text.append(buffer, n);
        }
        const QList<QByteArray> lines = text.split('\n');
        if (lines.value(0) != kMarkerHeader) {
            // Cut short as it was made: its run changed nothing.
            held->forget();
            continue;
        }
        MarkerText marker = readMarker(lines);
        CutShortRun& run = marker.run;
        if (!marker.ended) {
            run.changed = marker.changed.size();
            run.changedUnlisted = unlisted(marker);
            marker.closing = closingLines(run).toUtf8() + kLineEnd.toByteArray();
            if (!run.reportPath.isEmpty()) {
                struct stat report {};
                marker.endAt = ::stat(EncodeFileName(run.reportPath).constData(), &report) == 0 ? qint64(report.st_size)
                                                                                                : 0;
            }
            // Noted before the report is ended, so that a start killed in between ends it where
            // this one would have, with the same lines.
            append(fd, "E " + QByteArray::number(marker.endAt) + ' ' + QByteArray::number(run.changed) + ' '
                           + marker.closing.toHex());
            SyncToDisk(fd, WriteFaultPoint::MarkerSync, name);
        }
        if (!run.reportPath.isEmpty())
            run.closed = endReport(run.reportPath, marker.endAt, marker.closing);
        run.marker = std::move(held);
        found << run;
    }
    return found;
}

void ForgetCutShortRun(const CutShortRun& run)
{
    if (run.marker)
        run.marker->forget();
}
