// What several features pass between them about the file in hand: its folder and path (set by the
// site tools, the file pane and the image dialog) and a page's byte total with its download time
// (the site tools and the page statistics). Folder values end in "/" so that folder and name join
// by concatenation.
#pragma once

#include <QString>

extern QString gSiteFolder;      // the folder of the file in hand
extern QString gSitePath;        // the full path of the file the site manager works on
extern qint32 gPageBytes;        // running byte total of a page and the files it uses
extern int gSlowDownloadSeconds; // gPageBytes / 1800, the count handed to SplitDownloadTime
extern int gDownloadMinutes;
extern int gDownloadSeconds;

// The bytes-per-1800 count of a byte total (integer division), as callers compute
// gSlowDownloadSeconds. Totals past the 16-bit range still give their true count.
int SlowDownloadCount(qint64 bytes);

// Sets gDownloadMinutes and gDownloadSeconds from a count of seconds at 1800 bytes/s: half of it,
// rounded half to even, is the time at 28.8 kbit/s.
void SplitDownloadTime(int count);
