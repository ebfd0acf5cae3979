// Searching the current document: the shared find state, FindText, the Find, Find Next and Replace
// commands of the document window, and the text logic behind them, kept apart from any window.
#pragma once

#include <QList>
#include <QString>

class Form2;
class RichTextBox;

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

// The box's selection is the hit a search has just left there: gFindStart marks it, and the next
// search down starts one further while it stays the selection of that box.
void NoteFindHit(RichTextBox* box);

// The longest text the find and replace boxes take: a text of a few hundred kilobytes still lays
// out in the box between two key presses. A longer one is refused whole, never cut.
inline constexpr int kFindBoxCharacters = 200000;
// "The selected text is longer than the 200,000 characters ..." for what was refused.
QString TooLongForFindBoxMessage(const QString& what);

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

// Where a search begins. Down: one character further when the caret still stands on the last hit
// (onLastHit) and no new search was asked for, else the caret itself. Up: the caret, since an
// upward search takes only hits that start before it, which passes over the hit it stands on.
qint64 SearchOrigin(qint64 caret, bool onLastHit, int firstSearch, bool down);

// The hit of one search in text (CR LF positions from 0), or -1. Down: the first occurrence starting
// at origin or later. Up: the last occurrence starting before origin; it may reach past the origin.
// An empty find text is never found.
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
