#include "documents/MenuLevels.h"

void ApplyMenuSystem(const QString&) {}
void SaveMenuSystemChoice() {}
void EnableDocumentButtons() {}
void DisableDocumentButtons() {}
