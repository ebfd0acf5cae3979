#include "documents/TagColoring.h"

int gColorizing = 0;
int gColorizeCancel = 0;

void ColorizeHtmlTags() {}
void ColorizeScriptTags() {}
