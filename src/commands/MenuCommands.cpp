/*
 * Installs the document window's menu commands. It first installs four dialog commands, then binds
 * each Help item to a topic number, the Submit item to a yes/no question, three items to empty
 * actions, and the Toolbox item to an action that only keeps its check mark. Help items call
 * helpItem, which records the topic as the window's F1 topic and then opens it through
 * OpenHelpTopic.
 */
#include "commands/MenuCommands.h"

#include "commands/DateTime.h"
#include "commands/Pulldown.h"
#include "commands/Stats.h"
#include "commands/frmScriptTags.h"

#include "documents/DocumentCommands.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/Platform.h"
#include "settings/ShellServices.h"

#include <QAction>
#include <QVariant>

namespace {


// A help item: the window's F1 topic becomes the item's, and the topic opens now.
void helpItem(const CommandArgs& args, int topic)
{
    // DocumentFor may find no document window; the topic still opens, but no window's F1 topic
    // changes.
    if (Form2* form = DocumentFor(args))
        SetDocumentHelpTopic(form, topic);
    OpenHelpTopic(topic);
}

void submitToSearchEngines(const CommandArgs& args)
{
    Form2* form = DocumentFor(args);
    // Only a Yes opens the page, and the form passed along may be null. A No hands focus back to
    // the document's text box when there is one.
    if (MsgBox(kSearchEngineQuestion, vbYesNo) == vbYes)
        ShellOpen(form, SearchEnginePage());
    else if (form)
        form->RichTextBox1->SetFocus();
}

} // namespace

void OpenHelpTopic(int topic)
{
    // Topic 0 opens the help file's contents instead of being shown as a topic number.
    if (topic == kHelpContents)
        platform().help->showContents();
    else
        platform().help->showTopic(topic);
}

void SetDocumentHelpTopic(QWidget* window, int topic) { SetHelpContext(window, topic); }

QString SearchEnginePage() { return ProgramFolder() + QStringLiteral("/help/submit.html"); }

void InstallMenuCommands()
{
    InstallDateTimeCommand();
    InstallScriptTagsCommand();
    InstallPulldownCommand();
    InstallStatsCommand();

    // Each pair binds a menu command to the topic its item opens.
    const std::pair<Cmd, int> topics[] = {
        {Cmd::Help, kHelpContents},      {Cmd::mnuHowto, kHelpHowTo},         {Cmd::mnuUploadToWeb, kHelpUpload},
        {Cmd::mnuTutorial, kHelpTutorial}, {Cmd::mnuHTMLtagRef, kHelpGlossary},
    };
    for (const auto& [command, topic] : topics)
        InstallCommand(command, [topic = topic](const CommandArgs& args) { helpItem(args, topic); });

    InstallCommand(Cmd::mnuSubmitToSearch, submitToSearchEngines);

    // Items that stay hidden and have no dialog behind them.
    for (Cmd command : {Cmd::mnuFormatStyleManager, Cmd::mnuFormatInlineStyle, Cmd::mnuHTMLChecker})
        InstallCommand(command, [] {});
    InstallCommand(Cmd::mnuToolbox, [](const CommandArgs& args) {
        // The item keeps its mark: choosing it changes nothing.
        if (auto* form = qobject_cast<Form2*>(args.window))
            if (auto* item = form->findChild<QAction*>(QStringLiteral("mnuToolbox")))
                item->setChecked(true);
    });
}
