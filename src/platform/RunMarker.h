// A run that puts many changed files in place (a global replace) keeps a marker in the recovery
// folder while it lasts, locked by its process: its folder, its report and each file it changed,
// so that the next start can tell the user what a run killed part way had done.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class RunMarker {
public:
    // Made, and on the disk, before it returns; without a recovery folder it is not open.
    RunMarker(const QString& recoveryFolder, const QString& folder, const QString& reportPath);
    ~RunMarker(); // the run is over: the marker goes
    RunMarker(const RunMarker&) = delete;
    RunMarker& operator=(const RunMarker&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Notes a file the run is about to put in place, and newContent, the file that holds its new
    // content until then: a kill before noteChanged leaves it to be looked at.
    void notePlacing(const QString& path, const QString& newContent);
    // Notes a file the run has put in place with its changes, on the disk before it returns.
    void noteChanged(const QString& path);

private:
    int m_fd = -1;
    QByteArray m_name;
};

// What the marker of a run whose process ended before the run did says.
struct CutShortRun {
    QString folder;
    QString reportPath; // empty when the run wrote none
    qsizetype changed = 0;
    QString changedUnnoted; // changed by the kill's moment, though the run had not noted it yet
    bool closed = false; // the report was ended with the closing line
};

// Finds the markers of runs whose process has ended (before the recovery of their writes, which
// removes the new contents a file being put in place is compared with), appends closingLine (CR LF after it) to each
// one's report, which must be a file it may append to, and removes the markers. A run still going
// on, in this process or another, is left alone.
QList<CutShortRun> RecoverCutShortRuns(const QString& recoveryFolder,
                                       const std::function<QString(const CutShortRun&)>& closingLine);
