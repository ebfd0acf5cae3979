/*
 * Reaches the active document through the frame, and only when the frame is loaded.
 */
#include "platform/DocumentLink.h"

#include "platform/FrameLink.h"

#include <QWidget>

IDocumentWindow* ActiveDocumentWindow()
{
    IFrame* frame = FrameIfLoaded();
    // A frame that is not loaded, no active window, or an active window of another kind all give
    // nullptr.
    return frame ? dynamic_cast<IDocumentWindow*>(frame->activeDocumentWindow()) : nullptr;
}

void FocusActiveDocumentText()
{
    if (IDocumentWindow* document = ActiveDocumentWindow())
        document->focusDocumentText();
}
