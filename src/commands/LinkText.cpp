#include "commands/LinkText.h"

#include "common/InternetShortcut.h"
#include "documents/EditingPrimitives.h"
#include "documents/RecentFiles.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/CommonDialog.h"
#include "platform/DefaultInstance.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The link dialog's help topic, just before the anchor dialog's.
constexpr int kHelpContext = 2;

// Pairs of description and patterns separated by bars, handed to BrowseForFile.
const QString kLocalPageFilter =
    QStringLiteral("All Files (*.*)|*.*|HTML files (*.html, *.htm)|*.html;*.htm|ASP Files (*.asp)|*.asp");

QComboBox* editableCombo(QWidget* parent, const char* name)
{
    auto* combo = named(new QComboBox(parent), name);
    combo->setEditable(true);
    // NoInsert: an address or target typed and confirmed with Enter is not added to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QPushButton* pictureButton(QWidget* parent, QStyle::StandardPixmap icon, const char* name, const QString& tip)
{
    // An icon-only button known by its tip; not being auto-default, it does not take Enter from
    // OK.
    auto* button = named(new QPushButton(parent->style()->standardIcon(icon), QString(), parent), name, tip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

LinkText::LinkText(QWidget* parent)
    : HtmlDialog("LinkText", QStringLiteral("HyperLink"), kHelpContext, parent)
{
    TabStrip1 = named(new QTabWidget(this), "TabStrip1");
    // The pages are made without a parent; addTab later gives them to the tab widget.
    for (int i = 0; i < 2; ++i) {
        Picture1[i] = new QWidget;
        Picture1[i]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
    }

    // Page " Properties ".
    QWidget* page = Picture1[0];
    LText1 = named(new QLineEdit(page), "LText1");
    httpsite = editableCombo(page, "httpsite");
    Command1 = pictureButton(page, QStyle::SP_DirOpenIcon, "Command1", QStringLiteral("Browse for local Web page..."));
    Command3 = pictureButton(page, QStyle::SP_FileLinkIcon, "Command3",
                             QStringLiteral("Browse Internet Explorer Favorites..."));
    auto* advanced = named(new QGroupBox(QStringLiteral("Advanced"), page), "Frame1");
    Combo1 = editableCombo(advanced, "Combo1");
    Check1 = named(new QCheckBox(QStringLiteral("Link to an anchor?"), advanced), "Check1");
    Label3 = named(new QLabel(QStringLiteral("Anchor name:"), advanced), "Label3");
    Text1 = named(new QLineEdit(advanced), "Text1");

    auto* advancedGrid = new QGridLayout(advanced);
    advancedGrid->addWidget(new QLabel(QStringLiteral("If using HTML Frames, enter name of frame to target:"), advanced),
                            0, 0, 1, 3);
    advancedGrid->addWidget(Combo1, 1, 0, 1, 3);
    advancedGrid->addWidget(Check1, 2, 0);
    // The anchor label and box share the check box's row and stay hidden until it is ticked;
    // column 2 takes the spare width.
    advancedGrid->addWidget(Label3, 2, 1, Qt::AlignRight);
    advancedGrid->addWidget(Text1, 2, 2);
    advancedGrid->setColumnStretch(2, 1);

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(httpsite, 1);
    addressRow->addWidget(Command1);
    addressRow->addWidget(Command3);
    auto* properties = new QVBoxLayout(page);
    properties->addWidget(new QLabel(QStringLiteral("Enter Hyperlink text:"), page));
    properties->addWidget(LText1);
    properties->addSpacing(6);
    properties->addWidget(new QLabel(QStringLiteral("Enter URL of Web page or file to link to:"), page));
    properties->addLayout(addressRow);
    properties->addSpacing(6);
    properties->addWidget(advanced);
    properties->addStretch(1);

    // Page " Special Effects ".
    page = Picture1[1];
    txtStatusOver = named(new QLineEdit(page), "txtStatusOver");
    txtStatusOut = named(new QLineEdit(page), "txtStatusOut");
    txtToolTip = named(new QLineEdit(page), "txtToolTip");
    auto* effects = new QVBoxLayout(page);
    // Label and box pairs, laid out top to bottom with the same spacing after each.
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"Display this text in browser status bar when mouse moves over hyperlink:", txtStatusOver},
        {"Display this text in browser status bar when mouse moves away from hyperlink:", txtStatusOut},
        {"* Display a screen tip when the mouse moves over this hyperlink:", txtToolTip},
    };
    for (const auto& [label, box] : boxes) {
        effects->addWidget(new QLabel(QString::fromLatin1(label), page));
        effects->addWidget(box);
        effects->addSpacing(6);
    }
    effects->addStretch(1);
    effects->addWidget(new QLabel(QStringLiteral("* Only available in Internet Explorer"), page));

    TabStrip1->addTab(Picture1[0], QStringLiteral(" Properties "));
    TabStrip1->addTab(Picture1[1], QStringLiteral(" Special Effects "));

    // The button panel.
    Picture2 = named(new QWidget(this), "Picture2");
    LtextOK = named(new QPushButton(QStringLiteral("&OK"), Picture2), "LtextOK");
    LtextOK->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), Picture2), "Command2");
    Command2->setAutoDefault(false);
    Command8 = makeHelpButton("Command8");
    auto* buttons = new QHBoxLayout(Picture2);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(Command8);
    buttons->addStretch(1);
    buttons->addWidget(LtextOK);
    buttons->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1, 1);
    layout->addWidget(Picture2);

    // From the link text, Tab goes straight to the address box.
    setTabOrder(LText1, httpsite);
    // The lambdas drop the index and the checked flag the signals carry; the handlers read the
    // widgets themselves.
    connect(TabStrip1, &QTabWidget::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Command1, &QPushButton::clicked, this, &LinkText::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &LinkText::Command3_Click);
    connect(LtextOK, &QPushButton::clicked, this, &LinkText::LtextOK_Click);
    connect(Command2, &QPushButton::clicked, this, &LinkText::Command2_Click);

    // Form_Load: the address list, the targets, and the selection as the link text.
    httpsite->addItem(kBareHttp);
    for (int n = 1; n < kFavoriteURLSlots; ++n)
        httpsite->addItem(gFavoriteURLs.value(n));
    // No entry chosen: with "http://" current, Enter in the box put it back in place of the address.
    httpsite->setCurrentIndex(-1);
    httpsite->setEditText(QString());
    Combo1->addItems({QStringLiteral("_blank"), QStringLiteral("_parent"), QStringLiteral("_self"),
                      QStringLiteral("_top")});
    // The target starts empty, with none of the four frame names chosen.
    Combo1->setEditText(QString());
    Label3->hide();
    Text1->hide();
    TabStrip1->setCurrentIndex(0);
    // With text selected it becomes the link text and the address box gets the focus; with no
    // document or no selection the link text box does.
    const RichTextBox* box = target();
    if (box && !box->SelText().isEmpty()) {
        LText1->setText(box->SelText());
        httpsite->setFocus();
    } else {
        LText1->setFocus();
    }
}

LinkFields LinkText::fields() const
{
    // The order follows LinkFields; the address and target are the combo boxes' edit texts, so
    // whatever is typed counts.
    return LinkFields{LText1->text(),        httpsite->currentText(), Combo1->currentText(),
                      Check1->isChecked(),   Text1->text(),           txtStatusOver->text(),
                      txtStatusOut->text(),  txtToolTip->text()};
}

void LinkText::fill(const LinkFields& fields)
{
    LText1->setText(fields.text);
    httpsite->setEditText(fields.address);
    Combo1->setEditText(fields.target);
    Text1->setText(fields.anchor);
    // Set after the anchor name: a change of the box runs Check1_Click, which shows the anchor
    // widgets and focuses the name. A box already in the wanted state sends no toggle, so an
    // unticked fill leaves them hidden.
    Check1->setChecked(fields.toAnchor);
    txtStatusOver->setText(fields.statusOver);
    txtStatusOut->setText(fields.statusOut);
    txtToolTip->setText(fields.toolTip);
}

void LinkText::TabStrip1_Click()
{
    // Each page change puts the focus in that page's first box.
    if (TabStrip1->currentIndex() == 0)
        LText1->setFocus();
    else
        txtStatusOver->setFocus();
}

void LinkText::Check1_Click()
{
    const bool ticked = Check1->isChecked();
    Label3->setVisible(ticked);
    Text1->setVisible(ticked);
    // Unticking hides the anchor name but keeps its text, which fields() still passes on.
    if (ticked)
        Text1->setFocus();
}

void LinkText::Command1_Click()
{
    // The dialog starts where the last browse left it.
    const auto file = BrowseForFile(kLocalPageFilter, 2);
    if (!file)
        return;
    // The chosen file goes into the box as RelativeLinkTo gives it; a cancelled dialog leaves the
    // box alone.
    httpsite->setEditText(RelativeLinkTo(*file));
    httpsite->setFocus();
}

void LinkText::Command3_Click()
{
    // A file that cannot be read, or names no address, leaves the box as it was.
    const auto address = BrowseInternetShortcutAddress(kUrlFilesFilter, 2);
    if (!address)
        return;
    httpsite->setEditText(*address);
    httpsite->setFocus();
}

void LinkText::LtextOK_Click()
{
    const LinkFields link = fields();
    const Markup markup = BuildLink(link, TagCaseUpper());
    // The focus after a refusal follows its message: the link text box for missing text, the
    // address box for a missing address, no widget for any other refusal.
    QWidget* refusalFocus = markup.refusal == kLinkNoText      ? static_cast<QWidget*>(LText1)
                          : markup.refusal == kLinkNoAddress   ? static_cast<QWidget*>(httpsite)
                                                               : nullptr;
    // Stops after a refusal, and when no document is there to have received the link.
    if (!writeOrRefuse(markup, refusalFocus) || !target())
        return;
    // Only an address that went into a link is worth offering again.
    const QString favorite = FavoriteAddressOf(link);
    if (!favorite.isEmpty())
        AddFavoriteURL(favorite);
}

void LinkText::Command2_Click()
{
    // After closing, the focus goes back to the document.
    reject();
    focusTarget();
}

// Registers the dialog under Cmd::LinkText, with LinkFields as what a command hands to fill().
void InstallLinkTextCommand() { InstallModalDialogCommand<LinkText, LinkFields>(Cmd::LinkText); }
