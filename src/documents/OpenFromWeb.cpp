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

#include <algorithm>
#include <memory>

namespace {

constexpr int kHelpContext = 70;
// Redirects followed for one page; a server that sends it on more often goes round in a circle.
constexpr int kMaxRedirects = 10;
// What the network layer holds of a page before the fetch reads it.
constexpr qint64 kReadBufferBytes = 256 * 1024;

bool isWebScheme(const QString& scheme)
{
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// The page in an encoding it or its server names, read as the program reads that name: one it
// takes for UTF-8 or Windows-1252 as its own file reading reads those (so UTF-16 declared in a page's
// ASCII bytes is UTF-8, and ISO-8859-1 is Windows-1252, as browsers take them), any other by its
// name. None for a name no decoder knows or bytes that do not fit it; *name gets the name as the
// decoder gives it.
std::optional<QString> decodedAs(const QByteArray& body, const QByteArray& label, QString* name)
{
    const std::optional<TextEncoding> own = EncodingOfCharset(label);
    if (own == TextEncoding::Utf8)
        return DecodeUtf8(body);
    if (own == TextEncoding::Windows1252)
        return DecodeWindows1252(body);
    QStringDecoder decoder(label.constData());
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    *name = QString::fromLatin1(decoder.name());
    return text;
}

// The page as text, or why it is none. Bytes a local file would be refused for (a picture, an
// archive, NUL characters) are refused with the same words. Otherwise the text is in the character
// set the server names, else in the one the page declares, else read as files are read; a page in
// UTF-16 by its own marks is read as that.
void decodePage(const QByteArray& body, const QString& contentType, FetchResult* result)
{
    FileError error;
    std::optional<TextFileContent> content = DecodeTextFile(body, &error, NotTextFiles::Refused);
    if (!content) {
        result->error = error.cause();
        return;
    }
    result->ok = true;
    result->encoding = content->encoding;
    result->loneByte = content->loneByte;
    result->text = std::move(content->text);
    result->lineEnd = content->lineEnd;
    if (CodeUnitBytes(result->encoding) == 2)
        return;
    static const QRegularExpression charsetPattern(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charsetPattern.match(contentType);
    QList<QByteArray> names = DeclaredCharsetNames(body);
    if (match.hasMatch())
        names.prepend(match.captured(1).toLatin1());
    // The first of them the page can be read in.
    for (const QByteArray& name : std::as_const(names)) {
        QString decoderName;
        std::optional<QString> text = decodedAs(body, name, &decoderName);
        if (!text)
            continue;
        result->text = std::move(*text);
        result->lineEnd = DetectLineEnding(result->text);
        // Saved, the page stays in what it declares, as far as the program can write that.
        result->encoding = EncodingOfCharset(name).value_or(TextEncoding::Utf8);
        // Only a name the program does not read as its own is written as ASCII.
        if (result->encoding == TextEncoding::Ascii)
            result->readEncodingName = decoderName;
        return;
    }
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
    if (!url.isValid() || url.host().isEmpty() || !isWebScheme(url.scheme()))
        return {};
    return url;
}

FetchResult PageFetch::run(const QString& address, int timeoutMs)
{
    FetchResult result;
    m_cancelled = false;
    QUrl url = WebAddressFromText(address);
    if (!url.isValid()) {
        result.error = QStringLiteral("\"%1\" is not a web address (http:// or https://).").arg(address.trimmed());
        return result;
    }

    QNetworkAccessManager manager;
    for (int redirects = 0;; ++redirects) {
        QNetworkRequest request(url);
        // Redirects are followed here, one request each, so every target is looked at first.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        // The network thread reads no further ahead than this, so what is held is the page read so
        // far, which stops at the limit.
        reply->setReadBufferSize(kReadBufferBytes);
        m_reply = reply.get();

        QEventLoop loop;
        QTimer idle; // restarted by every sign of life, so each step gets the whole time
        idle.setSingleShot(true);
        bool timedOut = false;
        bool tooLarge = false;
        QByteArray body;
        // Room for the largest page at once, taken from the system only as it is filled: a buffer
        // that grows is copied, and would hold the page twice over meanwhile.
        body.reserve(kMaxFetchBytes);
        auto refuseIfTooLarge = [&](qint64 bytes) {
            if (bytes <= kMaxFetchBytes)
                return false;
            tooLarge = true;
            reply->abort();
            return true;
        };
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            reply->abort();
        });
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
            idle.start(timeoutMs);
            refuseIfTooLarge(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
        });
        // What has come in goes straight into the page's room, no piece of it copied on the way.
        auto take = [&] {
            const qint64 available = reply->bytesAvailable();
            if (tooLarge || available <= 0 || refuseIfTooLarge(body.size() + available))
                return;
            const qsizetype at = body.size();
            body.resize(at + available);
            body.resize(at + std::max<qint64>(0, reply->read(body.data() + at, available)));
        };
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
            idle.start(timeoutMs);
            take();
        });
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
            idle.start(timeoutMs);
            if (!tooLarge && !refuseIfTooLarge(total) && onProgress)
                onProgress(received, total);
        });
        idle.start(timeoutMs);
        if (!reply->isFinished())
            loop.exec();
        idle.stop();
        m_reply = nullptr;
        // An aborted reply is closed and holds nothing more.
        if (reply->isOpen())
            take();

        result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (m_cancelled) {
            result.cancelled = true;
            result.error = QStringLiteral("Cancelled.");
        } else if (timedOut) {
            const int seconds = (timeoutMs + 999) / 1000;
            result.error = QStringLiteral("The server did not answer within %1 %2.")
                               .arg(seconds)
                               .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
        } else if (tooLarge) {
            result.error = QStringLiteral("The page is larger than %1 MB.").arg(kMaxFetchBytes / (1024 * 1024));
        } else if (reply->error() == QNetworkReply::NoError && result.httpStatus / 100 == 3 && target.isValid()) {
            const QUrl next = url.resolved(target);
            // Never to a local file or another kind of address, nor from a secure page to an open one.
            const bool downgrade = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                && next.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
            if (!isWebScheme(next.scheme()) || next.host().isEmpty() || downgrade) {
                result.error = QStringLiteral("The server sent the page on to %1, which is not a web address this "
                                              "program follows (http://, or https:// from a secure page); it was "
                                              "refused.")
                                   .arg(next.toDisplayString());
            } else if (redirects == kMaxRedirects) {
                result.error = QStringLiteral("The server sent the page on more than %1 times; it was not followed "
                                              "further.")
                                   .arg(kMaxRedirects);
            } else {
                url = next;
                continue;
            }
        } else if (result.httpStatus >= 300
                   || (reply->error() == QNetworkReply::NoError && result.httpStatus / 100 != 2)) {
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            result.error = QStringLiteral("The server answered %1 %2.").arg(result.httpStatus).arg(reason).trimmed();
        } else if (reply->error() == QNetworkReply::UnknownContentError && reply->hasRawHeader("Content-Encoding")) {
            // The network layer's words for a page it will not unpack say nothing (it unpacks to far
            // more than was sent) or little (it is damaged).
            result.error = QStringLiteral("The page could not be unpacked: it is damaged, or it unpacks to far more "
                                          "than the server sent, as a page made to fill the memory does.");
        } else if (reply->error() != QNetworkReply::NoError) {
            result.error = reply->errorString();
        } else if (result.httpStatus == 204 || result.httpStatus == 205) {
            // No Content, Reset Content: an empty page would open as if the server had sent one.
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            result.error = QStringLiteral("The server sent no page: it answered %1 %2")
                               .arg(result.httpStatus)
                               .arg(reason)
                               .trimmed()
                + QLatin1Char('.');
        } else {
            decodePage(body, reply->header(QNetworkRequest::ContentTypeHeader).toString(), &result);
        }
        return result;
    }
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
    FetchResult result = fetch.run(address, TimeoutMs);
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
    // Kept as the server sent it, as a file's bytes are: its encoding and kind of line end, and the
    // line end its last line has, which the control does not hold and saving writes back.
    form->Encoding = result.encoding;
    form->ReadEncodingName = result.readEncodingName;
    form->LineEnd = result.lineEnd;
    form->LastLineEnd = LastLineEnd(result.text);
    form->LoneByte = result.loneByte;
    form->RichTextBox1->setText(ToFormStandIns(form, StripOneLineEnd(std::move(result.text))));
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
