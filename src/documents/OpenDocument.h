// Opening documents: the Open command, the reader every opener uses, the import of Macintosh and
// UNIX files, the conversion of a plain text file into HTML, and inserting a file at the caret.
#pragma once

#include "platform/FileAccess.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

class Form2;

// The path chosen in the Open, Import and Import Text File dialogs, or the path being opened.
extern QString gOpenFileName;

// The filter of the Open and Save As dialogs.
extern const QString kDocumentFileFilter;

// The Open dialog; opens every chosen file.
void FileOpenCommand();
// The message of a document file that could not be read: the error number, " Can't open file: ",
// the path, and the cause on a second line.
QString CantOpenDocumentMessage(const QString& path, const FileError& error);
// Opens one document file in a new window, which becomes the active one. The file is read whole
// before the window is made, so a file that cannot be read opens no window. False on failure
// (reported) or when the file is already open.
bool OpenDocumentFile(const QString& path);
// The Import dialog for kind "Mac" or "UNIX"; opens one file with its line ends converted.
void ImportFileCommand(const QString& kind);
// Opens one file, turning every lineEnd character into CR LF.
bool LoadForeignFile(const QString& path, QChar lineEnd);
// Opens a text file as a new untitled HTML document, marked changed.
bool ConvertTextFile(const QString& path);

// The pieces, for callers and tests.
// The paths of an Open dialog's file name: one full path, or a folder and names split by NUL.
QStringList SplitOpenSelection(const QString& fileName);
// The path without its file name, ending with "/".
QString FolderPart(const QString& path);
// A template: the name's last three characters, upper-cased, are "QVT".
bool IsTemplatePath(const QString& path);
// Every lineEnd character replaced by CR LF.
QString ConvertLineEnds(const QString& text, QChar lineEnd);
// ">" to "&gt;", "<" to "&lt;", every CR LF to "<BR>" CR LF.
QString ConvertTextToHtml(const QString& text);
