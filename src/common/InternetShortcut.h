// Internet Shortcut files (.url), which the link, frame, inline-frame and image dialogs offer: INI
// files whose [InternetShortcut] section holds the address under URL=.
#pragma once

#include <QString>

#include <optional>

// The URL= value of the [InternetShortcut] section (names compared without regard to letter case),
// or nothing when the file cannot be read or has none.
std::optional<QString> ReadInternetShortcutUrl(const QString& path);
// The same from the file's text.
std::optional<QString> InternetShortcutUrlFromText(const QString& text);
// The folder the shortcut browse starts in: the user's home folder.
QString FavoritesFolder();
// The filter of the shortcut browse.
inline const QString kInternetShortcutFilter = QStringLiteral("Internet Shortcuts (*.url)|*.url|All Files (*.*)|*.*");
