/*
 * Reads the address of an Internet Shortcut: the text is split into lines, each line starting with
 * "[" decides whether the lines after it belong to the InternetShortcut section, and the first URL
 * key inside that section settles the result. Reading a file adds the message that says why no
 * address came, and browsing starts in the home folder and shows that message itself.
 */
#include "common/InternetShortcut.h"

#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "settings/Pickers.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The byte order mark a shortcut may begin with: one character when the file was read in the
// encoding it marks, the three characters of Windows-1252 when the rest of a UTF-8 file holds a byte
// UTF-8 does not (the file is then read in Windows-1252 whole).
QStringView withoutByteOrderMark(QStringView text)
{
    static const QString utf8MarkAs1252 = QStringLiteral("\u00ef\u00bb\u00bf");
    if (text.startsWith(QChar(0xfeff)))
        return text.sliced(1);
    if (text.startsWith(utf8MarkAs1252))
        return text.sliced(utf8MarkAs1252.size());
    return text;
}

} // namespace

std::optional<QString> InternetShortcutUrlFromText(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    bool inSection = false;
    // CR LF is tried before a lone CR, so each line break splits the text once.
    for (const QStringView rawLine : withoutByteOrderMark(text).split(lineEnd)) {
        const QStringView line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any later section header ends the section, so URL= lines under other headers are
            // skipped.
            inSection = line.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals > 0 needs a key before the "="; blanks around the key are ignored, so "url = x"
        // counts.
        if (equals > 0 && line.left(equals).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) == 0) {
            const QString url = line.mid(equals + 1).trimmed().toString();
            // The first URL line decides: an empty value gives nothing without reading further
            // lines.
            return url.isEmpty() ? std::nullopt : std::optional(url);
        }
    }
    return std::nullopt;
}

std::optional<QString> ReadInternetShortcutUrl(const QString& path, QString* problem)
{
    FileError error;
    const auto text = ReadTextFile(path, &error);
    const auto url = text ? InternetShortcutUrlFromText(text->text) : std::nullopt;
    // The message tells the two causes apart: a file that could not be read, or a readable one
    // without the address.
    if (!url && problem)
        *problem = path + QStringLiteral("\r\n")
                   + (text ? QStringLiteral("The Internet Shortcut holds no Internet address: it has no URL= line in "
                                            "an [InternetShortcut] section.")
                           : QStringLiteral("The Internet Shortcut could not be read. ") + error.cause());
    return url;
}

QString FavoritesFolder() { return QDir::homePath(); }

std::optional<QString> BrowseInternetShortcutAddress(const QString& filter, int filterIndex)
{
    const auto file = BrowseForFile(filter, filterIndex, FavoritesFolder());
    if (!file)
        return std::nullopt;
    QString problem;
    const auto url = ReadInternetShortcutUrl(file->path, &problem);
    if (!url)
        MsgBox(problem, vbExclamation, kAppTitle);
    return url;
}
