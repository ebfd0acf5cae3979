#include "documents/OpenFromWeb.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/TagColoring.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 70;

// The body in the character set the server named, else as files are read (UTF-8, else Windows-1252).
QString decodeBody(const QByteArray& body, const QString& contentType)
{
    static const QRegularExpression charsetPattern(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charsetPattern.match(contentType);
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(body);
            if (!decoder.hasError())
                return text;
        }
    }
    return DecodeText(body);
}

} // namespace

QUrl WebAddressFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url(trimmed, QUrl::StrictMode);
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

FetchResult PageFetch::run(const QString& address, int timeoutMs)
{
    FetchResult result;
    m_cancelled = false;
    const QUrl url = WebAddressFromText(address);
    if (!url.isValid()) {
        result.error = QStringLiteral("\"%1\" is not a web address (http:// or https://).").arg(address.trimmed());
        return result;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Each redirect is looked at before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    QNetworkReply* reply = manager.get(request);
    m_reply = reply;

    QEventLoop loop;
    QTimer idle; // restarted by every sign of life, so each step gets the whole time
    idle.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QUrl refused;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] { idle.start(timeoutMs); });
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        idle.start(timeoutMs);
        const QString scheme = target.scheme().toLower();
        const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
        const bool downgrade = url.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http");
        if (!web || downgrade) {
            refused = target;
            reply->abort();
            return;
        }
        emit reply->redirectAllowed();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        idle.start(timeoutMs);
        if (received > kMaxFetchBytes || total > kMaxFetchBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        if (onProgress)
            onProgress(received, total);
    });
    idle.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    idle.stop();
    m_reply = nullptr;
    // A redirect to a scheme the network layer has no handler for ends before it is shown to us.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (refused.isEmpty() && !m_cancelled && !timedOut && reply->error() != QNetworkReply::NoError && status >= 300
        && status < 400) {
        QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (!target.isValid())
            target = QUrl(QString::fromUtf8(reply->rawHeader("Location")));
        if (target.isValid())
            refused = reply->url().resolved(target);
    }

    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_cancelled) {
        result.cancelled = true;
        result.error = QStringLiteral("Cancelled.");
    } else if (timedOut) {
        const int seconds = (timeoutMs + 999) / 1000;
        result.error = QStringLiteral("The server did not answer within %1 %2.")
                           .arg(seconds)
                           .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
    } else if (!refused.isEmpty()) {
        result.error = QStringLiteral("The server sent the page on to %1, which is not a web address this "
                                      "program follows (http://, or https:// from a secure page); it was refused.")
                           .arg(refused.toDisplayString());
    } else if (tooLarge) {
        result.error = QStringLiteral("The page is larger than %1 MB.").arg(kMaxFetchBytes / (1024 * 1024));
    } else if (reply->error() != QNetworkReply::NoError) {
        if (result.httpStatus >= 400) {
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            result.error = QStringLiteral("The server answered %1 %2.").arg(result.httpStatus).arg(reason).trimmed();
        } else {
            result.error = reply->errorString();
        }
    } else {
        const QByteArray body = reply->readAll();
        result.text = decodeBody(body, reply->header(QNetworkRequest::ContentTypeHeader).toString());
        result.ok = true;
    }
    delete reply;
    return result;
}

void PageFetch::cancel()
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

FetchResult FetchUrlText(const QString& address, int timeoutMs)
{
    PageFetch fetch;
    return fetch.run(address, timeoutMs);
}

OpenFromWeb::OpenFromWeb(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OpenFromWeb"));
    setWindowTitle(QStringLiteral("Open from the Web"));
    SetHelpContext(this, kHelpContext);

    auto* label = named(new QLabel(QStringLiteral("&Address (URL):"), this), "Label1");
    cboURL = named(new QComboBox(this), "cboURL");
    cboURL->setEditable(true);
    cboURL->setInsertPolicy(QComboBox::NoInsert);
    cboURL->setMinimumWidth(TwipsToPixels(5400));
    for (int n = 1; n < gFavoriteURLs.size(); ++n)
        if (!gFavoriteURLs[n].isEmpty())
            cboURL->addItem(gFavoriteURLs[n]);
    cboURL->setEditText(QStringLiteral("http://"));
    label->setBuddy(cboURL);

    lblStatus = named(new QLabel(this), "lblStatus");
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setVisible(false);

    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    cmdHelp = named(new QPushButton(QStringLiteral("&Help"), this), "cmdHelp");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(cboURL);
    layout->addWidget(lblStatus);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &OpenFromWeb::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &OpenFromWeb::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [] { platform().help->showTopic(kHelpContext); });
}

void OpenFromWeb::cmdOK_Click()
{
    const QString address = cboURL->currentText().trimmed();
    if (!WebAddressFromText(address).isValid()) {
        MsgBox(QStringLiteral("Type the address of a web page, such as http://www.example.com/index.html"),
               vbExclamation);
        cboURL->setFocus();
        return;
    }

    // The fetch waits in a local event loop that leaves the window live: Cancel stops it, and a
    // second OK must not start another one.
    cmdOK->setEnabled(false);
    lblStatus->setText(QStringLiteral("Opening ") + address + QStringLiteral("..."));
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setVisible(true);
    QPointer<OpenFromWeb> self(this);
    PageFetch fetch;
    fetch.onProgress = [this, self](qint64 received, qint64 total) {
        if (!self)
            return;
        if (total > 0) {
            ProgressBar1->setRange(0, 100);
            ProgressBar1->setValue(int(received * 100 / total));
        }
        lblStatus->setText(QStringLiteral("Received %1 KB").arg((received + 1023) / 1024));
    };
    m_fetch = &fetch;
    m_closeAfterFetch = false;
    const FetchResult result = fetch.run(address, TimeoutMs);
    if (!self)
        return;
    m_fetch = nullptr;
    cmdOK->setEnabled(true);
    lblStatus->clear();
    ProgressBar1->setVisible(false);
    if (result.cancelled || m_closeAfterFetch) {
        QDialog::done(QDialog::Rejected);
        return;
    }

    if (!result.ok) {
        MsgBox(QStringLiteral("Could not open ") + address + QStringLiteral("\r\n") + result.error, vbExclamation);
        cboURL->setFocus();
        return;
    }

    Form2* form = NewDocument();
    form->RichTextBox1->setText(ToFormStandIns(form, result.text));
    if (gColorTags == 1)
        ColorizeHtmlTags();
    // Like any new page: nothing typed yet, so nothing to save.
    if (DocState* state = DocStateOf(form))
        state->Changed = false;
    SetSaveButtonEnabled(false);
    form->RichTextBox1->setSelStart(0);
    form->RichTextBox1->SetFocus();
    accept();
}

void OpenFromWeb::cmdCancel_Click() { reject(); }

void OpenFromWeb::done(int result)
{
    // Closing while a page comes in stops it; the window closes once it has.
    if (m_fetch) {
        m_closeAfterFetch = true;
        m_fetch->cancel();
        return;
    }
    QDialog::done(result);
}

void ShowOpenFromWebDialog()
{
    ShowModal(DefaultInstance<OpenFromWeb>::get());
    DefaultInstance<OpenFromWeb>::unload();
}
