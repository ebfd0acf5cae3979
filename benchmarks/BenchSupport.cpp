/*
 * Setup and measuring helpers shared by the benchmarks. On its first call, document() installs the
 * fake platform, shows the main form and builds one document window; every later call returns that
 * same window. bareControl copies that window's control once, when it is built. msOf keeps
 * settle() inside the clock, so each figure includes the layout and paint the work queued.
 * Peak-memory children open a file, check that colouring matches what was asked, print the peak
 * resident KiB read from /proc/self/status and report failures through their exit code.
 */
#include "BenchSupport.h"

#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RichTextBox.h"
#include "documents/TagColorLayer.h"
#include "documents/TagColoring.h"
#include "mainwindow/MDIForm1.h"
#include "platform/FakePlatform.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace bench {

void settle()
{
    for (int k = 0; k < 3; ++k)
        QApplication::processEvents();
}

double msOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

namespace {

FakePlatform& fakes()
{
    // One fake platform for the whole process.
    static FakePlatform platform;
    return platform;
}

QTemporaryDir& folder()
{
    // Removed with its files when the process exits, so every writeFile path shares one folder.
    static QTemporaryDir dir;
    return dir;
}

} // namespace

Form2* document()
{
    // Built once: every later call returns this same shown, active window.
    static Form2* form = nullptr;
    if (!form) {
        fakes().install();
        InstallMainFormAsFrame();
        MainForm()->resize(1000, 800);
        MainForm()->show();
        form = new Form2();
        QMdiSubWindow* sub = MainForm()->addChild(form);
        sub->showNormal();
        sub->resize(900, 650);
        MainForm()->mdiArea->setActiveSubWindow(sub);
        settle();
    }
    // Installed again and the message box record emptied on every call, so a benchmark sees only
    // the calls it made itself.
    fakes().install();
    fakes().messageBox->calls.clear();
    return form;
}

RichTextBox* documentText() { return document()->RichTextBox1; }

QPlainTextEdit* bareControl()
{
    static QPlainTextEdit* bare = nullptr;
    if (!bare) {
        bare = new QPlainTextEdit();
        RichTextBox* box = documentText();
        // Font, wrap mode and size are copied only here, so later changes to the document's
        // control are not followed.
        bare->setFont(box->font());
        bare->setLineWrapMode(box->lineWrapMode());
        bare->resize(box->size());
        bare->show();
        settle();
    }
    return bare;
}

double freshColouredPage(Form2* form, const QString& page)
{
    form->RichTextBox1->setText(QString());
    settle();
    // Only the setText and the colouring are timed; the emptying and its settle are not.
    return msOf([&] {
        form->RichTextBox1->setText(page);
        ColorizeHtmlTags(form);
    });
}

std::vector<int> freshBarePage(QPlainTextEdit* bare, const QString& page, const QString& marker)
{
    bare->setPlainText(QString());
    settle();
    bare->setPlainText(page);
    settle();
    std::vector<int> hits;
    // An empty marker would match at the same place forever, since the search steps on by the
    // marker's length.
    if (marker.isEmpty())
        return hits;
    // In the raw text each block break takes one character, so every index found is a cursor
    // position in the control.
    const QString raw = bare->document()->toRawText();
    // Steps past each hit, so overlapping hits are not counted: "aa" in "aaa" yields only 0.
    for (qsizetype at = raw.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0;
         at = raw.indexOf(marker, at + marker.size(), Qt::CaseInsensitive))
        hits.push_back(int(at));
    return hits;
}

QString writeFile(const QString& name, const QString& text)
{
    const QString path = folder().filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text.toUtf8());
    return path;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Odd count takes the middle: {5,1,3} gives 3. Even count averages the middle two: {4,1,3,2}
    // sorts to 1,2,3,4 and gives 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double runMs(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Output goes to the null device, so none of it is buffered in this process while the clock
    // runs.
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    // A program that does not start, runs past 120 s or crashes gives -1.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

void useDefaultColourSettings()
{
    gTagColor = kDefaultTagColor;
    gTableTagColor = kDefaultTableTagColor;
    gQuoteColor = kDefaultQuoteColor;
    gCommentColor = kDefaultCommentColor;
    // gColorTags is not set here; peakMemoryChild sets it after this call.
    gColorTableTags = 1;
    gColorQuotes = 1;
    gColorComments = 1;
    gCommentItalic = 1;
    gTagsBold = 0;
    gTagFontName = kDefaultFontName;
}

qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Gives -1 where /proc is not there.
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

namespace {

int printPeakKiB()
{
    const qint64 kib = peakResidentKiB();
    // Exit code 3 when no figure could be read.
    if (kib < 0)
        return 3;
    std::printf("%lld\n", qlonglong(kib));
    return 0;
}

// The bare control opening the file as a program of a few lines would: shown at the size of a
// document window, the file read and decoded, its text set. With barFirst its vertical scroll bar
// is up before the text goes in, as the document window's is; without, the bar appears with the
// text, narrows the view, and the control then gives every line a layout object of its own.
int bareOpeningChild(const QString& path, bool barFirst)
{
    QPlainTextEdit bare;
    bare.resize(900, 650);
    if (barFirst)
        bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare.show();
    settle();
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        const QString text = QString::fromUtf8(file.readAll());
        bare.setPlainText(text);
    }
    settle();
    return printPeakKiB();
}

} // namespace

int peakMemoryChild(const QString& path, const QString& mode)
{
    // "bare" raises the scroll bar before the text goes in; "bare-bar-after" does not.
    if (mode == QLatin1String("bare") || mode == QLatin1String("bare-bar-after"))
        return bareOpeningChild(path, mode == QLatin1String("bare"));
    if (mode.startsWith(QLatin1String("site-")))
        return siteCheckChild(path, mode);
    // Any mode other than "on", "off" included, opens the page uncoloured.
    const bool colour = mode == QLatin1String("on");
    useDefaultColourSettings();
    gColorTags = colour ? 1 : 0;
    fakes().install();
    InstallMainFormAsFrame();
    MainForm()->resize(1000, 800);
    MainForm()->show();
    settle();
    // Exit code 2 when the file does not open.
    if (!OpenDocumentFile(path))
        return 2;
    settle();
    // The page must have been coloured when asked: a figure of an uncoloured page would mean nothing.
    const TagColorLayer* layer = ActiveForm() ? TagColorLayer::find(ActiveForm()->RichTextBox1) : nullptr;
    if (colour != (layer && layer->isActive()))
        return 4;
    return printPeakKiB();
}

} // namespace bench
