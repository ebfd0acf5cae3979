// What the program asks of the desktop: open a file or address with its default program, show a
// file's properties, look up the desktop's associations, and start the configured FTP client or
// graphics program.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class CommonDialog;
class QWidget;

// Opens a file path or an address with the program the desktop associates with it, a web page file
// with the desktop's default web browser; when none can be started a message says so. form is the
// window on whose behalf the request is made.
void ShellOpen(QWidget* form, const QString& target);
// A local file named as a web page (.htm, .html, .shtml, .xhtml), not an address.
bool IsWebPageFile(const QString& target);
// Starts the desktop's default web browser with the page; false when the desktop has none or it
// could not be started.
bool StartDesktopBrowser(const QString& page);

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
// "Apps"/"FTPClient" or "Apps"/"ImageMapper". While the setting names no program (IsNotChosenPath)
// the desktop's default program (for ftp: addresses, for PNG pictures) is stored and started; when
// the desktop has none it says so, lets the user pick the program and stores it. A stored file that
// is there but no program is named as such, and the user may pick the program instead. Whichever
// program starts gets arguments (a file to open).
void RunExternalProgram(const QString& kind, const QStringList& arguments = {});
// Starts program, the stored FTP client or graphics program of kind, with arguments. When it cannot
// be started the user is told so, naming it and why, and may choose another program, which is
// stored and started in its place. False when nothing was started (an empty program is not named).
bool StartConfiguredProgram(const QString& kind, const QString& program, const QStringList& arguments);
// "The program <program> could not be started: <why>."
QString CantStartProgramText(const QString& program, const QString& why);
// The program RunExternalProgram would start without asking: the stored one, else the desktop's
// default, which is then stored. The stored text, naming no program, while neither is known; the
// not-chosen marker while the stored path names a file there that is no program (a page, a folder),
// about which RunExternalProgram asks.
QString ExternalProgramPath(const QString& kind);
// What the user is asked to choose for that kind, as the line after a message.
QString SelectProgramText(const QString& kind);

// Lets the user choose a program in dialog's Open box, titled title with the filter list filter,
// until they pick a file they may run; for anything else they are told so, with select on a line of
// its own, and the box comes back. The program, or nothing when they cancel.
std::optional<QString> ChooseProgram(CommonDialog* dialog, const QString& title, const QString& filter,
                                     const QString& select);

// Tells the user that the desktop has no default program of a kind (noDefault, then select on a
// line of its own) and lets them choose one in the frame's Open dialog, titled title, until they
// pick a file they may run. The program, or nothing when they cancel.
std::optional<QString> AskForProgram(const QString& noDefault, const QString& select, const QString& title);
