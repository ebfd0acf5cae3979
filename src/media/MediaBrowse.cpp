/*
 * Shows the file dialog and turns the chosen file into a link relative to the current document, or
 * gives nothing when the dialog returns no file.
 */
#include "media/MediaBrowse.h"

#include "platform/CommonDialog.h"
#include "platform/FrameLink.h"
#include "settings/Pickers.h"

std::optional<QString> BrowseRelativeLink(const QString& filter, int filterIndex, const QString& startFolder)
{
    const auto file = BrowseForFile(filter, filterIndex, startFolder);
    if (!file)
        return std::nullopt;
    return RelativeLinkTo(*file);
}
