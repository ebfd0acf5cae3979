// Dragging with the file pane: the pane itself moves to the other edge of the main window (the
// docking side is remembered) and its width follows the separator within limits. Files drag from
// the file list as every file list box drags them (FileListBoxes.h).
#include "mainwindow/FilePane.h"
#include "mainwindow/MDIForm1.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QShowEvent>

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
