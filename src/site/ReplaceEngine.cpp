#include "site/ReplaceEngine.h"

#include "documents/FindReplace.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

// --- Text ---------------------------------------------------------------------------------------

TextReplacement ReplaceInText(const QString& text, const QString& findText, const QString& replacement,
                              bool matchCase)
{
    const QList<qint64> hits = ReplaceAllHits(text, findText, 0, matchCase, true);
    if (hits.isEmpty())
        return {0, text};
    return {hits.size(), ReplaceHits(text, hits, findText.size(), replacement)};
}

qint64 CountInText(const QString& text, const QString& findText, bool matchCase)
{
    if (findText.isEmpty())
        return 0;
    const QString haystack = matchCase ? text : UpperCasedInPlace(text);
    const QString needle = matchCase ? findText : UpperCasedInPlace(findText);
    qint64 count = 0;
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + needle.size()))
        ++count;
    return count;
}

QList<qint64> MarkingHits(const QString& text, const QString& findText, bool matchCase)
{
    QList<qint64> hits;
    if (findText.isEmpty())
        return hits;
    const QString haystack = matchCase ? text : UpperCasedInPlace(text);
    const QString needle = matchCase ? findText : UpperCasedInPlace(findText);
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
        hits << at;
    return hits;
}

QString LineEndOf(const QString& text)
{
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == QLatin1Char('\n'))
            return QStringLiteral("\n");
        if (p[i] == QLatin1Char('\r'))
            return i + 1 < n && p[i + 1] == QLatin1Char('\n') ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

QString WithLineEnds(const QString& text, const QString& lineEnd)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            out += lineEnd;
        } else if (c == QLatin1Char('\n')) {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

// --- One file -----------------------------------------------------------------------------------

FileResult ProcessFile(const QString& path, const ReplaceRequest& request, const OpenInEditorTest& isOpenInEditor)
{
    FileResult result;
    result.path = path;
    const bool replacing = request.mode == ReplaceMode::Replace;
    if (replacing && isOpenInEditor && isOpenInEditor(path)) {
        result.outcome = FileOutcome::OpenInEditor;
        return result;
    }
    FileError readError;
    std::optional<TextFileContent> content = ReadTextFile(path, &readError);
    if (!content) {
        result.outcome = FileOutcome::Unreadable;
        result.error = readError.cause();
        return result;
    }
    const QString lineEnd = LineEndOf(content->text);
    const QString findText = WithLineEnds(request.findText, lineEnd);
    if (!replacing) {
        result.count = CountInText(content->text, findText, request.matchCase);
        return result;
    }
    const TextReplacement changed =
        ReplaceInText(content->text, findText, WithLineEnds(request.replacement, lineEnd), request.matchCase);
    result.count = changed.count;
    if (changed.count == 0)
        return result;
    content->text.clear(); // the old text is not needed any longer: large files keep one copy less
    switch (ReplaceFileBytes(path, EncodeText(changed.text, content->encoding), &result.error)) {
    case WriteResult::Written:
        break;
    case WriteResult::ReadOnly:
        result.outcome = FileOutcome::ReadOnly;
        break;
    case WriteResult::Failed:
        result.outcome = FileOutcome::WriteFailed;
        break;
    }
    return result;
}

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Writes all of bytes, going on after a short or interrupted write; 0 or the error's code.
int writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

} // namespace

WriteResult ReplaceFileBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [error](WriteResult result, const QString& why) {
        if (error)
            *error = why;
        return result;
    };
    // A link is followed: the file it names gets the new content and the link stays a link.
    QByteArray target = QFile::encodeName(path);
    struct stat status {};
    bool found = ::lstat(target.constData(), &status) == 0;
    if (found && S_ISLNK(status.st_mode)) {
        target = QFile::encodeName(QFileInfo(path).canonicalFilePath());
        found = !target.isEmpty() && ::stat(target.constData(), &status) == 0;
    }
    if (!found || !S_ISREG(status.st_mode))
        return fail(WriteResult::Failed, QStringLiteral("The file no longer exists"));
    if ((status.st_mode & S_IWUSR) == 0 || ::access(target.constData(), W_OK) != 0)
        return fail(WriteResult::ReadOnly, QStringLiteral("The file is read-only"));

    // The new content goes to a temporary file beside the old one, which the rename then replaces
    // in one step: until then the old file is untouched, whatever goes wrong.
    // A short hidden name: a long file name plus a suffix could pass the length a name may have.
    QByteArray temporary = target.left(target.lastIndexOf('/') + 1) + ".qvreplace-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return fail(WriteResult::ReadOnly, systemError(errno));
    int code = ::fchmod(fd, status.st_mode & 07777) == 0 ? 0 : errno;
    if (code == 0)
        code = writeAll(fd, bytes);
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(temporary.constData());
        return fail(WriteResult::Failed, systemError(code));
    }
    return WriteResult::Written;
}

// --- Report -------------------------------------------------------------------------------------

QStringList ReportHeader(const QDateTime& when, const ReplaceRequest& request)
{
    const QLocale locale;
    const QString stars(82, QLatin1Char('*'));
    return {
        QString(),
        QString(),
        stars,
        QStringLiteral("GLOBAL REPLACE REPORT FOR ") + locale.toString(when.date(), QStringLiteral("dddd, MMM d yyyy"))
            + QStringLiteral(" at ") + locale.toString(when.time(), QStringLiteral("hh:mm:ss AP")),
        stars,
        QStringLiteral("REPLACE THIS TEXT: ") + request.findText,
        QStringLiteral("WITH THIS TEXT: ") + request.replacement,
        QString(),
    };
}

QString CountText(const FileResult& result)
{
    switch (result.outcome) {
    case FileOutcome::Searched:
        return Str(result.count);
    case FileOutcome::OpenInEditor:
    case FileOutcome::Unreadable:
        return QStringLiteral("File could not be opened");
    case FileOutcome::ReadOnly:
    case FileOutcome::WriteFailed:
        break;
    }
    return QStringLiteral("File could not be saved");
}

QString ReportLine(const FileResult& result)
{
    const qint64 count = result.outcome == FileOutcome::Searched ? result.count : 0;
    return Str(count) + QStringLiteral("   ") + result.path;
}

ReplaceReport::ReplaceReport(const QString& path)
    : m_file(OpenReportFile(path, ReportStart::Append))
{
}

void ReplaceReport::write(const QString& line)
{
    // A full disk closes the report: the run goes on without it.
    m_file.write(line.toUtf8() + "\r\n");
}

// --- A run --------------------------------------------------------------------------------------

ReplaceRun::ReplaceRun(ReplaceRequest request, QStringList paths, QString reportPath, QDateTime when)
    : m_request(std::move(request))
    , m_work(std::move(paths))
    , m_reportPath(std::move(reportPath))
    , m_when(std::move(when))
{
}

bool ReplaceRun::run(const Hooks& hooks)
{
    if (m_work.running() || m_request.findText.isEmpty())
        return false;
    std::optional<ReplaceReport> report;
    m_reportProblem.clear();
    if (m_request.mode == ReplaceMode::Replace && !m_reportPath.isEmpty()) {
        report.emplace(m_reportPath);
        for (const QString& line : ReportHeader(m_when, m_request))
            report->write(line);
    }
    const bool complete = m_work.run(
        [&](const QString& path) {
            const FileResult result = ProcessFile(path, m_request, hooks.isOpenInEditor);
            if (report)
                report->write(ReportLine(result));
            if (hooks.fileDone)
                hooks.fileDone(result);
        },
        hooks.work);
    if (report)
        m_reportProblem = report->problem();
    return complete;
}
