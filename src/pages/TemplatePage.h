// New pages from the Templates dialog: the template files of the program folder and the standard
// page written when no template is chosen.
#pragma once

#include "pages/NewPage.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The template files (*.qvt, letter case ignored) of a folder, sorted by name.
QStringList TemplateFileNames(const QString& folder);
// The full path of a template: the folder and the name joined by one "/".
QString TemplatePath(const QString& folder, const QString& fileName);

// The standard page in two parts: the head up to "<BODY>" without its line end, and the rest. The
// META lines (each with its CR LF) follow "</TITLE>" on the title line. Lower-cased as a whole
// unless tagCaseUpper.
NewPageParts TemplatePageSkeleton(const QDateTime& when, const QString& title, const QString& metaLines,
                                  bool tagCaseUpper);

// OK without a template: a new maximised untitled window with the standard page (unless blank new
// documents are chosen), page properties over it when that setting is on, tag colouring, the caret
// at the first empty line of the body. The page is marked unchanged unless page properties wrote
// into it. The pending META lines go into this page and are no longer pending.
void StartTemplatePage();
// OK or double-click with a template: opens it as a new untitled document.
void OpenTemplate(const QString& fileName);
