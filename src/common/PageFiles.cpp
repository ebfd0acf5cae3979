#include "common/PageFiles.h"

#include <limits>

QString gSiteFolder;
QString gSitePath;
qint32 gPageBytes = 0;
int gSlowDownloadSeconds = 0;
int gDownloadMinutes = 0;
int gDownloadSeconds = 0;

int SlowDownloadCount(qint64 bytes)
{
    const qint64 count = bytes / 1800; // truncates toward zero, as the integer division of the totals
    if (count > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (count < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(count);
}

void SplitDownloadTime(int count)
{
    // Half the count, a half going to the even neighbour (5 gives 2, 3 gives 2, 55 gives 28).
    int t = count / 2;
    if (count % 2 != 0 && t % 2 != 0)
        t += count > 0 ? 1 : -1;
    gDownloadMinutes = t / 60;
    gDownloadSeconds = t % 60;
}
