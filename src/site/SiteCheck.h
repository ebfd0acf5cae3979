// The whole-site check behind the site manager's "Check Site": read the start page, check every
// title, frame source, link, background and image against the local disk, follow every local page
// that exists in the site's main folder, and go on page by page until no new page turns up.
// Problems become rows; every value goes to "LinkReport.txt" and every problem to "BrokenLinks.txt"
// in the site's main folder. Remote addresses are listed, never fetched. Plain code without
// windows: the site manager drives it through the progress callback and shows what it reports.
#pragma once

#include "platform/FileAccess.h"
#include "site/SiteCheckDisk.h"
#include "site/SiteCheckScan.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The page whose values are being checked (the page column of every problem row).
extern QString gSiteCurrentPage;
// The problems found by the running or last site check.
extern int gSiteErrorCount;

inline const QString kLinkReportName = QStringLiteral("LinkReport.txt");
inline const QString kBrokenLinksName = QStringLiteral("BrokenLinks.txt");

// " 2 Errors in Site"
QString ErrorCountText(int errors);
// "Number of pages in site:  2"
QString PageCountText(qsizetype pages);
// The message that ends a check, naming the site's main folder.
QString SiteCheckDoneMessage(const QString& root);

class SiteCheck {
public:
    // folder: the site's main folder (a "/" is added when missing); startName: the start page in it.
    // disk: the file-system face to use, or nullptr for the real disk.
    SiteCheck(const QString& folder, const QString& startName, SiteDisk* disk = nullptr);
    ~SiteCheck();

    void setProgress(SiteProgress progress) { m_progress = std::move(progress); }

    // Whether the start page may be checked: it is held to the rule of every page of the crawl (a
    // file as SiteDisk::isFile sees it). When it is not, says why in a message, once; the check
    // then never starts.
    bool canStart();
    // Runs the whole check; false when it could not start (nothing was read, no report written or
    // touched) or the progress callback stopped it. The reports hold what was checked up to then.
    bool run();

    const QString& root() const { return m_root; }
    const QString& startPage() const { return m_startPage; }
    // The crawl queue: the start page, then every page found, in the order found.
    const QStringList& queue() const { return m_queue; }
    const QList<SiteRow>& rows() const { return m_rows; }
    int errorCount() const { return m_errors; }
    // The index in the queue of the page being read.
    qsizetype pageIndex() const { return m_pageIndex; }
    // The status text of the pass running; empty while the start page is read.
    const QString& statusText() const { return m_status; }
    // For each report that was refused or could not be written, its path and the cause.
    QStringList reportProblems() const;

private:
    void checkPage(qsizetype index);
    bool checkPass(SitePass pass, bool firstOnly);
    void checkValue(SitePass pass, QByteArrayView raw);
    // Whether the file at path, an existing one, names anchor.
    AnchorFound findAnchor(const QString& path, QByteArrayView anchor);
    // The anchors of the page being checked, outside its comments.
    const AnchorNames& pageAnchors();
    // The bytes of a file as read from disk (SiteDisk::readPage: a page in UTF-16 in UTF-8), kept
    // for the rest of the check; nothing when it cannot be read (reported once, unless it is too
    // large) and then problem says why. Valid until the next call.
    const QByteArray* fileBytes(const QString& path, FileProblem* problem = nullptr);
    void enqueue(const QString& path);
    void problem(const QString& value, const QString& status, int icon, bool listed = true);
    bool report();
    void setStatus(const QString& text);

    struct Report {
        ReportFile file;
        QByteArray pending;
        void line(QStringView text);
        // A value line: ten blanks, then the value: the bytes as the page wrote them when
        // asWritten (ASCII that shows as it is: no line end, no NUL), else as shown (ShownValue).
        void value(QByteArrayView raw, const QString& shown, bool asWritten);
        void flush();
    };

    std::unique_ptr<SiteDisk> m_ownDisk;
    SiteDisk* m_disk;
    SiteProgress m_progress;
    QString m_root;
    QString m_resolvedRoot; // the main folder with every symbolic link resolved
    QString m_startPage;
    QString m_pageFolder;
    bool m_shownAsPage = false; // whether browsers show the page being read as a page
    QStringList m_queue;
    QSet<QString> m_seen;         // paths already offered to the queue
    QSet<SiteFileId> m_queuedIds; // the files the queued paths lead to
    QHash<QString, FileProblem> m_unreadable;
    QHash<SiteFileId, QByteArray> m_files;
    QByteArray m_unknownFile;                      // a file read that has no identity
    QHash<SiteFileId, AnchorNames> m_anchorFiles; // the anchors of other files, comments included
    qsizetype m_fileBytes = 0;
    QList<SiteRow> m_rows;
    int m_errors = 0;
    qsizetype m_pageIndex = 0;
    QString m_status;
    PageBuffer m_page;
    QByteArray m_pageBytes; // its file's bytes, shared with the files kept
    PageEncoding m_encoding; // of its values
    std::optional<SiteFileId> m_pageId;
    bool m_stopped = false;
    std::optional<bool> m_canStart;
    Report m_linkReport;
    Report m_brokenLinks;
};
