/*
 * PalettePicture paints one page of a character palette from the PalettePages() tables and turns
 * each mouse release into a released(point) signal. Vowels is a modeless dialog with one tab per
 * page. It maps each release through PaletteHit to a text, keeps that text in Entity, and writes
 * it at the caret of the active RichTextBox through CharEnter. Closing or rejecting the dialog
 * asks DefaultInstance to unload the shared instance. An event filter on the dialog and on every
 * page clears the busy cursor whenever the mouse moves. InstallVowelsCommand binds the command to
 * that shared instance.
 */
#include "commands/Vowels.h"

#include "commands/SpecialCharacters.h"
#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/FrameLink.h"
#include "platform/OpeningFocus.h"
#include "platform/Platform.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Help context handed to HtmlDialog for this palette.
constexpr int kHelpContext = 20;
} // namespace

PalettePicture::PalettePicture(int page, QWidget* parent)
    : QWidget(parent)
    , m_page(page)
{
    // The size comes from the page's table, and a fixed size keeps the layout from stretching the
    // drawing away from it.
    setFixedSize(PalettePages().at(page).size);
    // With tracking on, moves reach the dialog's event filter even when no button is held.
    setMouseTracking(true);
}

void PalettePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    const QPen grid(QColor(0xD0, 0xD0, 0xD0));
    const QPen ink(Qt::black);
    const QPen muted(QColor(0xA0, 0xA0, 0xA0));
    // Each cell runs from the previous cell's right edge to its own, and each row from the
    // previous row's bottom to its own; cells with rights 30 and 60 give boxes spanning 0–30 and
    // 30–60.
    double top = 0;
    for (const PaletteRow& row : PalettePages().at(m_page).rows) {
        double left = 0;
        for (const PaletteCell& cell : row.cells) {
            const QRectF box(left, top, cell.right - left, row.bottom - top);
            if (!cell.glyph.isEmpty()) {
                // A sign that inserts nothing is drawn without its cell, greyed.
                const bool inserts = !cell.text.isEmpty();
                if (inserts) {
                    painter.setPen(grid);
                    // The box is inset by half a pixel so the one-pixel line falls on whole pixels
                    // inside it.
                    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
                }
                painter.setPen(inserts ? ink : muted);
                painter.drawText(box, Qt::AlignCenter, cell.glyph);
            }
            // A cell with no glyph still advances the edge, so it leaves a gap in the row.
            left = cell.right;
        }
        top = row.bottom;
    }
}

void PalettePicture::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button inserts.
    emit released(event->position());
    event->accept();
}

Vowels::Vowels(QWidget* parent)
    // The main window owns the palette, so it stays in front of it and goes with it.
    : HtmlDialog("Vowels", QStringLiteral("Special Characters"), kHelpContext, parent)
{
    setModal(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    TabStrip1 = new QTabWidget(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // Pointers to the three members let the loop assign Picture1 to Picture3 in page order.
    PalettePicture** pictures[] = {&Picture1, &Picture2, &Picture3};
    for (int i = 0; i < 3; ++i) {
        Picture4[i] = new QWidget;
        Picture4[i]->setObjectName(QStringLiteral("Picture4_%1").arg(i));
        *pictures[i] = new PalettePicture(i, Picture4[i]);
        (*pictures[i])->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        auto* pageLayout = new QVBoxLayout(Picture4[i]);
        pageLayout->addWidget(*pictures[i], 0, Qt::AlignLeft | Qt::AlignTop);
        TabStrip1->addTab(Picture4[i], PalettePages().at(i).caption);
        // The lambda captures i, so each picture's release reports its own page index.
        connect(*pictures[i], &PalettePicture::released, this,
                [this, i](QPointF point) { Picture_MouseUp(i, point); });
    }
    TabStrip1->setCurrentIndex(0);
    // Moving over the palette puts the pointer back to the arrow.
    setMouseTracking(true);
    // The filter goes on the dialog, the tab bar, each page container and each picture, so a move
    // anywhere over the palette reaches eventFilter.
    for (QWidget* area : {static_cast<QWidget*>(this), static_cast<QWidget*>(TabStrip1->tabBar()), Picture4[0],
                          Picture4[1], Picture4[2], static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Picture2),
                          static_cast<QWidget*>(Picture3)}) {
        area->setMouseTracking(true);
        area->installEventFilter(this);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Vowels::showPalette()
{
    // Raising and activating after show brings an already open palette forward as well.
    show();
    raise();
    activateWindow();
    GiveOpeningFocus(this);
}

void Vowels::Picture_MouseUp(int page, QPointF point)
{
    // PaletteHit gives no value for a point outside every cell.
    const std::optional<QString> text = PaletteHit(page, point);
    // Between the cells, or on one that holds nothing, there is nothing to insert.
    if (!text || text->isEmpty())
        return;
    // Entity is stored first because CharEnter reads it rather than taking a parameter.
    Entity = *text;
    CharEnter();
}

void Vowels::CharEnter()
{
    // Whichever document is current when a character is chosen.
    RichTextBox* box = ActiveText();
    // With no current document, the chosen character is dropped.
    if (!box)
        return;
    // The target is set each time, so every insertion goes to whichever document is current at
    // that moment.
    setTarget(box);
    // Written exactly as listed: the tag case does not apply.
    writeAndStay(Markup{Entity});
    // Activating the document's window and focusing the box lets typing continue there while the
    // palette stays open.
    box->window()->activateWindow();
    box->SetFocus();
}

// Escape unloads the shared instance instead of only hiding it.
void Vowels::reject() { DefaultInstance<Vowels>::unloadLater(); }

void Vowels::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The close is accepted, and the shared instance is unloaded as well.
    DefaultInstance<Vowels>::unloadLater();
}

bool Vowels::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed to the base class, so nothing is swallowed here.
    if (event->type() == QEvent::MouseMove)
        SetBusyCursor(false);
    return HtmlDialog::eventFilter(watched, event);
}

void InstallVowelsCommand()
{
    // get() reuses the existing instance, so repeating the command brings the same palette
    // forward.
    InstallCommand(Cmd::Vowels, [] { DefaultInstance<Vowels>::get()->showPalette(); });
}
