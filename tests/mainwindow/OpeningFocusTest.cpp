// Every window the commands show opens with the keyboard focus on its first box, or on its default
// button where it has no box: each command runs over a document, and each window it shows is shown
// for real (offscreen), looked at and closed.
#include "mainwindow/MainWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/OpeningFocus.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace {

struct Opened {
    QString window;
    QString focus; // object name of the focus widget; empty with none
    QString fault; // empty when the focus is where it belongs
    QStringList tabs; // where Tab takes the focus from there, once round, when asked for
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

// The first widget Tab reaches in the window.
QWidget* FirstInTabOrder(QWidget* window)
{
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && TakesTab(w))
            return w;
    return nullptr;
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
    // A choice of options that heads the window is its first box; the style draws its focus only
    // when the window says the keyboard moved it.
    if (qobject_cast<QRadioButton*>(focus) && focus == FirstInTabOrder(window))
        return window->testAttribute(Qt::WA_KeyboardFocusChange)
                   ? QString()
                   : QStringLiteral("the focus on %1 is not shown").arg(NameOf(focus));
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
    bool followTabs = false;
    int exec(QDialog* dialog) override
    {
        if (opened.size() > 20) { // a command that shows its window again and again
            dialog->reject();
            return QDialog::Rejected;
        }
        opened << look(dialog, followTabs);
        dialog->reject();
        QApplication::processEvents();
        return QDialog::Rejected;
    }
    static Opened look(QWidget* window, bool followTabs = false)
    {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 60000)) << NameOf(window).toStdString();
        Opened opened{NameOf(window), NameOf(QApplication::focusWidget()), FocusFault(window), {}};
        if (followTabs)
            opened.tabs = tabOrder(window);
        return opened;
    }
    // Presses Tab until the focus is back where it started (or has gone round too long).
    static QStringList tabOrder(QWidget* window)
    {
        QWidget* start = QApplication::focusWidget();
        QStringList tabs;
        for (int i = 0; start && i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == start || now->window() != window)
                break;
            tabs << NameOf(now);
        }
        return tabs;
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
    QList<Opened> run(Cmd command, int index = 0, bool followTabs = false)
    {
        m_runner->opened.clear();
        m_runner->followTabs = followTabs;
        RunCommand(command, index);
        QApplication::processEvents();
        QList<Opened> all = m_runner->opened;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (dialog && dialog->isVisible()) {
                all << ShowAndClose::look(dialog, followTabs);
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

// Where the first box in tab order is not the one the user fills first, the window names it; and
// Tab then goes on in reading order, through every control the user can reach.
class NamedOpeningFocusTest : public WindowFocusFixture {};

TEST_F(NamedOpeningFocusTest, WindowsOpenOnTheirFirstBoxAndTabFollowsReadingOrder)
{
    struct Case {
        Cmd command;
        int index;
        const char* window;
        const char* focus;
        QStringList tabs; // empty: not looked at
    };
    const Case cases[] = {
        {Cmd::GlobalReplace, 0, "GlobalReplace", "Text1", {}},
        // Step 1: the method (POST is the arrow key's), the form-mail option, the action, then the
        // buttons from the left; "Next" waits for a method.
        {Cmd::FormElement, -1, "FormElement", "Option3", {"Check4", "Text2", "Command8", "Command1"}},
        {Cmd::Graphics, 0, "LinkGraph", "GraphText", {}},
        // The picture and the map's name, then the column of shapes and buttons beside them.
        {Cmd::Usemap,
         0,
         "Usemap",
         "Text8",
         {"Command7", "Text1", "Command4", "Picture4_0", "Picture4_1", "Picture4_2", "Command5", "Command2",
          "Command1", "Command8"}},
    };
    for (const Case& c : cases) {
        // A reminder to save the page may come first.
        const QList<Opened> opened = run(c.command, c.index, !c.tabs.isEmpty());
        const auto window = std::find_if(opened.begin(), opened.end(),
                                         [&](const Opened& o) { return o.window == QLatin1String(c.window); });
        ASSERT_NE(window, opened.end()) << c.window;
        EXPECT_EQ(window->focus, QLatin1String(c.focus)) << c.window;
        EXPECT_EQ(window->fault, QString()) << c.window;
        if (!c.tabs.isEmpty())
            EXPECT_EQ(window->tabs, c.tabs) << c.window;
    }
}

} // namespace
