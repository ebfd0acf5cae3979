// A run that puts many changed files in place (a global replace) keeps a marker in the recovery
// folder while it lasts, locked by its process: its folder, its report and each file it changed,
// so that the next start can tell the user what a run killed part way had done. Its lines are
// written without a sync each: a killed process leaves what it wrote to the system, and the files
// put in place reach the disk only with the run's closing sync anyway.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class RunMarker {
public:
    // Made, and on the disk, before it returns; without a recovery folder it is not open.
    // reportStart: the report's length before the run's first line of it, where the lines that name
    // its files are looked for; -1 when it has none.
    RunMarker(const QString& recoveryFolder, const QString& folder, const QString& reportPath, qint64 reportStart);
    ~RunMarker(); // the run is over: the marker goes
    RunMarker(const RunMarker&) = delete;
    RunMarker& operator=(const RunMarker&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Notes a file the run is about to put in place, newContent, the file that holds its new
    // content until then, and reportLine, the line that is to name it in the report: a kill before
    // noteChanged leaves it to be looked at.
    void notePlacing(const QString& path, const QString& newContent, const QString& reportLine);
    // Notes a file the run has put in place with its changes.
    void noteChanged(const QString& path);

private:
    int m_fd = -1;
    QByteArray m_name;
};

class CutShortMarker;

// What the marker of a run whose process ended before the run did says.
struct CutShortRun {
    QString folder;
    QString reportPath; // empty when the run wrote none
    qsizetype changed = 0;
    // Files changed and counted that no line of the run's report names, as the kill came before
    // their lines; in the order they were put in place.
    QStringList changedUnlisted;
    bool closed = false; // the report ends the run with the closing lines
    std::shared_ptr<CutShortMarker> marker; // kept, and locked, until the user has been told
};

// Finds the markers of runs whose process has ended (before the recovery of their writes, which
// removes the new contents a file being put in place is compared with). A file counts as changed
// when the marker notes it so, or when it was being put in place and has its new content; one that
// no line of the report names (its noted line, or that line with a reason after three blanks) is
// listed in changedUnlisted. Each report is ended once with closingLines (CR LF after them), where
// the report is a file it may append to: what the recovery found, and where it ends the report, are
// noted in the marker first, so that a start killed before the user was told tells the same again
// and leaves one ending in the report. A run still going on, or being told of, in this process or
// another, is left alone.
QList<CutShortRun> RecoverCutShortRuns(const QString& recoveryFolder,
                                       const std::function<QString(const CutShortRun&)>& closingLines);

// The user has been told of the run: its marker goes. Until then it stays, and a later start tells
// of the run again.
void ForgetCutShortRun(const CutShortRun& run);
