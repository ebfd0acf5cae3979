/*
 * Builds the modeless Find/Replace dialog and turns its clicks into searches of the active
 * document window. The tab bar picks Find or Replace and shows the replace row only for the
 * latter, and the buttons stay disabled until the find box has text. Each search copies what the
 * dialog shows into the shared gFind settings before calling FindText or
 * ReplaceAllInActiveDocument, focusing the document first and raising the dialog again after.
 * Cancel, Esc and closing the window all unload the default instance through unloadLater.
 */
#include "documents/frmFindReplace.h"

#include "documents/FindReplace.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/FrameLink.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Takes a text of at most kFindBoxCharacters, and turns a longer one away whole: the box's own
// limit, one above, would otherwise cut it where it stands.
class WholeTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override
    {
        // Invalid rather than Intermediate makes the box refuse the edit whole, keeping the text
        // it had and emitting inputRejected.
        return text.size() <= kFindBoxCharacters ? Acceptable : Invalid;
    }
};

} // namespace

frmFindReplace::frmFindReplace(QWidget* parent)
    // The main window owns the dialog, so it stays in front of it.
    : QDialog(parent ? parent : FrameWindowIfLoaded())
{
    setObjectName(QStringLiteral("frmFindReplace"));
    setWindowTitle(QStringLiteral("Find/Replace"));
    setModal(false);

    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    TabStrip1->addTab(QStringLiteral("      Find      "));
    TabStrip1->addTab(QStringLiteral("      Replace      "));
    TabStrip1->setTabToolTip(0, QStringLiteral("Find text"));
    TabStrip1->setTabToolTip(1, QStringLiteral("Replace text"));
    TabStrip1->setExpanding(false);

    lblFind = named(new QLabel(QStringLiteral("Fi&nd:"), this), "lblFind");
    txtFind = named(new QLineEdit(this), "txtFind", QStringLiteral("This is the text to be found"));
    lblFind->setBuddy(txtFind);
    lblReplace = named(new QLabel(QStringLiteral("Re&place:"), this), "lblReplace");
    txtReplace = named(new QLineEdit(this), "txtReplace",
                       QStringLiteral("This is the text that will replace the found text"));
    lblReplace->setBuddy(txtReplace);

    Frame1 = named(new QGroupBox(QStringLiteral("Direction"), this), "Frame1");
    optDirection[0] = named(new QRadioButton(QStringLiteral("&Up"), Frame1), "optDirection_0",
                            QStringLiteral("Search for text above the current cursor location"));
    optDirection[1] = named(new QRadioButton(QStringLiteral("&Down"), Frame1), "optDirection_1",
                            QStringLiteral("Search for text below the current cursor location"));
    auto* directionLayout = new QHBoxLayout(Frame1);
    directionLayout->addWidget(optDirection[0]);
    directionLayout->addWidget(optDirection[1]);
    chkCase = named(new QCheckBox(QStringLiteral("Match &Case"), this), "chkCase",
                    QStringLiteral("Specifies a case-sensitive search"));

    cmdFind = named(new QPushButton(QStringLiteral("&Find Next"), this), "cmdFind",
                    QStringLiteral("Click here to find the next instance of the text"));
    cmdReplace = named(new QPushButton(QStringLiteral("&Replace"), this), "cmdReplace",
                       QStringLiteral("Click here to replace the currently selected 'found' text"));
    cmdReplaceAll = named(new QPushButton(QStringLiteral("Replace &All"), this), "cmdReplaceAll",
                          QStringLiteral("Click here to replace all instances of the 'found' text"));
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdFind->setDefault(true);
    for (QLineEdit* box : {txtFind, txtReplace}) {
        // The limit bounds what a paste costs before the validator refuses it.
        box->setMaxLength(kFindBoxCharacters + 1);
        // The validator is parented to its box and goes with it.
        box->setValidator(new WholeTextValidator(box));
        // Both the length limit and the validator report through inputRejected; refuseTooLongText
        // merges the two reports of one paste.
        connect(box, &QLineEdit::inputRejected, this, &frmFindReplace::refuseTooLongText);
    }

    auto* boxes = new QGridLayout;
    boxes->addWidget(lblFind, 0, 0);
    boxes->addWidget(txtFind, 0, 1);
    boxes->addWidget(lblReplace, 1, 0);
    boxes->addWidget(txtReplace, 1, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(Frame1);
    options->addWidget(chkCase);
    auto* left = new QVBoxLayout;
    left->addLayout(boxes);
    left->addLayout(options);
    left->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdReplace);
    buttons->addWidget(cmdReplaceAll);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addLayout(body);

    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(txtFind, &QLineEdit::textChanged, this, [this] { txtFind_Change(); });
    connect(txtReplace, &QLineEdit::textChanged, this, [this] { txtReplace_Change(); });
    connect(chkCase, &QCheckBox::toggled, this, [this] { chkCase_Click(); });
    // toggled fires for both radios when the choice moves; only the one switched on writes its
    // index, so gFindDirection holds 0 for Up and 1 for Down.
    for (int index = 0; index < 2; ++index)
        connect(optDirection[index], &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                optDirection_Click(index);
        });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
    connect(cmdReplaceAll, &QPushButton::clicked, this, [this] { cmdReplaceAll_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Runs last, once every widget and connection exists.
    Form_Load();
}

void frmFindReplace::Form_Load()
{
    // The direct call sets the Find layout even though index 0 is already current and no
    // currentChanged arrives.
    TabStrip1->setCurrentIndex(0);
    TabStrip1_Click();
    // The buttons wait for text in the find box; txtFind_Change enables them.
    cmdFind->setEnabled(false);
    cmdReplace->setEnabled(false);
    cmdReplaceAll->setEnabled(false);
    {
        // Both radios are blocked: checking Down also unchecks Up, and neither toggle should reach
        // optDirection_Click; the global is set directly below instead.
        const QSignalBlocker blockDown(optDirection[1]);
        const QSignalBlocker blockUp(optDirection[0]);
        optDirection[1]->setChecked(true);
    }
    gFindDirection = 1;
    // The box shows the case rule in force, left from an earlier use or another search.
    const QSignalBlocker blockCase(chkCase);
    // Blocked so that reading gFindMatchCase does not write it back through chkCase_Click.
    chkCase->setChecked(gFindMatchCase != 0);
}

void frmFindReplace::TabStrip1_Click()
{
    const bool replacing = TabStrip1->currentIndex() == 1;
    lblReplace->setVisible(replacing);
    txtReplace->setVisible(replacing);
    cmdReplace->setVisible(replacing);
    cmdReplaceAll->setVisible(replacing);
}

void frmFindReplace::txtFind_Change()
{
    const bool any = !txtFind->text().isEmpty();
    cmdFind->setEnabled(any);
    cmdReplace->setEnabled(any);
    cmdReplaceAll->setEnabled(any);
}

void frmFindReplace::txtReplace_Change()
{
    // Emptying the replace box leaves Replace and Replace All as they were; any other text sets
    // them by whether the find box has text.
    if (txtReplace->text().isEmpty())
        return;
    const bool any = !txtFind->text().isEmpty();
    cmdReplace->setEnabled(any);
    cmdReplaceAll->setEnabled(any);
}

void frmFindReplace::chkCase_Click()
{
    gFindMatchCase = chkCase->isChecked() ? 1 : 0;
}

void frmFindReplace::optDirection_Click(int index)
{
    gFindDirection = index;
}

void frmFindReplace::takeShownSearch()
{
    gFindText = txtFind->text();
    gLastFindText = gFindText;
    gFindMatchCase = chkCase->isChecked() ? 1 : 0;
    gFindDirection = optDirection[1]->isChecked() ? 1 : 0;
}

void frmFindReplace::focusDocument()
{
    if (Form2* form = ActiveForm())
        form->RichTextBox1->SetFocus();
}

void frmFindReplace::takeFocusBack()
{
    // A dialog that is no longer visible stays hidden.
    if (isVisible()) {
        activateWindow();
        raise();
    }
}

void frmFindReplace::cmdFind_Click()
{
    takeShownSearch();
    // FindText runs with the document focused; takeFocusBack then returns the dialog to the front.
    focusDocument();
    FindText();
    takeFocusBack();
}

void frmFindReplace::cmdReplace_Click()
{
    Form2* form = ActiveForm();
    // With no document window open the click does nothing.
    if (!form)
        return;
    RichTextBox* box = form->RichTextBox1;
    if (!box->SelText().isEmpty()) {
        // Whatever the selection holds is replaced; the next click searches again.
        box->setSelText(txtReplace->text());
    } else {
        // With nothing selected the click only searches, as Find Next does.
        takeShownSearch();
        box->SetFocus();
        FindText();
    }
    takeFocusBack();
}

void frmFindReplace::cmdReplaceAll_Click()
{
    takeShownSearch();
    focusDocument();
    // The replace text is read from its box directly; only the find text goes through the globals.
    ReplaceAllInActiveDocument(gFindText, txtReplace->text());
    takeFocusBack();
}

void frmFindReplace::cmdCancel_Click()
{
    // Cancel keeps the find text and case rule for later searches but leaves gFindDirection and
    // gLastFindText as they were.
    gFindText = txtFind->text();
    gFindMatchCase = chkCase->isChecked() ? 1 : 0;
    DefaultInstance<frmFindReplace>::unloadLater();
}

void frmFindReplace::refuseTooLongText()
{
    // One paste may be turned away twice (the limit, then the validator): said once, after the
    // box has put its text back.
    if (m_refusalPending)
        return;
    m_refusalPending = true;
    // A zero-delay timer runs after the current event has finished, when the box has its text
    // back; clearing the flag there lets the next refused paste be reported again.
    QTimer::singleShot(0, this, [this] {
        m_refusalPending = false;
        MsgBox(TooLongForFindBoxMessage(QStringLiteral("The text")), vbExclamation);
    });
}

void frmFindReplace::reject()
{
    cmdCancel_Click();
}

void frmFindReplace::closeEvent(QCloseEvent* event)
{
    // Closing the window unloads it, without Cancel's copying of the boxes.
    event->accept();
    DefaultInstance<frmFindReplace>::unloadLater();
}

void frmFindReplace::showModeless()
{
    // raise and activateWindow also bring a dialog that was already open to the front.
    show();
    raise();
    activateWindow();
    // What the user types next goes into the box, replacing what it offers.
    QLineEdit* box = m_replaceFirst && txtReplace->isVisible() ? txtReplace : txtFind;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void frmFindReplace::putReplaceBoxFirst()
{
    m_replaceFirst = true;
    // The two calls chain replace box, find box, tab bar, so Tab from the replace box leads to the
    // find box.
    QWidget::setTabOrder(txtReplace, txtFind);
    QWidget::setTabOrder(txtFind, TabStrip1);
}
