// Menu levels of the document windows and the toolbar buttons that need a document.
#pragma once

#include <QString>

void ApplyMenuSystem(const QString& level);
void SaveMenuSystemChoice();
void EnableDocumentButtons();
void DisableDocumentButtons();
