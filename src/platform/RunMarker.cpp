#include "platform/RunMarker.h"

#include "platform/FileAccess.h"
#include "platform/WriteAll.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMarkerPrefix[] = "replace-";
constexpr char kMarkerSuffix[] = ".run";
constexpr char kMarkerHeader[] = "QVRUN 1";

bool appendSynced(int fd, const QByteArray& line)
{
    return WriteAllBytes(fd, line + '\n') && ::fsync(fd) == 0;
}

void syncFolderOf(const QByteArray& name)
{
    const int dir = ::open(name.left(name.lastIndexOf('/') + 1).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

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

} // namespace

RunMarker::RunMarker(const QString& recoveryFolder, const QString& folder, const QString& reportPath)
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
            || !appendSynced(fd, QByteArray(kMarkerHeader) + "\nF " + EncodeFileName(folder).toHex() + "\nR "
                                     + EncodeFileName(reportPath).toHex())) {
            ::unlink(name.constData());
            ::close(fd);
            continue;
        }
        syncFolderOf(name);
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

void RunMarker::notePlacing(const QString& path, const QString& newContent)
{
    // A kill leaves it on the disk; a power failure may undo the replacement as well.
    if (m_fd >= 0)
        WriteAllBytes(m_fd, "P " + EncodeFileName(path).toHex() + ' ' + EncodeFileName(newContent).toHex() + '\n');
}

void RunMarker::noteChanged(const QString& path)
{
    if (m_fd >= 0)
        appendSynced(m_fd, "C " + EncodeFileName(path).toHex());
}

QList<CutShortRun> RecoverCutShortRuns(const QString& recoveryFolder,
                                       const std::function<QString(const CutShortRun&)>& closingLine)
{
    QList<CutShortRun> found;
    const QByteArray dir = EncodeFileName(recoveryFolder);
    const QStringList markers = QDir(recoveryFolder)
                                    .entryList({QString::fromLatin1(kMarkerPrefix) + QLatin1Char('*')
                                                + QString::fromLatin1(kMarkerSuffix)},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& marker : markers) {
        const QByteArray name = dir + '/' + EncodeFileName(marker);
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // Locked: its run goes on.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        QByteArray text;
        char buffer[65536];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, n);
        const QList<QByteArray> lines = text.split('\n');
        if (lines.value(0) == kMarkerHeader) {
            CutShortRun run;
            QList<QByteArray> placing; // the path and its new content's file, while not noted
            for (const QByteArray& line : lines) {
                if (line.startsWith("F ")) {
                    run.folder = DecodeFileName(QByteArray::fromHex(line.mid(2)));
                } else if (line.startsWith("R ")) {
                    run.reportPath = DecodeFileName(QByteArray::fromHex(line.mid(2)));
                } else if (line.startsWith("P ")) {
                    placing = line.mid(2).split(' ');
                } else if (line.startsWith("C ")) {
                    ++run.changed;
                    placing.clear();
                }
            }
            if (placing.size() == 2 && changedByNow(QByteArray::fromHex(placing[0]), QByteArray::fromHex(placing[1]))) {
                ++run.changed;
                run.changedUnnoted = DecodeFileName(QByteArray::fromHex(placing[0]));
            }
            if (!run.reportPath.isEmpty()) {
                ReportFile report = OpenReportFile(run.reportPath, ReportStart::Append);
                run.closed = report.write(closingLine(run).toUtf8() + "\r\n");
            }
            found << run;
        }
        // A marker without its header was cut short as it was made: its run changed nothing.
        ::unlink(name.constData());
        ::close(fd);
    }
    return found;
}
