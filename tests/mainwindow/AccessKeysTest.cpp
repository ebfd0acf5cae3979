// Access keys: unique within each menu of the real menus (but for the pairs whose letters the
// program's texts fix), and on every button that moves between a wizard's steps; an Alt or Ctrl key
// that nothing takes types nothing into the page.
#include "mainwindow/MainWindowFixture.h"

#include "commands/Stats.h"
#include "media/Usemap.h"
#include "pages/WebWiz.h"
#include "platform/DefaultInstance.h"
#include "wizards/CstmFrame.h"
#include "wizards/FormElement.h"
#include "wizards/FrameMaker.h"
#include "wizards/Frames.h"
#include "wizards/TableSizeForm.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <map>
#include <set>

namespace {

// The access key of a caption: the letter after a lone "&", upper-cased; none for "&&".
QChar AccessKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return QChar();
}

TEST(AccessKeyTest, IsTheLetterAfterALoneAmpersand)
{
    const struct {
        const char* caption;
        QChar key;
    } cases[] = {{"&File", u'F'}, {"Save &As...", u'A'}, {"Non-breaking &space - &&nbsp;", u'S'},
                 {"Open file(s)...", QChar()}, {"&&nbsp;", QChar()}, {"<< &Previous", u'P'}};
    for (const auto& c : cases)
        EXPECT_EQ(AccessKey(QString::fromLatin1(c.caption)), c.key) << c.caption;
}

class AccessKeysTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        MainForm()->show();
    }

    // "menu: key" for every letter two shown items of one menu (or menu bar) share.
    static std::set<std::string> sharedKeys()
    {
        std::set<std::string> shared;
        QList<QWidget*> menus;
        for (QMenu* menu : MainForm()->findChildren<QMenu*>())
            menus << menu;
        for (QMenuBar* bar : MainForm()->findChildren<QMenuBar*>())
            menus << bar;
        for (QWidget* menu : menus) {
            const std::string name = menu->objectName().toStdString();
            std::map<QChar, int> uses;
            for (QAction* action : menu->actions()) {
                if (!action->isVisible() || action->isSeparator())
                    continue;
                if (const QChar key = AccessKey(action->text()); !key.isNull())
                    ++uses[key];
            }
            for (const auto& [key, count] : uses)
                if (count > 1)
                    shared.insert(name + ": " + QString(key).toStdString());
        }
        return shared;
    }
};

TEST_F(AccessKeysTest, EachMenuGivesALetterToOneItemOnly)
{
    // Both captions of each of these pairs fix their letter.
    const std::set<std::string> fixed = {"FileMenu: P",      "InsertMenu: T",    "InsertMenu: Z",
                                         "mnuInsertOther: S", "FunctionsMenu: R", "FunctionsMenu: S",
                                         "mnuRightFileMenu: V"};
    EXPECT_EQ(sharedKeys(), std::set<std::string>{}) << "the frame's menus and the toolbars' menus";
    ASSERT_NE(NewDocument(), nullptr);
    EXPECT_EQ(sharedKeys(), fixed) << "with a document open";
}

TEST_F(AccessKeysTest, EveryButtonThatMovesBetweenWizardStepsHasAnAccessKey)
{
    const struct {
        std::function<QWidget*()> load;
        std::vector<const char*> buttons;
    } wizards[] = {
        {[] { return DefaultInstance<TableSizeForm>::get(); },
         {"Command7", "Command8", "Command3", "Command6", "Command4", "Command5", "Command1", "Command9"}},
        {[] { return DefaultInstance<Usemap>::get(); }, {"Command4", "Command2"}},
        {[] { return DefaultInstance<FormElement>::get(); }, {"Command4", "Command2"}},
        {[] { return DefaultInstance<FrameMaker>::get(); }, {"Command2", "Command5"}},
        {[] { return DefaultInstance<Frames>::get(); }, {"Command1", "Command2"}},
        {[] { return DefaultInstance<CstmFrame>::get(); }, {"Command1", "Command2", "Command4"}},
        {[] { return DefaultInstance<WebWiz>::get(); }, {"Previous", "NextButton"}},
        {[] { return DefaultInstance<Stats>::get(); }, {"Command1", "Command2"}},
    };
    for (const auto& wizard : wizards) {
        QWidget* window = wizard.load();
        ASSERT_NE(window, nullptr);
        for (const char* name : wizard.buttons) {
            const QPushButton* button = Child<QPushButton>(window, name);
            if (button)
                EXPECT_FALSE(AccessKey(button->text()).isNull())
                    << window->objectName().toStdString() << " " << name << " \"" << button->text().toStdString()
                    << "\"";
        }
    }
}

TEST_F(AccessKeysTest, AnAltOrCtrlKeyNoCommandTakesTypesNothingWhileAltGrStillTypes)
{
    // The key events as the desktop's toolkit reports them: with the character the key would type.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* typed; // what lands in the page
    } cases[] = {
        {"Alt+O", Qt::Key_O, Qt::AltModifier, "o", ""},
        {"Alt+Q", Qt::Key_Q, Qt::AltModifier, "q", ""},
        {"Alt+Z", Qt::Key_Z, Qt::AltModifier, "z", ""},
        {"Alt+2", Qt::Key_2, Qt::AltModifier, "2", ""},
        {"Alt+Shift+O", Qt::Key_O, Qt::AltModifier | Qt::ShiftModifier, "O", ""},
        {"Alt+2 on the keypad", Qt::Key_2, Qt::AltModifier | Qt::KeypadModifier, "2", ""},
        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, "\x11", ""},
        {"Ctrl+Q as a test tool reports it", Qt::Key_Q, Qt::ControlModifier, "q", ""},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", ""},
        {"Ctrl+Alt+Q", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "\x11", ""},
        // AltGr on a German keyboard: a group switch under X11, Ctrl+Alt where the desktop has no
        // AltGr of its own, no modifier at all where the layout's third level is not reported.
        {"AltGr+Q as a group switch", Qt::Key_At, Qt::GroupSwitchModifier, "@", "@"},
        {"AltGr+Q as Ctrl+Alt", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", "@"},
        {"AltGr+Q unreported", Qt::Key_At, Qt::NoModifier, "@", "@"},
        {"AltGr+E as a group switch", Qt::Key_unknown, Qt::GroupSwitchModifier, "\u20ac", "\u20ac"},
        {"a plain letter", Qt::Key_A, Qt::NoModifier, "a", "a"},
        {"a capital", Qt::Key_A, Qt::ShiftModifier, "A", "A"},
    };
    Form2* form = NewDocument();
    ASSERT_NE(form, nullptr);
    RichTextBox* box = form->RichTextBox1;
    box->setText(QStringLiteral("<P></P>"));
    box->SetFocus();
    for (const auto& c : cases) {
        box->setSelStart(3);
        const QString before = box->Text();
        QTest::sendKeyEvent(QTest::Click, box, c.key, QString::fromUtf8(c.text), c.modifiers);
        EXPECT_EQ(box->Text(), before.left(3) + QString::fromUtf8(c.typed) + before.mid(3)) << c.name;
        box->setText(QStringLiteral("<P></P>"));
    }
}

} // namespace
