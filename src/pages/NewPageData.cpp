/*
 * Holds the shared new-page globals, all starting empty or zero, with two helpers that test and
 * drain the three pending META lines.
 */
#include "pages/NewPageData.h"

QString gDocTitle;
QString gBodyTagText;
int gBuildingNewDoc = 0;
QString gMetaDescription;
QString gMetaKeywords;
QString gMetaRefresh;

bool HasPendingMetaLines()
{
    return !gMetaDescription.isEmpty() || !gMetaKeywords.isEmpty() || !gMetaRefresh.isEmpty();
}

QString TakePendingMetaLines()
{
    const QString lines = gMetaDescription + gMetaKeywords + gMetaRefresh;
    gMetaDescription.clear();
    gMetaKeywords.clear();
    gMetaRefresh.clear();
    return lines;
}
