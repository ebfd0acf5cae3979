// The about box "About Quorvan 98": the program's name and version, links to the project's web site
// and download page, its e-mail address, and the online version check.
#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class AboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit AboutFrm(QWidget* parent = nullptr);

    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
    QLabel* Picture3 = nullptr;
    QLabel* Label2 = nullptr;  // the version
    QLabel* Label3 = nullptr;  // the web site link
    QLabel* Label4 = nullptr;  // the e-mail address
    QGroupBox* Frame1 = nullptr; // "Version Information", shown once the box has grown
    QLabel* Label6 = nullptr;  // the version message
    QLabel* Label7 = nullptr;  // the download page link
    QLabel* Label8 = nullptr;
    QPlainTextEdit* Text1 = nullptr; // the what's-new text
    QPushButton* Command2 = nullptr; // "Check current version"
    QPushButton* Command1 = nullptr; // "&OK"

    // Where the check fetches from and how long it waits; tests point these at a local server.
    QString VersionFileUrl;
    QString WhatsNewUrl;
    int TimeoutMs = 0;

    void Command1_Click();
    void Command2_Click();
    void Label3_Click();
    void Label7_Click();
    void Form_MouseMove();
    void Picture1_MouseMove();
    void Label3_MouseMove();
    void Frame1_MouseMove();
    void Label6_MouseMove();
    void Label7_MouseMove();
    void Label8_MouseMove();
    void Text1_MouseMove();

    bool isChecking() const { return m_checking; }
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void growForVersionInformation();
    bool m_checking = false;
};

// Shows the about box modally and unloads it, as Help, About... does.
void ShowAboutBox();
// The box's height, in twips, once it shows the what's-new text of a version check.
inline constexpr int kGrownHeightTwips = 8145;
