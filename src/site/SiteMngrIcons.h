// The seven status pictures of the site manager's result list (its image list ImageList2), drawn
// at 16 by 16 pixels: a page marked HTML, IMG, "?" or CGI, and the marked pages crossed out in red.
#pragma once

#include <QIcon>

// The picture of index 1 to 7 (see SiteIcon); an empty icon for any other index.
QIcon SiteStatusIcon(int index);
