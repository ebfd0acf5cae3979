/*
 * Binds the document window's menu commands to Form2 handlers and to free functions in the command
 * table. Commands tied to a document look up their window through DocumentFor each time they run,
 * so a command run with no usable document is ignored. The rest run whether or not any document is
 * open.
 */
#include "documents/DocumentCommands.h"

#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/OpenFromWeb.h"
#include "documents/RecentFiles.h"
#include "platform/FrameLink.h"

#include <QWidget>

Form2* DocumentFor(const CommandArgs& args)
{
    // A window that is a Form2 but already unloaded is passed over for the active form, which may
    // itself be null.
    if (auto* form = qobject_cast<Form2*>(args.window); form && !form->isUnloaded())
        return form;
    return ActiveForm();
}

void InstallDocumentCommands()
{
    // Each runs a handler of the window the command acts on; with no document it does nothing.
    const std::pair<Cmd, void (Form2::*)()> windowItems[] = {
        {Cmd::FileInsert, &Form2::FileInsert_Click},
        {Cmd::FileClose, &Form2::FileClose_Click},
        {Cmd::FileSave, &Form2::FileSave_Click},
        {Cmd::FileSaveAs, &Form2::FileSaveAs_Click},
        {Cmd::mnuImportTextFile, &Form2::mnuImportTextFile_Click},
        {Cmd::FilePrint, &Form2::FilePrint_Click},
        {Cmd::mnuFilePublish, &Form2::mnuFilePublish_Click},
        {Cmd::mnuUndo, &Form2::mnuUndo_Click},
        {Cmd::cut, &Form2::cut_Click},
        {Cmd::copy, &Form2::copy_Click},
        {Cmd::paste, &Form2::paste_Click},
        {Cmd::mnuSelectAll, &Form2::mnuSelectAll_Click},
        {Cmd::mnuSFind, &Form2::mnuSFind_Click},
        {Cmd::mnuSFindNext, &Form2::mnuSFindNext_Click},
        {Cmd::mnuReplace, &Form2::mnuReplace_Click},
        {Cmd::mnuWordWrap, &Form2::mnuWordWrap_Click},
        {Cmd::mnuColorize, &Form2::mnuColorize_Click},
        {Cmd::HTMLStrip, &Form2::HTMLStrip_Click},
        {Cmd::mnuSpellCheck, &Form2::mnuSpellCheck_Click},
        {Cmd::mnuCloseAll, &Form2::mnuCloseAll_Click},
    };
    for (const auto& [command, handler] : windowItems) {
        // The member pointer is copied into each lambda by an init-capture, because a structured
        // binding cannot be captured directly before C++20 and the array it came from ends with
        // this function.
        InstallCommand(command, [handler = handler](const CommandArgs& args) {
            if (Form2* form = DocumentFor(args))
                (form->*handler)();
        });
    }
    // The Mac and UNIX exports share ExportFile and differ only in the string they pass.
    InstallCommand(Cmd::mnuMacSave, [](const CommandArgs& args) {
        if (Form2* form = DocumentFor(args))
            form->ExportFile(QStringLiteral("Mac"));
    });
    InstallCommand(Cmd::mnuUNIXsave, [](const CommandArgs& args) {
        if (Form2* form = DocumentFor(args))
            form->ExportFile(QStringLiteral("UNIX"));
    });

    // Commands that need no document.
    InstallCommand(Cmd::FileOpen, [] { FileOpenCommand(); });
    InstallCommand(Cmd::mnuOpenFromWeb, [] { ShowOpenFromWebDialog(); });
    InstallCommand(Cmd::mnuOpenMac, [] { ImportFileCommand(QStringLiteral("Mac")); });
    InstallCommand(Cmd::mnuOpenUNIX, [] { ImportFileCommand(QStringLiteral("UNIX")); });
    // ShowProjectManager gets 0 for a new project and 1 to open one.
    InstallCommand(Cmd::mnuProjectNew, [] { ShowProjectManager(0); });
    InstallCommand(Cmd::mnuProjectOpen, [] { ShowProjectManager(1); });
    // Closing asks every document window first; a Cancel there keeps everything open.
    InstallCommand(Cmd::FileExit, [] {
        // Nothing happens when the main frame is not loaded.
        if (QWidget* frame = FrameWindowIfLoaded())
            frame->close();
    });
}
