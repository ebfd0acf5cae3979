/*
 * Resolves a link typed in a media dialog into a file path and the address to write for it.
 * FindDocumentLink does all the work; the Resolve functions keep only the path, and the Active
 * variants take the caption from the active document, or an empty caption when none is open.
 */
#include "media/MediaPaths.h"

#include "documents/Form2.h"
#include "settings/LinkEscape.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// Case-blind match on the first eight characters, so "Untitled1" and "UNTITLED" both count.
bool IsUntitled(const QString& caption) { return caption.left(8).compare(QLatin1String("untitled"), Qt::CaseInsensitive) == 0; }

} // namespace

LinkedFile FindDocumentLink(const QString& link, const QString& documentCaption, const QString& fallbackFolder)
{
    if (link.isEmpty())
        return {};
    // A file: URL yields its local path and is written back exactly as typed.
    if (link.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return {QUrl(link).toLocalFile(), link};
    if (QDir::isAbsolutePath(link))
        return {QDir::cleanPath(link), EscapeForLink(link)};
    // The base is the caption's folder up to and including its last slash; an empty, untitled or
    // slash-free caption keeps fallbackFolder, and an empty fallback gives the process's current
    // folder.
    QString base = fallbackFolder;
    if (!documentCaption.isEmpty() && !IsUntitled(documentCaption)) {
        const qsizetype slash = documentCaption.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            base = documentCaption.left(slash + 1);
    }
    if (base.isEmpty())
        base = QDir::currentPath();
    const QString plain = QDir::cleanPath(QDir(base).filePath(link));
    // The decoded name is tried only when the plain one names no file and the link holds a "%":
    // "my%20pics/a.gif", missing as typed, is looked up as "my pics/a.gif", and if found its
    // address stays as typed.
    if (QFileInfo::exists(plain) || !link.contains(QLatin1Char('%')))
        return {plain, EscapeForLink(link)};
    const QString decoded = QDir::cleanPath(QDir(base).filePath(QUrl::fromPercentEncoding(link.toUtf8())));
    return QFileInfo::exists(decoded) ? LinkedFile{decoded, link} : LinkedFile{plain, EscapeForLink(link)};
}

QString ResolveDocumentLink(const QString& link, const QString& documentCaption, const QString& fallbackFolder)
{
    return FindDocumentLink(link, documentCaption, fallbackFolder).path;
}

LinkedFile FindActiveDocumentLink(const QString& link, const QString& fallbackFolder)
{
    const Form2* document = ActiveForm();
    return FindDocumentLink(link, document ? document->Caption() : QString(), fallbackFolder);
}

QString ResolveActiveDocumentLink(const QString& link, const QString& fallbackFolder)
{
    return FindActiveDocumentLink(link, fallbackFolder).path;
}
