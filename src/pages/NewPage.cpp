/*
 * Writes the text of new pages. Fixed declaration, generator and creation-comment lines are joined
 * with CR LF into three skeletons, and a shared finishing step colours the new window, marks it
 * unchanged and places the caret. New writes its skeleton into a fresh window as head and tail,
 * takes the pending META lines into the head, and may run page properties. Only a change that page
 * properties makes marks the page changed again. Both commands hold gBuildingNewDoc at 1 while
 * they create the page.
 */
#include "pages/NewPage.h"

#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/RecentFiles.h"
#include "documents/RichTextBox.h"
#include "documents/TagColoring.h"
#include "platform/CommandTable.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Lower-cases the whole text, not only tags: the title, the META contents and the comment become
// lower case too, so "<TITLE>Document Title" becomes "<title>document title".
QString casedPage(const QString& text, bool tagCaseUpper) { return tagCaseUpper ? text : text.toLower(); }

} // namespace

QString TransitionalDeclaration()
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
                          "\"http://www.w3.org/TR/REC-html40/loose.dtd\">");
}

QString FramesetDeclaration()
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\" "
                          "\"http://www.w3.org/TR/REC-html40/frameset.dtd\">");
}

QString GeneratorLine()
{
    return QStringLiteral("<META Name=\"Generator\" Value=\"Quorvan for Windows - ") + kMakerWebAddress
        + QStringLiteral("\">");
}

QString CreatedCommentLine(const QDateTime& when)
{
    // The time is formatted in an English locale, so "hh:mm AP" always gives AM or PM: 13:05
    // becomes "01:05 PM".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The month is named in the user's language; digits and AM/PM stay as written. The date keeps
    // its trailing blank, so two blanks stand before "at".
    const QString date = LongDateText(when.date()) + QLatin1Char(' ');
    const QString time = english.toString(when.time(), QStringLiteral("hh:mm AP"));
    return QStringLiteral("<!-- Created on ") + date + QStringLiteral(" at ") + time + QStringLiteral(" -->");
}

QString StartupSkeleton(const QDateTime& when, const QString& bodyTagText, bool tagCaseUpper)
{
    const QStringList lines = {
        TransitionalDeclaration(),
        QString(),
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<TITLE>") + kNewPageTitle + QStringLiteral("</TITLE>"),
        QString(),
        GeneratorLine(),
        QString(),
        QStringLiteral("</HEAD>"),
        QString(),
        CreatedCommentLine(when),
        QString(),
        QStringLiteral("<BODY") + bodyTagText + QStringLiteral(">"),
        QString(),
        QString(),
        QString(),
        QStringLiteral("</BODY>"),
        QStringLiteral("</HTML>"),
    };
    // The line after the BODY line is where the caret goes; kSkeletonCaretBack counts back to it
    // from the end.
    return casedPage(lines.join(kCrLf), tagCaseUpper);
}

NewPageParts NewPageSkeleton(const QDateTime& when, const QString& title, const QString& metaDescription,
                             const QString& metaKeywords, const QString& metaRefresh, bool tagCaseUpper)
{
    // The META texts bring their own line ends and stand right after "</TITLE>".
    const QStringList headLines = {
        TransitionalDeclaration(),
        QString(),
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<TITLE>") + title + QStringLiteral("</TITLE>") + metaDescription + metaKeywords + metaRefresh,
        QString(),
        GeneratorLine(),
        QString(),
        QStringLiteral("</HEAD>"),
        QString(),
        QString(),
        CreatedCommentLine(when),
        QString(),
        QStringLiteral("<BODY>"),
    };
    // The tail is 24 characters: four CR LF pairs (8), "</BODY>" (7), CR LF (2) and "</HTML>" (7).
    // Going 22 back from its end lands just past the first CR LF, at the first empty line.
    const QString tail = kCrLf + kCrLf + kCrLf + kCrLf + QStringLiteral("</BODY>") + kCrLf + QStringLiteral("</HTML>");
    // Casing head and tail apart gives the same text as casing them joined, because lower-casing
    // works character by character.
    return {casedPage(headLines.join(kCrLf), tagCaseUpper), casedPage(tail, tagCaseUpper)};
}

QString FramesetSkeleton(const QDateTime& when, const QString& title)
{
    const QStringList lines = {
        FramesetDeclaration(),
        QString(),
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<TITLE>") + title + QStringLiteral("</TITLE>"),
        QStringLiteral("</HEAD>"),
        QString(),
        CreatedCommentLine(when),
        QString(),
        QString(),
        QString(),
        QString(),
        QStringLiteral("</HTML>"),
    };
    // The frameset page never passes through casedPage, so it stays upper case. After the comment
    // line come five CR LF pairs and "</HTML>" (17 characters), so 15 back is the first empty
    // line.
    return lines.join(kCrLf);
}

qint64 SkeletonCaretPosition(qint64 textLength, int back)
{
    if (textLength < 0)
        return 0;
    // Example: a length of 100 with back 22 gives 78; a length of 10 gives 10, the end; a negative
    // length gives 0.
    return textLength >= back ? textLength - back : textLength;
}

void PlaceSkeletonCaret(RichTextBox* text, int back)
{
    if (!text)
        return;
    text->setSelStart(SkeletonCaretPosition(text->TextLength(), back));
}

bool FinishGeneratedPage(const QPointer<Form2>& form, int caretBack, bool alwaysColor)
{
    // Colouring yields to the event loop, so the window may be gone afterwards.
    if ((alwaysColor || gColorTags == 1) && form)
        ColorizeHtmlTags();
    if (!form)
        return false;
    if (DocState* state = DocStateOf(form))
        state->Changed = false;
    SetSaveButtonEnabled(false);
    form->RichTextBox1->SetFocus();
    PlaceSkeletonCaret(form->RichTextBox1, caretBack);
    return true;
}

void NewPageCommand()
{
    if (Form2* active = ActiveForm())
        active->setFocus();
    gBuildingNewDoc = 1;
    // No BODY attributes from an earlier page carry over into this one.
    gBodyTagText.clear();
    QPointer<Form2> form = NewDocument();
    if (form)
        form->RichTextBox1->SetFocus();
    gDocTitle = kNewPageTitle;
    bool confirmed = false;
    // With blank new documents chosen, the window stays empty and no pending META lines are taken.
    if (form && gBlankNewDoc != 1) {
        // The pending META lines go into this page once: page properties must not add them again.
        const NewPageParts page = NewPageSkeleton(Now(), gDocTitle, TakePendingMetaLines(), {}, {}, gTagCaseUpper == 1);
        form->RichTextBox1->setText(page.head);
        form->RichTextBox1->setSelStart(form->RichTextBox1->TextLength());
        form->RichTextBox1->setSelText(page.tail);
        if (gShowPageProps == 1) {
            const QString generated = form->RichTextBox1->Text();
            RunCommand(Cmd::BGCOLOR);
            // Equal text counts as unconfirmed: a cancelled dialog, or one that wrote nothing new,
            // leaves the page unchanged. The form is tested again because the dialog may close the
            // window.
            confirmed = form && form->RichTextBox1->Text() != generated;
        }
    }
    // FinishGeneratedPage clears Changed first; only a confirmed page-properties write sets it
    // back and refreshes Save.
    if (FinishGeneratedPage(form, kSkeletonCaretBack) && confirmed) {
        // What page properties wrote is the user's own change, not part of the generated page.
        if (DocState* state = DocStateOf(form))
            state->Changed = true;
        UpdateSaveButton();
    }
    // Reset even when no window was made.
    gBuildingNewDoc = 0;
    LoadRecentFiles();
    RefreshProjectMenu();
}

void FramesetPageCommand()
{
    if (Form2* active = ActiveForm())
        active->setFocus();
    gBuildingNewDoc = 1;
    QPointer<Form2> form = NewDocument();
    if (form) {
        if (QMdiSubWindow* sub = form->subWindow())
            sub->showMaximized();
        form->RichTextBox1->SetFocus();
        // The title is gDocTitle as the last writer left it, which can be empty after page
        // properties wrote a typed title. No pending META lines are taken here.
        form->RichTextBox1->setText(FramesetSkeleton(Now(), gDocTitle));
    }
    // The frameset page shows its tag colours whatever the colouring setting says.
    FinishGeneratedPage(form, kFramesetCaretBack, true);
    gBuildingNewDoc = 0;
}
