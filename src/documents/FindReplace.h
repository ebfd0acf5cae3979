// Searching the current document: the shared find state, FindText, the Find, Find Next and Replace
// commands of the document window, and the text logic behind them, kept apart from any window.
#pragma once

#include <QList>
#include <QString>

class Form2;

// The find state, shared by every search in the program.
extern QString gFindText;      // the text to find
extern QString gLastFindText;  // offered in the find box when the document has no selection
extern int gFindMatchCase;     // 0: case ignored; otherwise case must match
extern int gFindDirection;     // 1: down; anything else: up
extern qint64 gFindStart;      // the selection start the last search left
extern int gFindFirstSearch;   // non-zero: the next search starts at the caret itself
extern int gFindEnded;         // 1: the last search found nothing
extern int gFindOwnMessageFlag; // non-zero: the end message is gFindOwnMessage; Replace All's count
extern QString gFindOwnMessage;

inline constexpr int kFindTrue = -1; // "true" with all bits set, as the commands write it

inline const QString kFinishedSearchingMessage = QStringLiteral("Quorvan has finished searching the document.");

// Finds gFindText in the active document from its caret, in gFindDirection, and selects the hit;
// reports the end of the search in a message box, except for the four tag texts that the page
// writers look up silently.
void FindText();

// The document window's Edit commands (mnuSFind_Click, mnuReplace_Click, mnuSFindNext_Click) and
// the File toolbar's Find button; form may be nullptr when no document is open.
void FindCommand(Form2* form);
void ReplaceCommand(Form2* form);
void FindNextCommand(Form2* form);

// Replace All of the find dialog: from the caret in gFindDirection, every hit of findText in the
// active document becomes replacement in one undoable edit (one undo snapshot first); then the
// count message, or the standard end message when nothing was replaced. Returns the count.
qint64 ReplaceAllInActiveDocument(const QString& findText, const QString& replacement);
// Puts the find state back to its start, for tests.
void ResetFindStateForTesting();

// --- Text logic -------------------------------------------------------------------------------

// True for "<BODY", "<TITLE>", "<HEAD>" and "</HEAD>" (exact case): a search for them that finds
// nothing ends silently.
bool IsSilentFindText(const QString& findText);

// text with each character upper-cased on its own, so positions stay where they were.
QString UpperCasedInPlace(const QString& text);

// Where a search begins: the caret itself on a first search or when the caret has moved off the
// last hit, one character further when it still stands on it.
qint64 SearchOrigin(qint64 caret, qint64 findStart, int firstSearch);

// The hit of one search in text (CR LF positions from 0), or -1. Down: the first occurrence starting
// at origin or later. Up: the last occurrence starting two or more characters before origin; it may
// reach past the origin. An empty find text is never found.
qint64 FindInText(const QString& text, const QString& findText, qint64 origin, bool matchCase, bool down);

// The hits Replace All replaces, in the order it meets them: the first is FindInText's; each later
// one lies wholly after (down) or wholly before (up) the previous hit, so neither a replacement nor
// what it leaves behind is ever searched again.
QList<qint64> ReplaceAllHits(const QString& text, const QString& findText, qint64 origin, bool matchCase,
                             bool down);

// text with each hit (any order) of length findLength replaced by replacement, built in one pass.
QString ReplaceHits(const QString& text, const QList<qint64>& hits, qint64 findLength, const QString& replacement);

// "Quorvan has completed searching the document.  A total of  3 replacements were made"
QString ReplaceAllMessage(qint64 count);
