// Start-up and shut-down of the main window: the shared start-up flags, the "Window" section of the
// settings (the frame's position and size and the file pane's layout, all in twips) and the rules
// that turn stored texts into a window placement and back.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// 0 until the first document window has been set up at start-up; the frame's resize handling waits
// for it. Stays 0 for a run that starts without a document.
extern int gStartupDone;
// Set by the start screen's "For beginners"; read once by the start-up.
extern int gBeginnerStart;

// What ends the program once the frame has closed; RunQuorvan installs the event loop's exit. Tests
// leave it empty, so closing the frame in a test never stops the test's own event loops.
extern std::function<void()> gEndProgram;

// The size a first start stores nothing for; both at this value mean "the full screen".
inline constexpr double kFirstStartSize = 5000;

// The frame's placement in twips from the stored texts. A width or height left empty is one the
// window refuses (a negative value): that dimension keeps what it has.
struct WindowPlacement {
    int left = 0;
    int top = 0;
    std::optional<int> width;
    std::optional<int> height;
};
WindowPlacement RestoredWindowPlacement(const QString& left, const QString& top, const QString& width,
                                        const QString& height, QSize screenTwips);
// The stored value of a number of twips; negative edges are stored as "0".
QString StoredEdgeText(int twips);
// A twips value of a stored text that may hold anything: clamped far beyond any screen, so the
// conversion to pixels cannot overflow.
int TwipsFromStoredNumber(double value);

// The file list's filter for the "Miscellaneous"/"FileList" setting (letter case ignored), or
// nothing for a value that leaves the filter as it is.
std::optional<QString> FileListPattern(const QString& setting);

// The argument text of a command line: every argument after the program's own path, joined by one
// blank, so a path with blanks that arrived split is one file name again. Not trimmed.
QString CommandLineText(const QStringList& arguments);

// Setting comparisons of the start-up ignore letter case.
bool SettingIs(const QString& value, const QString& expected);
