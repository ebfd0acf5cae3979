// Saving documents: the Save As dialog every saver shares, the writers, and the export in Macintosh
// and UNIX line-end format.
#pragma once

#include <QSet>
#include <QString>

#include <functional>

class Form2;

// The start folder of the Save As dialog; after a choice, the chosen file's folder.
extern QString gSaveDirectory;
// The document handed to the publishing dialog.
extern QString gPublishFile;

// The file pane's refresh, so a newly saved file shows there; unset, nothing happens.

// The Save As dialog: the chosen path, or empty when cancelled.
QString ShowSaveAsDialog();
// Writes the active document window to fileName. False for an empty name or a failure (reported).
bool SaveDocument(const QString& fileName);
// Writes form's text to fileName: on success the caption becomes the name, the document is
// unchanged and the file enters the recent-file list; a failure is reported and changes nothing.
bool SaveDocumentWindow(Form2* form, const QString& fileName);

// The text of an export: "Mac" drops every LF, "UNIX" every CR.
QString ExportText(const QString& text, const QString& format);
// When a recovery runs: at the program's start, or as a document is opened.
enum class RecoveryTime { ProgramStart, DocumentOpening };
// The copies of former contents named in this run that wait for a file to be found: each is named
// once a run.
extern QSet<QString> gNamedWaitingCopies;
// Finishes what a save or a global replace killed part way left (RecoverInterruptedWrites in
// UserDataFolder()): a file left half written is put back as it was, with a message naming it and
// where what it held is kept; one written to since is left as it is, with a message naming it and
// the copy of its former content; one that cannot be found is named with that copy at the first
// recovery of each run, until a start finds it. Start-up and every opening of a document call it.
// A global replace killed part way is told of as well: its folder, how many files it changed (the
// others are as they were) and its report, which is ended with CutShortReportLines; it is told of
// again at the next start until its message has been shown.
void RecoverInterruptedSaves(RecoveryTime time = RecoveryTime::DocumentOpening);
// The lines that end the report of a replace run cut short by the program's end: the files it had
// put in place without their lines yet, if any, and how many files it changed.
struct CutShortRun;
QString CutShortReportLines(const CutShortRun& run);
// What the next start says of such a run.
QString CutShortRunText(const QString& folder, qsizetype changed, const QString& reportPath);

// The message of a failed save for a runtime error number and the system's text for it.
QString SaveErrorMessage(int errorNumber, const QString& systemText);
