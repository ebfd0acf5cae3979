/*
 * A site manager window: the drive, folder and file lists choose a file, and a click shows it as a
 * picture or runs a PageCheck over the page, while the Check Site button runs a SiteCheck starting
 * from the selected page. Both checks run on the calling thread and call back through a progress
 * function that, at most every 40 ms, refreshes the labels and pumps events with DoEvents; a
 * QPointer tells whether the window was destroyed meanwhile. m_checking and m_analysing allow one
 * run at a time and make clicks, Esc, closing and status tips wait or do nothing. Globals such as
 * gSitePath, gSiteFolder, gPageBytes and AnalysisRunning carry state shared with code elsewhere.
 * InstallSiteMngrCommand registers the commands that open the window, modally for index 1 and
 * modelessly for index 0.
 */
#include "site/SiteMngr.h"

#include "common/FileListBoxes.h"
#include "documents/BrowserPreview.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/FileAccess.h"
#include "platform/FrameLink.h"
#include "platform/PictureFile.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/ShellServices.h"
#include "site/FileHelpers.h"
#include "site/LinkCheck.h"
#include "site/SiteCheck.h"
#include "site/SiteCheckDisk.h"
#include "site/SiteMngrRows.h"

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTreeView>

#include <limits>

namespace {

const QString kCaption = QStringLiteral("Site Rover");
// The semicolon-separated masks File1 lists with, set in Dir1_Change.
const QString kFilePattern = QStringLiteral("*.shtml;*.jpg;*.html;*.htm;*.gif;*.asp");
const QString kWeightCaption = QStringLiteral("Document weight (file size including images, etc.):");
// Windows repaint and take input this often while a check runs.
constexpr qint64 kYieldMilliseconds = 40;

// "/site" becomes "/site/"; "/site/" stays as it is.
QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// An empty text for a missing file, else the modification time in the locale's short format.
QString dateText(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
}

// The folder the Site Rover command opens on: the current document's, else the web-page folder.
QString startFolder()
{
    // A saved document's caption is its path; an untitled one gives no folder.
    if (Form2* form = ActiveForm(); form && !IsUntitledCaption(form->Caption())) {
        const QString folder = QFileInfo(form->Caption()).absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    if (!gWorkingDirectory.isEmpty() && QFileInfo(gWorkingDirectory).isDir())
        return gWorkingDirectory;
    return QDir::homePath();
}

} // namespace

// With no parent the frame window is used; Qt::Window still makes it a window of its own.
SiteMngr::SiteMngr(QWidget* parent)
    : QDialog(parent ? parent : FrameWindowIfLoaded(), Qt::Window)
{
    setObjectName(QStringLiteral("SiteMngr"));
    setWindowTitle(kCaption);
    // The menus and controls must exist before the connections below are made to them.
    buildMenus();
    buildControls();

    connect(Drive1, &DriveListBox::Change, this, &SiteMngr::Drive1_Change);
    connect(Dir1, &DirListBox::Change, this, &SiteMngr::Dir1_Change);
    connect(File1, &FileListBox::Click, this, &SiteMngr::File1_Click);
    connect(Command1, &QPushButton::clicked, this, &SiteMngr::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SiteMngr::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &SiteMngr::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &SiteMngr::Command4_Click);
    // Only a flag: the running check sees it at its next progress call.
    connect(cmdStop, &QPushButton::clicked, this, [this] { m_stopRequested = true; });
    connect(ListView1, &QTreeView::doubleClicked, this, &SiteMngr::ListView1_DblClick);
    // A right click on a file opens the functions menu on that file's full path.
    connect(File1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QListWidgetItem* item = File1->itemAt(at))
            showFunctionsMenu(selectedFolder() + item->text(), File1->viewport()->mapToGlobal(at));
    });
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (const QModelIndex index = ListView1->indexAt(at); index.isValid())
            showFunctionsMenu(rowPage(index.row()), ListView1->viewport()->mapToGlobal(at));
    });
    // The drop point comes in window coordinates; Dir1_DragDrop wants twips from the folder list's
    // corner.
    connect(Hsplitter, &SiteSplitter::dropped, this, [this](QPoint at) {
        const QPoint onList = Dir1->mapFrom(this, at);
        Dir1_DragDrop(QStringLiteral("Hsplitter"), PixelsToTwips(onList.x()), PixelsToTwips(onList.y()));
    });
    connect(Vsplitter, &SiteSplitter::dropped, this, [this](QPoint at) {
        const QPoint onList = Dir1->mapFrom(this, at);
        Dir1_DragDrop(QStringLiteral("Vsplitter"), PixelsToTwips(onList.x()), PixelsToTwips(onList.y()));
    });

    // These actions work on m_functionsPath rather than on the current selection.
    connect(mnuQuickView, &QAction::triggered, this, [this] { quickView(m_functionsPath); });
    connect(mnuOpenQuorvan, &QAction::triggered, this, [this] { openInQuorvan(m_functionsPath); });
    connect(mnuOpenGraphics, &QAction::triggered, this, [this] { openInGraphicsEditor(m_functionsPath); });
    connect(mnuViewBrowser, &QAction::triggered, this,
            [this] { ShowFileInBrowser(QStringLiteral("Browser"), m_functionsPath, this); });
    connect(mnuProperties, &QAction::triggered, this, [this] { ShowFileProperties(m_functionsPath, this); });
    connect(mnuPreferences, &QAction::triggered, this, [] { RunCommand(Cmd::OptionsFrm); });

    // The status bar starts with the file list's hint.
    setStatus(File1->statusTip());
}

SiteMngr::~SiteMngr() = default;

void SiteMngr::openFor(bool wholeSite)
{
    // The whole-site case only sets the folder on the first opening, when Dir1 has no path yet.
    if (wholeSite) {
        // Opened again while open, the window keeps its place.
        if (Dir1->Path().isEmpty()) {
            Drive1->selectDriveOf(startFolder());
            Dir1->setPath(startFolder());
        }
        return;
    }
    const QFileInfo page(gSitePath);
    Drive1->selectDriveOf(page.absolutePath());
    Dir1->setPath(page.absolutePath());
    const QList<QListWidgetItem*> found = File1->findItems(page.fileName(), Qt::MatchExactly);
    {
        // Without this, selecting the page could start File1_Click and a second analysis of it.
        const QSignalBlocker quiet(File1);
        File1->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    }
    gSiteFolder = withSlash(page.absolutePath());
    // Set before analysePage so that clicks, Esc and status tips wait while it runs.
    m_analysing = true;
    AnalysisRunning = 1;
    ViewMode = QStringLiteral("Page");
    Command2->setEnabled(false);
    analysePage(gSitePath);
}

QString SiteMngr::selectedFolder() const
{
    return withSlash(Dir1->Path());
}

QString SiteMngr::selectedPath() const
{
    const QString name = File1->FileName();
    return name.isEmpty() ? QString() : selectedFolder() + name;
}

void SiteMngr::setStatus(const QString& text)
{
    StatusText->setText(text);
}

void SiteMngr::setInformationRowsVisible(bool visible)
{
    for (QLabel* label : {Label7, Label8, Label9, Label10, Label11, Label12})
        label->setVisible(visible);
}

// SlowDownloadCount turns bytes into seconds, which SplitDownloadTime splits into gDownloadMinutes
// and gDownloadSeconds for the label.
void SiteMngr::showDownloadTime(qint64 bytes)
{
    gSlowDownloadSeconds = SlowDownloadCount(bytes);
    SplitDownloadTime(gSlowDownloadSeconds);
    Label12->setText(Str(gDownloadMinutes) + QStringLiteral(" minutes ") + Str(gDownloadSeconds)
                     + QStringLiteral(" seconds"));
}

void SiteMngr::File1_Click()
{
    // While the site is checked its rows and counters stay; the click only selects.
    if (m_checking || m_analysing)
        return;
    const QString name = File1->FileName();
    if (name.isEmpty())
        return;
    // Zeroed so that a picture's download time counts the picture alone: showImage adds its size
    // to gPageBytes.
    gPageBytes = 0;
    AnalysisRunning = 1;
    ViewMode = QStringLiteral("Page");
    Command2->setEnabled(false);
    gSiteFolder = selectedFolder();
    gSitePath = gSiteFolder + name;
    // A picture is not analysed, so m_analysing stays false and AnalysisRunning stays 1.
    if (IsImageName(name)) {
        showImage(gSitePath);
        return;
    }
    m_analysing = true;
    analysePage(gSitePath);
}

void SiteMngr::showImage(const QString& path)
{
    ListView1->setVisible(false);
    Picture1->setVisible(true);
    // Read as the checks read a file, so a pipe or a link into the system's folders is never opened.
    QPixmap picture;
    // A fresh SiteDisk, so no answer cached by an earlier one is reused.
    if (SiteDisk().isFile(path))
        picture = QPixmap::fromImage(ReadPictureFile(path));
    // Scaled only down, keeping its shape: 800×600 into a 400×400 box becomes 400×300; a smaller
    // picture keeps its size.
    if (!picture.isNull() && (picture.width() > Picture1->width() || picture.height() > Picture1->height()))
        picture = picture.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Picture1->setPixmap(picture);
    setInformationRowsVisible(true);
    Label2->clear();
    Label4->clear();
    Label4->setVisible(false);
    Label3->setVisible(true);
    Label3->setText(path);
    Label3->setToolTip(path);
    const qint32 size = FileSizeOf(path);
    Label9->setText(Str(size) + QStringLiteral(" bytes"));
    Label10->setText(dateText(path));
    Label5->clear();
    showDownloadTime(qint64(gPageBytes) + size);
}

// Runs a PageCheck over the page and waits for it, keeping the window live through the progress
// callback, then fills the list, the title and the size, weight and download-time rows.
void SiteMngr::analysePage(const QString& path)
{
    Picture1->setVisible(false);
    Picture1->clear();
    ListView1->setVisible(true);
    SetBusyCursor(true);
    Label5->setVisible(true);
    Label5->setText(kWeightCaption);
    setInformationRowsVisible(true);
    setWindowTitle(kCaption);
    Label3->setVisible(true);
    Label3->setText(path);
    Label3->setToolTip(path);
    m_rows->setRows({});
    m_rows->setThirdHeading(QStringLiteral("Title"));
    gPageBytes = 0;

    PageCheck check(path, selectedFolder());
    QPointer<SiteMngr> self(this);
    QElapsedTimer since;
    bool first = true;
    // The callback takes the locals by reference, which holds because run returns before they go
    // out of scope; the first call always refreshes, later ones at most every 40 ms.
    check.setProgress([&] {
        if (!self)
            return false;
        if (!first && since.elapsed() < kYieldMilliseconds)
            return true;
        first = false;
        since.restart();
        setStatus(check.statusText());
        Label4->setText(check.operation());
        Label4->setVisible(!check.operation().isEmpty());
        // DoEvents may close and destroy the window; returning false then asks the check to stop.
        DoEvents();
        return !self.isNull();
    });
    check.run();
    SetBusyCursor(false);
    // The window is gone, so no member may be touched.
    if (!self)
        return;

    m_rows->setRows(check.rows());
    Text3->setText(QString::number(check.lastPosition()));
    // Capped to fit qint32: 3,000,000,000 image bytes become 2,147,483,647.
    gPageBytes = qint32(std::min<qint64>(check.imageBytes(), std::numeric_limits<qint32>::max()));
    const QString title = check.title().isEmpty() ? QStringLiteral("None") : check.title();
    Label2->setText(QStringLiteral("File Title: ") + title);
    Label4->clear();
    Label4->setVisible(false);
    const qint32 size = FileSizeOf(path);
    // A failed size (negative) counts as 0 in the weight, though Label9 still shows it: 12,000
    // image bytes plus a 3,000-byte page weigh 15,000.
    const qint64 weight = qint64(gPageBytes) + std::max<qint32>(size, 0);
    Label5->setText(kWeightCaption + QLatin1Char(' ') + Str(weight) + QStringLiteral(" bytes"));
    Label9->setText(Str(size) + QStringLiteral(" bytes"));
    Label10->setText(dateText(path));
    showDownloadTime(weight);
    setStatus(ListView1->statusTip());
    // Only now may clicks start another run.
    AnalysisRunning = 0;
    m_analysing = false;
    Command2->setEnabled(true);
}

// Checks the whole site from the selected page, showing the crawl queue, the error count and the
// rows as they grow, and a summary message when the check finishes.
void SiteMngr::Command2_Click()
{
    // One check at a time.
    if (m_checking || m_analysing)
        return;
    const QString name = File1->FileName();
    if (name.isEmpty() || IsImageName(name))
        return;
    SiteCheck check(selectedFolder(), name);
    // A start page that is no page of a site is refused before the window changes.
    if (!check.canStart())
        return;

    m_checking = true;
    m_stopRequested = false;
    SetBusyCursor(true);
    gSiteErrorCount = 0;
    AnalysisRunning = 1;
    ViewMode = QStringLiteral("Site");
    Command2->setEnabled(false);
    Animation1->setVisible(true);
    cmdStop->setVisible(true);
    Label5->setVisible(true);
    Label5->setText(QStringLiteral("Number of pages in site:"));
    setInformationRowsVisible(false);
    Label2->setText(QStringLiteral("Results:"));
    setWindowTitle(kCaption + QStringLiteral(" - ") + name);
    ParsedFilesList->clear();
    m_rows->setThirdHeading(QStringLiteral("Web page containing the error"));
    Label4->setVisible(true);
    Picture1->setVisible(false);
    ListView1->setVisible(true);

    // The list reads the check's rows where the check keeps them, as they come.
    m_rows->follow(&check.rows());
    QPointer<SiteMngr> self(this);
    QElapsedTimer since;
    bool first = true;
    QElapsedTimer sinceRowsGrew;
    qint64 rowsWait = 0;
    qsizetype pagesShown = 0;
    // Adds only the queue entries not yet listed: with pagesShown 5 and a queue of 8, entries 5 to
    // 7 are added.
    auto refresh = [&] {
        const QStringList& queue = check.queue();
        for (qsizetype i = pagesShown; i < queue.size(); ++i)
            ParsedFilesList->addItem(queue[i]);
        pagesShown = queue.size();
        Label4->setText(ErrorCountText(check.errorCount()));
        Label5->setText(PageCountText(queue.size()));
        // The start page's passes keep the earlier status text and no page name.
        if (check.pageIndex() > 0) {
            Label3->setText(queue[check.pageIndex()]);
            Label3->setToolTip(Label3->text());
            setStatus(check.statusText());
        }
    };
    check.setProgress([&] {
        if (!self || m_stopRequested)
            return false;
        if (!first && since.elapsed() < kYieldMilliseconds)
            return true;
        first = false;
        since.restart();
        refresh();
        // A long list is laid out afresh whenever it grows, which takes a while: it grows once the
        // check has had ten times as long as that took, while the counters keep up.
        const bool grow = !sinceRowsGrew.isValid() || sinceRowsGrew.elapsed() >= rowsWait;
        if (grow) {
            sinceRowsGrew.start();
            m_rows->grown();
        }
        DoEvents();
        if (grow)
            rowsWait = 10 * sinceRowsGrew.elapsed();
        return self && !m_stopRequested;
    });
    // run reports false when it did not finish, and then no message is shown.
    const bool finished = check.run();
    SetBusyCursor(false);
    // The window was destroyed while events ran, so nothing here may be touched.
    if (!self)
        return;

    refresh();
    m_rows->keep(check.rows());
    Label3->clear();
    Label3->setToolTip(QString());
    setStatus(QStringLiteral("Done!"));
    Label4->setText(ErrorCountText(check.errorCount()));
    Label5->setText(PageCountText(check.queue().size()));
    AnalysisRunning = 0;
    Animation1->setVisible(false);
    cmdStop->setVisible(false);
    Command2->setEnabled(true);
    m_checking = false;
    // Set by closeEvent during the check: the window now closes with no message.
    if (m_closeAfterCheck) {
        m_closeAfterCheck = false;
        close();
        return;
    }
    if (finished) {
        // The results stay on screen whatever became of the reports.
        QString message = SiteCheckDoneMessage(check.root());
        // Each report problem is added after a blank line.
        for (const QString& problem : check.reportProblems())
            message += QStringLiteral("\r\n\r\n") + problem;
        MsgBox(message, vbOKOnly);
    }
}

void SiteMngr::Dir1_Change()
{
    File1->setPathAndPattern(Dir1->Path(), kFilePattern);
}

void SiteMngr::Drive1_Change()
{
    // A drive that cannot be read leaves the folder list where it was, without a word.
    Dir1->setPath(Drive1->Drive());
}

void SiteMngr::reject()
{
    // Esc stops a running check; the window stays.
    if (m_checking) {
        // Esc during a check only stops it; the window stays.
        m_stopRequested = true;
        return;
    }
    QDialog::reject();
    // Otherwise the default instance is released once the dialog is hidden.
    DefaultInstance<SiteMngr>::unloadLater();
}

void SiteMngr::closeEvent(QCloseEvent* event)
{
    // The close waits for the check: Command2_Click closes the window when run returns.
    if (m_checking) {
        // The check ends at its next value, then the window closes.
        m_stopRequested = true;
        m_closeAfterCheck = true;
        event->ignore();
        return;
    }
    event->accept();
    // Goes through reject so the default instance is released as on Esc.
    reject();
}

bool SiteMngr::event(QEvent* event)
{
    // The lists' hints go to the window's own status bar.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (!tip.isEmpty() && !m_checking && !m_analysing)
            setStatus(tip);
        // Always consumed, so a hint never reaches a parent's status bar, even when it is not
        // shown.
        return true;
    }
    return QDialog::event(event);
}

namespace {

// The document window's Check Links: the site manager, modal, on the saved page.
void checkLinks(const CommandArgs& args)
{
    // Both flags cleared, so the SiteMngr command opens on this one page and not on the whole
    // site.
    gSiteWholeSite2 = 0;
    gSiteWholeSite = 0;
    Form2* form = DocumentFor(args);
    if (!form)
        return;
    const QString caption = form->Caption();
    // Any caption starting with "untitled", in any case, is refused.
    if (caption.left(8).toUpper() == QLatin1String("UNTITLED")) {
        MsgBox(kSaveBeforeVerifying, vbOKOnly);
        return;
    }
    gSitePath = caption;
    // "/web/a/index.html" gives "/web/a/"; a caption with no "/" gives an empty folder.
    gSiteFolder = caption.left(caption.lastIndexOf(QLatin1Char('/')) + 1);
    // Index 1: the site manager is modal for the check of one page.
    RunCommand(Cmd::SiteMngr, CommandArgs{1, {}, args.window});
}

} // namespace

void InstallSiteMngrCommand()
{
    InstallCommand(Cmd::SiteMngr, [](const CommandArgs& args) {
        // A QPointer, since openFor pumps events and the window may be destroyed before it
        // returns.
        QPointer<SiteMngr> window = DefaultInstance<SiteMngr>::get();
        const bool wholeSite = gSiteWholeSite != 0;
        // A running check or page analysis keeps the window as it is.
        if (window->isBusy()) {
            window->raise();
            window->activateWindow();
            return;
        }
        // Modal: the page is analysed before the window shows, and once ShowModal returns with the
        // window hidden, the instance is unloaded.
        if (args.index == 1 && !window->isVisible()) {
            window->openFor(wholeSite);
            if (!window)
                return;
            ShowModal(window);
            if (window && !window->isVisible())
                DefaultInstance<SiteMngr>::unload();
            return;
        }
        // Shown first, so the page analysis can be watched.
        window->show();
        window->raise();
        window->activateWindow();
        window->openFor(wholeSite);
    });
    InstallCommand(Cmd::mnuVerifyLinks, checkLinks);
    InstallCommand(Cmd::mnuSiteRover, [](const CommandArgs& args) {
        // Both flags set, so openFor opens on the current document's folder rather than analysing
        // one page.
        gSiteWholeSite2 = 1;
        gSiteWholeSite = 1;
        // Index 0: modeless, beside the documents.
        RunCommand(Cmd::SiteMngr, CommandArgs{0, {}, args.window});
    });
}
