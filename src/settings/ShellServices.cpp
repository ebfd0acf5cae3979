/*
 * Routes the program's requests to the desktop through platform(): opening files and addresses,
 * showing file properties, answering the one association lookup it knows, and starting the
 * configured FTP client or graphics program. RunExternalProgram reads the stored setting, falls
 * back on ExternalProgramPath (which may learn and store the desktop's default), and otherwise
 * asks the user through AskForProgram. StartConfiguredProgram then starts the result and, on
 * failure, loops through ChooseProgram until something starts or the user cancels. Each program
 * the user picks is saved with SaveSettingText before it is started. gRegValue is the one state
 * shared with callers of ReadClassesRootValue.
 */
#include "settings/ShellServices.h"

#include "platform/DesktopApplications.h"
#include "platform/DocumentLink.h"
#include "platform/FrameLink.h"
#include "platform/Platform.h"
#include "settings/FilePropertiesDialog.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"

#include <QFileInfo>

// Written only when the browser lookup returns a name; otherwise it keeps whatever an earlier read
// left.
QString gRegValue;

void ShellOpen(QWidget* form, const QString& target)
{
    // The desktop is asked directly; form plays no part in how the target is opened.
    Q_UNUSED(form);
    // A page goes to the web browser: the desktop's handler of page files may be an HTML editor.
    if (IsWebPageFile(target) && StartDesktopBrowser(target))
        return;
    // Reached for addresses, for other files, and for a page whose browser is unknown or did not
    // start.
    OpenWithDesktop(target);
}

bool IsWebPageFile(const QString& target)
{
    if (target.contains(QStringLiteral("://")))
        return false;
    // suffix() is the text after the last dot, and toLower makes the match ignore letter case:
    // "Index.HTML" gives "html".
    const QString suffix = QFileInfo(target).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html") || suffix == QLatin1String("shtml")
        || suffix == QLatin1String("xhtml");
}

bool StartDesktopBrowser(const QString& page)
{
    const QString browser = platform().desktopIntegration->defaultBrowserProgram();
    // With no browser known, startProgram is never called, and the false result sends ShellOpen on
    // to the desktop handler.
    return !browser.isEmpty() && platform().shell->startProgram(browser, {page});
}

void ShowFileProperties(const QString& filePath, QWidget* ownerWindow)
{
    const std::optional<FileProperties> properties = ReadFileProperties(filePath);
    // A file whose properties cannot be read shows nothing and tells the user nothing.
    if (!properties)
        return;
    FilePropertiesDialog dialog(*properties, ownerWindow);
    // Modal: this returns only after the dialog closes, so the dialog can live on the stack.
    ShowModal(&dialog);
}

void ReadClassesRootValue(const QString& subKey, const QString& valueName)
{
    QString key = subKey;
    // Backslashes become slashes, so "http\shell\open\command" and "http/shell/open/command"
    // compare equal; the match ignores letter case.
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the default (empty-named) value of that one key is answered; every other request
    // returns at once and gRegValue keeps its old text.
    if (key.compare(QLatin1String("http/shell/open/command"), Qt::CaseInsensitive) != 0 || !valueName.isEmpty())
        return;
    const QString browser = platform().desktopIntegration->defaultBrowserProgram();
    // An empty browser name counts as a failed read and leaves gRegValue unchanged.
    if (!browser.isEmpty())
        gRegValue = browser;
}

bool RegisterEditVerb(const QString& programPath)
{
    return platform().desktopIntegration->registerEditVerb(programPath);
}

namespace {

// Any other kind, an empty one included, is treated as the graphics program.
bool isFtp(const QString& kind) { return kind.compare(QLatin1String("FTP"), Qt::CaseInsensitive) == 0; }

Setting programSetting(bool ftp) { return ftp ? Setting::FTPClient : Setting::ImageMapper; }

QString programTitle(bool ftp)
{
    return ftp ? QStringLiteral("Select FTP Client...") : QStringLiteral("Select Graphics program...");
}

void sayNotAProgram(const QString& path, const QString& select)
{
    MsgBox(path + QStringLiteral(" is not a program.\r\n") + select, vbOKOnly | vbExclamation);
}

} // namespace

QString ExternalProgramPath(const QString& kind)
{
    const bool ftp = isFtp(kind);
    const Setting setting = programSetting(ftp);
    const QString program = SettingText(setting);
    // A file there that is no program is not started: RunExternalProgram says so and asks.
    if (IsThereButNoProgram(program))
        return kNotChosenPath;
    // A stored path naming a program is returned as it is, without asking the desktop.
    if (!IsNotChosenPath(program))
        return program;
    // Learned once from the desktop, as the browser is.
    const QString desktop = platform().desktopIntegration->defaultProgramFor(
        ftp ? QStringLiteral("x-scheme-handler/ftp") : QStringLiteral("image/png"));
    // No desktop default: the stored text goes back, which still passes IsNotChosenPath, so the
    // caller knows to ask.
    if (desktop.isEmpty())
        return program;
    // Stored, so later calls return it as the chosen program without asking the desktop again.
    SaveSettingText(setting, desktop);
    return desktop;
}

QString SelectProgramText(const QString& kind)
{
    return isFtp(kind) ? QStringLiteral("Select the FTP client you wish to use.")
                       : QStringLiteral("Select the graphics program you wish to use.");
}

std::optional<QString> ChooseProgram(CommonDialog* dialog, const QString& title, const QString& filter,
                                     const QString& select)
{
    // Only a program is taken: anything else would fail to start at every later use.
    for (;;) {
        // A null and an empty result both mean the user cancelled.
        const auto chosen = ChooseProgramFile(dialog, title, filter);
        if (!chosen || chosen->isEmpty())
            return std::nullopt;
        if (IsProgramFile(*chosen))
            return chosen;
        // After the message the loop opens the box again; only a cancel or a program ends it.
        sayNotAProgram(*chosen, select);
    }
}

std::optional<QString> AskForProgram(const QString& noDefault, const QString& select, const QString& title)
{
    // The message waits for OK before the Open box appears.
    MsgBox(noDefault + QStringLiteral("\r\n") + select, vbOKOnly);
    return ChooseProgram(FrameCommonDialog(), title, kBrowserFilterThree, select);
}

void RunExternalProgram(const QString& kind, const QStringList& arguments)
{
    const bool ftp = isFtp(kind);
    const Setting setting = programSetting(ftp);
    const QString select = SelectProgramText(kind);
    std::optional<QString> chosen;
    // The file that is there but no program is tested before ExternalProgramPath, which would hide
    // it behind the not-chosen marker.
    if (const QString stored = SettingText(setting); IsThereButNoProgram(stored)) {
        // Started, it would fail without a word at every use.
        sayNotAProgram(stored, select);
        chosen = ChooseProgram(FrameCommonDialog(), programTitle(ftp), kBrowserFilterThree, select);
    } else {
        const QString program = ExternalProgramPath(kind);
        // A program is known, stored or learned from the desktop, so it is started without asking.
        if (!IsNotChosenPath(program)) {
            // The stored path is the program itself, blanks and all; it is never handed to a shell.
            if (!StartConfiguredProgram(kind, program, arguments))
                FocusActiveDocumentText();
            return;
        }
        chosen = AskForProgram(ftp ? QStringLiteral("No default FTP client is set on this desktop.")
                                   : QStringLiteral("No default graphics program is set on this desktop."),
                               select, programTitle(ftp));
    }
    // Cancel in either dialog: nothing is stored and nothing is started.
    if (!chosen) {
        FocusActiveDocumentText();
        return;
    }
    // Stored before the start, so the pick is kept even when starting it fails.
    SaveSettingText(setting, *chosen);
    if (!StartConfiguredProgram(kind, *chosen, arguments))
        FocusActiveDocumentText();
}

QString CantStartProgramText(const QString& program, const QString& why)
{
    // Only the first letter of why is lowered, so it reads on after the colon: "Access denied"
    // gives "The program X could not be started: access denied."
    QString clause = why;
    if (!clause.isEmpty())
        clause[0] = clause[0].toLower();
    return QStringLiteral("The program ") + program + QStringLiteral(" could not be started")
        + (clause.isEmpty() ? QString() : QStringLiteral(": ") + clause) + QLatin1Char('.');
}

bool StartConfiguredProgram(const QString& kind, const QString& program, const QStringList& arguments)
{
    const bool ftp = isFtp(kind);
    const QString select = SelectProgramText(kind);
    QString current = program;
    // Each pass tries current; a failure asks for another program, stores it and tries again, so
    // the loop ends only on a start, an empty name or a cancel.
    for (;;) {
        QString why;
        // why receives the platform's reason for a failure, shown in the message below.
        if (platform().shell->startProgram(current, arguments, &why))
            return true;
        // An empty setting names nothing to start, so there is nothing to name.
        if (current.isEmpty())
            return false;
        // Pressed again, the key would fail in silence again: the user may choose another program.
        MsgBox(CantStartProgramText(current, why) + QStringLiteral("\r\n") + select, vbOKOnly | vbExclamation);
        const std::optional<QString> chosen = ChooseProgram(FrameCommonDialog(), programTitle(ftp), kBrowserFilterThree, select);
        if (!chosen)
            return false;
        // Stored before the next attempt, so even a choice that also fails to start stays the
        // setting.
        SaveSettingText(programSetting(ftp), *chosen);
        current = *chosen;
    }
}
