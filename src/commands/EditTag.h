// Edit > Edit Tag...: reopens the dialog that writes the tag at or before the caret, filled from the
// tag, with the tag selected and edit-tag mode on, so that the dialog's result replaces it.
#pragma once

#include <QString>

class RichTextBox;

// The status bar's word on a tag that no dialog reopens.
inline const QString kNoDialogForTag = QStringLiteral("No dialog for this tag");

// Selects the tag at or before the caret of box and opens its dialog. A tag no dialog writes stays
// selected, the status bar says so and edit-tag mode ends at once; with no tag nothing is selected.
void EditTagAtCaret(RichTextBox* box);

// The mnuEditTag command: Edit Tag in the document window whose menu ran it (else the active one).
// Registers the tags the link, font and line dialogs reopen.
void InstallEditTagCommand();
