#include "site/SiteMngrQuickView.h"

#include "platform/NamedWidget.h"
#include "platform/PictureFile.h"
#include "platform/TextFile.h"
#include "site/SiteCheckDisk.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Pictures and style sheets beside the page are read through the file check, so a pipe or a device
// named like one never blocks the view; nothing is fetched from the network.
class PageViewer : public QTextBrowser {
public:
    PageViewer(const QString& folder, QWidget* parent)
        : QTextBrowser(parent)
        , m_folder(folder)
    {
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (!name.isRelative() && !name.isLocalFile())
            return {};
        const QString file = name.isLocalFile() ? name.toLocalFile() : QDir(m_folder).filePath(name.path());
        if (type == QTextDocument::ImageResource) {
            const QImage picture = ReadPictureFile(file);
            return picture.isNull() ? QVariant() : QVariant(picture);
        }
        const std::optional<QByteArray> bytes = ReadFileBytes(file);
        return bytes ? QVariant(*bytes) : QVariant();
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
