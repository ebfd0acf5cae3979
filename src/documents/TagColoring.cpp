/*
 * Runs the tag colouring of a document window. colorize copies the control's text and feeds it,
 * slice by slice, through an HTML or script scanner into a ColorRuns list, yielding to the event
 * loop now and then. It then hands the list and its formats to the window's TagColorLayer.
 * g_running allows one run at a time, EscapeWatcher sets gColorizeCancel for the scan to poll, and
 * ColorizeGuard records windows in g_guarded for IsColorizing. ReplaceTextKeepingTagColors and
 * RefreshTagColors start runs again, and the format builders read the settings variables.
 */
#include "documents/TagColoring.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/TagColorLayer.h"
#include "documents/TagScanner.h"
#include "platform/FrameLink.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTextDocument>

#include <vector>

int gColorizing = 0;
int gColorizeCancel = 0;

namespace {

// The scan yields to the event loop after this much work, not per character.
qint64 g_yieldEveryMs = 50;
// Characters scanned between looks at the clock.
qsizetype g_scanSlice = 1 << 16;

// Stays true for the whole run, including inside DoEvents, so a colouring started from an event
// handled there returns at once instead of nesting.
bool g_running = false;
// A window guarded twice stands here twice; each guard's destructor removes one entry, so
// IsColorizing stays true until the last guard ends.
QList<const Form2*> g_guarded;

// Writes to panel 1; does nothing when no frame is loaded.
void setStatus(const QString& text)
{
    if (IFrame* frame = FrameIfLoaded())
        frame->setStatusPanelText(1, text);
}

// Esc anywhere in the program stops the run: the text control, whose key handler would see it,
// is hidden while the run yields.
class EscapeWatcher : public QObject {
public:
    EscapeWatcher() { qApp->installEventFilter(this); }
    ~EscapeWatcher() override { qApp->removeEventFilter(this); }

protected:
    // Only notes Esc and passes the event on unchanged, so the focused widget still receives it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            gColorizeCancel = 1;
        return QObject::eventFilter(watched, event);
    }
};

enum class Language { Html, Script };

void colorize(Form2* form, Language language)
{
    if (g_running || !form || !form->RichTextBox1)
        return;
    g_running = true;
    gColorizeCancel = 0;
    // Restored at the end, so a run inside a ColorizeGuard leaves gColorizing at 1.
    const int wasColorizing = gColorizing;
    gColorizing = 1;
    // The box can be destroyed during DoEvents; every later use checks this pointer first.
    QPointer<RichTextBox> box(form->RichTextBox1);

    box->hide();
    // Put back at the end only when no edit changed the length, since the old position may then
    // point at other text.
    const qint64 caret = box->SelStart();
    SetBusyCursor(true);
    const TagColorFormats formats = language == Language::Html ? HtmlTagColorFormats() : ScriptTagColorFormats();
    setStatus(QStringLiteral("Please wait while tags are being colorized...  Press Esc to cancel"));

    // The scan reads a copy taken now; a change of length while it yields leaves the copy's
    // positions behind, and the run is then given up rather than colouring the wrong characters.
    bool edited = false;
    const QMetaObject::Connection watch = QObject::connect(
        box->document(), &QTextDocument::contentsChange, box,
        [&edited](int, int removed, int added) { edited = edited || removed != added; });
    ColorRuns runs;
    std::vector<TagRun> slice;
    bool givenUp = false;
    {
        // The copy goes as soon as the scan ends, before the control is shown and laid out again.
        const QString text = box->document()->toRawText();
        EscapeWatcher escape;
        QElapsedTimer sinceYield;
        sinceYield.start();
        const auto pump = [&](auto& scanner) {
            while (!scanner.done()) {
                scanner.scan(g_scanSlice, slice);
                for (const TagRun& run : slice)
                    runs.append(int(run.start), int(run.end()), static_cast<unsigned char>(run.kind));
                slice.clear();
                // The clock is read once per slice; with 65536 characters and 50 ms, the run
                // yields after the first slice ending 50 ms or more after the last yield.
                if (sinceYield.elapsed() < g_yieldEveryMs)
                    continue;
                DoEvents();
                sinceYield.restart();
                // Given up: the runs found are thrown away and no colours are shown.
                if (!box || edited) {
                    givenUp = true;
                    return;
                }
                if (gColorizeCancel == 1) {
                    // The ranges found so far are shown, as far as the scan got.
                    gColorizeCancel = 0;
                    return;
                }
            }
        };
        if (language == Language::Html) {
            HtmlTagScanner scanner(text, {gColorTableTags == 1, gColorQuotes == 1, gColorComments == 1});
            pump(scanner);
        } else {
            ScriptCommentScanner scanner(text);
            pump(scanner);
        }
    }
    // From here on, edits no longer set edited.
    QObject::disconnect(watch);

    // The language number is kept as the layer's scheme, which ReplaceTextKeepingTagColors reads
    // back.
    if (box && !givenUp)
        TagColorLayer::ensure(box)->show(std::move(runs), formats.base, formats.kinds, int(language));

    SetBusyCursor(false);
    if (box && !edited)
        box->setSelStart(caret);
    setStatus(QStringLiteral("Press F1 for help"));
    if (box) {
        box->show();
        box->SetFocus();
    }
    gColorizing = wasColorizing;
    g_running = false;
}

} // namespace

void ReplaceTextKeepingTagColors(Form2* form, const QString& text)
{
    if (!form)
        return;
    const TagColorLayer* layer = TagColorLayer::find(form->RichTextBox1);
    const bool coloured = layer && layer->isActive();
    // Maps the stored scheme back to a Language, where 0 is Html; without a layer this is Html,
    // but then no run starts.
    const auto language = Language(layer ? layer->scheme() : 0);
    form->RichTextBox1->setText(text);
    if (coloured)
        colorize(form, language);
}

void ColorizeHtmlTags(Form2* form) { colorize(form, Language::Html); }
void ColorizeScriptTags(Form2* form) { colorize(form, Language::Script); }
void ColorizeHtmlTags() { ColorizeHtmlTags(ActiveForm()); }
void ColorizeScriptTags() { ColorizeScriptTags(ActiveForm()); }

bool IsScriptCaption(const QString& caption, Qt::CaseSensitivity sensitivity)
{
    // A caption shorter than three characters is taken whole, so "pl" never matches ".pl".
    const QString tail = caption.right(3);
    return tail.compare(QLatin1String("cgi"), sensitivity) == 0 || tail.compare(QLatin1String(".pl"), sensitivity) == 0;
}

void RefreshTagColors(Form2* form)
{
    if (!form || !form->RichTextBox1)
        return;
    // colorize yields, so the window may close before it returns.
    QPointer<Form2> window(form);
    form->setCursor(Qt::WaitCursor);
    form->RichTextBox1->hide();
    // Case-sensitive, so a caption ending in "CGI" gets the HTML colouring.
    if (IsScriptCaption(form->Caption(), Qt::CaseSensitive))
        ColorizeScriptTags(form);
    else
        ColorizeHtmlTags(form);
    if (!window)
        return;
    window->RichTextBox1->show();
    window->RichTextBox1->SetFocus();
    window->unsetCursor();
}

ColorizeGuard::ColorizeGuard(const Form2* form)
    : m_form(form)
    , m_previous(gColorizing)
{
    g_guarded.append(form);
    gColorizing = 1;
}

ColorizeGuard::~ColorizeGuard()
{
    g_guarded.removeOne(m_form);
    gColorizing = m_previous;
}

bool IsColorizing(const Form2* form)
{
    return form && g_guarded.contains(form);
}

TagColorFormats HtmlTagColorFormats()
{
    // Starts from the script formats, so base is black and not italic, and the list already holds
    // an entry for every kind up to ScriptComment.
    TagColorFormats formats = ScriptTagColorFormats();
    if (gTagsBold == 1)
        formats.base.setFontWeight(QFont::Bold);
    const QString family = TagScreenFontName();
    // The font family is set only for a non-empty name; otherwise the text keeps the base font.
    const auto tagLike = [&family](qint32 color) {
        QTextCharFormat format;
        format.setForeground(ColorFromNumber(color));
        if (!family.isEmpty())
            format.setFontFamilies(QStringList{family});
        return format;
    };
    formats.kinds[int(TagRunKind::Tag)] = tagLike(gTagColor);
    formats.kinds[int(TagRunKind::TableTag)] = tagLike(gTableTagColor);
    formats.kinds[int(TagRunKind::Quote)] = tagLike(gQuoteColor);
    QTextCharFormat comment;
    comment.setForeground(ColorFromNumber(gCommentColor));
    if (gCommentItalic == 1)
        comment.setFontItalic(true);
    formats.kinds[int(TagRunKind::Comment)] = comment;
    return formats;
}

TagColorFormats ScriptTagColorFormats()
{
    TagColorFormats formats;
    formats.base.setForeground(QColor(0, 0, 0));
    formats.base.setFontItalic(false);
    formats.kinds.resize(int(TagRunKind::ScriptComment) + 1);
    formats.kinds[int(TagRunKind::ScriptDirective)].setForeground(QColor(0, 0, 0));
    formats.kinds[int(TagRunKind::ScriptDirective)].setFontWeight(QFont::Bold);
    formats.kinds[int(TagRunKind::ScriptComment)].setForeground(QColor(159, 159, 159));
    return formats;
}

void SetColorizeYieldForTesting(qint64 everyMs, qsizetype sliceChars)
{
    g_yieldEveryMs = everyMs;
    g_scanSlice = sliceChars;
}

QTextCharFormat TagColorFormatAt(const RichTextBox* box, qint64 position)
{
    const TagColorLayer* layer = TagColorLayer::find(box);
    return layer ? layer->formatAt(box->toDocPosition(position)) : QTextCharFormat();
}
