/*
 * Supplies the desktop implementations of the platform service interfaces, along with the free
 * functions that the rest of the program calls through them. platform() hands out one process-wide
 * Platform. On first use it fills that Platform with MakeRealPlatform, unless setPlatform has
 * already installed a set whose messageBox is present. Helpers such as MsgBox, Now, ShowModal and
 * SetBusyCursor reach whatever set is current at the moment they run. Each dialog takes its parent
 * from dialogParent, so it stacks over the running modal widget or the active window. The file
 * also holds twip conversion, font-family listing, folder locations and help lookup through
 * per-window F1 shortcuts.
 */
#include "platform/Platform.h"

#include "platform/DesktopApplications.h"
#include "platform/MessageBoxButtons.h"
#include "platform/OpeningFocus.h"

#include <QFontDatabase>
#include <QLocale>
#include <QSet>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace {

// A dialog opened from inside another modal dialog must stack over that dialog, so the running
// modal widget wins. Otherwise the active window is used, which may be null and leaves the dialog
// without a parent.
QWidget* dialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

class RealMessageBox : public IMessageBox {
public:
    int show(const MessageRequest& request) override
    {
        QMessageBox box(dialogParent());
        box.setObjectName(QStringLiteral("MsgBox"));
        // An empty title falls back to kAppTitle.
        box.setWindowTitle(request.title.isEmpty() ? kAppTitle : request.title);
        box.setText(request.text);
        // Plain text, so the prompt's characters show as written and are never read as markup.
        box.setTextFormat(Qt::PlainText);
        const MessageBoxLayout layout = MessageBoxLayoutFor(request.style);
        box.setIcon(layout.icon);
        // The layout's buttons are merged into one flag set, because QMessageBox takes them all at
        // once.
        QMessageBox::StandardButtons all;
        for (const MessageBoxButton& b : layout.buttons)
            all |= b.button;
        box.setStandardButtons(all);
        box.setDefaultButton(layout.defaultButton);
        // exec returns the standard button that was pressed, and MessageBoxAnswer turns it into
        // the caller's answer through the same layout.
        return MessageBoxAnswer(layout, box.exec());
    }
};

class RealFileDialogs : public IFileDialogs {
public:
    std::optional<FileDialogAnswer> open(const FileDialogRequest& r) override { return run(r, false); }
    std::optional<FileDialogAnswer> save(const FileDialogRequest& r) override { return run(r, true); }

    std::optional<QString> folder(const QString& title, const QString& startFolder) override
    {
        const QString dir = QFileDialog::getExistingDirectory(dialogParent(), title, startFolder);
        // QFileDialog reports a cancel as an empty string.
        if (dir.isEmpty())
            return std::nullopt;
        return dir;
    }

    std::optional<int> color(int initial, const QString& title) override
    {
        // The int packs red in the low byte, then green, then blue. For example, 0x0000FF is pure
        // red and 0xFF0000 is pure blue.
        const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
        const QColor c = QColorDialog::getColor(start, dialogParent(), title);
        if (!c.isValid())
            return std::nullopt;
        // Packed back in the same order as the unpacking above, so an unchanged pick returns the
        // initial value.
        return c.red() | (c.green() << 8) | (c.blue() << 16);
    }

    std::optional<FontChoice> font(const FontChoice& initial, const QString& title) override
    {
        QFont f(initial.name);
        // A size of zero or less opens the dialog at 10 points.
        f.setPointSizeF(initial.size > 0 ? initial.size : 10);
        f.setBold(initial.bold);
        f.setItalic(initial.italic);
        f.setUnderline(initial.underline);
        f.setStrikeOut(initial.strikeout);
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, f, dialogParent(), title);
        if (!ok)
            return std::nullopt;
        // Copied from initial so that any field the dialog does not set carries over unchanged.
        FontChoice out = initial;
        out.name = chosen.family();
        out.size = chosen.pointSizeF();
        out.bold = chosen.bold();
        out.italic = chosen.italic();
        out.underline = chosen.underline();
        out.strikeout = chosen.strikeOut();
        return out;
    }

private:
    // Shared by open and save; saving allows a name that does not exist yet.
    std::optional<FileDialogAnswer> run(const FileDialogRequest& r, bool saving)
    {
        QFileDialog dlg(dialogParent(), r.title);
        dlg.setObjectName(QStringLiteral("CommonDialog1"));
        dlg.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (saving)
            dlg.setFileMode(QFileDialog::AnyFile);
        else
            dlg.setFileMode(r.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        // Overwrite confirmation stays on unless the request turns it off.
        if (saving && !r.overwritePrompt)
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (!r.startFolder.isEmpty())
            dlg.setDirectory(r.startFolder);
        if (!r.nameFilters.isEmpty()) {
            dlg.setNameFilters(r.nameFilters);
            // filterIndex is clamped into range. With three filters, 5 selects the third and -1
            // the first.
            dlg.selectNameFilter(r.nameFilters.value(qBound(0, r.filterIndex, int(r.nameFilters.size()) - 1)));
        }
        if (!r.fileName.isEmpty())
            dlg.selectFile(r.fileName);
        // The lambda captures dlg and r by reference, which holds only because exec below finishes
        // before this function returns. Picking a filter moves to the folder at the same index in
        // filterFolders. A missing or empty entry gives an empty string and leaves the folder as
        // it is.
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, &r](const QString& filter) {
            const QString folder = r.filterFolders.value(int(r.nameFilters.indexOf(filter)));
            if (!folder.isEmpty())
                dlg.setDirectory(folder);
        });
        // Either a cancel or an accept with no files counts as no answer.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        FileDialogAnswer a;
        a.paths = dlg.selectedFiles();
        // A selected filter that is not in the list gives -1, which is reported as 0.
        a.filterIndex = qMax(0, int(r.nameFilters.indexOf(dlg.selectedNameFilter())));
        return a;
    }
};

class RealShell : public IShell {
public:
    bool openDocument(const QString& pathOrUrl) override
    {
        // A relative path is resolved against the current directory into a file URL; a full URL
        // passes through.
        const QUrl url = QUrl::fromUserInput(pathOrUrl, QDir::currentPath(), QUrl::AssumeLocalFile);
        return QDesktopServices::openUrl(url);
    }
    bool startProgram(const QString& program, const QStringList& arguments, QString* error) override
    {
        // An empty program fails without filling error.
        if (program.isEmpty())
            return false;
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        // The program runs on independently; the QProcess only serves to read the error when
        // starting fails.
        if (process.startDetached())
            return true;
        if (error) {
            // "execv: Exec format error": the system's words without the call that failed.
            static const QRegularExpression call(QStringLiteral("^\\w+: "));
            *error = process.errorString().remove(call);
        }
        return false;
    }
};

// Desktop entries stand in for the registry: a per-user entry offers the editor for HTML files, and
// the default programs are read from the desktop's associations.
class RealDesktopIntegration : public IDesktopIntegration {
public:
    // Writes a per-user desktop entry into the applications folder. It fails when that folder is
    // unknown or cannot be made.
    bool registerEditVerb(const QString& programPath) override
    {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        if (dir.isEmpty() || !QDir().mkpath(dir))
            return false;
        // QSaveFile replaces the entry only on commit, so a failed write leaves any earlier entry
        // whole.
        QSaveFile f(dir + QStringLiteral("/quorvan-edit.desktop"));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        QString quoted = programPath;
        // Backslashes are doubled before quotes are escaped, so the backslash added before a quote
        // is not doubled again. For example, a\b"c becomes a\\b\"c.
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        const QString entry = QStringLiteral(
                                  "[Desktop Entry]\nType=Application\nName=Edit with Quorvan\n"
                                  "Exec=\"%1\" %f\nMimeType=text/html;application/xhtml+xml;\n"
                                  "NoDisplay=true\nTerminal=false\n")
                                  .arg(quoted);
        f.write(entry.toUtf8());
        return f.commit();
    }

    // The XDG directories are read from the environment afresh on each call.
    QString defaultBrowserProgram() override { return DefaultWebBrowserProgram(XdgDirectories::FromEnvironment()); }

    QString defaultProgramFor(const QString& mimeType) override
    {
        return DefaultApplicationProgram(mimeType, XdgDirectories::FromEnvironment());
    }
};

class RealClock : public IClock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

class RealDesktop : public IDesktop {
public:
    void setBusyCursor(bool busy) override
    {
        // m_busy keeps the override cursor pushed once and popped once. Repeated calls with the
        // same value leave the cursor stack as it is.
        if (busy && !m_busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else if (!busy && m_busy)
            QGuiApplication::restoreOverrideCursor();
        m_busy = busy;
    }
    void beep() override { QApplication::beep(); }
    QString clipboardText() override { return QGuiApplication::clipboard()->text(); }
    void setClipboardText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    void clearClipboard() override { QGuiApplication::clipboard()->clear(); }

private:
    bool m_busy = false;
};

class RealModalRunner : public IModalRunner {
public:
    int exec(QDialog* dialog) override { return dialog->exec(); }
};

class RealProgress : public IProgress {
public:
    // A progress window never outlives the object that shows it.
    ~RealProgress() override { finish(); }
    void start(const QString& text, qint64 total) override
    {
        // Any earlier window is closed first, so only one is open at a time.
        finish();
        // A total of zero or less becomes 1, which keeps the division in step defined.
        m_total = std::max<qint64>(total, 1);
        // The window counts in kSteps steps rather than bytes, so a qint64 total always maps into
        // int range.
        m_dialog = new QProgressDialog(text, QStringLiteral("Cancel"), 0, kSteps, dialogParent());
        m_dialog->setObjectName(QStringLiteral("ProgressDialog"));
        m_dialog->setWindowTitle(kAppTitle);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        // With both turned off, reaching the maximum neither resets nor hides the window; it stays
        // until finish.
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        // A short job ends before its window would only flash.
        m_dialog->setMinimumDuration(500);
        m_dialog->setValue(0);
        m_sinceEvents.start();
    }
    bool step(qint64 done) override
    {
        // Without a window, because none was started or it has gone, the job goes on.
        if (!m_dialog)
            return true;
        // Often enough to repaint and take a click, seldom enough to cost the job nothing: a modal
        // progress window's setValue takes events itself whenever the value changes.
        if (m_sinceEvents.elapsed() >= 40) {
            // done is clamped to 0..m_total and then scaled. For example, 3 done of a total of 4
            // gives 3 * 1000 / 4 = 750.
            m_dialog->setValue(int(std::clamp<qint64>(done, 0, m_total) * kSteps / m_total));
            // setValue can run events that delete the window; the QPointer is then null.
            if (m_dialog)
                DoEvents();
            m_sinceEvents.restart();
        }
        // Returns false once the window is gone or Cancel was pressed, telling the caller to stop.
        return m_dialog && !m_dialog->wasCanceled();
    }
    // The QPointer goes null when the window is deleted, and deleting null does nothing, so
    // calling this twice is harmless.
    void finish() override { delete m_dialog.data(); }

private:
    static constexpr int kSteps = 1000;
    QPointer<QProgressDialog> m_dialog;
    qint64 m_total = 1;
    QElapsedTimer m_sinceEvents;
};

class RealSound : public ISound {
public:
    SoundResult play(const QString& path) override
    {
        // A missing output device is reported before the file is checked.
        if (QMediaDevices::audioOutputs().isEmpty())
            return SoundResult::NoDevice;
        // A missing path, a path that is not a regular file, or an unreadable file gives Failed.
        if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
            return SoundResult::Failed;
        // One sound at a time, as the dialogs play it: a new one stops the last.
        if (!m_effect)
            m_effect = std::make_unique<QSoundEffect>();
        // The previous sound is stopped before its source is swapped.
        m_effect->stop();
        m_effect->setSource(QUrl::fromLocalFile(path));
        // Loading runs asynchronously, so Playing means only that play was asked for.
        m_effect->play();
        return SoundResult::Playing;
    }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

Platform& current()
{
    // Built on first call and shared by platform and setPlatform.
    static Platform services;
    return services;
}

QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

Platform& platform()
{
    Platform& p = current();
    // A missing messageBox is taken to mean the set is unfilled, and the whole set is replaced,
    // not just that member.
    if (!p.messageBox)
        p = MakeRealPlatform();
    return p;
}

// The whole set is replaced, and later calls to platform() return it.
void setPlatform(const Platform& services) { current() = services; }

Platform MakeRealPlatform()
{
    Platform p;
    // Each call makes new services. Held in shared_ptr, so copies of the Platform share the same
    // instances.
    p.messageBox = std::make_shared<RealMessageBox>();
    p.fileDialogs = std::make_shared<RealFileDialogs>();
    p.shell = std::make_shared<RealShell>();
    p.desktopIntegration = std::make_shared<RealDesktopIntegration>();
    // The help shows its pages in the web browser the preview uses, which the settings layer knows:
    // start-up installs it.
    p.clock = std::make_shared<RealClock>();
    p.desktop = std::make_shared<RealDesktop>();
    p.modal = std::make_shared<RealModalRunner>();
    p.sound = std::make_shared<RealSound>();
    p.progress = std::make_shared<RealProgress>();
    return p;
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    MessageRequest r;
    r.text = prompt;
    r.style = style;
    // Filled in here as well, so a message box installed through setPlatform also gets the
    // program's title.
    r.title = title.isEmpty() ? kAppTitle : title;
    return platform().messageBox->show(r);
}

bool OpenWithDesktop(const QString& pathOrUrl)
{
    // On failure the user is told with an exclamation box, and false is still returned.
    if (platform().shell->openDocument(pathOrUrl))
        return true;
    MsgBox(QStringLiteral("No program could be started to open ") + pathOrUrl
               + QStringLiteral(".\r\nThe desktop's launcher (xdg-open, from the package xdg-utils) is missing, or no "
                                "program is set up for this kind of file."),
           vbExclamation);
    return false;
}

int ShowModal(QDialog* dialog)
{
    // Focus is given before exec, because exec does not return until the dialog closes.
    GiveOpeningFocus(dialog);
    return platform().modal->exec(dialog);
}

QDateTime Now() { return platform().clock->now(); }

// Handles the events already pending and returns without waiting for more.
void DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void SetBusyCursor(bool busy) { platform().desktop->setBusyCursor(busy); }

QString ProgramFolder()
{
    // A folder set through SetProgramFolder wins over every lookup below.
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    // A data folder beside the executable comes next. Failing that, the build's source data folder
    // is used if one was defined, and the executable's folder otherwise.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
    if (QFileInfo(beside).isDir())
        return beside;
#ifdef QV_SOURCE_DATA_DIR
    return QStringLiteral(QV_SOURCE_DATA_DIR);
#else
    return QCoreApplication::applicationDirPath();
#endif
}

void SetProgramFolder(const QString& folder) { programFolderOverride() = folder; }

QString HelpPagePath(int contextId)
{
    const QString contents = ProgramFolder() + QStringLiteral("/help/index.html");
    // Context 0 means the contents page.
    if (contextId == 0)
        return contents;
    const QString page = ProgramFolder() + QStringLiteral("/help/%1.html").arg(contextId);
    return QFileInfo::exists(page) ? page : contents;
}

QString UserDataFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Used when the standard location is unknown.
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share");
    dir += QStringLiteral("/Quorvan");
    // Created on every call if absent, so callers can write to it directly.
    QDir().mkpath(dir);
    return dir;
}

QString UserTemplatesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quorvan/templates");
}

static double logicalDpi()
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInch() > 0 ? s->logicalDotsPerInch() : 96.0;
    return 96.0;
}

// There are 1440 twips to an inch. At 96 DPI, 300 twips round to 20 pixels.
int TwipsToPixels(int twips) { return qRound(twips * logicalDpi() / 1440.0); }
// The inverse of the conversion above: at 96 DPI, 20 pixels give 300 twips.
int PixelsToTwips(int pixels) { return qRound(pixels * 1440.0 / logicalDpi()); }

QStringList FontFamilyNames(const QStringList& toolkitFamilies)
{
    QStringList names;
    QSet<QString> seen;
    // family is a copy, so truncating it leaves the input list untouched.
    for (QString family : toolkitFamilies) {
        // A family several foundries provide comes as "URW Gothic [urw]" once per foundry.
        if (family.endsWith(QLatin1Char(']'))) {
            const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
            // With open > 0, a name made only of a bracket part is never cut down to empty.
            if (open > 0)
                family.truncate(open);
        }
        // Duplicates are found ignoring case; the first spelling and the first order are kept. For
        // example, "URW Gothic [urw]" and "URW Gothic [x]" give one "URW Gothic".
        if (!seen.contains(family.toLower())) {
            seen.insert(family.toLower());
            names << family;
        }
    }
    return names;
}

QStringList InstalledFontFamilies() { return FontFamilyNames(QFontDatabase::families()); }

QString LongDateText(const QDate& date)
{
    // The month name follows the user's locale, while the day and year use the C locale, which
    // gives a two-digit day.
    return QLocale().monthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ') +
           QLocale::c().toString(date, QStringLiteral("dd, yyyy"));
}

namespace {

// The topic F1 opens in a top-level window: that of the nearest widget around the focus that has one
// (a document window inside the main window has its own), else the window's.
int helpTopicAt(QWidget* top)
{
    // The search starts at the focused widget, or at the window itself when nothing has focus.
    QWidget* widget = top->focusWidget();
    if (!widget)
        widget = top;
    // The walk goes up through the parents and stops before the top window, so an inner window's
    // topic wins.
    for (; widget && widget != top; widget = widget->parentWidget()) {
        if (widget->property("HelpContextID").isValid())
            return widget->property("HelpContextID").toInt();
    }
    // If the top window has no topic either, toInt gives 0, which opens the contents.
    return top->property("HelpContextID").toInt();
}

} // namespace

void SetHelpContext(QWidget* window, int contextId)
{
    if (!window)
        return;
    // The topic is updated on every call, even when the shortcut already exists.
    window->setProperty("HelpContextID", contextId);
    // One F1 per top-level window; windows inside it answer through their own topic.
    QWidget* top = window->window();
    // The shortcut is found by name among the direct children only, so each top-level window gets
    // one.
    if (top->findChild<QShortcut*>(QStringLiteral("HelpShortcut"), Qt::FindDirectChildrenOnly))
        return;
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), top);
    shortcut->setObjectName(QStringLiteral("HelpShortcut"));
    // Fires only while its own window is active.
    shortcut->setContext(Qt::WindowShortcut);
    // The topic is read when F1 is pressed, so later SetHelpContext calls take effect without a
    // new shortcut.
    QObject::connect(shortcut, &QShortcut::activated, top, [top] {
        const int topic = helpTopicAt(top);
        if (topic == 0)
            platform().help->showContents();
        else
            platform().help->showTopic(topic);
    });
}

QString Str(long long value)
{
    // A non-negative number gets a leading space where a minus sign would stand: 5 gives " 5" and
    // -5 gives "-5".
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

int ShiftState(Qt::KeyboardModifiers modifiers)
{
    // Shift is 1, Control 2 and Alt 4, so Ctrl+Shift gives 3. Other modifiers add nothing.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}
