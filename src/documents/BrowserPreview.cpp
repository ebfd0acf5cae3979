#include "documents/BrowserPreview.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "platform/DesktopApplications.h"
#include "platform/FileAccess.h"
#include "platform/FrameLink.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/ShellServices.h"

#include <QDir>
#include <QPointer>

QString TemporaryPagePath(const QString& documentPath)
{
    const qsizetype slash = documentPath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QDir(UserDataFolder()).filePath(kPreviewPageName);
    return documentPath.left(slash + 1) + kPreviewPageName;
}

QString BrowserFromCommandLine(const QString& commandLine)
{
    QString program = commandLine;
    const qsizetype exe = program.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive);
    if (exe >= 0)
        program = program.left(exe + 4);
    program.remove(QLatin1Char('"'));
    return program;
}

namespace {

void focusDocument(const QPointer<Form2>& form)
{
    if (form && form->RichTextBox1)
        form->RichTextBox1->SetFocus();
}

Setting browserSetting(const QString& browserKey)
{
    return browserKey.compare(QLatin1String("Browser2"), Qt::CaseInsensitive) == 0 ? Setting::Browser2
                                                                                    : Setting::Browser;
}

// The browser stored under browserKey, learned from the desktop or the user when not known yet.
// Empty when the user cancelled the choice.
QString browserProgram(const QString& browserKey)
{
    QString browser = SettingText(browserSetting(browserKey));
    if (!browser.isEmpty() && !IsNotChosenPath(browser))
        return browser;

    // The desktop's command for web addresses; emptied first so an earlier answer is not reused.
    gRegValue.clear();
    ReadClassesRootValue(QStringLiteral("http\\shell\\open\\command"), QString());
    if (!gRegValue.isEmpty()) {
        browser = BrowserFromCommandLine(gRegValue);
        SaveSettingText(browserSetting(browserKey), browser);
        return browser;
    }

    const auto chosen = AskForProgram(QStringLiteral("No default web browser is set on this desktop."),
                                      QStringLiteral("Select the browser program you wish to use."),
                                      QStringLiteral("Select Browser..."));
    if (!chosen)
        return {};
    SaveSettingText(browserSetting(browserKey), *chosen);
    return *chosen;
}

} // namespace

void PreviewInBrowser(const QString& browserKey)
{
    QPointer<Form2> form = ActiveForm();
    if (!form || !form->RichTextBox1 || form->RichTextBox1->TextLength() == 0) {
        MsgBox(QStringLiteral("Open a document in order to link to browser."), vbOKOnly);
        return;
    }

    QString pagePath;
    const QString caption = form->Caption();
    if (caption.left(8).compare(QLatin1String("Untitled"), Qt::CaseInsensitive) == 0) {
        MsgBox(QStringLiteral("Save the document in order to view it using a browser."), vbOKOnly);
        const QString name = ShowSaveAsDialog();
        if (name.isEmpty() || !form) {
            focusDocument(form);
            return;
        }
        // A save that failed has said so; there is no page to show then.
        if (!SaveDocument(name) || !form) {
            focusDocument(form);
            return;
        }
        pagePath = name;
    } else if (const DocState* state = DocStateOf(form); state && state->Changed) {
        // The unsaved text is shown from a page beside the file, so its relative links still work;
        // the document itself stays unsaved.
        pagePath = TemporaryPagePath(caption);
        SetBusyCursor(true);
        // In the form the document is saved in; no question for a page that is only looked at.
        const QString text = form->RichTextBox1->Text();
        const DocumentFormat format = DocumentFormatOf(form);
        // Another user may have put anything of that name in a shared folder: only a file of the
        // user's own is written, never through a link. The unsaved text is shown to no one the page
        // itself is kept from.
        WriteError error;
        const bool written =
            WriteFileBytes(pagePath, DocumentFileBytes(text, format, UnfitHandlingFor(text, format, pagePath)),
                           UserDataFolder(), &error, WriteTarget::OwnFileOnly, caption);
        SetBusyCursor(false);
        if (!written) {
            MsgBox(QStringLiteral("The preview page ") + PrintableFileName(pagePath)
                       + QStringLiteral(" could not be written.\r\n") + error.text() + QLatin1Char('.'),
                   vbExclamation);
            focusDocument(form);
            return;
        }
    } else {
        pagePath = caption;
    }

    if (!ShowFileInBrowser(browserKey, pagePath, form))
        focusDocument(form);
}

bool ShowFileInBrowser(const QString& browserKey, const QString& path, QWidget* owner)
{
    Q_UNUSED(owner);
    QString browser = browserProgram(browserKey);
    if (browser.isEmpty())
        return false;

    // Not overridden, browser #1 is the desktop's default browser; a desktop without one shows the
    // page in the browser just found. (The desktop's handler of page files may be an HTML editor.)
    if (browserSetting(browserKey) == Setting::Browser && !SettingFlag(Setting::Override)) {
        const QString desktopBrowser = platform().desktopIntegration->defaultBrowserProgram();
        if (!desktopBrowser.isEmpty())
            browser = desktopBrowser;
    }

    DoEvents();
    // The page goes to the browser as an argument of its own, never through a command line.
    if (!platform().shell->startProgram(browser, {path}))
        MsgBox(QStringLiteral("The browser ") + browser
                   + QStringLiteral(" could not be started.\r\nChoose the browser to use in the Options."),
               vbExclamation);
    return true;
}

namespace {

class BrowserHelp : public IHelp {
public:
    void showTopic(int contextId) override { show(HelpPagePath(contextId)); }
    void showContents() override { show(HelpPagePath(0)); }

private:
    static void show(const QString& page) { ShowFileInBrowser(QStringLiteral("Browser"), page, nullptr); }
};

} // namespace

std::shared_ptr<IHelp> MakeBrowserHelp() { return std::make_shared<BrowserHelp>(); }
