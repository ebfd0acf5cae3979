// Runs a dialog's command the way Edit Tag does, the dialog filled with fields, and answers it by
// pressing one of its buttons: for tables of dialogs that write.
#pragma once

#include "platform/CommandTable.h"
#include "support/TestPlatform.h"

#include <QPushButton>

#include <functional>

template <typename Dialog, typename Fields>
std::function<void()> Pressing(Cmd command, Fields fields, QPushButton* Dialog::*button)
{
    return [=] {
        AnswerNext<Dialog>([button](Dialog* d) { (d->*button)->click(); });
        RunCommand(command, CommandArgs{0, fields, nullptr});
    };
}
