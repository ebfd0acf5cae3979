// Opening a listed file of the global find and replace window, with its hits marked after a Find run.
#include "site/GlobalReplace.h"

#include "documents/DocumentTables.h"
#include "documents/FindReplace.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RichTextBox.h"
#include "documents/TagColoring.h"
#include "platform/FileAccess.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "site/FileHelpers.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

QList<qint64> MarkHitsInDocument(Form2* form, const QString& findText, bool matchCase, double hitPointSize)
{
    RichTextBox* box = form->RichTextBox1;
    const ColorizeGuard guard(form); // formats only: the document stays unchanged
    const QList<qint64> hits = MarkingHits(box->Text(), findText, matchCase);

    QTextDocument* document = box->document();
    // Formats are no edit the user would want to undo.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    QTextCharFormat black;
    black.setForeground(QColor(0, 0, 0));
    cursor.mergeCharFormat(black);
    QTextCharFormat hit;
    hit.setForeground(QColor(255, 0, 0));
    hit.setFontWeight(QFont::Bold);
    if (hitPointSize > 0)
        hit.setFontPointSize(hitPointSize);
    for (const qint64 at : hits) {
        cursor.setPosition(box->toDocPosition(at));
        cursor.setPosition(box->toDocPosition(at + findText.size()), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(hit);
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);

    // The pass leaves the last hit selected, as the search that found it did.
    if (!hits.isEmpty())
        box->select(hits.last(), findText.size());
    else
        box->setSelStart(0);
    return hits;
}

void GlobalReplace::ListView1_DblClick()
{
    if (!FileExists(gSitePath)) {
        MsgBox(QStringLiteral("File does not exist."));
        return;
    }
    gOpenFileName = gSitePath;
    if (IsDocumentOpen(gOpenFileName)) {
        MsgBox(QStringLiteral("Document is already open in Quorvan."));
        return;
    }
    if (m_resultsMode == ReplaceMode::Replace) {
        OpenDocumentFile(gSitePath);
        return;
    }

    // Marks show best on uncoloured text.
    const int colorTags = gColorTags;
    gColorTags = 0;
    const bool opened = OpenDocumentFile(gSitePath);
    gColorTags = colorTags;
    Form2* form = ActiveForm();
    if (!opened || !form)
        return;

    const QString text = findText();
    gFindText = text;
    gLastFindText = text;
    chkCase_Click();
    MarkHitsInDocument(form, text, gFindMatchCase != 0, gDocFontSize + 2);
    NoteFindHit(form->RichTextBox1);
    gFindFirstSearch = 0;
    // The search that finds nothing further ends the pass with its message; the page writers'
    // four tag texts end silently.
    if (!IsSilentFindText(text))
        MsgBox(gFindOwnMessageFlag != 0 ? gFindOwnMessage : kFinishedSearchingMessage, vbOKOnly, kAppTitle);
    gFindEnded = 0;
    if (DocState* state = DocStateOf(form))
        state->Changed = false;
    UpdateSaveButton();
}
