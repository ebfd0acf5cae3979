// Tag colouring of a document window: tags, table tags, quoted values and comments of HTML, or the
// "#" comments of a script, each in its own colour. The colours are shown over the text without
// being part of it (TagColorLayer), so colouring never changes the text, never marks the document
// changed and never enters the text control's undo history.
#pragma once

#include <QList>
#include <QString>
#include <QTextCharFormat>

class Form2;
class RichTextBox;

// 1 while a colouring run is under way (the file pane shows a hint), and while a ColorizeGuard
// stands; the value from before is restored afterwards.
extern int gColorizing;
// Set by Esc; polled by the colouring scan, which clears it when it stops on it. Each run clears
// it as it starts, so an Esc pressed before a run does not stop it.
extern int gColorizeCancel;

// Colour the active document window. A call while a run is under way returns at once.
void ColorizeHtmlTags();
void ColorizeScriptTags();
// Colour the given window; the run stops early when the window closes while it yields.
void ColorizeHtmlTags(Form2* form);
void ColorizeScriptTags(Form2* form);

// Tools > Refresh Tag Colors (F2) of a document window: the script colouring for a caption that
// ends in "cgi" or ".pl" in exactly that letter case, the HTML colouring for any other.
void RefreshTagColors(Form2* form);

// Assigns a window's whole text for an edit that restores an earlier text (Undo through the
// snapshot): a text shown in colours is coloured again the way it was, as colours stay through
// every other edit. The caret ends at 0.
void ReplaceTextKeepingTagColors(Form2* form, const QString& text);

// True when the caption's last three characters are "cgi" or ".pl".
bool IsScriptCaption(const QString& caption, Qt::CaseSensitivity sensitivity);

// Program writes into a window's text that must not mark it changed: the change handler asks
// IsColorizing(this). Colouring itself raises no change notifications and needs no guard.
class ColorizeGuard {
public:
    explicit ColorizeGuard(const Form2* form);
    ~ColorizeGuard();
    ColorizeGuard(const ColorizeGuard&) = delete;
    ColorizeGuard& operator=(const ColorizeGuard&) = delete;

private:
    const Form2* m_form;
    int m_previous;
};
bool IsColorizing(const Form2* form);

// The formats of a colouring: `base` for all text, merged with kinds[TagRunKind] inside a run.
struct TagColorFormats {
    QTextCharFormat base;
    QList<QTextCharFormat> kinds;
};
// From the settings variables: the tag colours, tag font and bold text for HTML...
TagColorFormats HtmlTagColorFormats();
// ...and black with bold "#!" lines and grey comments for scripts.
TagColorFormats ScriptTagColorFormats();

// Tests make the scan yield after every slice of `sliceChars` characters; 50 ms and 65536 restore it.
void SetColorizeYieldForTesting(qint64 everyMs, qsizetype sliceChars);

// The format colouring gives the character at a position (CR LF units), or an empty format when
// the control shows no colours.
QTextCharFormat TagColorFormatAt(const RichTextBox* box, qint64 position);
