#include "site/FileHelpers.h"

#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "site/SiteCheckScan.h"

#include <QStringEncoder>
#include <QStringList>

QString gSiteFileName;
QString gSiteRoot;
QString gPageTitle;
int gSiteWholeSite = 0;
int gSiteWholeSite2 = 0;

QString CantOpenFileText(const QString& path, const FileError& error)
{
    QString text = QStringLiteral("Can't open file: ") + PrintableFileName(path);
    if (const QString cause = error.cause(); !cause.isEmpty())
        text += QStringLiteral("\r\n") + cause;
    return text;
}

QString PageTitleOfText(const QString& text)
{
    // Found in the page's bytes as the site checks find it; in UTF-8 the markup stays ASCII. A lone
    // surrogate (of a page in UTF-16) is U+FFFD, as the checks read it, not the "?" of toUtf8(),
    // which after "<" would start a comment.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const PageBuffer page(QByteArray(utf8.encode(text)));
    if (page.titles().empty())
        return {};
    const ScannedValue& first = page.titles().front();
    const QString title = QString::fromUtf8(QByteArrayView(page.text()).sliced(first.start, first.length));
    qsizetype lead = 0;
    while (lead < title.size() && title[lead] == QLatin1Char(' '))
        ++lead;
    return title.mid(lead);
}

void ReadPageTitle()
{
    gPageTitle.clear();
    // Exact endings: a name ending in upper-case HTM is not read.
    if (!gSiteFileName.endsWith(QLatin1String("htm")) && !gSiteFileName.endsWith(QLatin1String("html")))
        return;
    const QString path = gSiteFolder + gSiteFileName;
    const auto content = ReadTextFile(path);
    if (!content) {
        MsgBox(CantOpenFileText(path), vbOKOnly);
        return;
    }
    gPageTitle = PageTitleOfText(content->text);
}

namespace {

// The folder one level up, keeping the trailing "/"; the root stays the root.
QString parentFolder(const QString& folder)
{
    QString f = folder;
    if (f.endsWith(QLatin1Char('/')))
        f.chop(1);
    const qsizetype slash = f.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return folder;
    return f.left(slash + 1);
}

// The parts that name rest, a folder below folder, with its final "/"; an empty rest names folder
// itself, the two then parted as "/" parts the main folder.
SitePathParts folderParts(const QString& folder, const QString& rest)
{
    if (!rest.isEmpty())
        return {folder, rest + QLatin1Char('/')};
    QString parent = folder;
    if (parent.endsWith(QLatin1Char('/')))
        parent.chop(1);
    return {parent, QStringLiteral("/")};
}

} // namespace

bool EndsInDotSegment(QStringView path)
{
    if (!path.endsWith(QLatin1Char('.')))
        return false;
    const QStringView last = path.sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
    return last == QLatin1String(".") || last == QLatin1String("..");
}

SitePathParts ResolveSitePath(const QString& linkValue, const QString& pageFolder, const QString& siteRoot)
{
    QString value = linkValue;
    QString folder = pageFolder;

    if (value.startsWith(QLatin1Char('/'))) {
        if (value.size() == 1)
            return folderParts(siteRoot, {}); // together they name the main folder
        folder = siteRoot;
        value.remove(0, 1);
    }

    // Most values climb nowhere; the site check resolves every link of a site, so skip the split.
    // A final "." names the folder it ends, as a final "/" does.
    const QStringList parts = value.contains(QLatin1String("..")) ? value.split(QLatin1Char('/')) : QStringList();
    if (!parts.contains(QLatin1String(".."))) {
        if (EndsInDotSegment(value))
            return folderParts(folder, value.chopped(value.size() == 1 ? 1 : 2));
        return {folder, value};
    }

    // Resolve ".." wherever it stands: it first cancels a folder named earlier in the value, and
    // only then climbs above the page's folder (never above the root).
    QStringList kept;
    for (const QString& part : parts) {
        if (part == QLatin1String("..")) {
            if (!kept.isEmpty())
                kept.removeLast();
            else
                folder = parentFolder(folder);
            continue;
        }
        if (part != QLatin1String(".") && !part.isEmpty())
            kept << part;
    }
    // A final "/", "." or ".." names a folder: the name keeps its final "/".
    const QString& last = parts.last();
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String(".."))
        return folderParts(folder, kept.join(QLatin1Char('/')));
    return {folder, kept.join(QLatin1Char('/'))};
}

void SplitSitePath()
{
    // Pages written elsewhere may use "\" between folders; on disk here it is "/".
    QString value = gSiteFileName;
    value.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const SitePathParts parts = ResolveSitePath(value, gSiteFolder, gSiteRoot);
    gSiteFolder = parts.folder;
    gSiteFileName = parts.fileName;
}
