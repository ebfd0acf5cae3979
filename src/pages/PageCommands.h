// The commands of the page starters: page properties, File > New... (templates) and the web wizard.
#pragma once

void InstallPageCommands();
