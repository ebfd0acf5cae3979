/*
 * Implements the test doubles. Each method appends its request to a public list and answers from a
 * queue or field that the test fills beforehand. install() copies the shared pointers into a
 * Platform, so the test keeps the same objects to script and inspect while the code under test
 * uses them.
 */
#include "platform/FakePlatform.h"

#include <QDialog>

int FakeMessageBox::show(const MessageRequest& request)
{
    calls << request;
    // A queued answer is used once. With none queued, the answer is the first button of the set:
    // Yes, Abort, Retry or OK.
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    switch (request.buttons()) {
    case vbYesNo:
    case vbYesNoCancel:
        return vbYes;
    case vbAbortRetryIgnore:
        return vbAbort;
    case vbRetryCancel:
        return vbRetry;
    default:
        return vbOK;
    }
}

QStringList FakeMessageBox::texts() const
{
    QStringList out;
    for (const auto& c : calls)
        out << c.text;
    return out;
}

template <typename T>
static std::optional<T> takeAnswer(std::deque<std::optional<T>>& queue)
{
    std::optional<T> answer;
    if (!queue.empty()) {
        // swap moves the answer out before the pop; an empty queue leaves nullopt, which reads as
        // Cancel.
        answer.swap(queue.front());
        queue.pop_front();
    }
    return answer;
}

std::optional<FileDialogAnswer> FakeFileDialogs::open(const FileDialogRequest& request)
{
    calls << Call{Kind::Open, request, request.title};
    return takeAnswer(openAnswers);
}

std::optional<FileDialogAnswer> FakeFileDialogs::save(const FileDialogRequest& request)
{
    calls << Call{Kind::Save, request, request.title};
    return takeAnswer(saveAnswers);
}

std::optional<QString> FakeFileDialogs::folder(const QString& title, const QString& startFolder)
{
    FileDialogRequest r;
    r.title = title;
    r.startFolder = startFolder;
    calls << Call{Kind::Folder, r, title};
    return takeAnswer(folderAnswers);
}

std::optional<int> FakeFileDialogs::color(int initial, const QString& title)
{
    // Color and font calls record an empty request and only the title.
    calls << Call{Kind::Color, {}, title};
    return takeAnswer(colorAnswers);
}

std::optional<FontChoice> FakeFileDialogs::font(const FontChoice& initial, const QString& title)
{
    calls << Call{Kind::Font, {}, title};
    return takeAnswer(fontAnswers);
}

bool FakeShell::openDocument(const QString& pathOrUrl)
{
    opened << pathOrUrl;
    return openResult;
}

bool FakeShell::startProgram(const QString& program, const QStringList& arguments, QString* error)
{
    started << qMakePair(program, arguments);
    const auto failure = startFailures.constFind(program);
    // A program listed in startFailures fails even when startResult is true; a failure with no
    // entry there reports "Unknown error".
    if (failure == startFailures.cend() && startResult)
        return true;
    if (error)
        *error = failure == startFailures.cend() ? QStringLiteral("Unknown error") : failure.value();
    return false;
}

bool FakeDesktopIntegration::registerEditVerb(const QString& programPath)
{
    registered << programPath;
    return true;
}

void FakeProgress::start(const QString& text, qint64 total)
{
    started << text;
    totals << total;
    running = true;
    // The step count is kept per job, so cancelAtStep applies anew after each start.
    m_stepsOfJob = 0;
}

bool FakeProgress::step(qint64 done)
{
    steps << done;
    ++m_stepsOfJob;
    if (onStep)
        onStep();
    // With cancelAtStep 3, the first two steps return true and the third returns false; onStep
    // runs before the answer.
    return cancelAtStep <= 0 || m_stepsOfJob < cancelAtStep;
}

void FakeProgress::finish()
{
    ++finished;
    running = false;
}

int FakeModalRunner::exec(QDialog* dialog)
{
    shown << dialog->objectName();
    if (handlers.empty()) {
        // Rejecting sets the dialog's result as a real Cancel would.
        dialog->reject();
        return QDialog::Rejected;
    }
    // The handler is taken off the queue before it runs, so it may queue more handlers for dialogs
    // it opens itself.
    Handler handler = std::move(handlers.front());
    handlers.pop_front();
    return handler(dialog);
}

void FakePlatform::install() const
{
    Platform p;
    p.messageBox = messageBox;
    p.fileDialogs = fileDialogs;
    p.shell = shell;
    p.desktopIntegration = desktopIntegration;
    p.help = help;
    p.clock = clock;
    p.desktop = desktop;
    p.modal = modal;
    p.sound = sound;
    p.progress = progress;
    setPlatform(p);
}
