// "Web Page Statistics": a two-page wizard that reads a web server's access log and shows a page of
// its statistics (hits per page, per day and per host) in the default browser.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

class Stats : public QDialog {
    Q_OBJECT
public:
    explicit Stats(QWidget* parent = nullptr);

    QStackedWidget* Pages = nullptr;
    QWidget* Picture1 = nullptr;     // page 1: what the wizard does
    QWidget* Picture2 = nullptr;     // page 2: the log file
    QLineEdit* Text1 = nullptr;      // path and file name of the access log
    QPushButton* Command4 = nullptr; // "Browse for file..."
    QLabel* Label3 = nullptr;        // progress while reading
    QPushButton* Command1 = nullptr; // "<< &Previous"
    QPushButton* Command2 = nullptr; // "&Next >>", on the last page "&Finish"
    QPushButton* Command3 = nullptr; // "&Cancel"
    QPushButton* Command5 = nullptr; // help

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    void reject() override;

private:
    void showPage(int page);
    void finish();

    bool m_reading = false;
    bool m_cancelled = false;
};

inline constexpr int kStatsHelpContext = 47;
inline const QString kStatsNeedsLog = QStringLiteral("Enter the path and file name of the access log.");
inline const QString kStatsCannotWrite = QStringLiteral("Quorvan can't write the statistics page.");
// "Quorvan can't read the file " + path + "."
QString StatsCannotRead(const QString& path);

// The Stats command: shows the wizard modally and unloads it.
void InstallStatsCommand();
