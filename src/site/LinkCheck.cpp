#include "site/LinkCheck.h"

#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "site/CharacterReferences.h"
#include "site/FileHelpers.h"
#include "site/SiteCheckDisk.h"

namespace {

bool isLinkPass(SitePass pass) { return pass == SitePass::FrameSources || pass == SitePass::Links; }

} // namespace

QString PageValuePath(const LinkTarget& target, const QString& filePart, const QString& folder)
{
    if (target.fileUrl)
        return filePart;
    // A "\" written between folders was read as "/"; one left here is a name's own (%5C).
    QString rest = filePart;
    if (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    return folder + rest;
}

std::optional<QString> PageValueFile(QByteArrayView value, const QString& folder)
{
    QByteArray storage;
    const LinkTarget target = ReadAddress(value, storage);
    if (target.remote || target.noFile || (target.file.isEmpty() && !target.fileUrl))
        return std::nullopt;
    return PageValuePath(target, target.file, folder);
}

PageCheck::PageCheck(const QString& pagePath, const QString& folder, SiteDisk* disk)
    : m_ownDisk(disk ? nullptr : std::make_unique<SiteDisk>())
    , m_disk(disk ? disk : m_ownDisk.get())
    , m_pagePath(pagePath)
    , m_folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
{
}

PageCheck::~PageCheck() = default;

bool PageCheck::report()
{
    if (!m_stopped && m_progress && !m_progress())
        m_stopped = true;
    return !m_stopped;
}

bool PageCheck::run()
{
    m_status = QStringLiteral("Opening File for analysis...");
    if (!report())
        return false;
    FileError error;
    const std::optional<QByteArray> bytes = m_disk->readPage(m_pagePath, &error);
    if (!bytes) {
        if (error.problem == FileProblem::TooLarge)
            m_rows << SiteRow{m_pagePath, NotCheckedStatus(), QString(), QString(), kIconBrokenLink};
        else
            cannotOpen(m_pagePath, error);
        return true;
    }
    m_opened = true;
    m_page = PageBuffer(*bytes);
    m_encoding = PageEncoding(*bytes);

    for (SitePass pass : kSitePasses) {
        if (pass == SitePass::Title) {
            m_status = QStringLiteral("Verifying Web page title...");
        } else if (isLinkPass(pass)) {
            m_status = QStringLiteral("Verifying Links...");
            m_operation = QStringLiteral("Verifying Links");
        } else {
            m_status = QStringLiteral("Verifying Images...");
            m_operation = QStringLiteral("Verifying Images");
        }
        if (!report() || !checkPass(pass))
            return false;
    }
    m_operation.clear();
    return true;
}

bool PageCheck::checkPass(SitePass pass)
{
    PassScanner scanner(m_page, pass);
    bool any = false;
    while (const std::optional<ScannedValue> found = scanner.next()) {
        any = true;
        m_lastPosition = found->closeAt + 1;
        gScanPos = m_lastPosition;
        checkValue(pass, QByteArrayView(m_page.text()).sliced(found->start, found->length), m_lastPosition);
        if (!report())
            return false;
    }
    // A page without any title misses it as an empty title does; there is no place to show.
    if (pass == SitePass::Title && !any && IsShownAsPage(m_pagePath) && !m_page.hasTitleElement())
        m_rows << SiteRow{QStringLiteral("Missing Title"), QStringLiteral("Web page is missing title"), QString(),
                          QString(), kIconBrokenScript};
    return true;
}

void PageCheck::checkValue(SitePass pass, QByteArrayView raw, qint64 location)
{
    const QByteArrayView bytes = TrimmedValue(raw);
    // Shown on one line, as the site check shows it.
    QString value = ShownValue(m_encoding.decode(bytes), pass == SitePass::Title);
    const QString where = Str(location);
    auto row = [this, &value](const QString& status, const QString& third, const QString& at, int icon) {
        m_rows << SiteRow{value, status, third, at, icon};
    };
    // Anchor rows have no title and no text location.
    auto anchorRow = [&row](AnchorFound found) {
        const QString broken = AnchorProblem(found);
        row(broken.isEmpty() ? QStringLiteral("OK") : broken, QString(), QString(),
            broken.isEmpty() ? kIconGoodLink : kIconBrokenLink);
    };

    // A title is only a title: never a file, an anchor or an address.
    if (pass == SitePass::Title) {
        gSiteLink = value;
        m_title = value;
        if (IsMissingTitle(value)) {
            if (value.isEmpty())
                gSiteLink = m_title = QStringLiteral("None");
            m_rows << SiteRow{QStringLiteral("Missing Title"), QStringLiteral("Web page is missing title"), QString(),
                              where, kIconBrokenScript};
        }
        return;
    }

    if (value.startsWith(QLatin1Char('\\')) || value.startsWith(QLatin1Char('/')))
        value[0] = QLatin1Char('/');
    QByteArray storage;
    LinkTarget target = ReadAddress(raw, storage, nullptr, IsAscii(raw) ? nullptr : &m_encoding);
    const bool remote = target.remote;
    if (remote)
        target.file = value;
    auto isFile = [this, &target](const QString& path) { return !target.noFile && m_disk->isFile(path); };
    QString filePart = target.file;
    // A folder's index page: after a final "/", or a final "." or ".." step of a local value.
    const bool slashEnd = filePart.endsWith(QLatin1Char('/'));
    if (slashEnd || (!remote && EndsInDotSegment(filePart))) {
        const QString index = slashEnd ? QStringLiteral("index.html") : QStringLiteral("/index.html");
        filePart += index;
        // Listed as checked: the name goes where the value's file part ends.
        value.insert(remote ? value.size() : FileEndAsWritten(value), index);
    }
    const bool samePage = filePart.isEmpty() && !target.fileUrl;
    if (target.anchor && samePage) {
        anchorRow(m_page.anchorNames(m_encoding).contains(*target.anchor) ? AnchorFound::Yes : AnchorFound::No);
        return;
    }
    // An empty link, or a query alone, names the page it stands in.
    const bool self = samePage && pass == SitePass::Links;
    const QString path = self ? m_pagePath : PageValuePath(target, filePart, m_folder);
    const bool exists = !remote && isFile(path);
    // A script's query is what the script gets: it is looked for as a script below.
    const bool scriptWithQuery = target.query && IsScriptAddress(filePart, exists);
    if (exists && !scriptWithQuery) {
        // Browsers show a file that is no page as it is: its anchors are not looked for.
        if (target.anchor && IsShownAsPage(filePart)) {
            anchorRow(findAnchor(path, *target.anchor));
        } else if (isLinkPass(pass)) {
            const QString ending = filePart.right(3).toLower();
            if (ending == QLatin1String("jpg") || ending == QLatin1String("gif"))
                row(QStringLiteral("OK"), QStringLiteral("Image"), where, kIconGoodImage);
            else if (self)
                row(QStringLiteral("OK"), targetTitle(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), path), where,
                    kIconGoodLink);
            else
                row(QStringLiteral("OK"), targetTitle(filePart, path), where, kIconGoodLink);
        } else {
            m_imageBytes += std::max<qint64>(m_disk->size(path), 0);
            row(QStringLiteral("OK"), QStringLiteral("Image"), where, kIconGoodImage);
        }
        return;
    }

    if (remote) {
        row(QStringLiteral("Unverified remote link"), QString(), QString(), kIconUnverified);
        return;
    }
    if (IsScriptAddress(filePart, exists)) {
        const QString called = CalledScript(filePart);
        if (!called.isEmpty() && isFile(PageValuePath(target, called, m_folder)))
            row(QStringLiteral("Unverified CGI script"), QString(), where, kIconUnverified);
        else
            row(QStringLiteral("Broken CGI link"), QString(), where, kIconBrokenScript);
        return;
    }
    // A missing file is broken whether or not the link names an anchor in it.
    if (isLinkPass(pass))
        row(QStringLiteral("Broken Link"), QString(), where, kIconBrokenLink);
    else
        row(QStringLiteral("Missing Image"), QString(), where, kIconMissingImage);
}

AnchorFound PageCheck::findAnchor(const QString& path, QByteArrayView anchor)
{
    auto names = m_anchorFiles.constFind(path);
    if (names == m_anchorFiles.cend()) {
        FileError error;
        const std::optional<QByteArray> target = m_disk->readPage(path, &error);
        if (!target) {
            if (error.problem == FileProblem::TooLarge)
                return AnchorFound::NotChecked;
            // Reported, and counted as broken; the scan goes on.
            cannotOpen(path, error);
            return AnchorFound::No;
        }
        names = m_anchorFiles.insert(path, AnchorNames(*target, PageEncoding(*target)));
    }
    return names->contains(anchor) ? AnchorFound::Yes : AnchorFound::No;
}

QString PageCheck::targetTitle(const QString& value, const QString& path)
{
    gPageTitle.clear();
    // Only names ending exactly in "htm" or "html" are read for a title.
    if (!value.endsWith(QLatin1String("htm")) && !value.endsWith(QLatin1String("html")))
        return {};
    if (const auto known = m_titles.constFind(path); known != m_titles.cend())
        return gPageTitle = *known;
    FileError error;
    const std::optional<QByteArray> bytes = m_disk->read(path, &error);
    if (!bytes) {
        // A page too large to read exists all the same: its title stays empty without a word.
        if (error.problem != FileProblem::TooLarge)
            cannotOpen(path, error);
        return {};
    }
    gPageTitle = PageTitleOfText(DecodeText(*bytes));
    m_titles.insert(path, gPageTitle);
    return gPageTitle;
}

void PageCheck::cannotOpen(const QString& path, const FileError& error)
{
    if (m_unreadable.contains(path))
        return;
    m_unreadable.insert(path);
    MsgBox(CantOpenFileText(path, error), vbOKOnly);
}
