// One table of the program's commands. Every menu item, toolbar button and popup item names the
// command it runs; the feature that owns a command installs its handler from one explicit call at
// start-up (InstallProgramCommands), never from a static initialiser. A command whose handler is not
// installed yet stands in place and does nothing.
#pragma once

#include <QString>

#include <any>
#include <functional>
#include <optional>

// A command that only shows a window is named after the window ("LinkText", "OptionsFrm") and takes
// that window's fields to open it pre-filled; the others are named after the document window's menu
// item that runs them ("Bold", "mnuHypertext"). Commands that only a toolbar or the frame's own menus
// run carry a "tbr" or "frm" prefix.
#define QV_COMMANDS(X)                                                                                       \
    /* File menu */                                                                                          \
    X(FileOpen) X(mnuOpenFromWeb) X(FileInsert) X(FileClose) X(FileSave) X(FileSaveAs) X(mnuOpenMac)          \
    X(mnuOpenUNIX) X(mnuImportTextFile) X(mnuMacSave) X(mnuUNIXsave) X(FilePrint) X(mnuFilePublish)           \
    X(FileExit) X(mnuProjectNew) X(mnuProjectOpen)                                                           \
    /* Edit menu */                                                                                          \
    X(mnuUndo) X(cut) X(copy) X(paste) X(mnuSelectAll) X(mnuSFind) X(mnuSFindNext) X(mnuReplace)              \
    X(mnuEditTag) X(mnuWordWrap)                                                                             \
    /* Insert menu */                                                                                        \
    X(mnuBanner) X(BASE) X(BODY) X(head) X(HTML) X(ISINDEX) X(LINK) X(NEXTID) X(TITLE) X(mnuInsertLineBreak)  \
    X(mnuInsertNoBreak) X(mnuInsertWordBreak) X(mnuInsertNBSP) X(mnuHypertext) X(mnuHR)       \
    X(Graphics) X(mnuembed) X(mnuListItem) X(mnuTableTable) X(mnuTableData) X(mnuTableHeader) X(mnuTableRow)  \
    X(mnuFrameMaker) X(mnuImageMap)                                                                          \
    /* Format menu */                                                                                        \
    X(heading) X(Bold) X(Italic) X(mnuStrikethru) X(mnuSub) X(mnuSUP) X(TT) X(Underline) X(mnuAbbrev)         \
    X(mnuAcronym) X(mnuArg) X(mnuAuthor) X(CITE) X(mnuCode) X(mnuCredit) X(DFN) X(mnuDeleteText)              \
    X(mnuEmphasis) X(mnuFootNote) X(mnuInlineQuote) X(mnuInsertText) X(mnuKBD) X(mnuPerson) X(SAMP)           \
    X(mnuStrong) X(VAR) X(mnuPLeft) X(mnuPCenter) X(mnuPRight) X(mnuPJustify) X(mnuFormatParaIndent)          \
    X(Address) X(mnuByline) X(Comment) X(mnuDIV) X(Listing) X(mnuLit) X(P) X(Pre) X(mnuSPAN)                  \
    X(mnuFormatStyleManager) X(mnuFormatInlineStyle)                                                         \
    /* View menu */                                                                                          \
    X(mnuBrowser1) X(mnuBrowser2) X(mnuViewToolbarList) X(mnuViewToolbarTable) X(mnuViewToolbarForm)          \
    X(mnuViewToolbarCustom) X(mnuFileList) X(mnuToolbox)                                                     \
    /* Advanced menu */                                                                                      \
    X(mnuBGSound)                                                                                            \
    /* Tools menu */                                                                                         \
    X(mnuColorize) X(HTMLStrip) X(mnuImageMapper) X(mnuFTP) X(mnuRepeat) X(mnuVerifyLinks) X(mnuSpellCheck)   \
    X(mnuSiteRover) X(mnuHTMLChecker)                                                                        \
    /* Window menu */                                                                                        \
    X(mnuWindowArrange) X(mnuWindowMovePrevious) X(mnuWindowMoveNext) X(mnuCloseAll)                          \
    /* Help menu */                                                                                          \
    X(Help) X(mnuHowto) X(mnuUploadToWeb) X(mnuSubmitToSearch) X(mnuWebWiz) X(mnuTutorial) X(mnuHTMLtagRef)  \
    /* The file pane's popup menu */                                                                         \
    X(mnuRightFileOpen) X(mnuRightFileView) X(mnuHTMLview) X(mnuImageview) X(mnuBothview) X(mnuAllFileview)   \
    X(mnuFileCopy) X(mnuFileMove) X(mnuRename) X(mnuFileDelete) X(mnuVerify) X(mnuRightFileProps)             \
    /* Commands only the toolbars run */                                                                     \
    X(tbrNew) X(tbrSave) X(tbrColorPicker) X(tbrBRClearLeft) X(tbrBRClearRight) X(tbrBRClearAll) X(tbrUL)    \
    X(tbrOL) X(tbrDL) X(tbrDT) X(tbrDD) X(tbrColorTags) X(tbrCustomButton)                                   \
    /* Commands only the frame's own menus run */                                                            \
    X(frmFileList) X(frmHelp) X(frmTutorial)                                                                 \
    /* Windows, each shown by its command (index and fields as the window says) */                           \
    X(Templates) X(OptionsFrm) X(AboutFrm) X(Save_warning) X(LinkText) X(Anchor1) X(MailToForm) X(Bulleted)  \
    X(Numbered) X(Descriptive) X(Convert) X(HRForm) X(FormatChar) X(Vowels) X(DateTime) X(frmScriptTags)      \
    X(Pulldown) X(Stats) X(BGCOLOR) X(WebWiz) X(FormElement) X(TableSizeForm) X(Frames) X(Float) X(LinkGraph) \
    X(Usemap) X(Applet) X(Marquee) X(BGSound) X(EMBEDITEM) X(GlobalReplace) X(SiteMngr)

enum class Cmd : int {
#define QV_COMMAND_ENUM(name) name,
    QV_COMMANDS(QV_COMMAND_ENUM)
#undef QV_COMMAND_ENUM
        Count
};

class QObject;

// What a command may be given: an index (a heading level, a field type, a menu entry's position, a
// toolbar button's position), a dialog's fields, to open it pre-filled, and the window whose menu
// ran it (nullptr: the toolbars and the frame, which act on the active document).
struct CommandArgs {
    int index = 0;
    std::any fields;
    QObject* window = nullptr;
};

using CommandHandler = std::function<void(const CommandArgs&)>;

// Installs (or replaces) the handler of a command.
void InstallCommand(Cmd command, CommandHandler handler);
// Installs a handler that needs no arguments.
void InstallCommand(Cmd command, std::function<void()> handler);
bool HasCommand(Cmd command);
// Runs the command's handler; false when it has none (the command stands in place).
bool RunCommand(Cmd command, const CommandArgs& args = {});
inline bool RunCommand(Cmd command, int index) { return RunCommand(command, CommandArgs{index, {}, nullptr}); }
// Removes every handler (tests start from an empty table).
void ClearCommands();

// The command's name as written in the table ("Bold", "mnuHypertext"); its id for a name.
QString CommandName(Cmd command);
std::optional<Cmd> CommandByName(const QString& name);

// The fields a command was given to pre-fill its dialog, when they are of type T.
template <typename T>
std::optional<T> FieldsOf(const CommandArgs& args)
{
    if (const T* fields = std::any_cast<T>(&args.fields))
        return *fields;
    return std::nullopt;
}
