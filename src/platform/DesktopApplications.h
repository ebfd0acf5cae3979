// The desktop's default programs, read from its freedesktop.org files (the XDG base folders, the
// mimeapps.list files and the desktop entries) in the order the desktop's own xdg-mime and
// xdg-settings tools read them. Nothing is run.
#pragma once

#include <QString>
#include <QStringList>

struct XdgDirectories {
    QString configHome;     // $XDG_CONFIG_HOME, else ~/.config
    QStringList configDirs; // $XDG_CONFIG_DIRS, else /etc/xdg
    QString dataHome;       // $XDG_DATA_HOME, else ~/.local/share
    QStringList dataDirs;   // $XDG_DATA_DIRS, else /usr/local/share and /usr/share
    QStringList desktops;   // $XDG_CURRENT_DESKTOP, lower-cased
    QString menuPrefix;     // $XDG_MENU_PREFIX

    static XdgDirectories FromEnvironment();
    // The applications folders: the data home's first, then the data folders'.
    QStringList applicationFolders() const;
};

// The desktop file id ("viewer.desktop") of the default application for a MIME type ("image/png")
// or a scheme ("x-scheme-handler/ftp"): the first installed one the mimeapps.list files name, else
// the defaults.list and mimeinfo.cache files, else the installed entry that lists the type with the
// highest InitialPreference. Empty when there is none.
QString DefaultApplicationId(const QString& mimeType, const XdgDirectories& dirs);

// The id of the default web browser, as "xdg-settings get default-web-browser" gives it: the entry
// of the first program in $BROWSER, else the default application for http addresses, else the entry
// of Debian's x-www-browser. Empty when there is none.
QString DefaultWebBrowserId(const XdgDirectories& dirs);

// The desktop entry file of an id in the applications folders ("vendor-app.desktop" may also be
// vendor/app.desktop); empty when there is none.
QString DesktopEntryFile(const QString& desktopId, const XdgDirectories& dirs);

// The program a desktop entry starts: the first word of its Exec line (after an "env" and its
// settings), found on the PATH when it is a bare name. Empty when the entry is hidden, has no Exec
// line or its program is not installed.
QString DesktopEntryProgram(const QString& entryFile);

// The programs of the two defaults above; empty when there is none.
QString DefaultApplicationProgram(const QString& mimeType, const XdgDirectories& dirs);
QString DefaultWebBrowserProgram(const XdgDirectories& dirs);

// Whether a path names a file the user may run: a regular file (links followed) that the user has
// the right to execute. A page, a folder or a missing file is none.
bool IsProgramFile(const QString& path);
// Whether a program's stored path names something that is there but is no program (a page, a
// folder): starting it can only fail. A bare name, looked up on PATH as it starts, and a path to
// nothing (a program not installed yet, a drive not mounted) are not judged here.
bool IsThereButNoProgram(const QString& path);

// The folder of installed programs, where a chooser of a program starts: the system's own
// (/usr/bin) when it is on PATH, else the first folder of PATH that is there.
QString InstalledProgramsFolder();
