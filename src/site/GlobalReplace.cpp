/*
 * A dialog for finding or replacing text across several HTML files. One tab takes the find and
 * replace texts, the case option and a drive, folder and file list; the other lists the results
 * per file through a GlobalReplaceModel. The constructor builds both tabs, connects each control
 * to its handler and ends with Form_Load, which fills the boxes and lists. Find and Replace pass
 * the work to StartFindReplace with a mode, while Stop, closing and the destructor call stop on
 * m_run when one exists. ShowGlobalReplace shows a single default instance, modeless or modal, and
 * unloadWindow hands it back to DefaultInstance.
 */
#include "site/GlobalReplace.h"

#include "common/FileListBoxes.h"
#include "documents/FindReplace.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"
#include "platform/OpeningFocus.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "site/FileHelpers.h"
#include "site/GlobalReplaceModel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

QString gGlobalReplaceFile;

namespace {

const QString kInstructions = QStringLiteral(
    "You can replace text in more than one HTML document by entering in the text to find and replace in the "
    "input boxes below.  In the file list to the right, select the files you wish to perform the operation on "
    "and then click the 'Replace' button.");
const QString kResultsExplanation = QStringLiteral(
    "Listed below are the results for the Global Find or Replace.  Doubleclick a file to open it and Quorvan "
    "will highlight the text you are looking for.");

// A plain-text box fixed at three lines high: three line spacings, plus the frame on both sides
// and the document margin on both sides, so the layout never stretches or squeezes it. Tab moves
// focus instead of typing a tab.
QPlainTextEdit* textBox(QWidget* parent, const char* name)
{
    auto* box = named(new QPlainTextEdit(parent), name);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const int lines = 3;
    const QFontMetrics metrics(box->font());
    box->setFixedHeight(metrics.lineSpacing() * lines + 2 * box->frameWidth()
                        + int(box->document()->documentMargin() * 2));
    return box;
}

// A box's text as typed: line breaks as CR LF, nothing else changed (no-break spaces stay).
QString boxText(const QPlainTextEdit* box)
{
    // toRawText is used because toPlainText would turn no-break spaces into spaces. It leaves
    // block and line separators raw, so both become "\n" first, and ToCrLf then writes each as CR
    // LF.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return RichTextBox::ToCrLf(text);
}

} // namespace

// The frame window is the parent when none is given. Every widget is built before any connect,
// because each connect needs its sender to exist, and Form_Load runs last so that the text it puts
// in Text1 already reaches Text1_Change.
GlobalReplace::GlobalReplace(QWidget* parent)
    : QDialog(parent ? parent : FrameWindowIfLoaded())
{
    setObjectName(QStringLiteral("GlobalReplace"));
    setWindowTitle(QStringLiteral("Global Find and Replace"));
    setModal(false);

    TabStrip1 = named(new QTabWidget(this), "TabStrip1");
    Picture1[0] = named(new QWidget, "Picture1_0");
    Picture1[1] = named(new QWidget, "Picture1_1");
    TabStrip1->addTab(Picture1[0], QStringLiteral("     Find and Replace     "));
    TabStrip1->addTab(Picture1[1], QStringLiteral("     Results     "));
    buildFindPage();
    buildResultsPage();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    resize(680, 500);

    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { Text1_Change(); });
    connect(chkCase, &QCheckBox::toggled, this, [this] { chkCase_Click(); });
    connect(Drive1, &DriveListBox::Change, this, [this] { Drive1_Change(); });
    connect(Dir1, &DirListBox::Change, this, [this] { Dir1_Change(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // A single click only records the row's file in gSitePath.
    connect(ListView1, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        ListView1_ItemClick(index.row());
    });
    // activated records the row first and then calls ListView1_DblClick, so the path is set before
    // that handler runs.
    connect(ListView1, &QTreeView::activated, this, [this](const QModelIndex& index) {
        ListView1_ItemClick(index.row());
        ListView1_DblClick();
    });

    Form_Load();
}

GlobalReplace::~GlobalReplace()
{
    // A run still under way stops before its next file.
    if (m_run)
        m_run->stop(RunStop::WindowClosed);
}

// Builds the Find and Replace tab: the two text boxes and the case box on the left, the drive,
// folder and file lists on the right, and the buttons below. Each widget gets the page as parent,
// so it belongs to the tab before the layouts place it.
void GlobalReplace::buildFindPage()
{
    QWidget* page = Picture1[0];
    Label3 = named(new QLabel(kInstructions, page), "Label3");
    Label3->setWordWrap(true);
    Label1 = named(new QLabel(QStringLiteral("Find this text:"), page), "Label1");
    Text1 = textBox(page, "Text1");
    Label1->setBuddy(Text1);
    Label2 = named(new QLabel(QStringLiteral("Replace with this text:"), page), "Label2");
    Text2 = textBox(page, "Text2");
    Label2->setBuddy(Text2);
    chkCase = named(new QCheckBox(QStringLiteral("Match Case"), page), "chkCase");

    Drive1 = named(new DriveListBox(page), "Drive1");
    Dir1 = named(new DirListBox(page), "Dir1");
    File1 = named(new FileListBox(page), "File1");
    File1->setDragEnabled(false);
    File1->setListsEveryName(true);

    cmdFind = named(new QPushButton(QStringLiteral("&Find"), page), "cmdFind");
    cmdReplace = named(new QPushButton(QStringLiteral("&Replace"), page), "cmdReplace");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), page), "cmdCancel");
    // With autoDefault off, a focused button does not become the dialog's default, so Enter does
    // not press Find, Replace or Cancel.
    for (QPushButton* button : {cmdFind, cmdReplace, cmdCancel})
        button->setAutoDefault(false);

    // Animation1 groups the progress label, bar and Stop button, and starts hidden.
    Animation1 = named(new QWidget(page), "Animation1");
    ProgressBar1 = named(new QProgressBar(Animation1), "ProgressBar1");
    ProgressBar1->setTextVisible(true);
    lblProgress = named(new QLabel(Animation1), "lblProgress");
    lblProgress->setTextFormat(Qt::PlainText);
    lblProgress->setMinimumWidth(10);
    // The Ignored horizontal policy lets a long progress text be cut off instead of widening the
    // dialog; the minimum width keeps the label from vanishing.
    lblProgress->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cmdStop = named(new QPushButton(QStringLiteral("&Stop"), Animation1), "cmdStop");
    cmdStop->setAutoDefault(false);
    auto* progress = new QGridLayout(Animation1);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->addWidget(lblProgress, 0, 0, 1, 2);
    progress->addWidget(ProgressBar1, 1, 0);
    progress->addWidget(cmdStop, 1, 1);
    QSizePolicy keepPlace = Animation1->sizePolicy();
    // Keeping its size while hidden reserves the space, so the left column does not shift when
    // progress appears.
    keepPlace.setRetainSizeWhenHidden(true);
    Animation1->setSizePolicy(keepPlace);
    Animation1->hide();

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(Label1);
    boxes->addWidget(Text1);
    boxes->addSpacing(6);
    boxes->addWidget(Label2);
    boxes->addWidget(Text2);
    boxes->addSpacing(6);
    boxes->addWidget(chkCase);
    // The stretch pushes the progress area to the bottom of the left column.
    boxes->addStretch(1);
    boxes->addWidget(Animation1);

    auto* lists = new QVBoxLayout;
    lists->addWidget(Drive1);
    lists->addWidget(Dir1, 1);
    lists->addWidget(File1, 2);

    auto* middle = new QHBoxLayout;
    // The boxes and the lists share the width 3 to 2.
    middle->addLayout(boxes, 3);
    middle->addSpacing(8);
    middle->addLayout(lists, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdReplace);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label3);
    layout->addSpacing(4);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
}

// Builds the results tab: a flat, read-only list over Results, one row selected at a time, with
// the dialog owning the model. ListView1_ItemClick reads rows back through Results->result.
void GlobalReplace::buildResultsPage()
{
    QWidget* page = Picture1[1];
    Label4 = named(new QLabel(kResultsExplanation, page), "Label4");
    Label4->setWordWrap(true);
    Results = new GlobalReplaceModel(this);
    ListView1 = named(new QTreeView(page), "ListView1");
    ListView1->setModel(Results);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setStretchLastSection(true);
    ListView1->header()->setSectionsMovable(false);
    Command4 = named(new QPushButton(QStringLiteral("&Cancel"), page), "Command4");
    Command4->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command4);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label4);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
}

// chkCase is built unchecked, so this first call resets gFindMatchCase to 0 each time the dialog
// is created.
void GlobalReplace::Form_Load()
{
    chkCase_Click();

    // The web-page folder, or the home folder when it cannot be read.
    QString start = gWorkingDirectory;
    if (start.isEmpty() || !QDir(start).exists())
        start = QDir::homePath();
    Drive1->selectDriveOf(start);
    File1->setPattern(kGlobalReplacePattern);
    // If the start folder cannot be set, the home folder is tried instead.
    if (!Dir1->setPath(start))
        Dir1->setPath(QDir::homePath());
    // The file list is moved to the folder only when the two paths differ, so a refresh already
    // done through Dir1's Change is not repeated.
    if (File1->Path() != Dir1->Path())
        Dir1_Change();

    TabStrip1->setCurrentIndex(0);
    // The filename column takes most of the width; the count has the rest.
    ListView1->header()->resizeSection(0, 470);

    // The find box: the current document's selection, or the last text searched for when the
    // document is empty.
    if (Form2* form = ActiveForm()) {
        // A non-empty document supplies its selection; an empty selection leaves the find box
        // empty and both run buttons off.
        RichTextBox* box = form->RichTextBox1;
        if (box->TextLength() > 0) {
            Text1->setPlainText(RichTextBox::ToBlockBreaks(box->SelText()));
        } else {
            // Otherwise the last search text is offered, already selected, so typing replaces it.
            Text1->setPlainText(RichTextBox::ToBlockBreaks(gLastFindText));
            Text1->selectAll();
        }
    }
    // Called directly because no textChanged fires when there is no active form or the text set is
    // empty; the buttons must still match the box.
    Text1_Change();
}

void GlobalReplace::Text1_Change()
{
    // An empty find text has no hits to count and would only insert the replacement for ever.
    const bool any = !Text1->document()->isEmpty();
    // Both buttons also stay off while running() reports a run under way.
    cmdFind->setEnabled(any && !running());
    cmdReplace->setEnabled(any && !running());
}

void GlobalReplace::chkCase_Click()
{
    // Stored as 1 or 0 in gFindMatchCase on every toggle, so the global follows the box.
    gFindMatchCase = chkCase->isChecked() ? 1 : 0;
}

void GlobalReplace::Drive1_Change()
{
    // Points the folder list at the chosen drive through ChangeFolderListToDrive.
    ChangeFolderListToDrive(Drive1, Dir1);
}

void GlobalReplace::Dir1_Change()
{
    // Keeps the file list on the folder list's path, with the same pattern Form_Load sets.
    File1->setPathAndPattern(Dir1->Path(), kGlobalReplacePattern);
}

void GlobalReplace::cmdFind_Click()
{
    // The QPointer becomes null if the dialog is deleted while StartFindReplace runs, so Label4 is
    // changed only on a dialog that still exists.
    QPointer<GlobalReplace> self(this);
    StartFindReplace(ReplaceMode::Find);
    if (self)
        Label4->setText(QStringLiteral("Listed below are the results for your global search.\r\n\r\n"
                                       "Doubleclick a file to open it and Quorvan will highlight the text you are "
                                       "searching for."));
}

void GlobalReplace::cmdReplace_Click()
{
    // Same guard as in cmdFind_Click; only the results text differs.
    QPointer<GlobalReplace> self(this);
    StartFindReplace(ReplaceMode::Replace);
    if (self)
        Label4->setText(QStringLiteral("Listed below are the results for your global replace.\r\n\r\n"
                                       "Doubleclick a file to open it in Quorvan."));
}

// Cancel on either tab closes the window the same way, through unloadWindow.
void GlobalReplace::cmdCancel_Click()
{
    unloadWindow();
}

void GlobalReplace::Command4_Click()
{
    unloadWindow();
}

void GlobalReplace::cmdStop_Click()
{
    // Stops the run with the default reason, not the WindowClosed reason used on close, and the
    // window stays open.
    if (m_run)
        m_run->stop();
}

void GlobalReplace::ListView1_ItemClick(int row)
{
    // An invalid index gives row -1, and that row, like one beyond the model, is ignored, so
    // gSitePath keeps its last value.
    if (row >= 0 && row < Results->rowCount())
        gSitePath = Results->result(row).path;
}

QString GlobalReplace::findText() const
{
    // The find and replacement texts are read afresh from the boxes at each call, in CR LF form.
    return boxText(Text1);
}

QString GlobalReplace::replacementText() const
{
    return boxText(Text2);
}

// Shows, raises and activates the window, so it comes to the front even when it is already
// visible.
void GlobalReplace::showModeless()
{
    show();
    raise();
    activateWindow();
    GiveOpeningFocus(this);
}

// Esc and any other rejection close through Cancel, so the window is unloaded and a run stopped,
// rather than only hidden as QDialog::reject would leave it.
void GlobalReplace::reject()
{
    cmdCancel_Click();
}

void GlobalReplace::closeEvent(QCloseEvent* event)
{
    // The close is accepted and then handled like Cancel.
    event->accept();
    unloadWindow();
}

// Every way out ends here (Cancel on either tab, Esc, closing the window): m_closed is set, a run
// is stopped with WindowClosed, a modal session gets the Rejected result, and the default instance
// is given to unloadLater.
void GlobalReplace::unloadWindow()
{
    m_closed = true;
    if (m_run)
        m_run->stop(RunStop::WindowClosed);
    if (m_modal)
        setResult(QDialog::Rejected);
    DefaultInstance<GlobalReplace>::unloadLater();
}

void ShowGlobalReplace(bool modal)
{
    if (GlobalReplace* open = DefaultInstance<GlobalReplace>::ifLoaded(); open && open->isVisible()) {
        // Already open: the same window comes forward, whatever way it was opened.
        open->showModeless();
        return;
    }
    GlobalReplace* dialog = DefaultInstance<GlobalReplace>::get();
    if (!modal) {
        dialog->showModeless();
        return;
    }
    // A modal session first marks the dialog as shown modal. After ShowModal returns, the instance
    // is unloaded only if DefaultInstance still holds this same dialog, since it may have been
    // unloaded during the session.
    dialog->setShownModal(true);
    ShowModal(dialog);
    if (DefaultInstance<GlobalReplace>::ifLoaded() == dialog)
        DefaultInstance<GlobalReplace>::unload();
}

void InstallGlobalReplaceCommand()
{
    // The command opens the dialog modal only when its index equals kGlobalReplaceModal; every
    // other index opens it modeless.
    InstallCommand(Cmd::GlobalReplace,
                   [](const CommandArgs& args) { ShowGlobalReplace(args.index == kGlobalReplaceModal); });
}
