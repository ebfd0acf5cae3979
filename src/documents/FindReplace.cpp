#include "documents/FindReplace.h"

#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/TagColoring.h"
#include "documents/frmFindReplace.h"
#include "platform/DefaultInstance.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextCharFormat>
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
    const QChar* in = text.constData();
    QChar* out = upper.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        if (c < 0x80) {
            out[i] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && in[i + 1].isLowSurrogate()) {
            const char32_t upperCode = QChar::toUpper(QChar::surrogateToUcs4(c, in[i + 1].unicode()));
            if (QChar::requiresSurrogates(upperCode)) {
                out[i] = QChar(QChar::highSurrogate(upperCode));
                out[i + 1] = QChar(QChar::lowSurrogate(upperCode));
            } else {
                out[i] = in[i];
                out[i + 1] = in[i + 1];
            }
            ++i;
        } else {
            out[i] = QChar(QChar::toUpper(c));
        }
    }
    return upper;
}

qint64 SearchOrigin(qint64 caret, qint64 findStart, int firstSearch)
{
    return caret + (firstSearch == 0 && findStart == caret ? 1 : 0);
}

namespace {

qint64 searchPrepared(const QString& text, const QString& findText, qint64 origin, bool down)
{
    if (down) {
        if (origin > text.size())
            return -1;
        return text.indexOf(findText, std::max<qint64>(origin, 0));
    }
    // Starts are tested from two before the origin down to the first character, and never where
    // the text would run past the end.
    const qint64 last = std::min<qint64>(origin - 2, text.size() - findText.size());
    if (last < 0)
        return -1;
    return text.lastIndexOf(findText, last);
}

} // namespace

qint64 FindInText(const QString& text, const QString& findText, qint64 origin, bool matchCase, bool down)
{
    if (findText.isEmpty())
        return -1;
    if (matchCase)
        return searchPrepared(text, findText, origin, down);
    return searchPrepared(UpperCasedInPlace(text), UpperCasedInPlace(findText), origin, down);
}

QList<qint64> ReplaceAllHits(const QString& text, const QString& findText, qint64 origin, bool matchCase,
                             bool down)
{
    QList<qint64> hits;
    if (findText.isEmpty())
        return hits;
    const QString haystack = matchCase ? text : UpperCasedInPlace(text);
    const QString needle = matchCase ? findText : UpperCasedInPlace(findText);
    const qint64 length = needle.size();
    qint64 hit = searchPrepared(haystack, needle, origin, down);
    while (hit >= 0) {
        hits << hit;
        if (down) {
            hit = haystack.indexOf(needle, hit + length);
        } else {
            const qint64 last = hit - length;
            hit = last < 0 ? -1 : haystack.lastIndexOf(needle, last);
        }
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
        const qint64 origin = SearchOrigin(box->SelStart(), gFindStart, gFindFirstSearch);
        hit = FindInText(box->Text(), findText, origin, gFindMatchCase != 0, gFindDirection == 1);
    }
    if (hit >= 0) {
        box->select(hit, findText.size());
    } else if (!IsSilentFindText(findText)) {
        gFindEnded = 1;
        MsgBox(gFindOwnMessageFlag != 0 ? gFindOwnMessage : kFinishedSearchingMessage, vbOKOnly, kAppTitle);
    }
    if (box)
        gFindStart = box->SelStart();
    gFindFirstSearch = 0;
}

namespace {

// Separate edits keep the format of everything around the hits, but each costs about as much as
// loading a few dozen characters; with denser hits the stretch holding them is rebuilt instead.
constexpr qint64 kCharactersPerSeparateEdit = 32;

// Replaces the hits in the control as one edit (one step of the control's own undo) and leaves the
// caret behind the replacement made last: the last hit met in the search direction.
void replaceHitsInControl(RichTextBox* box, const QString& text, const QList<qint64>& hits, qint64 findLength,
                          const QString& replacement, bool down)
{
    QList<qint64> ascending = hits;
    std::sort(ascending.begin(), ascending.end());
    const qint64 spanStart = ascending.first();
    const qint64 spanEnd = ascending.last() + findLength;

    // Control positions: every CR LF of the text is one block break there.
    const QChar* p = text.constData();
    qint64 scanned = 0;
    qint64 carriageReturns = 0;
    auto toControl = [&](qint64 position) {
        for (; scanned < position; ++scanned)
            if (p[scanned] == QLatin1Char('\r'))
                ++carriageReturns;
        return int(position - carriageReturns);
    };

    const QString insertion = RichTextBox::ToBlockBreaks(replacement);
    QTextCursor cursor(box->document());
    cursor.beginEditBlock();
    if (ReplaceHitsOneByOne(ascending.size(), spanEnd - spanStart)) {
        struct Range {
            int from;
            int to;
        };
        QList<Range> ranges;
        ranges.reserve(ascending.size());
        for (const qint64 hit : std::as_const(ascending)) {
            const int from = toControl(hit);
            ranges.append({from, toControl(hit + findLength)});
        }
        QTextCursor afterLastDown;
        // From the end backwards, so the positions still to come stay valid.
        for (qsizetype i = ranges.size() - 1; i >= 0; --i) {
            cursor.setPosition(ranges[i].from);
            cursor.setPosition(ranges[i].to, QTextCursor::KeepAnchor);
            cursor.insertText(insertion);
            if (i == ranges.size() - 1)
                afterLastDown = QTextCursor(cursor); // follows the edits made before it
        }
        cursor.endEditBlock();
        box->setTextCursor(down ? afterLastDown : cursor);
        return;
    }

    // Dense hits: the stretch from the first hit to the end of the last is rebuilt in one pass and
    // put in at once, in plain text format (colours inside it would otherwise bleed).
    QList<qint64> inSpan;
    inSpan.reserve(ascending.size());
    for (const qint64 hit : std::as_const(ascending))
        inSpan.append(hit - spanStart);
    const QString span = RichTextBox::ToBlockBreaks(
        ReplaceHits(text.mid(spanStart, spanEnd - spanStart), inSpan, findLength, replacement));
    const int from = toControl(spanStart);
    const int to = toControl(spanEnd);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat plain = cursor.charFormat();
    plain.clearForeground();
    plain.setFontWeight(QFont::Normal);
    plain.setFontItalic(false);
    cursor.insertText(span, plain);
    cursor.endEditBlock();
    if (!down)
        cursor.setPosition(from + int(insertion.size()));
    box->setTextCursor(cursor);
}

} // namespace

bool ReplaceHitsOneByOne(qsizetype hitCount, qint64 spanLength)
{
    return qint64(hitCount) * kCharactersPerSeparateEdit <= spanLength;
}

qint64 ReplaceAllInActiveDocument(const QString& findText, const QString& replacement)
{
    gFindOwnMessageFlag = 0;
    gFindEnded = 0;
    qint64 count = 0;
    Form2* form = ActiveForm();
    QPointer<RichTextBox> box = form ? form->RichTextBox1 : nullptr;
    if (box && !findText.isEmpty()) {
        const bool down = gFindDirection == 1;
        const QString text = box->Text();
        const qint64 origin = SearchOrigin(box->SelStart(), gFindStart, gFindFirstSearch);
        const QList<qint64> hits = ReplaceAllHits(text, findText, origin, gFindMatchCase != 0, down);
        if (!hits.isEmpty()) {
            // One snapshot: Undo takes the whole Replace All back.
            SaveUndoState();
            replaceHitsInControl(box, text, hits, findText.size(), replacement, down);
            count = hits.size();
            // A bulk rewrite leaves the shown tag colours behind the text; colour it afresh.
            if (gColorTags == 1)
                RefreshTagColors(form);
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

// Fills the find box as the Find and Replace commands do; true when it came from the selection.
bool fillFindBox(Form2* form, frmFindReplace* dialog)
{
    const QString selected = form ? form->RichTextBox1->SelText() : QString();
    if (!selected.isEmpty()) {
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
