// Where a file named in a media dialog's box lies: a link written relative to the document (as the
// browses write it) is found from the document's folder.
#pragma once

#include <QString>

// The full path a link names. An absolute path (or a file: URL) stands as it is; a relative one is
// taken from the folder of the document captioned documentCaption, or from fallbackFolder while the
// document is untitled. Folder names the browses percent-encoded are decoded when the plain name
// names no file.
QString ResolveDocumentLink(const QString& link, const QString& documentCaption, const QString& fallbackFolder);

// The same for the active document.
QString ResolveActiveDocumentLink(const QString& link, const QString& fallbackFolder);

// The file a link names, as above, and the address to write for it: a file's name that found the
// file as typed is escaped as the browses escape a name; an address (a file: URL, or a link whose
// escapes had to be decoded to find the file) stays as typed.
struct LinkedFile {
    QString path;
    QString address;
};
LinkedFile FindDocumentLink(const QString& link, const QString& documentCaption, const QString& fallbackFolder);
LinkedFile FindActiveDocumentLink(const QString& link, const QString& fallbackFolder);
