/*
 * Keeps one installed provider and sends every frame lookup through it, asking it to create a
 * missing frame only when create is true; the helpers reach the common dialog, owner window and
 * title through it.
 */
#include "platform/FrameLink.h"

#include "platform/Platform.h"

#include <QWidget>

namespace {
std::function<IFrame*(bool)>& provider()
{
    // Static inside a function, so the provider exists before any caller; it stays empty until
    // SetFrameProvider runs.
    static std::function<IFrame*(bool)> installed;
    return installed;
}
} // namespace

IFrame* Frame() { return provider() ? provider()(true) : nullptr; }

IFrame* FrameIfLoaded() { return provider() ? provider()(false) : nullptr; }

void SetFrameProvider(std::function<IFrame*(bool create)> newProvider) { provider() = std::move(newProvider); }

CommonDialog* FrameCommonDialog()
{
    IFrame* frame = Frame();
    return frame ? frame->commonDialog() : nullptr;
}

QWidget* FrameWindowIfLoaded()
{
    IFrame* frame = FrameIfLoaded();
    return frame ? frame->frameWindow() : nullptr;
}

QString FrameTitle()
{
    QWidget* window = FrameWindowIfLoaded();
    return window ? window->windowTitle() : kAppTitle;
}
