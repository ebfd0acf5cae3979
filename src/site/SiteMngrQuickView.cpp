#include "site/SiteMngrQuickView.h"

#include "platform/NamedWidget.h"
#include "platform/PictureFile.h"
#include "platform/TextFile.h"
#include "site/LinkCheck.h"
#include "site/SiteCheckDisk.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace {

// What a refused picture or style sheet gives. Never a null value: the toolkit would then read the
// name itself, a pipe or a device included, against the folder the program started in.
QVariant nothingShown(int type)
{
    if (type != QTextDocument::ImageResource)
        return QVariant(QByteArray());
    QImage clear(1, 1, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    return QVariant(clear);
}

// The bytes a data: address carries after its first ",", in base64 when its header says so.
std::optional<QByteArray> dataAddressBytes(const QUrl& name)
{
    if (name.scheme() != QLatin1String("data"))
        return std::nullopt;
    const QByteArray whole = name.toEncoded(QUrl::RemoveScheme);
    const qsizetype comma = whole.indexOf(',');
    if (comma < 0)
        return QByteArray();
    const QByteArray payload = QByteArray::fromPercentEncoding(whole.sliced(comma + 1));
    if (whole.first(comma).toLower().endsWith(";base64"))
        return QByteArray::fromBase64(payload);
    return payload;
}

// Pictures and style sheets are taken against the page's folder as the page check takes them and
// read through its file check, so a pipe or a device named like one never blocks the view; nothing
// is fetched from the network.
class PageViewer : public QTextBrowser {
public:
    PageViewer(const QString& folder, QWidget* parent)
        : QTextBrowser(parent)
        , m_folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
    {
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        std::optional<QByteArray> bytes = dataAddressBytes(name);
        QString file;
        if (!bytes) {
            const std::optional<QString> path = PageValueFile(name.toEncoded(), m_folder);
            if (!path)
                return nothingShown(type);
            file = *path;
            bytes = SiteDisk().read(file);
        }
        if (!bytes)
            return nothingShown(type);
        if (type != QTextDocument::ImageResource)
            return QVariant(*bytes);
        const QImage picture = DecodePicture(*bytes, file);
        return picture.isNull() ? nothingShown(type) : QVariant(picture);
    }

private:
    QString m_folder;
};

} // namespace

frmQuickView::frmQuickView(const QString& path, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQuickView"));
    setWindowTitle(QStringLiteral("Quick View - ") + QFileInfo(path).fileName());
    Viewer = named(new PageViewer(QFileInfo(path).absolutePath(), this), "Viewer");
    Viewer->setOpenLinks(false);
    auto* close = named(new QDialogButtonBox(QDialogButtonBox::Close, this), "Buttons");
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Viewer);
    layout->addWidget(close);
    resize(640, 480);

    if (const std::optional<QByteArray> bytes = SiteDisk().read(path))
        Viewer->setHtml(DecodeText(*bytes));
}
