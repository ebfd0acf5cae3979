// Every test starts with fresh platform doubles, an empty settings store of its own, no window
// loaded, the program's commands installed afresh and every shared variable back at its start.
#pragma once

#include "documents/EditingPrimitives.h"
#include "platform/FakePlatform.h"

#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <type_traits>

// Readable failure messages for the toolkit's strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const UndoSnapshotText& text, std::ostream* out) { PrintTo(text.text(), out); }
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << "{" << list.join(QStringLiteral(", ")).toStdString() << "}";
}

// The doubles installed for the running test.
FakePlatform& Fakes();
// Ends a death test's child process, which runs no destructors, after removing the folders the
// test run made for it (home, settings store).
[[noreturn]] void EndChildProcess(int code);

// Answers the next modal dialog, which must be a T: the handler gets it loaded, may fill its
// controls and click its buttons, and returns the dialog's result (or returns nothing, and the
// result the dialog ended with counts). A dialog of another type fails the test and is rejected.
template <typename T, typename Handler>
void AnswerNext(Handler handler)
{
    Fakes().modal->handlers.push_back([handler](QDialog* shown) -> int {
        T* dialog = qobject_cast<T*>(shown);
        if (!dialog) {
            ADD_FAILURE() << "expected the dialog " << T::staticMetaObject.className() << ", got "
                          << shown->objectName().toStdString();
            shown->reject();
            return QDialog::Rejected;
        }
        if constexpr (std::is_void_v<std::invoke_result_t<Handler, T*>>) {
            handler(dialog);
            return dialog->result();
        } else {
            return handler(dialog);
        }
    });
}

// Finds a child of a window by object name, failing the test when it is missing.
template <typename T>
T* Child(const QObject* window, const char* name)
{
    T* child = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(child, nullptr) << "no child named " << name;
    return child;
}

// Puts the program back to its state before the first test: every default-instance window unloaded,
// the document tables empty, the command table freshly composed and the shared variables at their
// start values. Runs before and after every test.
void ResetProgramStateForTesting();
