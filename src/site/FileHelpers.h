// Small file and page helpers shared by the site tools, the open command and the page statistics,
// and the site state they pass between each other. None of them raises an error: every failure
// ends in a defined result (false, -1, an empty title, or one message box).
#pragma once

#include <QString>

// The site state. Folder values end in "/" so that folder and name join by concatenation.
extern QString gSiteFileName;  // a name relative to gSiteFolder, or a link value for SplitSitePath
extern QString gSiteFolder;    // the folder of the file in hand
extern QString gSiteRoot;      // the site's main folder; links starting with "/" resolve against it
extern QString gSitePath;      // the full path of the file the site manager works on
extern QString gPageTitle;     // set by ReadPageTitle
extern qint32 gPageBytes;      // running byte total of a page and the files it uses
extern int gSlowDownloadSeconds; // gPageBytes / 1800, the count handed to SplitDownloadTime
extern int gDownloadMinutes;
extern int gDownloadSeconds;
extern int gSiteWholeSite;     // 1: the site manager works on a whole site; 0: on one page
extern int gSiteWholeSite2;

// True when path names a file that can be opened for reading right now; false for a folder, an
// empty path, a missing or unreadable file, a pipe or a device. Nothing stays open.
bool FileExists(const QString& path);

// The size of the file in bytes, or -1 when it cannot be determined (missing, a folder, or too
// large for the 32-bit totals the callers keep).
qint32 FileSizeOf(const QString& path);

// The bytes-per-1800 count of a byte total (integer division), as callers compute
// gSlowDownloadSeconds. Totals past the 16-bit range still give their true count.
int SlowDownloadCount(qint64 bytes);

// Sets gDownloadMinutes and gDownloadSeconds from a count of seconds at 1800 bytes/s: half of it,
// rounded half to even, is the time at 28.8 kbit/s.
void SplitDownloadTime(int count);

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
// The work of SplitSitePath on explicit values.
SitePathParts ResolveSitePath(const QString& linkValue, const QString& pageFolder, const QString& siteRoot);
