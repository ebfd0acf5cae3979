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
