// The site tools' page helpers (a page's title, a link resolved against the site's folders) and
// the site state they pass between each other; the file in hand and the download totals, which other
// features share, are in PageFiles.h. None of them raises an error: every failure ends in a defined
// result (an empty title, or one message box).
#pragma once

#include "common/PageFiles.h"
#include "platform/FileAccess.h"

#include <QString>

// The site state. Folder values end in "/" so that folder and name join by concatenation.
extern QString gSiteFileName;  // a name relative to gSiteFolder, or a link value for SplitSitePath
extern QString gSiteRoot;      // the site's main folder; links starting with "/" resolve against it
extern QString gPageTitle;     // set by ReadPageTitle
extern int gSiteWholeSite;     // 1: the site manager works on a whole site; 0: on one page
extern int gSiteWholeSite2;

// "Can't open file: " and the path, then why on a line of its own when that is known.
QString CantOpenFileText(const QString& path, const FileError& error = {});

// gPageTitle = the TITLE text of gSiteFolder + gSiteFileName, for names ending in "htm" or "html".
void ReadPageTitle();
// The title text of an HTML text: after the first "<TITLE>" (any case) up to the next "</TITLE>",
// leading blanks removed; empty when either tag is missing.
QString PageTitleOfText(const QString& text);

// Resolves the link value in gSiteFileName against gSiteFolder (the page's folder) and gSiteRoot,
// rewriting both: gSiteFolder becomes the folder the link climbs to, gSiteFileName the rest.
void SplitSitePath();

struct SitePathParts {
    QString folder;
    QString fileName;
};
// The work of SplitSitePath on explicit values, for a file part whose "\" between folders were read
// as "/" already (ReadAddress); a "\" left in it is part of a name.
SitePathParts ResolveSitePath(const QString& linkValue, const QString& pageFolder, const QString& siteRoot);
