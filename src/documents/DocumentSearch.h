// Find and Replace All over a text control's own document, without building its CR LF text: the
// search reads the document's blocks near the caret first and the whole document (one copy of its
// own text, a line end one character) only when the hit lies further away. Results are the same as
// FindInText and ReplaceAllHits give on the control's Text().
#pragma once

#include <QList>
#include <QString>

#include <optional>

class RichTextBox;

// FindInText on box->Text(), in the control's units (a line end counts two); -1 when not found.
qint64 FindInDocument(RichTextBox* box, const QString& findText, qint64 origin, bool matchCase, bool down);

// Replace All's hits in the document's own positions, each `length` characters there, in the
// order ReplaceAllHits meets them.
struct DocumentHits {
    QList<int> hits;
    int length = 0;
};
// The hits, searched in the document's own text `raw` (toRawText of box's document); nullopt for a
// find text the document's positions cannot hold (a line end split in two), which the caller
// searches in box->Text() instead.
std::optional<DocumentHits> ReplaceAllHitsInDocument(RichTextBox* box, const QString& raw, const QString& findText,
                                                     qint64 origin, bool matchCase, bool down);

// The text as the document holds it: every CR LF one U+2029; nullopt when a CR or LF stands alone.
std::optional<QString> DocumentFormOf(const QString& text);
