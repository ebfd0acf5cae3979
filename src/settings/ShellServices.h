// What the program asks of the desktop: open a file or address with its default program, show a
// file's properties, look up the desktop's associations, and start the configured FTP client or
// graphics program.
#pragma once

#include <QString>

class QWidget;

// Opens a file path or an address with the program the desktop associates with it; when none can
// be started a message says so. form is the window on whose behalf the request is made.
void ShellOpen(QWidget* form, const QString& target);

// Shows the properties of a file in a small dialog owned by ownerWindow; nothing for a missing file.
void ShowFileProperties(const QString& filePath, QWidget* ownerWindow);

// The value read by the last successful ReadClassesRootValue; a failed read leaves it as it was.
extern QString gRegValue;
// Reads one association of the desktop into gRegValue. The desktop knows the command for web
// addresses ("http\shell\open\command", default value): the default browser program. Any other key
// is not found.
void ReadClassesRootValue(const QString& subKey, const QString& valueName);
// Offers "Edit with Quorvan" for web pages in the desktop's file manager; false when refused.
bool RegisterEditVerb(const QString& programPath);

// Starts the FTP client (kind "FTP", any letter case) or else the graphics program, stored under
// "Apps"/"FTPClient" or "Apps"/"ImageMapper". While the setting is unset ("c:\") it says so, lets the
// user pick the program and stores it.
void RunExternalProgram(const QString& kind);
