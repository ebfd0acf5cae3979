// The document layer's own commands: the document window's File, Edit, Tools and Window items.
#pragma once

#include "platform/CommandTable.h"

class Form2;

// The document window a command acts on: the one whose menu ran it, else the active one.
Form2* DocumentFor(const CommandArgs& args);

// Installs the handlers of the document window's own items into the command table.
void InstallDocumentCommands();
