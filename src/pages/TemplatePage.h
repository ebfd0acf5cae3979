// New pages from the Templates dialog: the template files of the user's own templates folder and of
// the program folder, and the standard page written when no template is chosen.
#pragma once

#include "pages/NewPage.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The template files (*.qvt, letter case ignored) of a folder, sorted by name.
QStringList TemplateFileNames(const QString& folder);
// The full path of a template: the folder and the name joined by one "/".
QString TemplatePath(const QString& folder, const QString& fileName);

// A template File > New offers: its file's name and full path.
struct TemplateFile {
    QString name;
    QString path;
    bool operator==(const TemplateFile&) const = default;
};
// The templates of the user's folder and of the program folder in one list, sorted by name as
// TemplateFileNames sorts them; where both folders hold a name, the user's file stands for it.
QList<TemplateFile> TemplateFiles(const QString& userFolder, const QString& programFolder);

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
// OK or double-click with a template (its full path): opens it as a new untitled document.
void OpenTemplate(const QString& path);
