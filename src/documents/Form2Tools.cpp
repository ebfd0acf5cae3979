// The document window's handlers that hand over to the tools: printing, find and replace, tag
// colouring, spell checking, the stripper and the about box.
#include "documents/Form2.h"

#include "documents/FindReplace.h"
#include "documents/HtmlStripper.h"
#include "documents/Printing.h"
#include "documents/SpellCheck.h"
#include "documents/TagColoring.h"
#include "platform/CommandTable.h"

void Form2::FilePrint_Click() { PrintDocumentCommand(this); }
void Form2::mnuSFind_Click() { FindCommand(this); }
void Form2::mnuSFindNext_Click() { FindNextCommand(this); }
void Form2::mnuReplace_Click() { ReplaceCommand(this); }
void Form2::mnuColorize_Click() { RefreshTagColors(this); }
void Form2::mnuSpellCheck_Click() { SpellCheck(); }
void Form2::SpellCheck() { SpellCheckDocument(this); }
void Form2::HTMLStrip_Click() { StripHtmlCommand(this); }
void Form2::About_Click() { RunCommand(Cmd::AboutFrm); }
