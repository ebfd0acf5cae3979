// The tables of open documents: one window and one state record per entry, sharing an index that
// the window keeps in its Tag. Entry 0 is never used; a freed entry is handed out again before the
// tables grow.
#pragma once

#include "platform/FileAccess.h"

#include <QList>
#include <QPointer>
#include <QString>

class Form2;

struct DocState {
    bool Closed = false;  // the entry is free (its window was closed)
    bool Changed = false; // the text differs from what was last loaded, saved or generated
    // The document's file as the window last read or wrote it: what saving compares with, to ask
    // before overwriting another program's changes. None for a new document.
    std::optional<FileStamp> OnDisk;
};

// Same bounds in both; empty until the first window is created.
extern QList<QPointer<Form2>> gDocuments;
extern QList<DocState> gDocStates;
// The index of the window NewDocument created last; writers of generated pages clear its Changed.
extern int gCurrentDocIndex;

// The open document window that holds the file path names: captioned with path exactly (file names
// are case-sensitive), or holding that file under another name (a symbolic link, a hard link, another
// way to its folder), known by the file's device and inode; a window other than except. nullptr when
// none does.
Form2* DocumentWindowOf(const QString& path, const Form2* except = nullptr);
bool IsDocumentOpen(const QString& path);
// True when path names the file form holds, by its caption or by its file's identity.
bool DocumentHoldsFile(const Form2* form, const QString& path);
// Notes the document's file as it was when the window read it or wrote it (nothing for an untitled
// window).
void NoteDocumentOnDisk(const Form2* form, std::optional<FileStamp> stamp);
// True when some entry from 1 up is in use.
bool AnyDocumentOpen();
// Hands out the lowest free entry, or grows both tables by one. A handed-out entry starts unchanged.
int FindFreeDocumentIndex();
// Creates, shows and sets up an empty untitled document window; returns it.
Form2* NewDocument();

// The window of entry index, created when the entry holds none, with its Tag set and loaded
// (Form_Load: shown inside the main window and made active).
Form2* LoadDocumentWindow(int index);
// The state record of a window (through its Tag), or nullptr when it has none.
DocState* DocStateOf(const Form2* form);

// "Untitled:" followed by the index, no blank.
QString UntitledCaption(int index);
// A caption of a never-saved document: its first eight characters are "Untitled", exact case.
bool IsUntitledCaption(const QString& caption);

// Status-bar texts: " 0 bytes" for an empty text, "Line:  1" for the first line.
QString DocumentSizeText(qint64 length);
QString DocumentLineText(int zeroBasedLine);

// A document window that a page may replace: unchanged and captioned "Untitled:1" (letter case
// ignored).
bool IsPristineFirstDocument(const QString& caption, bool changed);
bool IsPristineFirstWindow(const Form2* form);

// The Save button (button 3 of the File toolbar).
void SetSaveButtonEnabled(bool enabled);
// Sets the Save button from the active document's Changed mark (disabled with no document).
void UpdateSaveButton();

// Empties both tables and the shared indices, for tests.
void ResetDocumentTablesForTesting();
