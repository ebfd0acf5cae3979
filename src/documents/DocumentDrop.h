// Files dropped onto a document's text become a link (a page) or an image tag (a picture) at the
// selection; the same image tag is what a double click on a picture in the file pane writes.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Form2;
class QMimeData;

// What a dropped file becomes, by the last four characters of its name (letter case ignored):
// ".htm" or "html" a page, ".gif" or ".jpg" an image, anything else nothing.
enum class DroppedFileKind { Page, Image, None };
DroppedFileKind KindOfDroppedFile(const QString& fileName);

// The pixel size of a picture file, or nothing when it cannot be read.
std::optional<QSize> PictureSize(const QString& path);

// <IMG SRC="link+name" WIDTH="w" HEIGHT="h">, tag and attribute names in upper or lower case; without a
// size the tag carries neither WIDTH nor HEIGHT. The link is the folder part as RelativeLinkFor gives
// it; the file's name is escaped here the same way.
QString ImageTagText(const QString& relativeLink, const QString& fileName, const std::optional<QSize>& size,
                     bool upperCase);
// <A HREF="link+name">selected</A>, tag and attribute names in upper or lower case; link and name as
// for the image tag.
QString PageLinkText(const QString& relativeLink, const QString& fileName, const QString& selectedText,
                     bool upperCase);

// The reminder is due for an untitled document while "SaveWarning" is "on" or empty; letter case is
// ignored in both unless `sensitivity` says otherwise (a file drop compares exactly).
bool SaveReminderDue(const QString& saveWarningSetting, const QString& caption,
                     Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive);
// Shows the save reminder when it is due for form.
void ShowSaveReminderIfDue(const Form2* form, Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive);

// The local files a drop carries, in order; empty when it carries none.
QStringList DroppedLocalFiles(const QMimeData* data);

// Writes the dropped files into form's text at its selection, one after the other; the window is
// made the active one first. A single page dropped onto an empty selection leaves the caret between
// its start and end tags.
void DropFilesOnDocument(Form2* form, const QStringList& paths);

// Makes a document window's text take file drops.
void AcceptDocumentDrops(Form2* form);
