#include "media/MediaBrowse.h"

#include "common/InternetShortcut.h"
#include "platform/CommonDialog.h"
#include "platform/FrameLink.h"
#include "settings/Pickers.h"

namespace {

bool Browse(const QString& filter, int filterIndex, const QString& startFolder)
{
    CommonDialog* dialog = FrameCommonDialog();
    if (!dialog)
        return false;
    // Emptied first, so that a Cancel is told apart from a choice.
    gBrowsedPath.clear();
    gBrowsedName.clear();
    gBrowsedDir.clear();
    dialog->Filter = filter;
    dialog->FilterIndex = filterIndex;
    dialog->InitDir = startFolder;
    BrowseForFile();
    return !gBrowsedName.isEmpty();
}

} // namespace

std::optional<QString> BrowseRelativeLink(const QString& filter, int filterIndex, const QString& startFolder)
{
    if (!Browse(filter, filterIndex, startFolder))
        return std::nullopt;
    MakeRelativePath();
    return gRelativeLink + gBrowsedName;
}

std::optional<QString> BrowseInternetShortcut()
{
    if (!Browse(kInternetShortcutFilter, 1, FavoritesFolder()))
        return std::nullopt;
    return ReadInternetShortcutUrl(gBrowsedPath);
}
