// The new-page data: what the page writers (start-up, New, Frames, Templates, page properties and
// the META tags dialog) hand to one another while a page is being started or its properties set.
#pragma once

#include <QString>

// The text for the page's TITLE element: the default title from the start of a new page, the typed
// title while page properties writes it, empty after that write.
extern QString gDocTitle;
// A BODY start tag without its ">": "<BODY" and the attributes page properties last built; empty
// when none were confirmed since the last new page.
extern QString gBodyTagText;
// 1 while a command is creating a new page: page properties then reads nothing from the page.
extern int gBuildingNewDoc;
// The pending META lines: each empty or one META element followed by CR LF. The META tags dialog
// makes them; the writer that puts them into a page takes them, and page properties drops them as it
// closes, so they never wait for another page.
extern QString gMetaDescription;
extern QString gMetaKeywords;
extern QString gMetaRefresh;

// True when at least one META line is pending.
bool HasPendingMetaLines();
// The pending lines in writing order (description, keywords, refresh), emptied as they are taken, so
// no later writer puts them into a page a second time.
QString TakePendingMetaLines();
