// Tag colouring of the active document window.
#pragma once

// 1 while a colouring run is writing formats; the change handler then leaves the document alone.
extern int gColorizing;
// Set by Esc in a document window; polled by the colouring scan.
extern int gColorizeCancel;

void ColorizeHtmlTags();
void ColorizeScriptTags();
