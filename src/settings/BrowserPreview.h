// Preview of the active document in a web browser: browser #1 (setting "Browser", by default the
// desktop's default web browser) or browser #2 ("Browser2").
#pragma once

#include "platform/Platform.h"

#include <QString>

#include <memory>

class QWidget;

// Shows the active document in the browser stored under "Apps"/browserKey. An untitled document is
// saved first; a changed one is shown from the temporary page "qvrntemp.htm" beside its file. A
// browser that is not known yet is taken from the desktop, else asked for, and stored.
void PreviewInBrowser(const QString& browserKey);

// Shows an existing file in the browser stored under "Apps"/browserKey by the same rules, writing
// nothing; false when no browser is known and none was chosen.
bool ShowFileInBrowser(const QString& browserKey, const QString& path, QWidget* owner);

// The program's help: each topic's page (HelpPagePath) shown as browser #1 shows a file, never
// through the desktop's handler of page files, which may be an HTML editor.
std::shared_ptr<IHelp> MakeBrowserHelp();

// The name of the temporary preview page.
inline const QString kPreviewPageName = QStringLiteral("qvrntemp.htm");

// The temporary page beside a saved document (its folder, then "qvrntemp.htm"); for a path without
// a folder, the page goes to the per-user folder.
QString TemporaryPagePath(const QString& documentPath);

// The browser program in a desktop command line for web addresses: up to and including the first
// ".exe" when there is one, else the whole text; double quotes removed.
QString BrowserFromCommandLine(const QString& commandLine);
