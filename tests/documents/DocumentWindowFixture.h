// Document-window tests get a shown main window, empty document tables, a store file of their own
// in a temporary folder, and start with upper-case tags, word wrap on and the document font set.
#pragma once

#include "documents/DocumentTables.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/Toolbar.h"
#include "platform/CommonDialog.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "support/TestPlatform.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Fixture for the document-window tests; m_dir lives as long as the fixture, so every path built
// from it is valid until the fixture is destroyed.
class DocumentWindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Every file and setting below goes under m_dir, so a folder that could not be created
        // stops the test before anything is written.
        ASSERT_TRUE(m_dir.isValid());
        // UnloadMainForm closes the last window during a test or TearDown, and the application
        // must not quit when that happens.
        QApplication::setQuitOnLastWindowClosed(false);
        // The store file sits inside this test's temporary folder, so settings written by one test
        // never reach another.
        SetSettingsFileForTesting(m_dir.filePath(QStringLiteral("config/Quorvan.ini")));
        ClearSettingsVariables();
        // These are set after ClearSettingsVariables, so each test starts from the same tag case,
        // wrap and font whatever the clear leaves.
        gTagCaseUpper = 1;
        gWordWrap = 1;
        gDocFontName = QStringLiteral("Monospace");
        gDocFontSize = 10;
        ResetDocumentTablesForTesting();
        ResetEditingStateForTesting();
        gOpenFileName.clear();
        gSaveDirectory.clear();
        // The main window is shown because the tests read widget visibility and the active
        // sub-window, which need shown widgets.
        MainForm()->show();
    }

    void TearDown() override
    {
        UnloadMainForm();
        // Windows unloaded above may be queued for deleteLater; delivering those deletions now
        // means the tables are reset with no half-closed window left.
        flushDeletes();
        ResetDocumentTablesForTesting();
        ResetEditingStateForTesting();
        ClearSettingsVariables();
        gOpenFileName.clear();
        gSaveDirectory.clear();
        // An empty path detaches settings from the temporary file before m_dir and its folder are
        // removed.
        SetSettingsFileForTesting(QString());
    }

    // Runs every pending deleteLater at once, for all objects, instead of on the next event loop
    // turn.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Creates any missing parent folders, then truncates or creates the file; a failed open is a
    // non-fatal failure and the path is still returned.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString full = path(name);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return full;
    }

    // A file that cannot be opened gives an empty array, so it compares equal to an empty file.
    static QByteArray readFile(const QString& full)
    {
        QFile file(full);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    static FileDialogAnswer answer(const QString& full) { return FileDialogAnswer{{full}, 0}; }

    static QString panel(int index) { return MainForm()->StatusBar1->panelText(index); }
    static bool saveButtonEnabled() { return MainForm()->tbrFile->Buttons(3)->isEnabled(); }

    // Types text at the caret the way the user would, so it counts as a change.
    static void type(Form2* form, const QString& text) { form->RichTextBox1->setSelText(text); }

    // A form with no DocState counts as unchanged.
    static bool changed(const Form2* form)
    {
        const DocState* state = DocStateOf(form);
        return state && state->Changed;
    }

    // Only Form2 windows that are not unloaded are counted; other sub-windows and unloaded forms
    // still waiting for deletion are skipped.
    static int openWindowCount()
    {
        int count = 0;
        for (QMdiSubWindow* sub : MainForm()->mdiArea->subWindowList()) {
            auto* form = qobject_cast<Form2*>(sub->widget());
            if (form && !form->isUnloaded())
                ++count;
        }
        return count;
    }

    QTemporaryDir m_dir;
};
