// Every window the commands show opens with the keyboard focus on its first box, or on its default
// button where it has no box: each command runs over a document, and each window it shows is shown
// for real (offscreen), looked at and closed.
#include "mainwindow/MainWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/OpeningFocus.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

struct Opened {
    QString window;
    QString focus; // object name of the focus widget; empty with none
    QString fault; // empty when the focus is where it belongs
};

QString NameOf(const QWidget* widget)
{
    if (!widget)
        return QString();
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

bool TakesTab(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// Why the focus is not where the shown window should open with it; empty when it is.
QString FocusFault(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window)
        return QStringLiteral("no focus in the window");
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    const bool hasBox = std::any_of(children.begin(), children.end(),
                                    [](const QWidget* w) { return TakesTab(w) && IsInputBox(w); });
    if (hasBox)
        return IsInputBox(focus) ? QString() : QStringLiteral("the focus is on %1, not on a box").arg(NameOf(focus));
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    const bool hasButton = std::any_of(buttons.begin(), buttons.end(), [](const QWidget* b) { return TakesTab(b); });
    const auto* button = qobject_cast<QPushButton*>(focus);
    if (!hasButton || (button && button->isDefault()))
        return QString();
    return QStringLiteral("no box, and the focus is on %1, not on the default button").arg(NameOf(focus));
}

// Shows every modal window as the user sees it, notes where the focus is, and closes it.
class ShowAndClose : public IModalRunner {
public:
    QList<Opened> opened;
    int exec(QDialog* dialog) override
    {
        if (opened.size() > 20) { // a command that shows its window again and again
            dialog->reject();
            return QDialog::Rejected;
        }
        opened << look(dialog);
        dialog->reject();
        QApplication::processEvents();
        return QDialog::Rejected;
    }
    static Opened look(QWidget* window)
    {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 2000)) << NameOf(window).toStdString();
        return Opened{NameOf(window), NameOf(QApplication::focusWidget()), FocusFault(window)};
    }
};

// Commands that end the program or its documents open no window of their own.
bool Skipped(Cmd command)
{
    switch (command) {
    case Cmd::FileExit:
    case Cmd::mnuCloseAll:
    case Cmd::FileClose:
        return true;
    default:
        return false;
    }
}

std::vector<Cmd> AllCommands()
{
    std::vector<Cmd> commands;
    for (int i = 0; i < int(Cmd::Count); ++i)
        if (!Skipped(Cmd(i)))
            commands.push_back(Cmd(i));
    return commands;
}

class WindowFocusFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        MainForm()->show();
        Form2* form = NewDocument();
        ASSERT_NE(form, nullptr);
        form->RichTextBox1->setText(QStringLiteral("<HTML><BODY>Text</BODY></HTML>"));
        Platform services = platform();
        services.modal = m_runner;
        setPlatform(services);
    }

    // Runs the command and looks at every window it showed, the modeless ones too (which it then
    // closes).
    QList<Opened> run(Cmd command, int index = 0)
    {
        m_runner->opened.clear();
        RunCommand(command, index);
        QApplication::processEvents();
        QList<Opened> all = m_runner->opened;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (dialog && dialog->isVisible()) {
                all << ShowAndClose::look(dialog);
                dialog->close();
            }
        }
        QApplication::processEvents();
        flushDeletes();
        return all;
    }

    std::shared_ptr<ShowAndClose> m_runner = std::make_shared<ShowAndClose>();
};

class OpeningFocusTest : public WindowFocusFixture, public testing::WithParamInterface<Cmd> {};

TEST_P(OpeningFocusTest, EveryWindowOpensWithTheFocusOnItsFirstBoxOrDefaultButton)
{
    for (const Opened& opened : run(GetParam()))
        EXPECT_EQ(opened.fault, QString()) << opened.window.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, OpeningFocusTest, testing::ValuesIn(AllCommands()),
                         [](const testing::TestParamInfo<Cmd>& info) { return CommandName(info.param).toStdString(); });

// Where the first box in tab order is not the one the user fills first, the window names it.
class NamedOpeningFocusTest : public WindowFocusFixture {};

TEST_F(NamedOpeningFocusTest, TheWindowsThatOpenedWithoutACaretOpenOnTheirBox)
{
    struct Case {
        Cmd command;
        int index;
        const char* window;
        const char* focus;
    };
    const Case cases[] = {
        {Cmd::GlobalReplace, 0, "GlobalReplace", "Text1"},
        {Cmd::FormElement, -1, "FormElement", "Text2"},
        {Cmd::Graphics, 0, "LinkGraph", "GraphText"},
    };
    for (const Case& c : cases) {
        // A reminder to save the page may come first.
        const QList<Opened> opened = run(c.command, c.index);
        const auto window = std::find_if(opened.begin(), opened.end(),
                                         [&](const Opened& o) { return o.window == QLatin1String(c.window); });
        ASSERT_NE(window, opened.end()) << c.window;
        EXPECT_EQ(window->focus, QLatin1String(c.focus)) << c.window;
    }
}

} // namespace
