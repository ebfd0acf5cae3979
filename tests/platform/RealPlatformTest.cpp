// The real platform layer: the pure mapping of message box styles to buttons and back, and the real
// message box, file dialog and progress window run once each under the offscreen platform,
// answered by a timer.
#include "platform/MessageBoxButtons.h"
#include "platform/Platform.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>
#include <ostream>

// Lets googletest print a MessageBoxButton as its button and its answer when a comparison of
// button lists fails.
void PrintTo(const MessageBoxButton& b, std::ostream* out) { *out << "{button " << b.button << ", answer " << b.answer << "}"; }

namespace {

// ---- Styles to buttons, buttons to answers ----

struct LayoutCase {
    const char* name;
    // A message box style: one button set, optionally combined with an icon flag and a
    // default-button flag.
    int style;
    // The expected buttons in order, each as the toolkit button and the answer it gives.
    QList<MessageBoxButton> buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::Icon icon;
};

TEST(MessageBoxLayoutFor, GivesEachStyleItsButtonsItsDefaultAndItsIcon)
{
    using B = QMessageBox;
    // Each icon flag maps to one toolkit icon (critical to Critical, exclamation to Warning,
    // question to Question, information to Information); vbDefaultButton2 and 3 pick the second
    // and third button, and with only two buttons vbDefaultButton3 falls to the last one, Cancel.
    const LayoutCase cases[] = {
        {"OK only", vbOKOnly, {{B::Ok, vbOK}}, B::Ok, B::NoIcon},
        {"OK and Cancel", vbOKCancel, {{B::Ok, vbOK}, {B::Cancel, vbCancel}}, B::Ok, B::NoIcon},
        {"Abort, Retry and Ignore", vbAbortRetryIgnore | vbCritical,
         {{B::Abort, vbAbort}, {B::Retry, vbRetry}, {B::Ignore, vbIgnore}}, B::Abort, B::Critical},
        {"Yes, No and Cancel", vbYesNoCancel | vbExclamation,
         {{B::Yes, vbYes}, {B::No, vbNo}, {B::Cancel, vbCancel}}, B::Yes, B::Warning},
        {"Yes and No", vbYesNo | vbQuestion, {{B::Yes, vbYes}, {B::No, vbNo}}, B::Yes, B::Question},
        {"Retry and Cancel", vbRetryCancel | vbInformation, {{B::Retry, vbRetry}, {B::Cancel, vbCancel}}, B::Retry,
         B::Information},
        {"second button the default", vbYesNoCancel | vbDefaultButton2,
         {{B::Yes, vbYes}, {B::No, vbNo}, {B::Cancel, vbCancel}}, B::No, B::NoIcon},
        {"third button the default", vbYesNoCancel | vbDefaultButton3,
         {{B::Yes, vbYes}, {B::No, vbNo}, {B::Cancel, vbCancel}}, B::Cancel, B::NoIcon},
        {"a default past the last button is the last", vbOKCancel | vbDefaultButton3,
         {{B::Ok, vbOK}, {B::Cancel, vbCancel}}, B::Cancel, B::NoIcon},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MessageBoxLayout layout = MessageBoxLayoutFor(c.style);
        EXPECT_EQ(layout.buttons, c.buttons);
        EXPECT_EQ(layout.defaultButton, c.defaultButton);
        EXPECT_EQ(layout.icon, c.icon);
    }
}

struct AnswerCase {
    const char* name;
    int style;
    int pressed; // what the box's exec() returned
    int answer;
};

TEST(MessageBoxAnswer, EachButtonGivesItsOwnAnswerAndAClosedBoxItsCancel)
{
    using B = QMessageBox;
    // NoButton stands for a box closed without a button; the expected answers show that a closed
    // OK-only box gives vbOK, a closed Yes/No box vbNo, and every other closed box vbCancel.
    const int closed = B::NoButton;
    const AnswerCase cases[] = {
        {"OK", vbOKOnly, B::Ok, vbOK},
        {"an OK-only box closed", vbOKOnly, closed, vbOK},
        {"OK of OK/Cancel", vbOKCancel, B::Ok, vbOK},
        {"Cancel of OK/Cancel", vbOKCancel, B::Cancel, vbCancel},
        {"an OK/Cancel box closed", vbOKCancel, closed, vbCancel},
        {"Abort", vbAbortRetryIgnore, B::Abort, vbAbort},
        {"Retry of Abort/Retry/Ignore", vbAbortRetryIgnore, B::Retry, vbRetry},
        {"Ignore", vbAbortRetryIgnore, B::Ignore, vbIgnore},
        {"Yes of Yes/No/Cancel", vbYesNoCancel, B::Yes, vbYes},
        {"No of Yes/No/Cancel", vbYesNoCancel, B::No, vbNo},
        {"Cancel of Yes/No/Cancel", vbYesNoCancel, B::Cancel, vbCancel},
        {"a Yes/No/Cancel box closed", vbYesNoCancel, closed, vbCancel},
        {"No with an icon and another default", vbYesNoCancel | vbExclamation | vbDefaultButton2, B::No, vbNo},
        {"Yes of Yes/No", vbYesNo, B::Yes, vbYes},
        {"No of Yes/No", vbYesNo, B::No, vbNo},
        {"a Yes/No box closed", vbYesNo, closed, vbNo},
        {"Retry of Retry/Cancel", vbRetryCancel, B::Retry, vbRetry},
        {"Cancel of Retry/Cancel", vbRetryCancel, B::Cancel, vbCancel},
        {"a Retry/Cancel box closed", vbRetryCancel, closed, vbCancel},
    };
    for (const AnswerCase& c : cases)
        EXPECT_EQ(MessageBoxAnswer(MessageBoxLayoutFor(c.style), c.pressed), c.answer) << c.name;
}

// ---- The real dialogs ----

// Answers the first T the event loop shows as its modal window, looking every few milliseconds: the
// real dialogs run their own loop, so nothing else can reach them. Any modal window still open after
// the time-out (another window, or the dialog the answer did not close) is closed and fails the test.
template <typename T>
class AnswerWhenShown {
public:
    // The timer ticks inside whichever event loop is running, the dialog's own exec() loop
    // included, so the answer runs while the call under test is still blocked in it.
    explicit AnswerWhenShown(std::function<void(T*)> answer)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            QWidget* modal = QApplication::activeModalWidget();
            // m_answered lets the answer run at most once; any later tick only looks for a modal
            // window left open.
            if (T* dialog = qobject_cast<T*>(modal); dialog && !m_answered) {
                m_answered = true;
                answer(dialog);
            } else if (modal && m_clock.hasExpired(10000)) {
                ADD_FAILURE() << "a window was left open: " << modal->metaObject()->className();
                // A QDialog is ended through done(Rejected) so that its exec() returns; any other
                // modal window is only closed.
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(QDialog::Rejected);
                else
                    modal->close();
            }
        });
        m_clock.start();
        m_timer.start();
    }
    bool answered() const { return m_answered; }

private:
    // The timer stops when the answerer is destroyed, so it has to be declared before the call
    // that opens the dialog and live until that call returns.
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_answered = false;
};

// Puts one real service in place of its double; the doubles come back when the test ends.
class RealPlatformTest : public testing::Test {
protected:
    // The real dialogs need the offscreen platform to be shown without a display, so the test
    // stops at once under any other.
    void SetUp() override { ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen")); }
    // Puts every double back in place, undoing whatever useReal swapped in.
    void TearDown() override { Fakes().install(); }

    // Copies the services now in use, lets take copy the chosen members over from a freshly made
    // real platform, and installs the copy, so every other service stays a double.
    static void useReal(const std::function<void(Platform&, const Platform&)>& take)
    {
        Platform services = platform();
        take(services, MakeRealPlatform());
        setPlatform(services);
    }
};

TEST_F(RealPlatformTest, TheMessageBoxShowsItsStyleAndNoAnswersNo)
{
    useReal([](Platform& p, const Platform& real) { p.messageBox = real.messageBox; });
    AnswerWhenShown<QMessageBox> answer([](QMessageBox* box) {
        EXPECT_EQ(box->objectName(), QStringLiteral("MsgBox"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Closing"));
        EXPECT_EQ(box->text(), QStringLiteral("Save changes?"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // vbDefaultButton2 makes the second button, No, the default.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
    });
    // The call blocks in the box's own loop until the timer's answer clicks No, and the click
    // comes back as the mapped answer vbNo.
    EXPECT_EQ(MsgBox(QStringLiteral("Save changes?"), vbYesNoCancel | vbExclamation | vbDefaultButton2,
                     QStringLiteral("Closing")),
              vbNo);
    EXPECT_TRUE(answer.answered());
}

TEST_F(RealPlatformTest, TheFileDialogOpensWhereAskedAndGivesThePickedFileAndFilter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    useReal([](Platform& p, const Platform& real) { p.fileDialogs = real.fileDialogs; });

    FileDialogRequest request;
    request.title = QStringLiteral("Open Page");
    request.startFolder = dir.path();
    request.nameFilters = QStringList{QStringLiteral("Web pages (*.htm *.html)"), QStringLiteral("All files (*)")};
    // The filter index counts from 0, so 1 opens the dialog on "All files (*)", as the check
    // inside the answer shows.
    request.filterIndex = 1;
    AnswerWhenShown<QFileDialog> answer([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("CommonDialog1"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open Page"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->directory().canonicalPath(), QDir(dir.path()).canonicalPath());
        EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("All files (*)"));
        // The answer switches back to the first filter, which the result must report.
        dialog->selectNameFilter(QStringLiteral("Web pages (*.htm *.html)"));
        // Typed as a user types it: selectFile() leaves the name box alone once the box has the focus,
        // which depends on when the window manager activates the dialog.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(page).fileName());
        static_cast<QDialog*>(dialog)->accept(); // as the Open button does
    });
    // Blocks in the dialog's own loop until the answer accepts it.
    const std::optional<FileDialogAnswer> picked = platform().fileDialogs->open(request);
    EXPECT_TRUE(answer.answered());
    ASSERT_TRUE(picked);
    ASSERT_EQ(picked->paths.size(), 1);
    EXPECT_EQ(QFileInfo(picked->paths[0]).canonicalFilePath(), QFileInfo(page).canonicalFilePath());
    // The answer's filterIndex counts from 0: the first filter, picked inside the answer, gives 0.
    EXPECT_EQ(picked->filterIndex, 0);
}

// A type with a folder of its own takes the dialog there when the user picks it.
TEST_F(RealPlatformTest, TheSaveDialogGoesToTheFolderOfTheTypeTheUserPicks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString templates = dir.filePath(QStringLiteral("templates"));
    ASSERT_TRUE(QDir().mkpath(templates));
    useReal([](Platform& p, const Platform& real) { p.fileDialogs = real.fileDialogs; });

    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.startFolder = dir.path();
    request.nameFilters = QStringList{QStringLiteral("Web pages (*.htm *.html)"), QStringLiteral("Templates (*.qvt)")};
    // Ties the filter at index 1 to the templates folder; the dialog still opens in the start
    // folder.
    request.filterFolders = {{1, templates}};
    AnswerWhenShown<QFileDialog> answer([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->directory().canonicalPath(), QDir(dir.path()).canonicalPath());
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // Setting the index from code emits neither activated signal, so the test emits both as
        // the box does for a user's pick; the folder changes only in reaction to them.
        types->setCurrentIndex(1);
        // As the box tells of the user's pick.
        emit types->activated(1);
        emit types->textActivated(types->itemText(1));
        EXPECT_EQ(dialog->directory().canonicalPath(), QDir(templates).canonicalPath());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("Mine.qvt"));
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::optional<FileDialogAnswer> picked = platform().fileDialogs->save(request);
    EXPECT_TRUE(answer.answered());
    ASSERT_TRUE(picked);
    ASSERT_EQ(picked->paths.size(), 1);
    // The typed name is joined to the templates folder the pick moved to, not to the start folder.
    EXPECT_EQ(picked->paths[0], QDir(templates).filePath(QStringLiteral("Mine.qvt")));
    EXPECT_EQ(picked->filterIndex, 1);
}

TEST_F(RealPlatformTest, TheProgressWindowComesUpWhileAJobStepsAndItsCancelStopsTheJob)
{
    useReal([](Platform& p, const Platform& real) { p.progress = real.progress; });
    AnswerWhenShown<QProgressDialog> answer([](QProgressDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("ProgressDialog"));
        EXPECT_EQ(dialog->windowTitle(), kAppTitle);
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Printing..."));
        // A value above 0 shows the window came up only after the job had reported steps.
        EXPECT_GT(dialog->value(), 0);
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        cancel->click();
    });
    IProgress& progress = *platform().progress;
    // With 1000 per step and a 2 ms pause, the total of 10,000,000 takes 10,000 steps, about 20
    // seconds, so only Cancel ends the job before the clock does.
    progress.start(QStringLiteral("Printing..."), 10000000);
    QElapsedTimer clock;
    clock.start();
    qint64 done = 0;
    bool going = true;
    // Steps of a page's work each, the window's events taken between them.
    while (going && !clock.hasExpired(20000)) {
        QThread::msleep(2);
        done += 1000;
        // step takes the window's events and returns false once Cancel has been pressed, which
        // ends the loop.
        going = progress.step(done);
    }
    progress.finish();
    EXPECT_TRUE(answer.answered());
    EXPECT_FALSE(going);
    // After finish no modal window may remain open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
