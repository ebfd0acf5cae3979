/*
 * Finds the program the desktop would start for a MIME type, a URL scheme or the web browser, by
 * reading the XDG base folders, the mimeapps.list, defaults.list and mimeinfo.cache files and the
 * desktop entries, without running anything. The environment is read once into XdgDirectories,
 * which every lookup then carries through. A lookup yields a desktop id; DesktopEntryFile maps the
 * id to its file, and DesktopEntryProgram maps that file to an installed executable. An id counts
 * only when its entry names a program that is installed, so each list is walked until such an id
 * turns up.
 */
#include "platform/DesktopApplications.h"

#include "platform/FileAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

// Desktop files and association lists are small; anything larger is no such file.
constexpr qint64 kMaxDesktopFileBytes = 1024 * 1024;

// Splits a colon-separated variable and drops empty parts, so "a:b::c" gives a, b and c. An unset
// variable, or one of colons only, gives the fallback.
QStringList pathList(const char* variable, const QStringList& fallback)
{
    QStringList dirs;
    for (const QString& dir : qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        dirs << dir;
    return dirs.isEmpty() ? fallback : dirs;
}

// An empty variable counts as unset.
QString pathOr(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? fallback : value;
}

QStringList fileLines(const QString& path)
{
    // The size cap keeps an oversized file from being read whole. When ReadFileBytes gives
    // nothing, the file reads as having no lines, so a missing list is passed over quietly.
    const std::optional<QByteArray> bytes = ReadFileBytes(path, nullptr, kMaxDesktopFileBytes);
    if (!bytes)
        return {};
    return QString::fromUtf8(*bytes).split(QLatin1Char('\n'));
}

// The keys of one group of an INI-like freedesktop file; later duplicates are ignored.
QHash<QString, QString> groupKeys(const QString& path, const QString& group)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    for (const QString& raw : fileLines(path)) {
        const QString line = raw.trimmed();
        // A header line switches the wanted group on or off, so keys before the first header or in
        // other groups are skipped.
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 drops lines that have no '=' and lines that start with one, since neither
        // has a key.
        if (!inGroup || equals <= 0 || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(equals).trimmed();
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

QStringList idList(const QString& value) { return value.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// A string value with the escapes of the desktop entry format undone.
QString unescaped(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        // Any other escaped character, such as a second backslash or a semicolon, is kept without
        // its backslash: a\;b gives a;b.
        default: out += next; break;
        }
    }
    return out;
}

// The words of an Exec line: blanks separate them; double quotes hold blanks, and a backslash in
// them takes the next character as it is.
QStringList execWords(const QString& exec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size())
                word += exec[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                word += c;
        } else if (c == QLatin1Char('"')) {
            // Setting inWord at the opening quote makes "" a word of its own, an empty one; "my
            // viewer" --x gives the words my viewer and --x.
            quoted = inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

QString installedProgram(const QString& word)
{
    if (word.isEmpty())
        return {};
    // A bare name is looked up on PATH; a name with a slash must itself be an executable file.
    if (!word.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(word);
    return IsProgramFile(word) ? word : QString();
}

bool isInstalled(const QString& desktopId, const XdgDirectories& dirs)
{
    // Installed means the id resolves to an entry file whose Exec program is found.
    return !DesktopEntryProgram(DesktopEntryFile(desktopId, dirs)).isEmpty();
}

// The first installed id of those a [Default Applications] line of the folder's mimeapps.list files
// (the current desktops' own first) gives for the type.
QString defaultFromMimeappsLists(const QString& mimeType, const QString& folder, const XdgDirectories& dirs)
{
    // With desktops a and b, the files read are a-mimeapps.list, then b-mimeapps.list, then
    // mimeapps.list; the empty prefix goes last so that a desktop's own list wins.
    QStringList prefixes;
    for (const QString& desktop : dirs.desktops)
        prefixes << desktop + QLatin1Char('-');
    prefixes << QString();
    for (const QString& prefix : prefixes) {
        const QString list = folder + QLatin1Char('/') + prefix + QStringLiteral("mimeapps.list");
        // A missing file or key gives an empty list, and the next file is tried. Within a line the
        // ids are tried in order, so "x.desktop;y.desktop" gives y only when x is not installed.
        for (const QString& id : idList(groupKeys(list, QStringLiteral("Default Applications")).value(mimeType))) {
            if (isInstalled(id, dirs))
                return id;
        }
    }
    return {};
}

// The installed program an entry's keys (of its "Desktop Entry" group) start, or empty.
QString programOfEntry(const QHash<QString, QString>& keys)
{
    if (keys.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return {};
    // "env LANG=C /usr/bin/viewer %f" leaves /usr/bin/viewer as the program; comparing fileName()
    // also catches /usr/bin/env.
    QStringList words = execWords(unescaped(keys.value(QStringLiteral("Exec"))));
    // "env NAME=value program": the program is the first word that sets nothing.
    if (!words.isEmpty() && QFileInfo(words.first()).fileName() == QLatin1String("env")) {
        words.removeFirst();
        while (!words.isEmpty() && words.first().contains(QLatin1Char('=')))
            words.removeFirst();
    }
    return words.isEmpty() ? QString() : installedProgram(words.first());
}

// The desktop entry files in an applications folder and its subfolders.
QStringList entryFilesIn(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    // A folder's files come first, in name order, and then its subfolders' files, so the search
    // order is fixed.
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name))
        files << info.filePath();
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        files << entryFilesIn(sub.filePath());
    return files;
}

QString canonicalProgram(const QString& program)
{
    const QString found = installedProgram(program);
    // canonicalFilePath follows links, so a link named in $BROWSER matches an entry whose program
    // is the file the link leads to.
    return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

// The id of the shown entry whose program is the given program (links followed).
QString entryOfProgram(const QString& program, const XdgDirectories& dirs)
{
    const QString target = canonicalProgram(program);
    if (target.isEmpty())
        return {};
    // The data home's folder is searched first, so a user's own entry wins over a system entry
    // with the same program.
    for (const QString& folder : dirs.applicationFolders()) {
        for (const QString& file : entryFilesIn(folder)) {
            const QHash<QString, QString> keys = groupKeys(file, QStringLiteral("Desktop Entry"));
            if (keys.value(QStringLiteral("NoDisplay")) == QLatin1String("true"))
                continue;
            // Only the entry file's name is returned, not its path below the folder.
            if (canonicalProgram(programOfEntry(keys)) == target)
                return QFileInfo(file).fileName();
        }
    }
    return {};
}

} // namespace

XdgDirectories XdgDirectories::FromEnvironment()
{
    const QString home = QDir::homePath();
    XdgDirectories dirs;
    dirs.configHome = pathOr("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    dirs.configDirs = pathList("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    dirs.dataHome = pathOr("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    dirs.dataDirs = pathList("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    // Desktop names are lower-cased so that they form the prefixes of the mimeapps.list files.
    for (const QString& desktop : pathList("XDG_CURRENT_DESKTOP", {}))
        dirs.desktops << desktop.toLower();
    dirs.menuPrefix = qEnvironmentVariable("XDG_MENU_PREFIX");
    return dirs;
}

QStringList XdgDirectories::applicationFolders() const
{
    QStringList folders;
    // The data home comes before the data folders, and that order sets every search's precedence.
    for (const QString& dir : QStringList{dataHome} + dataDirs)
        folders << dir + QStringLiteral("/applications");
    return folders;
}

QString DesktopEntryFile(const QString& desktopId, const XdgDirectories& dirs)
{
    // An empty id, or an id that holds a slash, names no file.
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/')))
        return {};
    // An id names its file's path below applications/, with "-" for each "/".
    QStringList candidates{desktopId};
    QString nested = desktopId;
    // Each pass turns the next dash into a slash and keeps the result, so a-b-c.desktop also tries
    // a/b-c.desktop and then a/b/c.desktop. The search resumes at dash, where the character is now
    // a slash. The loop stops at once when a dash is the first character (dash > 0).
    for (qsizetype dash = nested.indexOf(QLatin1Char('-')); dash > 0; dash = nested.indexOf(QLatin1Char('-'), dash)) {
        nested[dash] = QLatin1Char('/');
        candidates << nested;
    }
    for (const QString& folder : dirs.applicationFolders()) {
        for (const QString& candidate : candidates) {
            const QString path = folder + QLatin1Char('/') + candidate;
            if (QFileInfo(path).isFile())
                return path;
        }
        // Failing those, the id is also looked for one level down, in each subfolder by name,
        // before the next applications folder is tried.
        for (const QFileInfo& sub : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString path = sub.filePath() + QLatin1Char('/') + desktopId;
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

QString DesktopEntryProgram(const QString& entryFile)
{
    // An empty path, as an unknown id gives, yields no program without reading anything.
    if (entryFile.isEmpty())
        return {};
    return programOfEntry(groupKeys(entryFile, QStringLiteral("Desktop Entry")));
}

QString DefaultApplicationId(const QString& mimeType, const XdgDirectories& dirs)
{
    // The config home comes before the system config folders, and both come before the
    // mimeapps.list files kept among the applications, so a user's choice overrides the system's.
    for (const QString& folder : QStringList{dirs.configHome} + dirs.configDirs) {
        if (const QString id = defaultFromMimeappsLists(mimeType, folder, dirs); !id.isEmpty())
            return id;
    }
    for (const QString& folder : dirs.applicationFolders()) {
        if (const QString id = defaultFromMimeappsLists(mimeType, folder, dirs); !id.isEmpty())
            return id;
    }

    // The lists the desktop's database keeps: older defaults, then every entry that takes the type.
    const QString key = mimeType + QLatin1Char('=');
    // The key ends in '=', so image/png does not match a line for image/png+xml. With
    // XDG_MENU_PREFIX p-, each folder's p-defaults.list is read before its defaults.list.
    QStringList prefixes{QString()};
    if (!dirs.menuPrefix.isEmpty())
        prefixes.prepend(dirs.menuPrefix);
    for (const QString& folder : dirs.applicationFolders()) {
        for (const QString& prefix : prefixes) {
            for (const QString& name : {QStringLiteral("defaults.list"), QStringLiteral("mimeinfo.cache")}) {
                for (const QString& line : fileLines(folder + QLatin1Char('/') + prefix + name)) {
                    if (!line.startsWith(key))
                        continue;
                    for (const QString& id : idList(line.mid(key.size()).trimmed())) {
                        if (isInstalled(id, dirs))
                            return id;
                    }
                }
            }
        }
    }

    QString best;
    int bestPreference = -1;
    for (const QString& folder : dirs.applicationFolders()) {
        for (const QString& file : entryFilesIn(folder)) {
            const QHash<QString, QString> keys = groupKeys(file, QStringLiteral("Desktop Entry"));
            // Entries that list the type but whose program is missing are skipped.
            if (!idList(keys.value(QStringLiteral("MimeType"))).contains(mimeType) || programOfEntry(keys).isEmpty())
                continue;
            // A missing or non-numeric InitialPreference reads as 0, which beats the starting -1.
            // Only a higher value replaces best, so among equal preferences the first entry found
            // stays (data home first, then by name).
            const int preference = keys.value(QStringLiteral("InitialPreference")).toInt();
            if (preference > bestPreference) {
                bestPreference = preference;
                best = QFileInfo(file).fileName();
            }
        }
    }
    return best;
}

QString DefaultWebBrowserId(const XdgDirectories& dirs)
{
    // Only the first colon-separated part of $BROWSER is used: "viewer:other" gives viewer.
    const QString browserVariable = qEnvironmentVariable("BROWSER").section(QLatin1Char(':'), 0, 0);
    if (!browserVariable.isEmpty()) {
        if (const QString id = entryOfProgram(browserVariable, dirs); !id.isEmpty())
            return id;
    }
    if (const QString id = DefaultApplicationId(QStringLiteral("x-scheme-handler/http"), dirs); !id.isEmpty())
        return id;
    return entryOfProgram(QStringLiteral("x-www-browser"), dirs);
}

QString DefaultApplicationProgram(const QString& mimeType, const XdgDirectories& dirs)
{
    // An empty id makes the entry file empty, and so the program empty, with no special case.
    return DesktopEntryProgram(DesktopEntryFile(DefaultApplicationId(mimeType, dirs), dirs));
}

QString DefaultWebBrowserProgram(const XdgDirectories& dirs)
{
    return DesktopEntryProgram(DesktopEntryFile(DefaultWebBrowserId(dirs), dirs));
}

bool IsProgramFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // QFileInfo follows links, so a link to an executable file counts and a broken link does not.
    return info.isFile() && info.isExecutable();
}

bool IsThereButNoProgram(const QString& path)
{
    // A path without a slash is a bare name and gives false here, as does a path to nothing.
    return path.contains(QLatin1Char('/')) && QFileInfo::exists(path) && !IsProgramFile(path);
}

QString InstalledProgramsFolder()
{
    const QString system = QStringLiteral("/usr/bin");
    const QStringList folders = pathList("PATH", {});
    // /usr/bin is chosen when it is literally a PATH entry. Otherwise the first PATH entry that is
    // a folder is chosen, and when there is none the result is /usr/bin all the same.
    if (folders.contains(system))
        return system;
    for (const QString& folder : folders)
        if (QFileInfo(folder).isDir())
            return folder;
    return system;
}
