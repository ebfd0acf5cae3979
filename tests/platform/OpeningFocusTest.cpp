// Which widget a window opens with, before it is shown: the rule every window is shown through.
#include "platform/OpeningFocus.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

template <typename T>
T* add(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

TEST(OpeningFocus, FallsFromTheWindowsOwnChoiceToTheFirstBoxToTheDefaultButton)
{
    // Each case fills its own dialog with children, in creation order, which is also their default
    // tab order; an empty expected name stands for a null result from OpeningFocus.
    const struct {
        const char* name;
        std::function<void(QDialog&)> build;
        const char* expected; // empty: none
    } cases[] = {
        {"the first box in tab order, after a tab bar, a tick box and a button",
         [](QDialog& d) {
             // The tab bar, the tick box and the button come first in tab order, so "name" wins
             // only because none of them counts as a box.
             add<QTabBar>(&d, "tabs")->addTab(QStringLiteral("a"));
             add<QCheckBox>(&d, "tick");
             add<QPushButton>(&d, "browse");
             add<QLineEdit>(&d, "name");
             add<QLineEdit>(&d, "other");
         },
         "name"},
        {"a box the window gave the focus itself",
         [](QDialog& d) {
             add<QLineEdit>(&d, "folder");
             // The focus is set before the dialog is ever shown, so it only records the window's
             // own choice, which outranks the first box in tab order ("folder").
             add<QLineEdit>(&d, "file")->setFocus();
         },
         "file"},
        {"a list counts as a box",
         [](QDialog& d) {
             // A default button is passed over while any box is there to type into.
             add<QPushButton>(&d, "ok")->setDefault(true);
             add<QListWidget>(&d, "list");
         },
         "list"},
        {"boxes that are disabled, hidden or on a page not shown are passed over",
         [](QDialog& d) {
             add<QLineEdit>(&d, "disabled")->setEnabled(false);
             add<QLineEdit>(&d, "hidden")->hide();
             // A stacked widget shows only its current page, the first one here, so "onSecondPage"
             // is hidden even though it comes before "shown" in tab order.
             auto* pages = add<QStackedWidget>(&d, "pages");
             pages->addWidget(new QWidget);
             auto* second = new QWidget;
             add<QLineEdit>(second, "onSecondPage");
             pages->addWidget(second);
             add<QLineEdit>(&d, "shown");
         },
         "shown"},
        {"no box: the default button",
         [](QDialog& d) {
             add<QCheckBox>(&d, "tick");
             add<QPushButton>(&d, "yes");
             add<QPushButton>(&d, "no")->setDefault(true);
         },
         "no"},
        {"no box and no default button: the first button",
         [](QDialog& d) {
             add<QCheckBox>(&d, "tick");
             add<QPushButton>(&d, "close");
         },
         "close"},
        {"nothing to type into or press", [](QDialog& d) { add<QCheckBox>(&d, "tick"); }, ""},
    };
    for (const auto& c : cases) {
        QDialog dialog;
        c.build(dialog);
        // OpeningFocus only reports the choice; GiveOpeningFocus must then hand the focus to that
        // same widget, so the second check ties the two together, a null choice included.
        const QWidget* focus = OpeningFocus(&dialog);
        EXPECT_EQ(focus ? focus->objectName() : QString(), QLatin1String(c.expected)) << c.name;
        GiveOpeningFocus(&dialog);
        EXPECT_EQ(dialog.focusWidget(), focus) << c.name;
    }
}

} // namespace
