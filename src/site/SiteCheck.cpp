#include "site/SiteCheck.h"

#include "platform/Platform.h"
#include "site/FileHelpers.h"
#include "site/SiteCheckDisk.h"

#include <QDir>

QString gSiteCurrentPage;
int gSiteErrorCount = 0;

namespace {

// Pages read in one check are kept up to this many bytes in all, so a page that is an anchor's target
// is read from disk once for the crawl and its anchors together.
constexpr qsizetype kFileCacheBytes = 64 * 1024 * 1024;

bool isOtherFileName(const QString& name)
{
    for (const char* ending : {"pdf", "zip", "exe"}) {
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString ErrorCountText(int errors) { return Str(errors) + QStringLiteral(" Errors in Site"); }

QString PageCountText(qsizetype pages) { return QStringLiteral("Number of pages in site: ") + Str(pages); }

QString SiteCheckDoneMessage(const QString& root)
{
    return QStringLiteral("Web site analysis is complete.  Refer to the following files\r\n"
                          " in the Web site's main folder (")
        + root
        + QStringLiteral(")\r\nfor more information:\r\n\r\n-   BrokenLinks.txt\r\n-   LinkReport.txt");
}

void SiteCheck::Report::line(QStringView text)
{
    pending += text.toUtf8();
    pending += "\r\n";
}

void SiteCheck::Report::value(QByteArrayView raw, const QString& shown, bool asWritten)
{
    pending += "          ";
    if (asWritten)
        pending += raw;
    else
        pending += shown.toUtf8();
    pending += "\r\n";
}

void SiteCheck::Report::flush()
{
    // A report that cannot be written is skipped; the check goes on.
    if (!pending.isEmpty())
        file.write(pending);
    pending.clear();
}

SiteCheck::SiteCheck(const QString& folder, const QString& startName, SiteDisk* disk)
    : m_ownDisk(disk ? nullptr : std::make_unique<SiteDisk>())
    , m_disk(disk ? disk : m_ownDisk.get())
    , m_root(withSlash(folder))
    , m_startPage(m_root + startName)
{
}

SiteCheck::~SiteCheck() = default;

QStringList SiteCheck::reportProblems() const
{
    QStringList problems;
    for (const Report* report : {&m_linkReport, &m_brokenLinks})
        if (const QString problem = ReportNotWrittenText(report->file); !problem.isEmpty())
            problems << problem;
    return problems;
}

bool SiteCheck::canStart()
{
    if (!m_canStart) {
        const FileError refused = m_disk->problem(m_startPage);
        m_canStart = !refused;
        if (refused)
            MsgBox(CantOpenFileText(m_startPage, refused), vbOKOnly);
    }
    return *m_canStart;
}

bool SiteCheck::run()
{
    if (!canStart())
        return false;
    m_errors = 0;
    gSiteErrorCount = 0;
    gSiteRoot = m_root;
    gSiteFolder = m_root;

    m_resolvedRoot = SiteDisk::ResolvedFolder(m_root);
    m_queue = {m_startPage};
    m_seen = {QDir::cleanPath(m_startPage)};
    m_queuedIds.clear();
    if (const std::optional<SiteFileId> id = m_disk->identity(m_startPage))
        m_queuedIds.insert(*id);

    for (auto [report, name] : {std::pair{&m_linkReport, kLinkReportName}, {&m_brokenLinks, kBrokenLinksName}}) {
        report->file = OpenReportFile(m_root + name, ReportStart::Afresh);
        report->line(m_startPage);
    }

    for (qsizetype index = 0; index < m_queue.size() && !m_stopped; ++index)
        checkPage(index);

    for (Report* report : {&m_linkReport, &m_brokenLinks}) {
        report->flush();
        report->file.close();
    }
    return !m_stopped;
}

void SiteCheck::setStatus(const QString& text)
{
    m_status = text;
    report();
}

bool SiteCheck::report()
{
    if (!m_stopped && m_progress && !m_progress())
        m_stopped = true;
    return !m_stopped;
}

void SiteCheck::checkPage(qsizetype index)
{
    m_pageIndex = index;
    const QString path = m_queue[index];
    gSiteCurrentPage = path;
    const bool start = index == 0;
    if (!start) {
        setStatus(QStringLiteral("Opening file for parsing..."));
        if (m_stopped)
            return;
    }

    FileProblem failure = FileProblem::None;
    const QByteArray* bytes = fileBytes(path, &failure);
    if (!start) {
        for (Report* report : {&m_linkReport, &m_brokenLinks}) {
            report->line(u"");
            report->line(u"");
            report->line(path);
        }
    }
    // A page that cannot be read has been reported; its passes are skipped, so nothing of the page
    // before is reported again under this one.
    if (!bytes) {
        if (failure == FileProblem::TooLarge) {
            problem(path, NotCheckedStatus(), kIconBrokenLink, false);
            m_brokenLinks.value({}, NotCheckedStatus(), false);
        }
        return;
    }
    // Crawled like any page, but markup in its text is no tag.
    m_page = IsShownAsItIs(path) ? PageBuffer() : PageBuffer(*bytes);
    m_pageBytes = *bytes;
    m_encoding = PageEncoding(m_pageBytes);
    m_pageId = m_disk->identity(path);
    m_pageFolder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    m_shownAsPage = IsShownAsPage(path);

    for (SitePass pass : kSitePasses) {
        const SitePassTexts& texts = PassTexts(pass);
        if (!start) {
            if (pass != SitePass::Title && pass != SitePass::FrameSources)
                m_linkReport.line(u"");
            if (!texts.heading.isEmpty())
                m_linkReport.line(texts.heading);
            setStatus(texts.status);
        }
        // Only the first title of the start page is examined.
        if (!checkPass(pass, start && pass == SitePass::Title))
            break;
    }
    m_linkReport.flush();
    m_brokenLinks.flush();
}

bool SiteCheck::checkPass(SitePass pass, bool firstOnly)
{
    if (m_stopped)
        return false;
    PassScanner scanner(m_page, pass);
    bool any = false;
    while (const std::optional<ScannedValue> found = scanner.next()) {
        any = true;
        gScanPos = found->closeAt + 1;
        checkValue(pass, QByteArrayView(m_page.text()).sliced(found->start, found->length));
        if (!report())
            return false;
        if (firstOnly)
            break;
    }
    // A page without any title misses it as an empty title does.
    if (pass == SitePass::Title && !any && m_shownAsPage && !m_page.hasTitleElement())
        problem(QStringLiteral("Missing Title"), QStringLiteral("Web page is missing title"), kIconBrokenScript, false);
    return true;
}

void SiteCheck::checkValue(SitePass pass, QByteArrayView raw)
{
    const bool ascii = IsAscii(raw);
    const QString written = ascii ? QString::fromLatin1(raw) : m_encoding.decode(raw);
    // A value wrapped over lines is shown and reported on one line, a NUL in it as U+FFFD.
    const bool asWritten = !HoldsLineEnd(raw) && !HoldsByte(raw, '\0');
    const QString value = asWritten ? written : ShownValue(written, pass == SitePass::Title);
    m_linkReport.value(raw, value, ascii && asWritten);

    if (pass == SitePass::Title) {
        gSiteLink = value;
        if (IsMissingTitle(value)) {
            if (IsBlankTitle(value))
                gSiteLink = QStringLiteral("None");
            problem(QStringLiteral("Missing Title"), QStringLiteral("Web page is missing title"), kIconBrokenScript,
                    false);
        }
        return;
    }
    // Listed only: a remote address (one with an anchor is no broken anchor either).
    QByteArray storage;
    const LinkTarget target = ReadAddress(raw, storage, ascii ? &written : nullptr, ascii ? nullptr : &m_encoding);
    if (target.remote)
        return;
    const std::optional<QByteArrayView>& anchor = target.anchor;
    const bool samePage = target.file.isEmpty() && !target.fileUrl;
    // An empty link, or a query alone, names the page it stands in.
    if (pass == SitePass::Links && samePage && !anchor)
        return;
    if (anchor && samePage) {
        if (!pageAnchors().contains(*anchor))
            problem(value, AnchorProblem(AnchorFound::No), kIconBrokenLink);
        return;
    }
    // A file: URL names its file by the whole path; a drive path names none here.
    const SitePathParts parts = target.fileUrl || target.noFile ? SitePathParts{QString(), target.file}
                                                                 : ResolveSitePath(target.file, m_pageFolder, m_root);
    auto isFile = [this, &target](const QString& path) { return !target.noFile && m_disk->isFile(path); };
    QString name = parts.fileName;
    if (name.endsWith(QLatin1Char('/')))
        name += QStringLiteral("index.html");

    const QString path = parts.folder + name;
    const bool exists = isFile(path);
    // What a script sends back is not on disk, so its anchors are not looked for.
    if (IsScriptAddress(name, exists)) {
        const QString called = CalledScript(name);
        if (called.isEmpty() || !isFile(parts.folder + called))
            problem(value, QStringLiteral("Broken CGI link"), kIconBrokenScript);
        return;
    }
    const bool image = IsImageName(name);
    const bool otherFile = isOtherFileName(name);
    // A missing file is broken whether or not the link names an anchor in it.
    if (!exists) {
        if (image)
            problem(value, QStringLiteral("Missing Image"), kIconMissingImage);
        else
            problem(value, QStringLiteral("Broken Link"), otherFile ? kIconMissingImage : kIconBrokenLink);
        return;
    }
    // Browsers show a file that is no page as it is: its anchors are not looked for.
    if (anchor && IsShownAsPage(name)) {
        if (const QString broken = AnchorProblem(findAnchor(path, *anchor)); !broken.isEmpty())
            problem(value, broken, kIconBrokenLink);
    }
    if (!image && !otherFile)
        enqueue(path);
}

AnchorFound SiteCheck::findAnchor(const QString& path, QByteArrayView anchor)
{
    const std::optional<SiteFileId> id = m_disk->identity(path);
    if (!id)
        return AnchorFound::No;
    auto names = m_anchorFiles.constFind(*id);
    if (names == m_anchorFiles.cend()) {
        // The whole file, comments included. One that cannot be read has been reported, and its
        // anchor counts as broken.
        FileProblem problem = FileProblem::None;
        const QByteArray* target = fileBytes(path, &problem);
        if (!target)
            return problem == FileProblem::TooLarge ? AnchorFound::NotChecked : AnchorFound::No;
        names = m_anchorFiles.insert(*id, AnchorNames(*target, PageEncoding(*target)));
    }
    return names->contains(anchor) ? AnchorFound::Yes : AnchorFound::No;
}

const AnchorNames& SiteCheck::pageAnchors()
{
    // Where the page's comments hold no tags, its file names the same anchors: one reading of its
    // anchors serves its own links and those of other pages.
    if (m_page.commentsHoldTags() || !m_pageId)
        return m_page.anchorNames(m_encoding);
    auto names = m_anchorFiles.constFind(*m_pageId);
    if (names == m_anchorFiles.cend())
        names = m_anchorFiles.insert(*m_pageId, AnchorNames(m_pageBytes, m_encoding));
    return m_page.sameAnchors(*names) ? *names : m_page.anchorNames(m_encoding);
}

const QByteArray* SiteCheck::fileBytes(const QString& path, FileProblem* problem)
{
    // Files are kept by their identity, so a page that other names lead to is read once.
    const std::optional<SiteFileId> id = m_disk->identity(path);
    if (id) {
        if (const auto known = m_files.constFind(*id); known != m_files.cend())
            return &*known;
    }
    if (const auto failed = m_unreadable.constFind(path); failed != m_unreadable.cend()) {
        if (problem)
            *problem = *failed;
        return nullptr;
    }
    FileError error;
    std::optional<QByteArray> bytes = m_disk->readPage(path, &error);
    if (!bytes) {
        // Each file is reported once per check; one too large to read is reported as not checked
        // where it is met.
        m_unreadable.insert(path, error.problem);
        if (problem)
            *problem = error.problem;
        if (error.problem != FileProblem::TooLarge)
            MsgBox(CantOpenFileText(path, error), vbOKOnly);
        return nullptr;
    }
    if (!id) {
        m_unknownFile = std::move(*bytes);
        return &m_unknownFile;
    }
    if (m_fileBytes + bytes->size() > kFileCacheBytes) {
        m_files.clear();
        m_fileBytes = 0;
    }
    m_fileBytes += bytes->size();
    return &*m_files.insert(*id, std::move(*bytes));
}

void SiteCheck::enqueue(const QString& path)
{
    // A path met before, as written or cleaned, is not looked at again.
    if (m_seen.contains(path))
        return;
    m_seen.insert(path);
    const QString clean = QDir::cleanPath(path);
    if (clean != path) {
        if (m_seen.contains(clean))
            return;
        m_seen.insert(clean);
    }
    // Each file is read once however the links name it ("./a.html", a folder linked to itself, a
    // hard link), so no link makes the crawl go round.
    const std::optional<SiteFileId> id = m_disk->identity(clean);
    if (!id || m_queuedIds.contains(*id))
        return;
    // A page out of the site's main folder, by the path it resolves to, has been checked but is not
    // crawled: what it links to is no part of the site, and nothing of it goes into the reports.
    if (m_resolvedRoot.isEmpty() || !m_disk->resolvedPath(clean).startsWith(m_resolvedRoot))
        return;
    m_queuedIds.insert(*id);
    m_queue << clean;
}

void SiteCheck::problem(const QString& value, const QString& status, int icon, bool listed)
{
    m_rows << SiteRow{value, status, gSiteCurrentPage, QString(), icon};
    if (listed)
        m_brokenLinks.value({}, value, false);
    ++m_errors;
    gSiteErrorCount = m_errors;
}
