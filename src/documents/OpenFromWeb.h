// Opening a page from the web: the "Open from the Web" dialog fetches the page at an address and
// opens its source as a new untitled document.
#pragma once

#include "platform/TextFile.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class QComboBox;
class QLabel;
class QNetworkReply;
class QProgressBar;
class QPushButton;

struct FetchResult {
    bool ok = false;
    bool cancelled = false;
    QString text;     // the body, decoded, when ok
    QString error;    // why it failed, when not ok
    int httpStatus = 0; // the server's status code, 0 when none arrived
    // What the page is saved in: the encoding it declares, as far as the program writes it, else
    // the one it was read as.
    TextEncoding encoding = TextEncoding::Utf8;
    // The encoding's name when the page was read in one the program writes only as ASCII
    // ("windows-1251"); empty otherwise.
    QString readEncodingName;
    // What a save keeps of the bytes as sent: the kind of line end they mostly use, and the last
    // byte of a UTF-16 page of odd length.
    LineEnding lineEnd = LineEnding::CrLf;
    QByteArray loneByte;
};

// The web address a user typed: http:// is assumed when no scheme is given. An invalid URL, or one
// of another scheme than http or https, comes back invalid.
QUrl WebAddressFromText(const QString& text);

// One fetch of a page as text. The network work runs beside the window thread, which waits in a
// local event loop that keeps the windows live, so the fetch can be cancelled from them. Each step
// (connecting, the server's answer, every piece of the page) may take at most the time-out; a
// redirect is followed only to another web address, at most ten times; only a page the server
// answers with success (2xx) is taken, and of it never more than kMaxFetchBytes is held; an answer
// that holds no page (204, 205) is said to. Bytes that are not text are refused as local files are.
class PageFetch {
public:
    FetchResult run(const QString& address, int timeoutMs);
    // Stops a fetch that runs; run() then returns a cancelled result.
    void cancel();
    bool running() const { return m_reply != nullptr; }
    // Called as the page comes in: bytes received and the total (-1 when not known).
    std::function<void(qint64 received, qint64 total)> onProgress;

private:
    QNetworkReply* m_reply = nullptr;
    bool m_cancelled = false;
};

// Fetches the address as text (PageFetch::run). Bodies over kMaxFetchBytes are refused.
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
    QProgressBar* ProgressBar1 = nullptr; // shown while a page comes in

    void cmdOK_Click();
    void cmdCancel_Click();

    // How long each step of a fetch may take; tests shorten it.
    int TimeoutMs = kFetchTimeoutMs;

protected:
    void done(int result) override;

private:
    PageFetch* m_fetch = nullptr; // the fetch running, if any
    bool m_closeAfterFetch = false;
};

// Shows the dialog modally, as the File menus' "Open file from the Web..." items do.
void ShowOpenFromWebDialog();
