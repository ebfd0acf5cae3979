#include "site/SiteMngrQuickView.h"

#include "platform/NamedWidget.h"
#include "platform/TextFile.h"
#include "site/SiteCheckDisk.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

frmQuickView::frmQuickView(const QString& path, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQuickView"));
    setWindowTitle(QStringLiteral("Quick View - ") + QFileInfo(path).fileName());
    Viewer = named(new QTextBrowser(this), "Viewer");
    Viewer->setOpenLinks(false);
    // Pictures beside the page are found through its folder.
    Viewer->setSearchPaths({QFileInfo(path).absolutePath()});
    auto* close = named(new QDialogButtonBox(QDialogButtonBox::Close, this), "Buttons");
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Viewer);
    layout->addWidget(close);
    resize(640, 480);

    if (const std::optional<QByteArray> bytes = SiteDisk().read(path))
        Viewer->setHtml(DecodeText(*bytes));
}
