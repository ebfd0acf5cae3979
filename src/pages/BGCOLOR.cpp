/*
 * Runs the Web Page Properties dialog over a document's rich text box. The constructor builds the
 * six tab pages, the bottom bar and the signal wiring. Form_Load, reached through opening(), fills
 * the colour lists and seeds an empty document. Outside new-document building it also reads the
 * title and BODY attributes from the text and shows the saved file's statistics. fields() gathers
 * the edited values, fill() writes BODY values into the widgets, and reject() drops the document
 * selection before closing. ShowPagePropertiesDialog shows it modally and reports whether OK wrote
 * into the page.
 */
#include "pages/BGCOLOR.h"

#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "pages/Metatags.h"
#include "pages/NewPage.h"
#include "pages/NewPageData.h"
#include "pages/PageColors.h"
#include "pages/PageStatistics.h"
#include "platform/CommonDialog.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 8;

} // namespace

BGCOLOR::BGCOLOR(QWidget* parent)
    : HtmlDialog("BGCOLOR", QStringLiteral("Web Page Properties"), kHelpContext, parent)
{
    CommonDialog1 = new CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    TabStrip1 = named(new QTabWidget(this), "TabStrip1");
    TabStrip1->setUsesScrollButtons(false); // all six tabs in view
    // Each build function creates the named widgets of its tab, so all must run before the connect
    // calls below use Command3, Command4, Command6 and the colour boxes.
    const std::pair<QWidget*, QString> pages[] = {
        {buildTitlePage(), QStringLiteral(" Page Title ")},
        {buildColorsPage(), QStringLiteral(" Colors ")},
        {buildBackgroundPage(), QStringLiteral(" Background image ")},
        {buildMarginsPage(), QStringLiteral(" Margins ")},
        {buildMetaPage(), QStringLiteral(" Meta Tags ")},
        {buildFilePage(), QStringLiteral(" File Properties ")},
    };
    for (const auto& [page, caption] : pages) {
        // Picture2 is filled in tab order, so Picture2[i] is the page of tab i.
        Picture2 << page;
        TabStrip1->addTab(page, caption);
    }

    Picture3 = named(new QWidget(this), "Picture3");
    Check2 = named(new QCheckBox(QStringLiteral("Don't show this when starting a new document"), Picture3), "Check2");
    Command2 = named(new QPushButton(QStringLiteral("&OK"), Picture3), "Command2");
    Command2->setDefault(true);
    Command1 = named(new QPushButton(QStringLiteral("&Cancel"), Picture3), "Command1");
    Command1->setAutoDefault(false);
    Command5 = makeHelpButton("Command5");
    Command5->setToolTip(QStringLiteral("Click for help..."));
    auto* bar = new QHBoxLayout(Picture3);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(Check2);
    bar->addStretch(1);
    bar->addWidget(Command2);
    bar->addWidget(Command1);
    bar->addWidget(Command5);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1, 1);
    layout->addWidget(Picture3);

    connect(TabStrip1, &QTabWidget::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &BGCOLOR::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &BGCOLOR::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &BGCOLOR::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &BGCOLOR::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &BGCOLOR::Command6_Click);
    connect(cmbBGColor, &QComboBox::editTextChanged, this, &BGCOLOR::cmbBGColor_Change);
    for (int i = 0; i < cmbColor.size(); ++i)
        connect(cmbColor[i], &QComboBox::editTextChanged, this, [this, i] { cmbColor_Change(i); });
    // Swatches are plain labels; the event filter turns their clicks and keys into colour picks.
    Label9->installEventFilter(this);
    for (QLabel* label : lblSelectColor)
        label->installEventFilter(this);

    // Runs the change handlers once so the swatches and preview show the colours of the
    // still-empty boxes before anything is typed.
    cmbBGColor_Change();
    for (int i = 0; i < cmbColor.size(); ++i)
        cmbColor_Change(i);
    // The dialog is at least 580 by 400, and larger if the layout needs it.
    resize(sizeHint().expandedTo(QSize(580, 400)));
}

PagePropertiesFields BGCOLOR::fields() const
{
    PagePropertiesFields f;
    f.title = Text5->text();
    f.body.bgColor = cmbBGColor->currentText();
    f.body.textColor = cmbColor[0]->currentText();
    f.body.linkColor = cmbColor[1]->currentText();
    f.body.vlinkColor = cmbColor[2]->currentText();
    f.body.alinkColor = cmbColor[3]->currentText();
    f.body.background = Text9->text();
    f.body.leftMargin = Text12->text();
    f.body.topMargin = Text13->text();
    f.body.fixedBackground = Check1->isChecked();
    // This value is carried as it was last set by fill() or reset by Form_Load, separately from
    // the checkbox state above.
    f.body.fixedBackgroundAsWritten = m_fixedBackgroundAsWritten;
    f.dontShowForNewPages = Check2->isChecked();
    return f;
}

void BGCOLOR::fill(const BodyTagFields& body)
{
    // setEditText emits editTextChanged, so each swatch and preview label repaints through the
    // handlers connected in the constructor.
    cmbBGColor->setEditText(body.bgColor);
    cmbColor[0]->setEditText(body.textColor);
    cmbColor[1]->setEditText(body.linkColor);
    cmbColor[2]->setEditText(body.vlinkColor);
    cmbColor[3]->setEditText(body.alinkColor);
    Text12->setText(body.leftMargin);
    Text13->setText(body.topMargin);
    Text9->setText(body.background);
    if (body.fixedBackground)
        Check1->setChecked(true);
    // Like the box, only ever set: Edit Tag fills over what loading read from the same tag.
    if (body.fixedBackgroundAsWritten)
        m_fixedBackgroundAsWritten = body.fixedBackgroundAsWritten;
}

void BGCOLOR::Form_Load()
{
    // Both per-page leftovers are cleared first, so a reused dialog carries nothing over from the
    // last page it read.
    OtherAttributes.clear();
    m_fixedBackgroundAsWritten.reset();
    for (const NamedColor& row : NamedColorTable()) {
        cmbBGColor->addItem(QLatin1String(row.name));
        for (QComboBox* box : cmbColor)
            box->addItem(QLatin1String(row.name));
    }
    // Adding items selects the first one; clearing the edit text leaves every colour box blank
    // until the page or Edit Tag supplies a value.
    for (QComboBox* box : QList<QComboBox*>{cmbBGColor} + cmbColor)
        box->setEditText(QString());
    // The stored choice shows as it stands.
    Check2->setChecked(gShowPageProps == 0);

    RichTextBox* box = target();
    // Only an empty document gets the skeleton, which is built from the current time, gBodyTagText
    // and the upper-case tag setting.
    if (box && box->TextLength() == 0)
        box->setText(PagePropertiesSkeleton(Now(), gBodyTagText, TagCaseUpper()));
    TabStrip1->setCurrentIndex(0);
    Text5->setFocus();

    // While a new document is being built, the page's title, BODY attributes and statistics are
    // not read.
    if (gBuildingNewDoc == 1)
        return;
    readPage(box);
    showStatistics();
}

void BGCOLOR::readPage(RichTextBox* box)
{
    const QString text = box ? box->Text() : QString();
    if (const auto title = FindTitleText(text))
        Text5->setText(text.mid(title->start, title->length));
    // A title still equal to the new-page title is preselected, so typing replaces it.
    if (Text5->text() == kNewPageTitle)
        Text5->selectAll();

    gEditTagMode = 1;
    QString tagText;
    // With no BODY attributes found, tagText stays empty and ReadBodyAttributes still runs on it,
    // so fill() gets whatever that yields for an empty tag.
    if (const auto body = FindBodyAttributes(text)) {
        tagText = text.mid(body->start, body->length);
        // The document selection covers the attribute text plus one character after it.
        box->select(body->start, body->length + 1);
    }
    const BodyTagReading reading = ReadBodyAttributes(tagText);
    fill(reading.fields);
    OtherAttributes = reading.otherAttributes;
}

void BGCOLOR::showStatistics()
{
    const Form2* form = ActiveForm();
    // With no active form the statistics labels and pictures are left unchanged.
    if (!form)
        return;
    SetBusyCursor(true);
    const PageStatistics stats = ComputePageStatistics(form->Caption());
    SetBusyCursor(false);
    Picture5[0]->setVisible(stats.showPagePicture);
    Picture5[1]->setVisible(stats.showImagePicture);
    lblPropType->setText(stats.typeLine);
    lblPropName->setText(stats.nameLine);
    lblPropTitle->setText(stats.titleLine);
    lblPropSize->setText(stats.sizeLine);
    lblPropModify->setText(stats.modifiedLine);
    lblPropTotal->setText(stats.totalLine);
    lblProp288->setText(stats.timeLine);
    // The warning comes after the labels are set, so whatever statistics were gathered still show.
    if (!stats.unreadablePath.isEmpty())
        MsgBox(QStringLiteral("Can't open file: ") + stats.unreadablePath, vbOKOnly, kAppTitle);
}

void BGCOLOR::TabStrip1_Click()
{
    QWidget* focus[] = {Text5, cmbBGColor, Text9, Text12, Command3, nullptr};
    const int tab = TabStrip1->currentIndex();
    // Tab 5, File Properties, has no focus target, so switching to it leaves focus where it was;
    // tab 2, for example, focuses Text9. The range check also covers -1, which QTabWidget reports
    // when it has no current tab.
    if (tab >= 0 && tab < 6 && focus[tab])
        focus[tab]->setFocus();
}

void BGCOLOR::Command1_Click() { reject(); }

void BGCOLOR::reject()
{
    // The caret stays where the selection started.
    if (RichTextBox* box = target())
        box->setSelLength(0);
    // Focus returns to the target only after the dialog has closed.
    HtmlDialog::reject();
    focusTarget();
}

void BGCOLOR::Command3_Click()
{
    // OK takes focus only when the META dialog reports true.
    if (ShowMetaTagsDialog())
        Command2->setFocus();
}

bool BGCOLOR::eventFilter(QObject* watched, QEvent* event)
{
    auto* swatch = qobject_cast<QLabel*>(watched);
    const int index = lblSelectColor.indexOf(swatch);
    // Non-labels and labels other than the five swatches go straight to the base filter; Label9
    // has index -1 in lblSelectColor, which is why it is tested by pointer.
    if (!swatch || (swatch != Label9 && index < 0))
        return HtmlDialog::eventFilter(watched, event);
    const auto click = [&] {
        if (swatch == Label9)
            Label9_Click();
        else
            lblSelectColor_Click(index);
        return true;
    };
    // A mouse release, or a key that SwatchChosenByKey accepts, picks a colour and consumes the
    // event; presses and all other events pass through.
    if (event->type() == QEvent::MouseButtonRelease || SwatchChosenByKey(swatch, event))
        return click();
    return HtmlDialog::eventFilter(watched, event);
}

void BGCOLOR::opening(const CommandArgs& args)
{
    Form_Load();
    // fill() runs after Form_Load, so BODY values carried by the command overwrite those just read
    // from the page.
    if (const auto body = FieldsOf<BodyTagFields>(args))
        fill(*body);
}

bool ShowPagePropertiesDialog(const CommandArgs& args)
{
    // Without a document the dialog is not shown and the result is false.
    Form2* form = DocumentFor(args);
    if (!form)
        return false;
    bool written = false;
    // The callback copies written() out of the dialog before it goes away.
    ShowModalDialog<BGCOLOR>(form->RichTextBox1, args, {}, [&written](BGCOLOR& dialog) { written = dialog.written(); });
    return written;
}
