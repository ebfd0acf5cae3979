// Internet Shortcut files (.url), which the link, frame, inline-frame and image dialogs offer: INI
// files whose [InternetShortcut] section holds the address under URL=.
#pragma once

#include <QString>

#include <optional>

// The URL= value of the [InternetShortcut] section (names compared without regard to letter case),
// or nothing when the file cannot be read or has none (an empty value is none). The file may be in
// any encoding the program reads, with or without a byte order mark. *problem, when given, gets the
// message that says why there is no address: the file's path, then the cause on a line of its own.
std::optional<QString> ReadInternetShortcutUrl(const QString& path, QString* problem = nullptr);
// The same from the file's text.
std::optional<QString> InternetShortcutUrlFromText(const QString& text);
// Browses for a shortcut file from FavoritesFolder() and gives its address. A file that gives none
// is named in a message saying why, and nothing is given, as for a cancelled browse.
std::optional<QString> BrowseInternetShortcutAddress(const QString& filter, int filterIndex);
// The folder the shortcut browse starts in: the user's home folder.
QString FavoritesFolder();
// The filter of the media dialogs' shortcut browse, shortcuts first.
inline const QString kInternetShortcutFilter = QStringLiteral("Internet Shortcuts (*.url)|*.url|All Files (*.*)|*.*");
// The filter of the link and frame dialogs' shortcut browse, shortcuts second.
inline const QString kUrlFilesFilter = QStringLiteral("All Files (*.*)|*.*|URL files (*.url)|*.url");
