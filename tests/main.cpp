#include "support/TestPlatform.h"

#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

FakePlatform* g_fakes = nullptr;
// The folders this run made: the home folder and the current test's settings store.
QTemporaryDir* g_home = nullptr;
QTemporaryDir* g_store = nullptr;

// The answers a test queued that no dialog took. A test that answers a dialog the command never
// opened has asserted nothing of it, so each such answer fails the test.
QStringList unusedAnswers(const FakePlatform& fakes)
{
    QStringList unused;
    const auto count = [&unused](std::size_t left, const char* queue) {
        if (left > 0)
            unused << QStringLiteral("%1 for %2").arg(left).arg(QLatin1String(queue));
    };
    count(fakes.modal->handlers.size(), "a modal dialog (AnswerNext)");
    count(fakes.messageBox->answers.size(), "a message box");
    count(fakes.fileDialogs->openAnswers.size(), "an Open file dialog");
    count(fakes.fileDialogs->saveAnswers.size(), "a Save file dialog");
    count(fakes.fileDialogs->folderAnswers.size(), "a folder dialog");
    count(fakes.fileDialogs->colorAnswers.size(), "a colour dialog");
    count(fakes.fileDialogs->fontAnswers.size(), "a font dialog");
    return unused;
}

// Installs fresh doubles before each test, so no test sees another's answers or records.
class FreshPlatform : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        delete g_fakes;
        g_fakes = new FakePlatform();
        g_fakes->install();
        // An empty settings store of its own, no window and every shared variable at its start.
        m_store = std::make_unique<QTemporaryDir>();
        g_store = m_store.get();
        SetSettingsFileForTesting(m_store->filePath(QStringLiteral("Quorvan/Quorvan.ini")));
        SetSettingsLockPatienceForTesting();
        SetProgramFolder(QString());
        ResetProgramStateForTesting();
    }
    void OnTestEnd(const testing::TestInfo& test) override
    {
        // Runs before the result is printed, so the test is reported as failed.
        if (!test.result()->Skipped()) {
            const QStringList unused = unusedAnswers(*g_fakes);
            if (!unused.isEmpty())
                ADD_FAILURE() << "answers queued but never used (the dialog was not opened): "
                              << unused.join(QStringLiteral(", ")).toStdString();
        }
        // What a test leaves behind (windows, handlers, variables) never reaches the next one.
        ResetProgramStateForTesting();
        SetProgramFolder(QString());
        SetSettingsFileForTesting(QString());
        g_store = nullptr;
        m_store.reset();
    }

    std::unique_ptr<QTemporaryDir> m_store;
};

} // namespace

FakePlatform& Fakes() { return *g_fakes; }

void EndChildProcess(int code)
{
    if (g_store)
        g_store->remove();
    if (g_home)
        g_home->remove();
    std::_Exit(code);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's own dialogs only: none drawn by the desktop.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    // Nothing a test writes may land in the real home folder.
    QTemporaryDir home;
    g_home = &home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvan"));
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshPlatform);
    g_fakes = new FakePlatform();
    g_fakes->install();
    const int rc = RUN_ALL_TESTS();
    return rc;
}
