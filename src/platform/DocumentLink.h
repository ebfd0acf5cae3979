// What the layers below the document windows need of the active one: its caption and the focus for
// its text. The document window implements it, as the main window implements the frame link.
#pragma once

#include <QString>

class IDocumentWindow {
public:
    virtual ~IDocumentWindow() = default;

    // The window's caption: its file's full path, or "Untitled:n".
    virtual QString documentCaption() const = 0;
    // Gives the window's text control the focus.
    virtual void focusDocumentText() = 0;
};

// The active document window, or nullptr when there is none (never creates the main window).
IDocumentWindow* ActiveDocumentWindow();
// Gives the active document's text the focus; nothing when no document is open.
void FocusActiveDocumentText();
