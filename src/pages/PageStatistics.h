// The page statistics of page properties' File Properties tab: what the saved file of the current
// document is, its title and size, the size of the page with the background and inline images it
// names, and the time the whole takes over a 28.8 kbit/s modem. Computed from the file on disk.
#pragma once

#include <QString>
#include <QStringList>

// The labels' captions before anything is computed; a line the computation cannot fill keeps them.
inline const QString kPropTypeCaption = QStringLiteral("File Type:");
inline const QString kPropNameCaption = QStringLiteral("File Name:");
inline const QString kPropTitleCaption = QStringLiteral("Web page Title:");
inline const QString kPropSizeCaption = QStringLiteral("File Size:");
inline const QString kPropModifyCaption = QStringLiteral("Last Modified:");
inline const QString kPropTotalCaption = QStringLiteral("File size including all images contained within it:");
inline const QString kProp288Caption = QStringLiteral("Time to download using a 28.8 modem:");

// The page text without its comments. Comment markers count wherever they stand; a comment that
// follows right after another one's "-->" is kept; an unterminated comment ends the page.
QString EraseComments(const QString& text);

// What the scans find in a page's text without comments: the title (trimmed of blanks), and every
// value after BACKGROUND=" (on any element, from where the title ended) and after IMG SRC=" (from the
// start), each up to its closing quote and trimmed of blanks. A value without its closing quote ends
// its scan and is not counted.
struct PageScan {
    QString title;
    QStringList backgrounds;
    QStringList images;
};
PageScan ScanPage(const QString& textWithoutComments);

// The download time of a byte total: 1800 bytes per half-second, half-seconds halved to the nearest
// second (a half to the even neighbour), then minutes and seconds. Sets gSlowDownloadSeconds,
// gDownloadMinutes and gDownloadSeconds as SplitDownloadTime does.
struct DownloadTime {
    int minutes = 0;
    int seconds = 0;
    bool operator==(const DownloadTime&) const = default;
};
DownloadTime DownloadTimeOf(qint64 bytes);
// "Time to download using a 28.8 modem:    1m 5s".
QString DownloadTimeLine(const DownloadTime& time);

enum class PageFileKind { Page, GifImage, JpgImage, Unsaved, Other };
// By the document's caption: ".htm"/"html" endings a page, ".gif" and ".jpg" images, a caption
// starting "untitled" unsaved, anything else another file (letter case ignored).
PageFileKind PageFileKindOf(const QString& caption);

// The texts of the File Properties tab, and which of its two pictures show.
struct PageStatistics {
    QString typeLine = kPropTypeCaption;
    QString nameLine = kPropNameCaption;
    QString titleLine = kPropTitleCaption;
    QString sizeLine = kPropSizeCaption;
    QString modifiedLine = kPropModifyCaption;
    QString totalLine = kPropTotalCaption;
    QString timeLine = kProp288Caption;
    bool showPagePicture = true;
    bool showImagePicture = false;
    qint64 totalBytes = -1;   // the page and its images, or -1 when not computed
    QString unreadablePath;   // a page file that could not be read, for the caller's message
};
// The statistics of the document captioned caption (its full path when saved). Reads the page file
// and the sizes of the image files it names, relative to the page's folder; writes nothing. Leaves
// the images' total in gPageBytes and the download time in the site tools' shared variables, as the
// site manager leaves its own.
PageStatistics ComputePageStatistics(const QString& caption);
