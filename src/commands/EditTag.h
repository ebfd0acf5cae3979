// Edit > Edit Tag...: reopens the dialog that writes the tag at or before the caret, filled from the
// tag, with the tag selected and edit-tag mode on, so that the dialog's result replaces it.
#pragma once

class RichTextBox;

// Selects the tag at or before the caret of box and opens its dialog. A tag no dialog writes stays
// selected and edit-tag mode ends at once; with no tag nothing is selected.
void EditTagAtCaret(RichTextBox* box);

// The mnuEditTag command: Edit Tag in the document window whose menu ran it (else the active one).
// Registers the tags the link, font and line dialogs reopen.
void InstallEditTagCommand();
