/*
 * Arranges the main window's document windows and steps between them. Each command first collects
 * the shown, loaded document windows in opening order through documentWindows. The pure functions
 * CascadeRects, TileRects and IconRects compute target rectangles from the viewport and a count or
 * a list of sizes, and the private helpers apply them to the windows in the same order.
 * InstallWindowMenuCommands binds the Window menu commands to ArrangeDocumentWindows and
 * MoveToDocument, which do nothing until the main form is loaded.
 */
#include "mainwindow/WindowMenu.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "mainwindow/MDIForm1.h"
#include "platform/CommandTable.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace {

// The shown document windows, in the order they were opened.
QList<QMdiSubWindow*> documentWindows(QMdiArea* area)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        auto* form = qobject_cast<Form2*>(sub->widget());
        // Other kinds of subwindow, unloaded forms and hidden windows are left out of every
        // arrangement and of moving between documents.
        if (form && !form->isUnloaded() && sub->isVisible())
            windows << sub;
    }
    return windows;
}

void tile(QMdiArea* area, bool horizontally)
{
    // Minimised windows keep their icon places; only the others share the area.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : documentWindows(area))
        if (!sub->isMinimized())
            windows << sub;
    if (windows.isEmpty())
        return;
    QMdiSubWindow* active = area->activeSubWindow();
    const QList<QRect> places = TileRects(area->viewport()->rect(), int(windows.size()), horizontally);
    for (int i = 0; i < windows.size(); ++i) {
        // A maximised window is restored first so that it takes its computed place as a normal
        // window.
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
    }
    // Re-activating afterwards leaves the same document active once the windows have been
    // reshaped.
    if (active)
        area->setActiveSubWindow(active);
}

// The active window goes last, so it ends in front and stays the one typed into.
void cascade(QMdiArea* area)
{
    QMdiSubWindow* active = area->activeSubWindow();
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : documentWindows(area))
        if (!sub->isMinimized() && sub != active)
            windows << sub;
    // The active window is added only if it is itself a shown, non-minimised document window, so
    // any other subwindow is never moved.
    if (active && documentWindows(area).contains(active) && !active->isMinimized())
        windows << active;
    if (windows.isEmpty())
        return;
    // Each window shows the title bar of the one behind it.
    int step = area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first());
    // A style that reports no title bar height falls back to 24 pixels.
    if (step <= 0)
        step = 24;
    const QList<QRect> places = CascadeRects(area->viewport()->rect(), int(windows.size()), step);
    for (int i = 0; i < windows.size(); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
        // Raising in list order stacks each window above the one before, so the last one, the
        // active window, ends on top.
        windows[i]->raise();
    }
    if (active)
        area->setActiveSubWindow(active);
}

void arrangeIcons(QMdiArea* area)
{
    QList<QMdiSubWindow*> icons;
    QList<QSize> sizes;
    for (QMdiSubWindow* sub : documentWindows(area)) {
        if (sub->isMinimized()) {
            icons << sub;
            sizes << sub->size();
        }
    }
    const QList<QRect> places = IconRects(area->viewport()->rect(), sizes);
    // Only positions change; minimised windows keep their sizes.
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->move(places[i].topLeft());
}

} // namespace

QList<QRect> CascadeRects(const QRect& area, int count, int step)
{
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    const QSize size(std::max(area.width() * 2 / 3, 1), std::max(area.height() * 2 / 3, 1));
    step = std::max(step, 1);
    // How many steps fit before a window would reach past the area's right or bottom edge.
    const int places = std::min((area.width() - size.width()) / step, (area.height() - size.height()) / step) + 1;
    for (int i = 0; i < count; ++i) {
        const int offset = (i % places) * step;
        rects << QRect(area.topLeft() + QPoint(offset, offset), size);
    }
    return rects;
}

QList<QRect> TileRects(const QRect& area, int count, bool horizontally)
{
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    const int total = horizontally ? area.height() : area.width();
    const int share = total / count;
    // Example: 100 pixels for 3 windows gives share 33 and extra 1, so the sizes are 34, 33 and 33
    // at offsets 0, 34 and 67.
    int extra = total % count;
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        const int size = share + (extra > 0 ? 1 : 0);
        if (extra > 0)
            --extra;
        rects << (horizontally ? QRect(area.left(), area.top() + offset, area.width(), size)
                               : QRect(area.left() + offset, area.top(), size, area.height()));
        offset += size;
    }
    return rects;
}

QList<QRect> IconRects(const QRect& area, const QList<QSize>& sizes)
{
    QList<QRect> rects;
    int x = area.left();
    // QRect's bottom() is inclusive, so the icons' bottom edges sit one pixel below it.
    int bottom = area.bottom() + 1;
    int rowHeight = 0;
    for (const QSize& size : sizes) {
        // A row wraps only when it already holds an icon, so an icon wider than the area stays at
        // the left edge. Example: in an area 300 wide, two icons 160 wide go to x 0, and the
        // second moves up one row height.
        if (x > area.left() && x + size.width() > area.right() + 1) {
            x = area.left();
            bottom -= rowHeight;
            rowHeight = 0;
        }
        rects << QRect(QPoint(x, bottom - size.height()), size);
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return rects;
}

void ArrangeDocumentWindows(int arrangement)
{
    if (!MainFormLoaded())
        return;
    QMdiArea* area = MainForm()->mdiArea;
    switch (arrangement) {
    case kCascade:
        cascade(area);
        break;
    case kTileHorizontal:
        tile(area, true);
        break;
    case kTileVertical:
        tile(area, false);
        break;
    case kArrangeIcons:
        arrangeIcons(area);
        break;
    default:
        break;
    }
}

void MoveToDocument(bool previous)
{
    if (!MainFormLoaded())
        return;
    QMdiArea* area = MainForm()->mdiArea;
    const QList<QMdiSubWindow*> windows = documentWindows(area);
    if (windows.size() < 2)
        return;
    const qsizetype at = windows.indexOf(area->activeSubWindow());
    const qsizetype count = windows.size();
    // Adding count before the modulo keeps the previous index non-negative: with 3 windows,
    // previous from 0 gives (0 + 2) % 3 = 2 and next from 2 gives 0. An active window that is no
    // document window leads to the first one.
    const qsizetype to = at < 0 ? 0 : (previous ? at + count - 1 : at + 1) % count;
    area->setActiveSubWindow(windows[to]);
    // The editor gets the keyboard focus, so typing goes on in the document just activated.
    if (auto* form = qobject_cast<Form2*>(windows[to]->widget()))
        form->RichTextBox1->SetFocus();
}

void InstallWindowMenuCommands()
{
    // The menu entry's index is passed as the arrangement number.
    InstallCommand(Cmd::mnuWindowArrange, [](const CommandArgs& args) { ArrangeDocumentWindows(args.index); });
    InstallCommand(Cmd::mnuWindowMovePrevious, [] { MoveToDocument(true); });
    InstallCommand(Cmd::mnuWindowMoveNext, [] { MoveToDocument(false); });
}
