// What every dialog that writes markup shares: its object name and caption, the help topic its
// help button and F1 open, the text control OK writes into, OK's write itself (snapshot, one undo
// step, closing, the focus given back) and edit-tag mode ended on every close. A dialog is a thin
// window over a pure builder (see docs/architecture.md, "The shape of a dialog").
#pragma once

#include "common/OneStepWrite.h"
#include "documents/DocumentCommands.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/Platform.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <type_traits>

class QPushButton;
class RichTextBox;

// What a builder gives back: the exact HTML to write, or the message that refuses it (the dialog
// then shows the message and stays open, with nothing written).
struct Markup {
    QString html{};
    QString refusal{};
    // Where the caret goes within html once it is written; -1 leaves it after html.
    qsizetype caret = -1;
    // For an element whose Edit Tag replaces only the old start tag (its content and end tag stay
    // in the page): the start tag alone, written instead of html in edit-tag mode.
    QString startTag{};

    bool refused() const { return !refusal.isEmpty(); }
    static Markup refuse(const QString& message) { return Markup{QString(), message}; }
    bool operator==(const Markup&) const = default;
};

class HtmlDialog : public QDialog {
    Q_OBJECT
public:
    HtmlDialog(const char* objectName, const QString& caption, int helpContext, QWidget* parent = nullptr);

    // The text control OK writes into; nullptr when no document is open.
    void setTarget(RichTextBox* target) { m_target = target; }
    RichTextBox* target() const { return m_target.data(); }

    // The command that shows the dialog calls this once it has given the target and filled in the
    // fields the command carried, just before showing it. A dialog that takes more of the command or
    // of the target (the old element Edit Tag selected, a field kind) overrides it.
    virtual void opening(const CommandArgs& args);

    // Runs once however the dialog closes (OK, Cancel, Esc, the close box).
    void done(int result) override;

protected:
    // The help button: a picture button without caption that opens the dialog's help topic.
    QPushButton* makeHelpButton(const char* name);
    void showHelp();
    // Ends edit-tag mode; dialogs that keep it (or do more) override.
    virtual void Form_Unload();
    // Shows a refusal in a message box with the program's title.
    static void refuse(const QString& message);
    // Gives the target control the focus again, as every writer does after closing.
    void focusTarget() const;

    // How OK writes, for the cases the design sets apart; the window sets it once, when it is built.
    enum class Snapshot {
        WhenWriting,   // the undo snapshot is taken just before something is written
        EvenIfRefused, // taken as OK is clicked, before its checks, also when they refuse
        None,          // the lists, the form wizard, the text conversion and the web wizard take none
    };
    struct WritePolicy {
        Snapshot snapshot = Snapshot::WhenWriting;
        // Closing after a write gives the target the focus again; a few dialogs leave it alone.
        bool focusTargetWhenClosed = true;
    };
    void setWritePolicy(WritePolicy policy) { m_policy = policy; }

    // Writes a markup that passed somewhere other than in place of the selection: into the HEAD, over
    // the old element, in several places. It runs with the snapshot taken, as one undo step.
    using Writer = std::function<void(OneStepWrite& step)>;

    // OK's last step. A refusal is shown, the focus goes to refusalFocus and the dialog stays open
    // (false). Otherwise the markup is written into the target as one step of its undo history, the
    // snapshot taken as the policy says: by write when given, else in place of the selection (the
    // start tag alone in edit-tag mode, when the markup has one), the caret where it says; an empty
    // markup writes nothing. Then the dialog closes and, as the policy says, the target gets the
    // focus (true).
    bool writeOrRefuse(const Markup& markup, QWidget* refusalFocus = nullptr, const Writer& write = {});
    // The same without closing: for the dialogs that write item by item while they stay open.
    bool writeAndStay(const Markup& markup, QWidget* refusalFocus = nullptr, const Writer& write = {});
    // Closes after writing: the dialog accepts and, as the policy says, the target gets the focus.
    void closeWritten();

private:
    int m_helpContext;
    QPointer<RichTextBox> m_target;
    WritePolicy m_policy;
    bool m_unloaded = false;
};

// For a dialog that no command fills with fields.
struct NoFields {};

// Shows a window modally: loads its default instance, gives a dialog that writes markup its target,
// fills it when args carry Fields (Edit Tag), lets it take the rest of args (opening), runs prepare,
// shows it, runs closed while it is still loaded (to read what it chose) and unloads it. The result:
// QDialog::Accepted when it closed with OK.
template <typename Dialog, typename Fields = NoFields>
int ShowModalDialog(RichTextBox* target, const CommandArgs& args = {},
                    const std::function<void(Dialog&)>& prepare = {},
                    const std::function<void(Dialog&)>& closed = {})
{
    Dialog* dialog = DefaultInstance<Dialog>::get();
    if constexpr (std::is_base_of_v<HtmlDialog, Dialog>)
        dialog->setTarget(target);
    if constexpr (!std::is_same_v<Fields, NoFields>) {
        if (const auto fields = FieldsOf<Fields>(args))
            dialog->fill(*fields);
    }
    if constexpr (std::is_base_of_v<HtmlDialog, Dialog>)
        dialog->opening(args);
    if (prepare)
        prepare(*dialog);
    const int result = ShowModal(dialog);
    // A window unloaded while it was shown has nothing left to read.
    if (!DefaultInstance<Dialog>::loaded())
        return QDialog::Rejected;
    if (closed)
        closed(*dialog);
    DefaultInstance<Dialog>::unload();
    return result;
}

// Whether a dialog command shows its dialog while no document is open (its OK then writes nothing).
enum class WithoutDocument { ShowNothing, ShowDialog };

// Installs the command that shows a dialog modally over the current document (the window whose menu
// ran it, else the active one), through ShowModalDialog.
template <typename Dialog, typename Fields = NoFields>
void InstallModalDialogCommand(Cmd command, WithoutDocument withoutDocument = WithoutDocument::ShowNothing)
{
    InstallCommand(command, [withoutDocument](const CommandArgs& args) {
        Form2* form = DocumentFor(args);
        if (!form && withoutDocument == WithoutDocument::ShowNothing)
            return;
        ShowModalDialog<Dialog, Fields>(form ? form->RichTextBox1 : nullptr, args);
    });
}
