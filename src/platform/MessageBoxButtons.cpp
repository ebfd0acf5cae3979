/*
 * Turns a style number into the toolkit buttons, each paired with the program's answer, plus a
 * default button and an icon. MessageBoxAnswer maps whatever the box ended with back through that
 * same list.
 */
#include "platform/MessageBoxButtons.h"

#include "platform/Platform.h"

MessageBoxLayout MessageBoxLayoutFor(int style)
{
    // The style is wrapped only to reuse MessageRequest's readers: the buttons in the low three
    // bits, the icon in 0x70, the default in bits 8 and 9.
    const MessageRequest request{QString(), QString(), style};
    MessageBoxLayout layout;
    switch (request.icon()) {
    case vbCritical: layout.icon = QMessageBox::Critical; break;
    case vbQuestion: layout.icon = QMessageBox::Question; break;
    case vbExclamation: layout.icon = QMessageBox::Warning; break;
    case vbInformation: layout.icon = QMessageBox::Information; break;
    default: break;
    }
    switch (request.buttons()) {
    case vbOKCancel: layout.buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        layout.buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        layout.buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo: layout.buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: layout.buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: layout.buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    // The default index is clamped to the list: vbYesNo | vbDefaultButton3 gives index 2, clamped
    // to 1, so No is the default.
    layout.defaultButton = layout.buttons[qBound(0, request.defaultButton(), int(layout.buttons.size()) - 1)].button;
    return layout;
}

int MessageBoxAnswer(const MessageBoxLayout& layout, int pressed)
{
    const auto has = [&layout](QMessageBox::StandardButton button) {
        for (const MessageBoxButton& b : layout.buttons)
            if (b.button == button)
                return true;
        return false;
    };
    // A pressed value that matches no button (the box was closed some other way) falls through:
    // vbYesNo closed that way has no Cancel and two buttons, so it answers vbNo.
    for (const MessageBoxButton& b : layout.buttons)
        if (b.button == pressed)
            return b.answer;
    if (has(QMessageBox::Cancel))
        return vbCancel;
    if (layout.buttons.size() == 1)
        return layout.buttons[0].answer;
    return has(QMessageBox::No) ? vbNo : vbCancel;
}
