// Main-window tests get a fresh frame (not yet started up), empty document tables, a settings file
// and a program folder of their own in a temporary folder, and every start-up flag and hook reset.
#pragma once

#include "documents/DocumentTables.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RecentFiles.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "documents/TagColoring.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/Startup.h"
#include "mainwindow/Toolbar.h"
#include "pages/NewPage.h"
#include "platform/FilePaneLink.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "support/FakeFilePane.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder must exist before the settings file and program folder are placed
        // in it; a failed ASSERT here ends the test before its body runs.
        ASSERT_TRUE(m_dir.isValid());
        // Closing or unloading the last test window must not end the application, since later
        // tests in the same process still need it.
        QApplication::setQuitOnLastWindowClosed(false);
        // Settings are kept in config/Quorvan.ini inside the temporary folder; restart deletes
        // this same file so the store starts empty.
        SetSettingsFileForTesting(m_dir.filePath(QStringLiteral("config/Quorvan.ini")));
        m_programFolder = m_dir.filePath(QStringLiteral("program"));
        QDir().mkpath(m_programFolder);
        SetProgramFolder(m_programFolder);
        resetState();
    }

    void TearDown() override
    {
        if (MainFormLoaded())
            MainForm()->FilePane = nullptr;
        UnloadMainForm();
        // Objects that unloading queued with deleteLater are destroyed now, before the globals are
        // reset, so no window outlives the test.
        flushDeletes();
        resetState();
        // Both paths are emptied so nothing after the test writes into the temporary folder, which
        // is removed with the fixture.
        SetProgramFolder(QString());
        SetSettingsFileForTesting(QString());
    }

    // Runs in both SetUp and TearDown, so each test starts from empty tables, settings variables
    // and globals even when the one before stopped midway.
    static void resetState()
    {
        ResetDocumentTablesForTesting();
        ResetEditingStateForTesting();
        ClearSettingsVariables();
        gStartupDone = 0;
        gBeginnerStart = 0;
        gEndProgram = nullptr;
        gBodyTagText.clear();
        gDocTitle.clear();
        gBuildingNewDoc = 0;
        gMetaDescription.clear();
        gMetaKeywords.clear();
        gMetaRefresh.clear();
        gColorizing = 0;
        gColorizeCancel = 0;
        gOpenFileName.clear();
        gSaveDirectory.clear();
    }

    // A new run inside one test: a fresh frame, an empty store and fresh platform records.
    void restart()
    {
        // The order matters: the frame is torn down first, then the settings file is deleted, and
        // the fake platform is replaced and installed before SetUp runs again.
        TearDown();
        QFile::remove(m_dir.filePath(QStringLiteral("config/Quorvan.ini")));
        Fakes() = FakePlatform();
        Fakes().install();
        SetUp();
    }

    // Delivers only deferred deletes, for every object, without running other queued events.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // No start screen and no tip of the day, so a start-up shows no dialog of its own.
    static void quietStart()
    {
        SaveSetting(QStringLiteral("Miscellaneous"), QStringLiteral("MainMenuBox"), QStringLiteral("off"));
        SaveSetting(QStringLiteral("Miscellaneous"), QStringLiteral("TipOfTheDay"), QStringLiteral("off"));
    }

    static void misc(const QString& key, const QString& value)
    {
        SaveSetting(QStringLiteral("Miscellaneous"), key, value);
    }

    // The name is relative to the temporary folder and its parent folders are made first; a failed
    // open is recorded as a test failure, and the full path is returned either way.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString full = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return full;
    }

    // A file that cannot be opened reads as empty, the same as an empty file.
    static QByteArray readFile(const QString& full)
    {
        QFile file(full);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Captions of the open document windows, in the order they were created.
    static QStringList openCaptions()
    {
        // Windows whose form is unloaded are skipped, because they stay in the list until their
        // deferred delete runs.
        QStringList captions;
        for (QMdiSubWindow* sub : MainForm()->mdiArea->subWindowList(QMdiArea::CreationOrder)) {
            auto* form = qobject_cast<Form2*>(sub->widget());
            if (form && !form->isUnloaded())
                captions << form->Caption();
        }
        return captions;
    }

    // Returns the first live match in the list's default order, or null when no open document has
    // that caption.
    static Form2* documentCaptioned(const QString& caption)
    {
        for (QMdiSubWindow* sub : MainForm()->mdiArea->subWindowList()) {
            auto* form = qobject_cast<Form2*>(sub->widget());
            if (form && !form->isUnloaded() && form->Caption() == caption)
                return form;
        }
        return nullptr;
    }

    static bool changed(const Form2* form)
    {
        const DocState* state = DocStateOf(form);
        return state && state->Changed;
    }

    static bool saveButtonEnabled() { return MainForm()->tbrFile->Buttons(3)->isEnabled(); }

    QTemporaryDir m_dir;
    QString m_programFolder;
};
