// What the document benchmarks share: one shown document window active in the main window, a
// bare text control beside it for comparison, timing helpers and files for the command-line tools
// measured in the same run.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Form2;
class QPlainTextEdit;
class RichTextBox;

namespace bench {

constexpr qsizetype kMegabyte = 1024 * 1024;

// Lets the controls lay out and paint what is in view.
void settle();
// Milliseconds of work, the paint that follows included.
double msOf(const std::function<void()>& work);

// The document window every benchmark of this program writes into: shown at 900 x 650, active
// in the main window, with message boxes answered by doubles.
Form2* document();
RichTextBox* documentText();
// A bare text control of the same size and wrap mode, shown as a window of its own.
QPlainTextEdit* bareControl();

// Puts page into the document window afresh and colours it, laid out: emptied first, as a page just
// opened, so that the control's layout keeps no widest line of the last round's view. Returns the
// milliseconds from putting the page in to its first paint, coloured: what opening it costs.
double freshColouredPage(Form2* form, const QString& page);

// Puts page into the bare control afresh, laid out: emptied first, so that no layout of the last
// round stays. Returns where marker stands in the control's own text (case ignored), found before
// any clock starts.
std::vector<int> freshBarePage(QPlainTextEdit* bare, const QString& page, const QString& marker = QString());

// The median of a benchmark's rounds.
double median(std::vector<double> values);

// Writes text as UTF-8 to a file of the benchmark's temporary folder; returns its path.
QString writeFile(const QString& name, const QString& text);
// Runs a program to its end; its wall time in milliseconds, or -1 when it did not run.
double runMs(const QString& program, const QStringList& arguments);

// The tag colouring settings of a fresh installation.
void useDefaultColourSettings();

// The high-water mark of this process's own memory, in KiB, or -1: a peak counted since the exec,
// where the rusage figure would also hold the benchmark process it was started from.
qint64 peakResidentKiB();

// The child mode of the peak-memory benchmark: opens the file in a document window with colouring
// on ("on") or off ("off"), or in a bare text control with its scroll bar up before the text
// ("bare") or appearing with it ("bare-bar-after"), and prints the process's peak resident memory
// in KiB; a mode beginning "site-" is siteCheckChild's. Returns the exit code.
int peakMemoryChild(const QString& path, const QString& mode);

// Checks the site in folder from its index.html, in the site manager ("site-window") or in the
// check alone ("site-engine"), and prints the check's milliseconds of wall time and of processor
// time, the process's peak resident memory in KiB and the number of rows. Returns the exit code.
int siteCheckChild(const QString& folder, const QString& mode);

} // namespace bench
