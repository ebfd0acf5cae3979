#include "common/InternetShortcut.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

std::optional<QString> InternetShortcutUrlFromText(const QString& text)
{
    bool inSection = false;
    for (const QString& rawLine : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

std::optional<QString> ReadInternetShortcutUrl(const QString& path)
{
    const auto text = ReadTextFile(path);
    if (!text)
        return std::nullopt;
    return InternetShortcutUrlFromText(text->text);
}

QString FavoritesFolder() { return QDir::homePath(); }
