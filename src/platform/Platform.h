// The services the program needs from the desktop. Each sits behind one interface with a real
// implementation (RealPlatform.cpp) and a recording double (FakePlatform.h) that tests install, so no
// test ever shows a real dialog, starts a program or opens a browser.
#pragma once

#include <QDateTime>
#include <QFont>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

// Message box styles and answers, in the values the program's handlers are written against.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageRequest {
    QString text;
    QString title;
    int style = vbOKOnly;
    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
    int defaultButton() const { return (style >> 8) & 3; } // 0-based
};

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual int show(const MessageRequest& request) = 0; // returns a MsgBoxResult
};

// What the common dialog asks of the desktop's file, colour and font dialogs.
struct FileDialogRequest {
    QString title;
    QString startFolder;
    QString fileName;       // proposed name, may be empty
    QStringList nameFilters; // toolkit form: "Description (*.a *.b)"
    int filterIndex = 0;    // 0-based into nameFilters
    bool multiSelect = false;
    bool overwritePrompt = false;
    bool mustExist = false;
    QMap<int, QString> filterFolders; // 0-based filter -> the folder the dialog shows when the user picks it
};
struct FileDialogAnswer {
    QStringList paths;     // absolute paths; one unless multiSelect
    int filterIndex = 0;   // 0-based filter the user ended on
};
struct FontChoice {
    QString name;
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int color = 0;
};

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    virtual std::optional<FileDialogAnswer> open(const FileDialogRequest& request) = 0;
    virtual std::optional<FileDialogAnswer> save(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> folder(const QString& title, const QString& startFolder) = 0;
    // Colours are numbers with red in the low byte.
    virtual std::optional<int> color(int initial, const QString& title) = 0;
    virtual std::optional<FontChoice> font(const FontChoice& initial, const QString& title) = 0;
};

class IShell {
public:
    virtual ~IShell() = default;
    // Opens a file or address with the desktop's default program for it.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // Starts a program with its arguments as a list; never through a shell command line. When it
    // cannot be started, why is put in error (the system's words), where one is given.
    virtual bool startProgram(const QString& program, const QStringList& arguments, QString* error = nullptr) = 0;
};

// Stands in for the registry: the "Edit with Quorvan" verb and the lookup of the desktop's default
// programs.
class IDesktopIntegration {
public:
    virtual ~IDesktopIntegration() = default;
    virtual bool registerEditVerb(const QString& programPath) = 0;
    // The desktop's default web browser, or empty when it has none.
    virtual QString defaultBrowserProgram() = 0;
    // The program the desktop opens a MIME type ("image/png") or a kind of address
    // ("x-scheme-handler/ftp") with, or empty when it has none.
    virtual QString defaultProgramFor(const QString& mimeType) = 0;
};

// The program's help pages by topic number (0: the contents).
class IHelp {
public:
    virtual ~IHelp() = default;
    virtual void showTopic(int contextId) = 0;
    virtual void showContents() = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual QDateTime now() = 0;
};

// Busy cursor, beep and the plain-text clipboard.
class IDesktop {
public:
    virtual ~IDesktop() = default;
    virtual void setBusyCursor(bool busy) = 0;
    virtual void beep() = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual void clearClipboard() = 0;
};

// Plays a sound file in the background, the way the sound and object dialogs preview a sound.
enum class SoundResult { Playing, NoDevice, Failed };
class ISound {
public:
    virtual ~ISound() = default;
    // Starts the sound and returns at once. NoDevice when the computer has no audio output; Failed
    // when the file cannot be found or read.
    virtual SoundResult play(const QString& path) = 0;
};

// The progress window of a long job that runs on the user-interface thread: a text, a bar and
// Cancel. Each step lets the event loop run, so the windows repaint and Cancel can be clicked;
// the window keeps input from the other windows while the job runs.
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void start(const QString& text, qint64 total) = 0;
    // done of total so far; false once the user has cancelled.
    virtual bool step(qint64 done) = 0;
    virtual void finish() = 0;
};

// Every modal dialog is shown through here, so a test can answer it without a nested loop.
class IModalRunner {
public:
    virtual ~IModalRunner() = default;
    virtual int exec(QDialog* dialog) = 0;
};

struct Platform {
    std::shared_ptr<IMessageBox> messageBox;
    std::shared_ptr<IFileDialogs> fileDialogs;
    std::shared_ptr<IShell> shell;
    std::shared_ptr<IDesktopIntegration> desktopIntegration;
    std::shared_ptr<IHelp> help; // the real one is installed by start-up
    std::shared_ptr<IClock> clock;
    std::shared_ptr<IDesktop> desktop;
    std::shared_ptr<IModalRunner> modal;
    std::shared_ptr<ISound> sound;
    std::shared_ptr<IProgress> progress;
};

Platform& platform();
void setPlatform(const Platform& services);
Platform MakeRealPlatform();

// Shorthands the program's handlers use.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
int ShowModal(QDialog* dialog);
QDateTime Now();
void DoEvents();
void SetBusyCursor(bool busy);

// Opens a file or address through the desktop's launcher; when there is none to open it, says so in
// a message box instead of doing nothing. False then.
bool OpenWithDesktop(const QString& pathOrUrl);

// The title message boxes carry when none is given.
inline const QString kAppTitle = QStringLiteral("Quorvan");

// The folder of the program's own files (help pages, templates, dictionary).
QString ProgramFolder();
void SetProgramFolder(const QString& folder); // tests point it at a temporary copy
// The help page of a topic in the program folder: help/<topic>.html, the contents page
// help/index.html for topic 0 or a topic without a page.
QString HelpPagePath(int contextId);
// A per-user folder for files the program writes for the user.
QString UserDataFolder();
// The user's own page templates, which File > New lists beside the program folder's: the XDG data
// folder's quorvan/templates (not made here).
QString UserTemplatesFolder();

// Screen units: twips are 1/1440 inch, converted by the screen's logical DPI.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// Sets the help context of a window: F1 there opens that topic (0: the contents). A window inside
// another (a document window in the main window) keeps its own topic; F1 opens the topic of the
// nearest one around the focus.
void SetHelpContext(QWidget* window, int contextId);

// Font families as a user knows them: the toolkit's "Family [foundry]" names without the foundry,
// each family once (letter case ignored), in the order given.
QStringList FontFamilyNames(const QStringList& toolkitFamilies);
// The installed font families, so named.
QStringList InstalledFontFamilies();

// A date as "mmmm dd, yyyy": the month named in full in the user's language, the day in two digits,
// the year in four ("December 03, 2024" in English).
QString LongDateText(const QDate& date);

// Numbers written by the platform's number-to-text conversion: a leading blank when not negative.
QString Str(long long value);

// The shift argument key and mouse handlers get: Shift 1, Ctrl 2 and Alt 4, added up.
int ShiftState(Qt::KeyboardModifiers modifiers);
