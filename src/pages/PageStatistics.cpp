#include "pages/PageStatistics.h"

#include "common/PageFiles.h"
#include "common/TagLookup.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QLocale>

#include <limits>

namespace {

// Every value between startMarker (letter case ignored) and the next double quote, from `from` on.
// The next search begins at the third character after the closing quote.
QStringList quotedValues(const QString& text, const QString& startMarker, qsizetype from)
{
    QStringList values;
    for (;;) {
        const qsizetype at = text.indexOf(startMarker, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype valueStart = at + startMarker.size();
        const qsizetype close = text.indexOf(QLatin1Char('"'), valueStart);
        if (close < 0)
            break; // an unterminated value ends the scan
        values << TrimBlanks(text.mid(valueStart, close - valueStart));
        from = close + 3;
    }
    return values;
}

QString bytesLine(const QString& caption, qint64 bytes)
{
    return caption + QStringLiteral("    ") + Str(bytes) + QStringLiteral(" bytes");
}

QString modifiedLine(const QString& path)
{
    return kPropModifyCaption + QStringLiteral("     ")
        + QLocale().toString(QFileInfo(path).lastModified(), QLocale::ShortFormat);
}

// The size of a regular file in 64 bits (FileSizeOf stops at 2 GB), or -1.
qint64 fileLength(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

// The size of a page file that can be read, or -1.
qint64 readableSize(const QString& path)
{
    return QFileInfo(path).isReadable() ? fileLength(path) : -1;
}

} // namespace

QString EraseComments(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    qsizetype keepFrom = 0;
    qsizetype searchFrom = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1String("<!--"), searchFrom);
        if (open < 0) {
            kept += QStringView(text).mid(keepFrom);
            break;
        }
        kept += QStringView(text).mid(keepFrom, open - keepFrom);
        const qsizetype close = text.indexOf(QLatin1String("-->"), open + 1);
        if (close < 0)
            break; // an unterminated comment runs to the end of the page
        const qsizetype bracket = close + 2;
        keepFrom = bracket + 1;
        // The next search skips the character right after "-->".
        searchFrom = bracket + 2;
    }
    return kept;
}

PageScan ScanPage(const QString& text)
{
    PageScan scan;
    qsizetype backgroundFrom = 0;
    const qsizetype open = text.indexOf(QLatin1String("<TITLE>"), 0, Qt::CaseInsensitive);
    if (open >= 0) {
        const qsizetype start = open + 7;
        const qsizetype close = text.indexOf(QLatin1String("</TITLE>"), start, Qt::CaseInsensitive);
        if (close >= 0) {
            scan.title = TrimBlanks(text.mid(start, close - start));
            backgroundFrom = close + 3;
        }
    }
    scan.backgrounds = quotedValues(text, QStringLiteral("BACKGROUND=\""), backgroundFrom);
    scan.images = quotedValues(text, QStringLiteral("IMG SRC=\""), 0);
    return scan;
}

DownloadTime DownloadTimeOf(qint64 bytes)
{
    // The count is no longer cut to 16 bits: any page the file system holds gets its true time.
    gSlowDownloadSeconds = SlowDownloadCount(std::max<qint64>(bytes, 0));
    SplitDownloadTime(gSlowDownloadSeconds);
    return DownloadTime{gDownloadMinutes, gDownloadSeconds};
}

QString DownloadTimeLine(const DownloadTime& time)
{
    return kProp288Caption + QStringLiteral("   ") + Str(time.minutes) + QLatin1Char('m') + Str(time.seconds)
        + QLatin1Char('s');
}

PageFileKind PageFileKindOf(const QString& caption)
{
    const QString ending = caption.right(4).toLower();
    if (ending == QLatin1String(".htm") || ending == QLatin1String("html"))
        return PageFileKind::Page;
    if (ending == QLatin1String(".gif"))
        return PageFileKind::GifImage;
    if (ending == QLatin1String(".jpg"))
        return PageFileKind::JpgImage;
    if (caption.left(8).toLower() == QLatin1String("untitled"))
        return PageFileKind::Unsaved;
    return PageFileKind::Other;
}

PageStatistics ComputePageStatistics(const QString& path)
{
    PageStatistics stats;
    gPageBytes = 0;
    const PageFileKind kind = PageFileKindOf(path);
    const QString nameLine = QStringLiteral("File name:     ") + path;
    qint64 total = -1;

    switch (kind) {
    case PageFileKind::Unsaved:
        // Nothing on disk yet: only the kind and the name are known.
        stats.typeLine = QStringLiteral("File Type:     HTML Document");
        stats.nameLine = QStringLiteral("File name:     Untitled");
        return stats;
    case PageFileKind::Page: {
        stats.typeLine = QStringLiteral("File Type:     HTML Document");
        stats.nameLine = nameLine;
        const qint64 size = readableSize(path);
        const auto content = size < 0 ? std::nullopt : ReadTextFile(path);
        if (!content) {
            stats.unreadablePath = path;
            stats.titleLine = QStringLiteral("Web Page Title:     ");
            return stats;
        }
        const PageScan scan = ScanPage(EraseComments(content->text));
        const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
        qint64 images = 0;
        for (const QStringList* values : {&scan.backgrounds, &scan.images}) {
            for (QString value : *values) {
                // Pages written elsewhere may separate folders with "\".
                value.replace(QLatin1Char('\\'), QLatin1Char('/'));
                const qint64 imageSize = fileLength(folder + value);
                if (imageSize >= 0)
                    images += imageSize;
            }
        }
        total = size + images;
        // The images' total, left for the site tools as the site manager leaves its own.
        gPageBytes = qint32(std::min<qint64>(images, std::numeric_limits<qint32>::max()));
        stats.titleLine = QStringLiteral("Web Page Title:     ") + scan.title;
        stats.sizeLine = bytesLine(kPropSizeCaption, size);
        stats.modifiedLine = modifiedLine(path);
        stats.totalLine = bytesLine(kPropTotalCaption, total);
        break;
    }
    case PageFileKind::GifImage:
    case PageFileKind::JpgImage:
    case PageFileKind::Other:
        stats.showPagePicture = false;
        stats.showImagePicture = kind != PageFileKind::Other;
        stats.typeLine = kind == PageFileKind::GifImage   ? QStringLiteral("File Type:     GIF Image")
                         : kind == PageFileKind::JpgImage ? QStringLiteral("File Type:     JPG Image")
                                                          : QStringLiteral("File Type:     Unknown");
        stats.nameLine = nameLine;
        stats.titleLine.clear();
        stats.totalLine.clear();
        total = readableSize(path);
        if (total < 0)
            return stats;
        stats.sizeLine = bytesLine(kPropSizeCaption, total);
        stats.modifiedLine = modifiedLine(path);
        break;
    }

    stats.totalBytes = total;
    stats.timeLine = DownloadTimeLine(DownloadTimeOf(total));
    return stats;
}
