// Opening a page from the web: the "Open from the Web" dialog fetches the page at an address and
// opens its source as a new untitled document.
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class QComboBox;
class QLabel;
class QPushButton;

struct FetchResult {
    bool ok = false;
    QString text;     // the body, decoded, when ok
    QString error;    // why it failed, when not ok
    int httpStatus = 0; // the server's status code, 0 when none arrived
};

// The web address a user typed: http:// is assumed when no scheme is given. An invalid URL, or one
// of another scheme than http or https, comes back invalid.
QUrl WebAddressFromText(const QString& text);

// Fetches the address as text, waiting at most timeoutMs in a local event loop. Bodies over
// kMaxFetchBytes are refused.
FetchResult FetchUrlText(const QString& url, int timeoutMs);
inline constexpr qint64 kMaxFetchBytes = 32 * 1024 * 1024;
inline constexpr int kFetchTimeoutMs = 30000;

class OpenFromWeb : public QDialog {
    Q_OBJECT
public:
    explicit OpenFromWeb(QWidget* parent = nullptr);

    QComboBox* cboURL = nullptr;     // the address box, offering the favourite URLs
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* lblStatus = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

    // How long a fetch may take; tests shorten it.
    int TimeoutMs = kFetchTimeoutMs;
};

// Shows the dialog modally, as the File menus' "Open file from the Web..." items do.
void ShowOpenFromWebDialog();
