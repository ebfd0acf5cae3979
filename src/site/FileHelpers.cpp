#include "site/FileHelpers.h"

#include "platform/Platform.h"
#include "platform/TextFile.h"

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
    // Upper-case one UTF-16 unit at a time so positions in the copy match the text (a whole-string
    // upper-casing may lengthen it, e.g. a sharp s becomes two letters).
    QString upper = text;
    for (QChar& c : upper)
        c = c.toUpper();
    const qsizetype p = upper.indexOf(QLatin1String("<TITLE>"));
    if (p < 0)
        return {};
    const qsizetype s = p + 7;
    const qsizetype e = upper.indexOf(QLatin1String("</TITLE>"), s);
    if (e < 0)
        return {};
    QString title = text.mid(s, e - s);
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

} // namespace

SitePathParts ResolveSitePath(const QString& linkValue, const QString& pageFolder, const QString& siteRoot)
{
    QString value = linkValue;
    QString folder = pageFolder;

    if (value.startsWith(QLatin1Char('/'))) {
        if (value.size() == 1) {
            QString root = siteRoot;
            if (!root.isEmpty())
                root.chop(1);
            return {root, value}; // together they name the main folder
        }
        folder = siteRoot;
        value.remove(0, 1);
    }

    // Most values climb nowhere; the site check resolves every link of a site, so skip the split.
    if (!value.contains(QLatin1String("..")))
        return {folder, value};
    QStringList parts = value.split(QLatin1Char('/'));
    if (!parts.contains(QLatin1String("..")))
        return {folder, value};

    // Resolve ".." wherever it stands: it first cancels a folder named earlier in the value, and
    // only then climbs above the page's folder (never above the root).
    QStringList kept;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const bool last = i == parts.size() - 1;
        if (part == QLatin1String("..")) {
            if (!kept.isEmpty())
                kept.removeLast();
            else
                folder = parentFolder(folder);
            continue;
        }
        if (part == QLatin1String(".") || (part.isEmpty() && !last))
            continue;
        kept << part;
    }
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
