#include "documents/FindReplace.h"

#include "documents/DocumentEdits.h"
#include "documents/DocumentSearch.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/TextMatcher.h"
#include "documents/frmFindReplace.h"
#include "platform/DefaultInstance.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTabBar>
#include <QTextCursor>

#include <algorithm>
#include <climits>

QString gFindText;
QString gLastFindText;
int gFindMatchCase = 0;
int gFindDirection = 1;
qint64 gFindStart = 0;
int gFindFirstSearch = 0;
int gFindEnded = 0;
int gFindOwnMessageFlag = 0;
QString gFindOwnMessage;

namespace {

// The hit the last search selected: the control, where it starts, how long it is.
struct LastHit {
    QPointer<const RichTextBox> box;
    qint64 start = -1;
    qint64 length = 0;
};
LastHit lastHit;

// The caret stands on the last hit only while that hit is still the selection of this control: a
// caret merely put back at its start, or at the same place in another window, starts there.
bool standsOnLastHit(const RichTextBox* box)
{
    return box && lastHit.box == box && lastHit.length > 0 && gFindStart == lastHit.start
        && box->SelStart() == lastHit.start && box->SelLength() == lastHit.length;
}

} // namespace

void NoteFindHit(RichTextBox* box)
{
    gFindStart = box->SelStart();
    lastHit = {box, gFindStart, box->SelLength()};
}

void ResetFindStateForTesting()
{
    gFindText.clear();
    gLastFindText.clear();
    gFindMatchCase = 0;
    gFindDirection = 1;
    gFindStart = 0;
    gFindFirstSearch = 0;
    gFindEnded = 0;
    gFindOwnMessageFlag = 0;
    gFindOwnMessage.clear();
    lastHit = {};
}

bool IsSilentFindText(const QString& findText)
{
    return findText == QLatin1String("<BODY") || findText == QLatin1String("<TITLE>")
        || findText == QLatin1String("<HEAD>") || findText == QLatin1String("</HEAD>");
}

QString UpperCasedInPlace(const QString& text)
{
    // QString::toUpper maps some letters to several ("ß" to "SS"), which would shift every position
    // after them; a character-by-character mapping keeps the positions of the text.
    QString upper(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        upper[i] = QChar(TextMatcher::upperAt(text, i));
    return upper;
}

qint64 SearchOrigin(qint64 caret, bool onLastHit, int firstSearch, bool down)
{
    return caret + (down && onLastHit && firstSearch == 0 ? 1 : 0);
}

namespace {

qint64 searchFrom(const TextMatcher& matcher, QStringView text, qint64 origin, bool down)
{
    if (down)
        return origin > text.size() ? -1 : matcher.indexIn(text, origin);
    // Starts are tested from the one before the origin down to the first character, and never
    // where the text would run past the end.
    return matcher.lastIndexIn(text, origin - 1);
}

} // namespace

qint64 FindInText(const QString& text, const QString& findText, qint64 origin, bool matchCase, bool down)
{
    if (findText.isEmpty())
        return -1;
    return searchFrom(TextMatcher(findText, matchCase), text, origin, down);
}

QList<qint64> ReplaceAllHits(const QString& text, const QString& findText, qint64 origin, bool matchCase,
                             bool down)
{
    QList<qint64> hits;
    if (findText.isEmpty())
        return hits;
    const TextMatcher matcher(findText, matchCase);
    const qint64 length = findText.size();
    qint64 hit = searchFrom(matcher, text, origin, down);
    while (hit >= 0) {
        hits << hit;
        hit = down ? matcher.indexIn(text, hit + length) : matcher.lastIndexIn(text, hit - length);
    }
    return hits;
}

QString ReplaceHits(const QString& text, const QList<qint64>& hits, qint64 findLength, const QString& replacement)
{
    QList<qint64> sorted = hits;
    std::sort(sorted.begin(), sorted.end());
    QString out;
    out.reserve(text.size() + sorted.size() * (replacement.size() - findLength));
    qint64 from = 0;
    for (const qint64 hit : std::as_const(sorted)) {
        out += QStringView(text).mid(from, hit - from);
        out += replacement;
        from = hit + findLength;
    }
    out += QStringView(text).mid(from);
    return out;
}

QString TooLongForFindBoxMessage(const QString& what)
{
    return what + QStringLiteral(" is longer than the ")
        + QLocale(QLocale::English, QLocale::UnitedStates).toString(kFindBoxCharacters)
        + QStringLiteral(" characters the box holds, so it was not put there.");
}

QString ReplaceAllMessage(qint64 count)
{
    return QStringLiteral("Quorvan has completed searching the document.  ") + QStringLiteral("A total of ")
        + Str(count) + QStringLiteral(" replacements were made");
}

void FindText()
{
    gFindEnded = 0;
    const QString findText = gFindText;
    Form2* form = ActiveForm();
    QPointer<RichTextBox> box = form ? form->RichTextBox1 : nullptr;
    qint64 hit = -1;
    if (box) {
        const bool down = gFindDirection == 1;
        const qint64 origin = SearchOrigin(box->SelStart(), standsOnLastHit(box), gFindFirstSearch, down);
        hit = FindInDocument(box, findText, origin, gFindMatchCase != 0, down);
    }
    if (hit >= 0) {
        box->select(hit, findText.size());
        NoteFindHit(box);
    } else {
        if (!IsSilentFindText(findText)) {
            gFindEnded = 1;
            MsgBox(gFindOwnMessageFlag != 0 ? gFindOwnMessage : kFinishedSearchingMessage, vbOKOnly, kAppTitle);
        }
        // The selection stays, and so does the hit it may still be.
        if (box)
            gFindStart = box->SelStart();
    }
    gFindFirstSearch = 0;
}

namespace {

// A stretch of the document (its own positions, end exclusive) that a replacement takes.
struct Range {
    int from;
    int to;
};

// Replaces the ranges (ascending, apart) in the control as one edit (one step of the control's
// own undo) and leaves the caret behind the replacement made last: the last range met in the
// search direction. `raw` is the document's own text.
void replaceRangesInControl(RichTextBox* box, const QString& raw, const QList<Range>& ranges,
                            const QString& replacement, bool down)
{
    const QString insertion = RichTextBox::ToBlockBreaks(replacement);
    std::vector<DocumentEdit> edits;
    edits.reserve(size_t(ranges.size()));
    int lengthChange = 0;
    for (const Range& r : ranges) {
        edits.push_back({r.from, r.to, insertion});
        lengthChange += int(insertion.size()) - (r.to - r.from);
    }
    const int spanStart = ranges.first().from;
    ReplaceInDocument(box, QStringView(raw).mid(spanStart, ranges.last().to - spanStart), edits, EditStep::Own);
    // Where the caret ends: behind the last replacement met in the search direction.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(down ? ranges.last().to + lengthChange : ranges.first().from + int(insertion.size()));
    box->setTextCursor(cursor);
}

// The stretches Replace All replaces, ascending, in the document's own positions.
QList<Range> replaceAllRanges(RichTextBox* box, const QString& raw, const QString& findText, qint64 origin,
                              bool matchCase, bool down)
{
    QList<Range> ranges;
    if (const std::optional<DocumentHits> found =
            ReplaceAllHitsInDocument(box, raw, findText, origin, matchCase, down)) {
        ranges.reserve(found->hits.size());
        for (const int hit : found->hits)
            ranges.append({hit, hit + found->length});
    } else {
        // A find text with half a line end: searched as the control's text has it.
        for (const qint64 hit : ReplaceAllHits(box->Text(), findText, origin, matchCase, down))
            ranges.append({box->toDocPosition(hit), box->toDocPosition(hit + findText.size())});
    }
    // Searching up meets the hits from the last to the first.
    if (!down)
        std::reverse(ranges.begin(), ranges.end());
    return ranges;
}

} // namespace

qint64 ReplaceAllInActiveDocument(const QString& findText, const QString& replacement)
{
    gFindOwnMessageFlag = 0;
    gFindEnded = 0;
    qint64 count = 0;
    Form2* form = ActiveForm();
    QPointer<RichTextBox> box = form ? form->RichTextBox1 : nullptr;
    if (box && !findText.isEmpty()) {
        const bool down = gFindDirection == 1;
        const QString raw = box->document()->toRawText();
        const qint64 origin = SearchOrigin(box->SelStart(), standsOnLastHit(box), gFindFirstSearch, down);
        const QList<Range> ranges = replaceAllRanges(box, raw, findText, origin, gFindMatchCase != 0, down);
        if (!ranges.isEmpty()) {
            // One snapshot: Undo takes the whole Replace All back.
            SaveUndoState();
            replaceRangesInControl(box, raw, ranges, replacement, down);
            count = ranges.size();
        }
    }
    if (count > 0) {
        gFindOwnMessageFlag = int(std::min<qint64>(count, INT_MAX));
        gFindOwnMessage = ReplaceAllMessage(count);
    }
    // The search that found nothing more: its message, then the counter goes back to 0.
    MsgBox(count > 0 ? gFindOwnMessage : kFinishedSearchingMessage, vbOKOnly, kAppTitle);
    if (box)
        gFindStart = box->SelStart();
    gFindFirstSearch = 0;
    gFindOwnMessageFlag = 0;
    gFindEnded = 0;
    return count;
}

namespace {

// Fills the find box as the Find and Replace commands do; true when it came from the selection. A
// selection longer than the box holds is refused whole, with a word: the box would keep only its
// start, and a search for part of it would find and replace the wrong text.
bool fillFindBox(Form2* form, frmFindReplace* dialog)
{
    const QString selected = form ? form->RichTextBox1->SelText() : QString();
    if (selected.size() > kFindBoxCharacters) {
        MsgBox(TooLongForFindBoxMessage(QStringLiteral("The selected text")), vbExclamation);
    } else if (!selected.isEmpty()) {
        dialog->txtFind->setText(selected);
        return true;
    }
    dialog->txtFind->setText(gLastFindText);
    dialog->txtFind->selectAll();
    return false;
}

} // namespace

void FindCommand(Form2* form)
{
    frmFindReplace* dialog = DefaultInstance<frmFindReplace>::get();
    fillFindBox(form, dialog);
    gFindFirstSearch = kFindTrue;
    dialog->showModeless();
}

void ReplaceCommand(Form2* form)
{
    frmFindReplace* dialog = DefaultInstance<frmFindReplace>::get();
    if (fillFindBox(form, dialog))
        dialog->putReplaceBoxFirst();
    gFindFirstSearch = kFindTrue;
    // The second tab first, so the replace box is there to take the focus when shown.
    dialog->TabStrip1->setCurrentIndex(1);
    dialog->TabStrip1_Click();
    dialog->showModeless();
}

void FindNextCommand(Form2* form)
{
    if (!gFindText.isEmpty())
        FindText();
    else
        FindCommand(form);
}
