/*
 * Builds the About box: program name and version, the maker's web and mail addresses, and a hidden
 * Version Information frame that "Check current version" reveals and fills. That button runs
 * CheckVersion with a fetcher bound to TimeoutMs, and the outcome sets the frame's message, which
 * links show and the what's-new text, after which the box is resized and recentred. An event
 * filter on the dialog and several children turns left clicks on the two address labels into
 * ShellOpen calls and mouse moves into link colours. While a check runs, done refuses to close the
 * box.
 */
#include "mainwindow/AboutFrm.h"

#include "documents/OpenFromWeb.h"
#include "mainwindow/VersionCheck.h"
#include "pages/NewPage.h"
#include "platform/DefaultInstance.h"
#include "platform/Platform.h"
#include "settings/ShellServices.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Dark blue behind every label; the links start white on it.
const QColor kBackground(0, 0, 96);
const QColor kLinkAway(255, 255, 255);
const QColor kLinkHover(0, 0, 255);
const QColor kLinkVisitedLook(128, 0, 128);

constexpr int kBoxWidthTwips = 6600;
// The box grows to this height when the version information comes into view.


QLabel* plainLabel(QWidget* owner, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, owner);
    label->setObjectName(name);
    // Server text lands in some of these labels: never read it as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QLabel* linkLabel(QWidget* owner, const QString& name, const QString& address)
{
    QLabel* label = plainLabel(owner, name, address);
    label->setWordWrap(false); // an address is read whole
    // A plain label with a hand cursor serves as a link; the click itself is caught in
    // eventFilter.
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    setTextColor(label, kLinkAway);
    return label;
}

} // namespace

AboutFrm::AboutFrm(QWidget* parent)
    : QDialog(parent)
    , VersionFileUrl(kVersionFileAddress)
    , WhatsNewUrl(kWhatsNewAddress)
    , TimeoutMs(kVersionCheckTimeoutMs)
{
    setObjectName(QStringLiteral("AboutFrm"));
    setWindowTitle(QStringLiteral("About Quorvan 98"));
    setMinimumWidth(TwipsToPixels(kBoxWidthTwips));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    Picture1 = plainLabel(this, QStringLiteral("Picture1"), QStringLiteral("Quorvan 98"));
    QFont titleFont = Picture1->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.2);
    titleFont.setBold(true);
    Picture1->setFont(titleFont);
    Picture2 = plainLabel(this, QStringLiteral("Picture2"), QStringLiteral("</>"));
    Picture3 = plainLabel(this, QStringLiteral("Picture3"), QStringLiteral("HTML"));
    for (QLabel* art : {Picture2, Picture3}) {
        QFont font = art->font();
        font.setPointSizeF(font.pointSizeF() * 1.6);
        font.setBold(true);
        art->setFont(font);
        setTextColor(art, QColor(255, 204, 0));
    }

    Label2 = plainLabel(this, QStringLiteral("Label2"), QStringLiteral("Version ") + kProgramVersion);
    Label3 = linkLabel(this, QStringLiteral("Label3"), kMakerWebAddress);
    Label4 = plainLabel(this, QStringLiteral("Label4"), QStringLiteral("Email: ") + kMakerEmailAddress);

    Frame1 = new QGroupBox(QStringLiteral("Version Information"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label6 = plainLabel(Frame1, QStringLiteral("Label6"),
                        QStringLiteral("The current version of Quorvan is version x.xx released on xx/xx/xx.  You are "
                                       "using version 98.  Click the link below to download the current version:"));
    Label7 = linkLabel(Frame1, QStringLiteral("Label7"), kDownloadPageAddress);
    Label8 = plainLabel(Frame1, QStringLiteral("Label8"), QStringLiteral("Read What's New in the current version of Quorvan:"));
    Text1 = new QPlainTextEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setMinimumHeight(120);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Label6);
    frameLayout->addWidget(Label7);
    frameLayout->addWidget(Label8);
    frameLayout->addWidget(Text1, 1);
    Frame1->hide();

    Command2 = new QPushButton(QStringLiteral("Check current version"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Not auto-default, so Enter in the box presses OK rather than starting a check.
    Command2->setAutoDefault(false);
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);

    auto* heading = new QHBoxLayout;
    heading->addWidget(Picture2);
    heading->addWidget(Picture1, 1);
    heading->addWidget(Picture3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(Label4);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // Hover colours follow the mouse even without a button pressed.
    const QList<QWidget*> tracked = {this, Picture1, Label3, Frame1, Label6, Label7, Label8, Text1->viewport()};
    // Text1's viewport is watched rather than Text1, as the viewport of a plain text edit is what
    // receives its mouse events.
    for (QWidget* widget : tracked) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
}

bool AboutFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Release, not press, opens an address, and the event is consumed so the label does nothing
    // further with it.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label3) {
            Label3_Click();
            return true;
        }
        if (watched == Label7) {
            Label7_Click();
            return true;
        }
    }
    // Anything other than a move or one of these clicks goes on untouched.
    if (event->type() != QEvent::MouseMove)
        return QDialog::eventFilter(watched, event);
    // Handled here, so the move does not travel on to the widget underneath and undo the colour.
    if (watched == this)
        Form_MouseMove();
    else if (watched == Picture1)
        Picture1_MouseMove();
    else if (watched == Label3)
        Label3_MouseMove();
    else if (watched == Frame1) {
        // A move over the what's-new box that the box itself left unhandled is not over the frame.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (QWidget* child = Frame1->childAt(pos); child && (child == Text1 || Text1->isAncestorOf(child)))
            return true;
        Frame1_MouseMove();
    }
    else if (watched == Label6)
        Label6_MouseMove();
    else if (watched == Label7)
        Label7_MouseMove();
    else if (watched == Label8)
        Label8_MouseMove();
    else if (watched == Text1->viewport())
        Text1_MouseMove();
    else
        return QDialog::eventFilter(watched, event);
    // Moves over the text pane's viewport return false so the pane still receives them; every
    // other handled move is consumed.
    return watched != Text1->viewport();
}

void AboutFrm::Command1_Click() { accept(); }

void AboutFrm::Label3_Click() { ShellOpen(this, kMakerWebAddress); }

void AboutFrm::Label7_Click() { ShellOpen(this, kDownloadPageAddress); }

// Moving off a link onto its surroundings puts it back to white: the web address over the form and
// title, the download address over the frame and its labels.
void AboutFrm::Form_MouseMove() { setTextColor(Label3, kLinkAway); }
void AboutFrm::Picture1_MouseMove() { setTextColor(Label3, kLinkAway); }
void AboutFrm::Label3_MouseMove() { setTextColor(Label3, kLinkHover); }
void AboutFrm::Frame1_MouseMove() { setTextColor(Label7, kLinkAway); }
void AboutFrm::Label6_MouseMove() { setTextColor(Label7, kLinkAway); }
void AboutFrm::Label7_MouseMove() { setTextColor(Label7, kLinkHover); }
void AboutFrm::Label8_MouseMove() { setTextColor(Label7, kLinkAway); }

void AboutFrm::Text1_MouseMove()
{
    // Over the what's-new pane the download link turns purple and loses its bold; the other move
    // handlers set only the colour back, not the bold.
    setTextColor(Label7, kLinkVisitedLook);
    QFont font = Label7->font();
    font.setBold(false);
    Label7->setFont(font);
}

void AboutFrm::growForVersionInformation()
{
    Frame1->show();
    // The text pane takes room only when there is something to show in it.
    Text1->setVisible(!Text1->toPlainText().isEmpty());
    // With text the box takes the fixed grown height; without, it keeps the larger of its height
    // and what the layout needs.
    const int grownHeight =
        Text1->isVisible() ? TwipsToPixels(kGrownHeightTwips) : std::max(height(), minimumSizeHint().height());
    resize(width(), grownHeight);
    if (QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // Centred vertically in the screen's free area: available height 1000 from top 0 and a box
        // 600 high give y 200; a box taller than the area sits at its top, and x is kept.
        move(x(), available.top() + std::max(0, (available.height() - grownHeight) / 2));
    }
}

void AboutFrm::Command2_Click()
{
    // A second click during a check is ignored; m_checking also holds done shut.
    if (m_checking)
        return;
    // The frame is shown and the box grown before the check starts.
    growForVersionInformation();

    m_checking = true;
    // Both buttons stay disabled and the busy cursor on for the length of the call.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    SetBusyCursor(true);
    const int timeoutMs = TimeoutMs;
    // Binds the timeout as it is now; a failed fetch gives nullopt, leaving CheckVersion to choose
    // its outcome.
    const TextFetcher fetch = [timeoutMs](const QString& url) -> std::optional<QString> {
        const FetchResult result = FetchUrlText(url, timeoutMs);
        if (!result.ok)
            return std::nullopt;
        return result.text;
    };
    // The QPointer becomes null if the dialog is destroyed while CheckVersion runs; the cursor is
    // reset either way and nothing of the dialog is touched after that.
    QPointer<AboutFrm> self(this);
    const VersionCheckOutcome outcome = CheckVersion(fetch, VersionFileUrl, WhatsNewUrl);
    SetBusyCursor(false);
    if (!self)
        return;
    m_checking = false;
    Command1->setEnabled(true);
    Command2->setEnabled(true);

    Label6->setText(outcome.message);
    switch (outcome.kind) {
    case VersionCheckOutcome::Kind::Newer:
        Label7->show();
        Label8->show();
        break;
    case VersionCheckOutcome::Kind::Current:
        Label7->hide();
        Label8->hide();
        break;
    case VersionCheckOutcome::Kind::NotMade:
        // The download page is still the place to look by hand.
        Label7->show();
        Label8->hide();
        break;
    }
    // Without what's-new text the pane keeps what it held, and growForVersionInformation hides it
    // if that is empty.
    if (outcome.whatsNew)
        Text1->setPlainText(*outcome.whatsNew);
    // The second call sizes the box to the result, e.g. to the grown height once what's-new text
    // has arrived.
    growForVersionInformation();
}

// OK, Esc and the close box end here; none of them may pull the box away from a running check.
void AboutFrm::done(int result)
{
    if (m_checking)
        return;
    QDialog::done(result);
}

void ShowAboutBox()
{
    ShowModal(DefaultInstance<AboutFrm>::get());
    // The unload follows only after the modal box has returned, once done has let it close.
    DefaultInstance<AboutFrm>::unload();
}
