#include "site/SiteMngrQuickView.h"

#include "platform/NamedWidget.h"
#include "platform/PictureFile.h"
#include "platform/TextFile.h"
#include "site/LinkCheck.h"
#include "site/SiteCheckDisk.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace {

// What one view reads of its pictures and style sheets in all: a file that would take it past this
// is not read and shows nothing, so no page keeps the window from answering.
constexpr qint64 kViewReadBytes = kMaxOpenFileBytes;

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

// What the bytes show as a resource of the type: a style sheet, or the picture they hold.
QVariant shownOf(int type, const QByteArray& bytes, const QString& name)
{
    if (type != QTextDocument::ImageResource)
        return QVariant(bytes);
    const QImage picture = DecodePicture(bytes, name);
    return picture.isNull() ? nothingShown(type) : QVariant(picture);
}

// Pictures and style sheets are taken against the page's folder as the page check takes them and
// read through its file check, so a pipe or a device named like one never blocks the view; nothing
// is fetched from the network. Each file is read once for the view, whatever addresses name it
// ("big.gif?1", "big.gif?2", another name of the same file), and the view reads at most
// kViewReadBytes in all.
class PageViewer : public QTextBrowser {
public:
    PageViewer(const QString& folder, QWidget* parent)
        : QTextBrowser(parent)
        , m_folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
    {
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (const std::optional<QByteArray> carried = dataAddressBytes(name))
            return shownOf(type, *carried, QString());
        const std::optional<QString> path = PageValueFile(name.toEncoded(), m_folder);
        const std::optional<SiteFileId> id = path ? m_disk.identity(*path) : std::nullopt;
        if (!id)
            return nothingShown(type);
        const auto key = std::pair{type == QTextDocument::ImageResource, *id};
        if (const auto known = m_shown.constFind(key); known != m_shown.cend())
            return *known;
        QVariant shown = nothingShown(type);
        if (const std::optional<QByteArray> bytes = fileBytes(*path, *id))
            shown = shownOf(type, *bytes, *path);
        m_shown.insert(key, shown);
        return shown;
    }

private:
    // The file's bytes, read at its first use; nothing when it cannot be read or would take the
    // view past what it may read.
    std::optional<QByteArray> fileBytes(const QString& path, const SiteFileId& id)
    {
        if (const auto known = m_files.constFind(id); known != m_files.cend())
            return *known;
        const qint64 room = kViewReadBytes - m_readBytes;
        const qint64 size = m_disk.size(path);
        std::optional<QByteArray> bytes = size >= 0 && size <= room ? m_disk.read(path) : std::nullopt;
        // A file that grew since its size was asked is held to the bound too.
        if (!bytes || bytes->size() > room) {
            m_files.insert(id, std::nullopt);
            return std::nullopt;
        }
        m_readBytes += bytes->size();
        m_files.insert(id, bytes);
        return bytes;
    }

    QString m_folder;
    SiteDisk m_disk; // its answers are kept for the view
    QHash<SiteFileId, std::optional<QByteArray>> m_files;
    QHash<std::pair<bool, SiteFileId>, QVariant> m_shown;
    qint64 m_readBytes = 0;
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
