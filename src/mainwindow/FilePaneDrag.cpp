// Dragging with the file pane: the pane itself moves to the other edge of the main window (the
// docking side is remembered), its width follows the separator within limits, and files drag from
// the file list into documents carrying their paths.
#include "common/FileListBoxes.h"
#include "mainwindow/FilePane.h"
#include "mainwindow/MDIForm1.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QDrag>
#include <QMimeData>
#include <QShowEvent>
#include <QUrl>

void FilePane::setUpDocking()
{
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Docked only: the pane has no close button of its own (the View menus show and hide it).
    setFeatures(QDockWidget::DockWidgetMovable);
    connect(this, &QDockWidget::dockLocationChanged, this, &FilePane::dockSideChanged);
}

void FilePane::dockSideChanged(Qt::DockWidgetArea area)
{
    if (m_placing)
        return;
    SaveSettingFlag(Setting::AlignFileListLeft, area == Qt::LeftDockWidgetArea);
}

void FilePane::applyWidthLimits()
{
    // The pane keeps more than 600 twips and never takes more than half of the main window.
    const int minimum = TwipsToPixels(kMinimumWidth);
    setMinimumWidth(minimum);
    setMaximumWidth(std::max(minimum, m_frame->width() / 2));
}

void FilePane::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    if (m_widthPending) {
        m_widthPending = false;
        m_frame->resizeDocks({this}, {TwipsToPixels(m_widthTwips)}, Qt::Horizontal);
    }
}

QMimeData* FileDragData(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    data->setText(paths.join(QLatin1Char('\n')));
    return data;
}

QStringList FileListBox::mimeTypes() const
{
    return {QStringLiteral("text/uri-list"), QStringLiteral("text/plain")};
}

QMimeData* FileListBox::mimeData(const QList<QListWidgetItem*>& items) const
{
    QStringList paths;
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* entry = item(row);
        if (items.contains(entry))
            paths << JoinFolderAndName(m_path, entry->text());
    }
    return FileDragData(paths);
}

QMimeData* FileListBox::DragData() const
{
    QList<QListWidgetItem*> dragged = selectedItems();
    if (dragged.isEmpty() && currentItem())
        dragged << currentItem();
    return dragged.isEmpty() ? nullptr : mimeData(dragged);
}

void FileListBox::startDrag(Qt::DropActions)
{
    if (DragBlocked)
        return;
    QMimeData* data = DragData();
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
