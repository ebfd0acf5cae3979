// The frame's start-up and shut-down: settings, window geometry, the file pane's placement, the
// start screen and the tip of the day, the first document window and the pages to open at start;
// and, when the frame closes, the stored geometry.
#include "mainwindow/MDIForm1.h"
#include "settings/TagCase.h"

#include "commands/AccessLogStats.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/MenuLevels.h"
#include "documents/OpenDocument.h"
#include "documents/RecentFiles.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "documents/TagColoring.h"
#include "mainwindow/mainmenu.h"
#include "mainwindow/Startup.h"
#include "mainwindow/TipOfTheDay.h"
#include "pages/NewPage.h"
#include "platform/CommandTable.h"
#include "platform/FileAccess.h"
#include "platform/FilePaneLink.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/ShellServices.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

int gStartupDone = 0;
int gBeginnerStart = 0;
std::function<void()> gEndProgram;

namespace {

// How often a close held back by a running colouring is tried again.
constexpr int kCloseRetryMs = 50;

QSize screenSizeTwips(const QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize pixels = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    return {PixelsToTwips(pixels.width()), PixelsToTwips(pixels.height())};
}

} // namespace

bool SettingIs(const QString& value, const QString& expected)
{
    return value.compare(expected, Qt::CaseInsensitive) == 0;
}

int TwipsFromStoredNumber(double value)
{
    constexpr double kLimit = 100000000; // far beyond any screen, well inside int after conversion
    if (std::isnan(value))
        return 0;
    return int(std::lround(std::clamp(value, -kLimit, kLimit)));
}

WindowPlacement RestoredWindowPlacement(const QString& left, const QString& top, const QString& width,
                                        const QString& height, QSize screenTwips)
{
    WindowPlacement placement;
    const double x = LeadingNumber(left);
    const double y = LeadingNumber(top);
    placement.left = x <= 0 ? 0 : TwipsFromStoredNumber(x);
    placement.top = y <= 0 ? 0 : TwipsFromStoredNumber(y);

    double w = LeadingNumber(width);
    double h = LeadingNumber(height);
    if (w == 0)
        w = screenTwips.width();
    if (h == 0)
        h = screenTwips.height();
    // Nothing stored yet reads as 5000 by 5000: a first start fills the screen.
    if (w == kFirstStartSize && h == kFirstStartSize) {
        w = screenTwips.width();
        h = screenTwips.height();
    }
    if (w >= 0)
        placement.width = TwipsFromStoredNumber(w);
    if (h >= 0)
        placement.height = TwipsFromStoredNumber(h);
    return placement;
}

QString StoredEdgeText(int twips) { return QString::number(twips < 0 ? 0 : twips); }

std::optional<QString> FileListPattern(const QString& setting)
{
    if (SettingIs(setting, QStringLiteral("both")))
        return QStringLiteral("*.shtml;*.jpg;*.html;*.htm;*.gif;*.asp");
    if (SettingIs(setting, QStringLiteral("all")))
        return QStringLiteral("*.*");
    if (SettingIs(setting, QStringLiteral("html")))
        return QStringLiteral("*.shtml;*.html;*.htm;*.asp");
    if (SettingIs(setting, QStringLiteral("image")))
        return QStringLiteral("*.jpg;*.gif");
    return std::nullopt;
}

QString CommandLineText(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

void MDIForm1::MDIForm_Load(const QString& commandLine)
{
    // The help pages are found by the platform's help service in the program folder.
    gStartupDone = 0;
    gBeginnerStart = 0;

    // Offered at every start, so a moved program is found at its new place.
    RegisterEditVerb(QCoreApplication::applicationFilePath());

    SaveSettingText(Setting::Path, QCoreApplication::applicationDirPath());
    LoadSettings();

    // 4 to 10. (The splitters take the pane's own colours.)
    restoreWindowPlacement();
    restoreFilePane();

    show();
    fitFrameToScreen();
    // Some window managers add the frame only after the window is mapped: fit again then.
    QTimer::singleShot(250, this, [this] { fitFrameToScreen(); });
    // What a save or a replace killed part way left is put right before anything is opened.
    RecoverInterruptedSaves(RecoveryTime::ProgramStart);
    // Said once, so the settings of the run are not lost without a word.
    if (const QString unusable = SettingsNotKeptMessage(); !unusable.isEmpty())
        MsgBox(unusable, vbExclamation);

    // There are no drive letters here: the pane goes straight to the folder.
    if (FilePane && !gWorkingDirectory.isEmpty())
        FilePane->showFolder(gWorkingDirectory);
    gSaveDirectory = gWorkingDirectory;

    if (FilePane) {
        if (const auto pattern = FileListPattern(SettingText(Setting::FileList)))
            FilePane->setFilePattern(*pattern);
        FilePane->refreshFileList();
    }

    if (SettingFlag(Setting::MainMenuBox))
        ShowStartScreen();
    if (SettingFlag(Setting::TipOfTheDay))
        ShowTipOfTheDay();

    if (gStartNewDoc == 1) {
        openFirstDocument();
    } else {
        // The most recent file opens only on this path.
        if (gOpenMRUDoc == 1) {
            gOpenFileName = SettingText(SettingFamily::RecentFile, 1);
            if (!SettingIs(gOpenFileName, kNotUsed))
                OpenDocumentFile(gOpenFileName);
        }
        LoadRecentFiles();
        RefreshProjectMenu();
        // A recent file that could not be opened leaves no document to act on.
        if (gOpenMRUDoc != 1 || !AnyDocumentOpen())
            DisableDocumentButtons();
    }

    // The argument text is one file name, blanks and all. A relative one names a page of the folder
    // the program was started in; a whole path of the file it means is the page's name from here
    // on, for the caption, the recent list, the preview and a save's recovery alike.
    if (!commandLine.isEmpty()) {
        if (const std::optional<QString> whole = WholePath(commandLine)) {
            gOpenFileName = *whole;
            OpenDocumentFile(gOpenFileName);
        } else {
            MsgBox(QStringLiteral("Can't open file: ") + PrintableFileName(commandLine)
                   + QStringLiteral("\r\nThe folder the program was started in has been removed, so the file this "
                                    "name means cannot be told."));
        }
    }

    if (Form2* form = ActiveForm())
        form->RichTextBox1->setVisible(true);
}

void MDIForm1::restoreWindowPlacement()
{
    const WindowPlacement placement = RestoredWindowPlacement(
        SettingText(Setting::LeftXCoord), SettingText(Setting::LeftYCoord), SettingText(Setting::WindowXSize),
        SettingText(Setting::WindowYSize), screenSizeTwips(this));
    move(TwipsToPixels(placement.left), TwipsToPixels(placement.top));
    resize(placement.width ? TwipsToPixels(*placement.width) : width(),
           placement.height ? TwipsToPixels(*placement.height) : height());
}

void MDIForm1::fitFrameToScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen || isMaximized() || isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    // The stored size is the window's outer size: the frame must fit, title bar and borders included.
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    const int left = std::clamp(frame.left(), available.left(), available.left() + available.width() - width);
    const int top = std::clamp(frame.top(), available.top(), available.top() + available.height() - height);
    const QRect fitted(left, top, width, height);
    if (fitted == frame)
        return;
    setGeometry(left + (inside.left() - frame.left()), top + (inside.top() - frame.top()),
                width - (frame.width() - inside.width()), height - (frame.height() - inside.height()));
}

void MDIForm1::restoreFilePane()
{
    const bool showPane = SettingFlag(Setting::ShowFileList, {FlagRead::On, Qt::CaseInsensitive});
    mnuFileList->setChecked(showPane);
    if (!FilePane)
        return;
    // 0 keeps the pane's design width.
    const double paneWidth = SettingNumber(Setting::FileListWidth).value_or(0);
    if (paneWidth != 0)
        FilePane->setPaneWidthTwips(TwipsFromStoredNumber(paneWidth));
    FilePane->dockLeft(gAlignFileListLeft == 1);
    FilePane->setPaneVisible(showPane);
    // 0 keeps the design layout of the lists; the file list's height is set either way.
    FilePane->setFileListTopTwips(TwipsFromStoredNumber(SettingNumber(Setting::File1Top).value_or(0)));
}

void MDIForm1::openFirstDocument()
{
    // The tables start afresh with entry 1.
    if (!AnyDocumentOpen()) {
        gDocuments.clear();
        gDocStates.clear();
    }
    const int index = FindFreeDocumentIndex();
    QPointer<Form2> form = LoadDocumentWindow(index);
    if (!form)
        return;
    form->setCaption(UntitledCaption(index));
    // Always maximized, whatever later windows do.
    if (QMdiSubWindow* sub = form->subWindow())
        sub->showMaximized();
    form->setFocus();

    // Typing attributes at the caret.
    RichTextBox* text = form->RichTextBox1;
    const ScreenFont font = DocumentScreenFont();
    if (font.pointSize > 0)
        text->setSelFontSize(font.pointSize);
    if (!font.family.isEmpty())
        text->setSelFontName(font.family);
    text->setSelBold(false);

    // The page skeleton, unless new documents start blank.
    if (gBlankNewDoc != 1)
        text->setText(StartupSkeleton(Now(), gBodyTagText, TagCaseUpper()));
    // Colouring yields to the event loop; a window closed meanwhile ends the start-up here.
    if (!FinishGeneratedPage(form, kSkeletonCaretBack))
        return;

    // The second loading gives the new window the document font.
    ApplyMenuSystem(gMenuSystem);
    LoadRecentFiles();
    RefreshProjectMenu();
    LoadSettings();
    gStartupDone = 1;

    // "For beginners" on the start screen hands the page to the web wizard.
    if (gBeginnerStart == 1 && form) {
        form->RichTextBox1->setText(QStringLiteral(" "));
        RunCommand(Cmd::WebWiz);
    }
}

bool MDIForm1::event(QEvent* event)
{
    if (event->type() != QEvent::Close)
        return QMainWindow::event(event);

    // Tag colouring yields to the event loop while it holds a document window: ask it to stop and
    // close once it has, rather than destroying windows under it.
    if (gColorizing) {
        gColorizeCancel = 1;
        event->ignore();
        if (!m_closeRetryPending) {
            m_closeRetryPending = true;
            QTimer::singleShot(kCloseRetryMs, this, [this] {
                m_closeRetryPending = false;
                close();
            });
        }
        return true;
    }

    const bool handled = QMainWindow::event(event);
    if (event->isAccepted())
        MDIForm_Unload();
    return handled;
}

void MDIForm1::MDIForm_Unload()
{
    saveWindowPlacement();
    // Settings that another running instance's lock kept out of the file get their last chance.
    WritePendingSettings();
    // The browser has had them while the program ran; nothing else reads them.
    RemoveStatsReports();
    if (gEndProgram)
        gEndProgram();
}

void MDIForm1::saveWindowPlacement()
{
    if (isMinimized() || isMaximized() || isFullScreen())
        return;
    SaveSettingText(Setting::LeftXCoord, StoredEdgeText(PixelsToTwips(x())));
    SaveSettingText(Setting::LeftYCoord, StoredEdgeText(PixelsToTwips(y())));
    SaveSettingNumber(Setting::WindowXSize, PixelsToTwips(width()));
    SaveSettingNumber(Setting::WindowYSize, PixelsToTwips(height()));
    if (FilePane) {
        SaveSettingNumber(Setting::FileListWidth, FilePane->paneWidthTwips());
        SaveSettingNumber(Setting::File1Top, FilePane->fileListTopTwips());
    }
}
