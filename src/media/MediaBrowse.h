// The browses of the media dialogs, on the main window's file dialog.
#pragma once

#include <QString>

#include <optional>

// Shows the file dialog with the filter, preselected entry (1-based) and start folder, and gives the
// chosen file as a link relative to the current document; nothing after Cancel.
std::optional<QString> BrowseRelativeLink(const QString& filter, int filterIndex, const QString& startFolder);
