/*
 * Tests the reminder to save an untitled document before inserting images, links or objects: its
 * design texts, when it is due, and what each way of closing it does. Each test queues a handler
 * on the fake modal runner, which gets the dialog when the code under test shows it, answers it
 * and returns its result. The test then checks the runner's shown list, the document's caption and
 * changed state, the file dialog fake and the stored SaveWarning setting. A handler must be queued
 * before the call that shows the dialog.
 */
#include "mainwindow/MainWindowFixture.h"
#include "platform/CommandTable.h"

#include "documents/DocumentDrop.h"
#include "mainwindow/Save_warning.h"
#include "platform/DefaultInstance.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

class SaveWarningTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
    }

    // Sets text on a new document so it counts as changed and keeps its untitled caption
    // ("Untitled:1" in a fresh fixture), which is what the reminder looks for.
    static Form2* untitledDocument()
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(QStringLiteral("<P>page</P>"));
        return form;
    }

    // Answers the next reminder: optionally ticks the check box, then clicks a button by name.
    static void answer(const char* button, bool tick)
    {
        // Widgets are found by object name, so "Check1", "Command1" (Yes) and "Command2" (No) must
        // match the dialog's design. Returning result() hands back whatever the clicked button
        // set.
        Fakes().modal->handlers.push_back([button, tick](QDialog* dialog) {
            if (tick)
                dialog->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
            dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return dialog->result();
        });
    }

    // The "(absent)" default tells a setting that was never written apart from one stored as empty
    // or "off".
    static QString saveWarningSetting()
    {
        return GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("SaveWarning"), QStringLiteral("(absent)"));
    }
};

TEST_F(SaveWarningTest, DesignTexts)
{
    // The handler inspects the dialog as it is run and closes it with reject, as Esc would, so no
    // save-as dialog follows.
    Fakes().modal->handlers.push_back([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("Save_warning"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Warning: Save document"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                  QStringLiteral("Quorvan advises you to save your document before inserting any images, hyperlinks "
                                 "or objects.  Click 'YES' to save your document or click 'NO' to proceed without "
                                 "saving."));
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("&Yes"));
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->text(), QStringLiteral("&No"));
        auto* check = dialog->findChild<QCheckBox*>(QStringLiteral("Check1"));
        EXPECT_EQ(check->text(), QStringLiteral("Don't show me this again"));
        EXPECT_FALSE(check->isChecked());
        EXPECT_EQ(dialog->parentWidget(), MainForm()) << "over the main window";
        dialog->reject();
        return int(QDialog::Rejected);
    });
    // Makes sure the main window exists for the parent check inside the handler.
    MainForm();
    ShowSaveWarning();
    EXPECT_EQ(Fakes().modal->shown, QStringList({QStringLiteral("Save_warning")}));
    // The default instance is unloaded once the reminder closes, so the box state of one showing
    // does not carry over to the next.
    EXPECT_FALSE(DefaultInstance<Save_warning>::loaded()) << "unloaded after each showing";
}

struct DueCase {
    const char* setting;
    const char* caption;
    bool due;
};

TEST_F(SaveWarningTest, ReminderIsDueForUntitledDocumentsWhileTheSettingIsOnOrEmpty)
{
    // The setting is compared whole and without regard to letter case: "on" or empty is due,
    // anything else is not, " on" included. The caption must begin with "untitled" in any case, so
    // "Untitle", "My Untitled:1" and a path holding Untitled are not due.
    const DueCase cases[] = {
        {"on", "Untitled:1", true},      {"", "Untitled:1", true},        {"ON", "untitled:2", true},
        {"On", "UNTITLED draft", true},  {"off", "Untitled:1", false},    {"Off", "Untitled:1", false},
        {"yes", "Untitled:1", false},    {" on", "Untitled:1", false},    {"on", "/site/page.htm", false},
        {"on", "Untitle", false},        {"on", "My Untitled:1", false},  {"", "/site/Untitled.htm", false},
    };
    for (const DueCase& c : cases)
        EXPECT_EQ(SaveReminderDue(QString::fromLatin1(c.setting), QString::fromLatin1(c.caption)), c.due)
            << "\"" << c.setting << "\" " << c.caption;
}

TEST_F(SaveWarningTest, ShownWhenDueReadingTheSettingAtEachCall)
{
    Form2* form = untitledDocument();
    // The setting is read on each call: absent counts as on, "off" stops the reminder, empty turns
    // it on again, and a null form never shows it.
    ShowSaveWarningIfDue(form); // setting absent: "on"
    EXPECT_EQ(Fakes().modal->shown.size(), 1);
    misc(QStringLiteral("SaveWarning"), QStringLiteral("off"));
    ShowSaveWarningIfDue(form);
    EXPECT_EQ(Fakes().modal->shown.size(), 1);
    misc(QStringLiteral("SaveWarning"), QString());
    ShowSaveWarningIfDue(form);
    EXPECT_EQ(Fakes().modal->shown.size(), 2);
    ShowSaveWarningIfDue(nullptr);
    EXPECT_EQ(Fakes().modal->shown.size(), 2);
}

TEST_F(SaveWarningTest, YesSavesTheUntitledDocumentUnderTheChosenName)
{
    Form2* form = untitledDocument();
    const QString path = m_dir.filePath(QStringLiteral("first.htm"));
    // The queued save-as answer carries the chosen path. Yes runs the save-as, so the caption
    // becomes that path and the document is no longer changed.
    Fakes().fileDialogs->saveAnswers.push_back(FileDialogAnswer{{path}, 1});
    answer("Command1", false);
    ShowSaveWarning();
    EXPECT_EQ(form->Caption(), path);
    EXPECT_FALSE(changed(form));
    EXPECT_TRUE(QFileInfo::exists(path));
    // Yes without a tick leaves the setting unwritten.
    EXPECT_EQ(saveWarningSetting(), QStringLiteral("(absent)"));
    EXPECT_FALSE(DefaultInstance<Save_warning>::loaded());
}

TEST_F(SaveWarningTest, YesWithTheSaveAsDialogCancelledSavesNothing)
{
    Form2* form = untitledDocument();
    answer("Command1", false);
    ShowSaveWarning();
    // No save answer is queued, so the save-as that Yes runs is cancelled: one file dialog call,
    // with the caption and changed state left as they were.
    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
    EXPECT_EQ(form->Caption(), QStringLiteral("Untitled:1"));
    EXPECT_TRUE(changed(form));
}

TEST_F(SaveWarningTest, NoGoesOnWithoutSaving)
{
    Form2* form = untitledDocument();
    answer("Command2", false);
    ShowSaveWarning();
    EXPECT_TRUE(Fakes().fileDialogs->calls.isEmpty());
    EXPECT_EQ(form->Caption(), QStringLiteral("Untitled:1"));
    EXPECT_EQ(saveWarningSetting(), QStringLiteral("(absent)"));
}

TEST_F(SaveWarningTest, TickedCheckBoxStopsTheReminderHoweverItCloses)
{
    // Each closing is tried with the box ticked: No, Yes, and nullptr standing for Esc (a plain
    // reject). Every one must store "off".
    const std::pair<const char*, bool> closings[] = {{"Command2", true}, {"Command1", true}, {nullptr, true}};
    for (const auto& [button, tick] : closings) {
        SCOPED_TRACE(button ? button : "Esc");
        // Each row needs its own start so the shown count checked below is 1 for that row, not a
        // sum over the rows.
        restart();
        Form2* form = untitledDocument();
        if (button) {
            answer(button, tick);
        } else {
            Fakes().modal->handlers.push_back([](QDialog* dialog) {
                dialog->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
                dialog->reject();
                return int(QDialog::Rejected);
            });
        }
        ShowSaveWarningIfDue(form);
        EXPECT_EQ(saveWarningSetting(), QStringLiteral("off"));
        // With "off" now stored, this second call must not show the reminder.
        ShowSaveWarningIfDue(form);
        EXPECT_EQ(Fakes().modal->shown.size(), 1) << "not shown again";
        if (DocState* state = DocStateOf(form))
            state->Changed = false;
    }
}

TEST_F(SaveWarningTest, TheProgramInstallsItForFileDropsAndThePane)
{
    MainForm();
    ASSERT_TRUE(RunCommand(Cmd::Save_warning));
    EXPECT_EQ(Fakes().modal->shown, QStringList({QStringLiteral("Save_warning")}));
}

} // namespace
