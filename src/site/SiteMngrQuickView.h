// The site manager's quick view: a page shown as a browser would lay it out, read only, with
// nothing fetched from the network.
#pragma once

#include <QDialog>

class QTextBrowser;

class frmQuickView : public QDialog {
    Q_OBJECT
public:
    explicit frmQuickView(const QString& path, QWidget* parent = nullptr);

    QTextBrowser* Viewer = nullptr;
};
