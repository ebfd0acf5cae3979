// Test doubles of the platform services: each records what it was asked and returns scripted
// answers, so a test can drive any window without a real dialog, program or browser.
#pragma once

#include "platform/Platform.h"

#include <QHash>
#include <QList>
#include <deque>

class FakeMessageBox : public IMessageBox {
public:
    QList<MessageRequest> calls;
    std::deque<int> answers; // consumed in order; when empty, the first button (OK or Yes) answers
    int show(const MessageRequest& request) override;
    QStringList texts() const;
};

class FakeFileDialogs : public IFileDialogs {
public:
    enum class Kind { Open, Save, Folder, Color, Font };
    struct Call {
        Kind kind;
        FileDialogRequest request;
        QString title;
    };
    QList<Call> calls;
    // Scripted answers per kind; std::nullopt is a Cancel. When a queue is empty the answer is Cancel.
    std::deque<std::optional<FileDialogAnswer>> openAnswers;
    std::deque<std::optional<FileDialogAnswer>> saveAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    std::deque<std::optional<int>> colorAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;

    std::optional<FileDialogAnswer> open(const FileDialogRequest& request) override;
    std::optional<FileDialogAnswer> save(const FileDialogRequest& request) override;
    std::optional<QString> folder(const QString& title, const QString& startFolder) override;
    std::optional<int> color(int initial, const QString& title) override;
    std::optional<FontChoice> font(const FontChoice& initial, const QString& title) override;
};

class FakeShell : public IShell {
public:
    QStringList opened;                        // every openDocument argument
    QList<QPair<QString, QStringList>> started; // every startProgram call
    bool openResult = true;
    bool startResult = true;
    QHash<QString, QString> startFailures; // program -> why the system cannot start it
    bool openDocument(const QString& pathOrUrl) override;
    bool startProgram(const QString& program, const QStringList& arguments, QString* error = nullptr) override;
};

class FakeDesktopIntegration : public IDesktopIntegration {
public:
    QStringList registered;
    QString browser;
    QHash<QString, QString> programs; // MIME type -> default program
    bool registerEditVerb(const QString& programPath) override;
    QString defaultBrowserProgram() override { return browser; }
    QString defaultProgramFor(const QString& mimeType) override { return programs.value(mimeType); }
};

class FakeHelp : public IHelp {
public:
    QList<int> topics;
    int contentsShown = 0;
    void showTopic(int contextId) override { topics << contextId; }
    void showContents() override { ++contentsShown; }
};

class FakeClock : public IClock {
public:
    QDateTime fixed = QDateTime(QDate(1998, 4, 1), QTime(13, 5, 9));
    QDateTime now() override { return fixed; }
};

class FakeDesktop : public IDesktop {
public:
    bool busy = false;
    int busyCalls = 0;
    int beeps = 0;
    QString clipboard;
    void setBusyCursor(bool b) override { busy = b; ++busyCalls; }
    void beep() override { ++beeps; }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void clearClipboard() override { clipboard.clear(); }
};

class FakeSound : public ISound {
public:
    QStringList played; // every path asked for
    SoundResult result = SoundResult::Playing;
    SoundResult play(const QString& path) override
    {
        played << path;
        return result;
    }
};

// Records a job's progress; cancels when told to, and runs a test's own code at every step, as the
// event loop would run other handlers while the job yields.
class FakeProgress : public IProgress {
public:
    QStringList started;   // every start's text
    QList<qint64> totals;  // every start's total
    QList<qint64> steps;   // every step's done, of every job
    int finished = 0;
    bool running = false;
    int cancelAtStep = 0;  // when above 0, the user cancels at this step of a job (1 the first)
    std::function<void()> onStep;
    void start(const QString& text, qint64 total) override;
    bool step(qint64 done) override;
    void finish() override;

private:
    int m_stepsOfJob = 0;
};

// Answers modal dialogs with scripted handlers instead of a nested event loop. A handler gets the
// dialog as it would be shown (already loaded), may fill its controls and click its buttons, and
// returns the dialog's result. With no handler queued the dialog is rejected and recorded.
class FakeModalRunner : public IModalRunner {
public:
    using Handler = std::function<int(QDialog*)>;
    std::deque<Handler> handlers;
    QStringList shown; // object names of every dialog shown
    int exec(QDialog* dialog) override;
};

// All the doubles together; install() makes them the current platform.
struct FakePlatform {
    std::shared_ptr<FakeMessageBox> messageBox = std::make_shared<FakeMessageBox>();
    std::shared_ptr<FakeFileDialogs> fileDialogs = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    std::shared_ptr<FakeDesktopIntegration> desktopIntegration = std::make_shared<FakeDesktopIntegration>();
    std::shared_ptr<FakeHelp> help = std::make_shared<FakeHelp>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::shared_ptr<FakeModalRunner> modal = std::make_shared<FakeModalRunner>();
    std::shared_ptr<FakeSound> sound = std::make_shared<FakeSound>();
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    void install() const;
};
