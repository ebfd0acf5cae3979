// The commands Numbered, Bulleted, Descriptive and Convert: each shows its dialog modally over the
// current document, pre-filled when the command carries the dialog's fields, and unloads it. With no
// document open there is nothing to write into, and no dialog opens.
#pragma once

void InstallListCommands();
