// The page skeletons a new untitled document starts with: the start-up page of "Untitled:1", the
// page of the File toolbar's New, and the frameset page of the Link toolbar's Frames. The builders
// are plain functions of their inputs; the commands around them write into the active document.
#pragma once

#include "pages/NewPageData.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

class Form2;
class RichTextBox;


// The project's own address, named in the generator line and the about box.
inline const QString kMakerWebAddress = QStringLiteral("https://quorvan.example.org/");
inline const QString kNewPageTitle = QStringLiteral("Document Title should be typed here");

// The fixed lines, exactly as written into a page.
QString TransitionalDeclaration();
QString FramesetDeclaration();
QString GeneratorLine();
// "<!-- Created on April 01, 1998  at 01:05 PM -->": English month names whatever the locale.
QString CreatedCommentLine(const QDateTime& when);

// The whole start-up page; lower-cased as a whole unless tagCaseUpper.
QString StartupSkeleton(const QDateTime& when, const QString& bodyTagText, bool tagCaseUpper);
// The New page in its two parts: the head up to "<BODY>" without its line end, and the rest.
struct NewPageParts {
    QString head;
    QString tail;
};
NewPageParts NewPageSkeleton(const QDateTime& when, const QString& title, const QString& metaDescription,
                             const QString& metaKeywords, const QString& metaRefresh, bool tagCaseUpper);
// The frameset page: always upper case, no generator line and no body.
QString FramesetSkeleton(const QDateTime& when, const QString& title);

// How far before the end of its text each skeleton wants the caret: the first empty line after the
// BODY line, or after the comment line of the frameset page.
inline constexpr int kSkeletonCaretBack = 22;
inline constexpr int kFramesetCaretBack = 15;
// The caret goes `back` characters before the real end of the text, or to the end when the text is
// shorter; counted from the end, so a long head cannot push it out of the body.
qint64 SkeletonCaretPosition(qint64 textLength, int back);
void PlaceSkeletonCaret(RichTextBox* text, int back);
// A page just written into a window: coloured when tag colouring is on (or always), marked unchanged
// with Save disabled, focused, caret `caretBack` from the end. False when the window closed while
// colouring.
bool FinishGeneratedPage(const QPointer<Form2>& form, int caretBack, bool alwaysColor = false);

// The File toolbar's New: a new window with the New page (unless blank new documents are chosen),
// the page properties dialog when that setting is on, colouring, unchanged, caret in the body.
void NewPageCommand();
// The Link toolbar's Frames, up to where the toolbar opens its frames dialog.
void FramesetPageCommand();
