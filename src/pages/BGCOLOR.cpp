#include "pages/BGCOLOR.h"

#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "mainwindow/NewPage.h"
#include "pages/Metatags.h"
#include "pages/NewPageData.h"
#include "pages/PageColors.h"
#include "pages/PageStatistics.h"
#include "platform/CommonDialog.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 8;

QWidget* tabPage(QWidget* parent, int index)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("Picture2_%1").arg(index));
    return page;
}

QLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A colour swatch: a small framed label the user clicks to choose a colour.
QLabel* swatch(const char* name, QWidget* parent)
{
    auto* label = named(new QLabel(QStringLiteral("Select"), parent), name, QStringLiteral("Click to select color..."));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setCursor(Qt::PointingHandCursor);
    label->setMinimumWidth(64);
    return label;
}

QComboBox* colorBox(const char* name, QWidget* parent)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(10);
    return box;
}

QPixmap fileKindPicture(const char* icon)
{
    return QIcon(ProgramFolder() + QStringLiteral("/icons/") + QLatin1String(icon)).pixmap(32, 32);
}

} // namespace

BGCOLOR::BGCOLOR(QWidget* parent)
    : HtmlDialog("BGCOLOR", QStringLiteral("Web Page Properties"), kHelpContext, parent)
{
    CommonDialog1 = new CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    TabStrip1 = named(new QTabWidget(this), "TabStrip1");
    TabStrip1->setUsesScrollButtons(false); // all six tabs in view
    const std::pair<QWidget*, QString> pages[] = {
        {buildTitlePage(), QStringLiteral(" Page Title ")},
        {buildColorsPage(), QStringLiteral(" Colors ")},
        {buildBackgroundPage(), QStringLiteral(" Background image ")},
        {buildMarginsPage(), QStringLiteral(" Margins ")},
        {buildMetaPage(), QStringLiteral(" Meta Tags ")},
        {buildFilePage(), QStringLiteral(" File Properties ")},
    };
    for (const auto& [page, caption] : pages) {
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
    Label9->installEventFilter(this);
    for (QLabel* label : lblSelectColor)
        label->installEventFilter(this);

    cmbBGColor_Change();
    for (int i = 0; i < cmbColor.size(); ++i)
        cmbColor_Change(i);
    resize(sizeHint().expandedTo(QSize(580, 400)));
}

QWidget* BGCOLOR::buildTitlePage()
{
    QWidget* page = tabPage(this, 0);
    Frame2 = named(new QGroupBox(QStringLiteral("Enter the Title of your Web page"), page), "Frame2");
    Text5 = named(new QLineEdit(kTitleBoxDefault, Frame2), "Text5",
                  QStringLiteral("This is the Web page title (important for search engine listings)"));
    auto* frame = new QVBoxLayout(Frame2);
    frame->addWidget(Text5);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Frame2);
    layout->addStretch(1);
    return page;
}

QWidget* BGCOLOR::buildColorsPage()
{
    QWidget* page = tabPage(this, 1);
    Frame3 = named(new QGroupBox(QStringLiteral("Select Web page colors"), page), "Frame3");
    cmbBGColor = colorBox("cmbBGColor", Frame3);
    Label9 = swatch("Label9", Frame3);
    auto* grid = new QGridLayout(Frame3);
    const QString captions[] = {QStringLiteral("Text Color:"), QStringLiteral("Link Color:"),
                                QStringLiteral("Visited Link Color:"), QStringLiteral("Active Link Color:")};
    auto* bgCaption = new QLabel(QStringLiteral("Background color:"), Frame3);
    bgCaption->setBuddy(cmbBGColor);
    grid->addWidget(bgCaption, 0, 0);
    grid->addWidget(cmbBGColor, 0, 1);
    grid->addWidget(Label9, 0, 2);
    for (int i = 0; i < 4; ++i) {
        const QByteArray box = "cmbColor_" + QByteArray::number(i);
        const QByteArray swatchName = "lblSelectColor_" + QByteArray::number(i);
        cmbColor << colorBox(box.constData(), Frame3);
        lblSelectColor << swatch(swatchName.constData(), Frame3);
        auto* caption = new QLabel(captions[i], Frame3);
        caption->setBuddy(cmbColor[i]);
        // The boxes stand in the order background, text, link, visited, active.
        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(cmbColor[i], i + 1, 1);
        grid->addWidget(lblSelectColor[i], i + 1, 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    Label15 = named(new QLabel(QStringLiteral("Get Colors from:"), page), "Label15");
    Command4 = named(new QPushButton(QStringLiteral("Another Web Page"), page), "Command4",
                     QStringLiteral("Click to select Web page..."));
    Command4->setAutoDefault(false);
    Frame4 = named(new QGroupBox(QStringLiteral("Preview"), page), "Frame4");
    Frame4->setAutoFillBackground(true);
    const QString previews[] = {QStringLiteral("Normal Text"), QStringLiteral("Linked Text"),
                                QStringLiteral("Visited Link Text"), QStringLiteral("Active Link Text")};
    auto* preview = new QVBoxLayout(Frame4);
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "lblPreviewColor_" + QByteArray::number(i);
        auto* label = named(new QLabel(previews[i], Frame4), name.constData());
        label->setAutoFillBackground(true);
        if (i > 0) {
            QFont font = label->font();
            font.setUnderline(true);
            label->setFont(font);
        }
        lblPreviewColor << label;
        preview->addWidget(label);
    }
    preview->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(Label15);
    right->addWidget(Command4);
    right->addWidget(Frame4, 1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(Frame3, 3);
    layout->addLayout(right, 2);
    return page;
}

QWidget* BGCOLOR::buildBackgroundPage()
{
    QWidget* page = tabPage(this, 2);
    Frame1 = named(new QGroupBox(QStringLiteral("Enter image filename for background:"), page), "Frame1");
    Text9 = named(new QLineEdit(Frame1), "Text9",
                  QStringLiteral("This is the image to be used as the Web page background"));
    Command6 = named(new QPushButton(QStringLiteral("Browse for image..."), Frame1), "Command6");
    Command6->setAutoDefault(false);
    auto* row = new QHBoxLayout(Frame1);
    row->addWidget(Text9, 1);
    row->addWidget(Command6);
    Check1 = named(new QCheckBox(QStringLiteral("Make background image a fixed watermark on page (Internet Explorer only)"),
                                 page),
                   "Check1", QStringLiteral("This sets the background image to be nonscrollable"));
    Frame5 = named(new QGroupBox(QStringLiteral("Preview"), page), "Frame5");
    Picture1 = named(new QLabel(Frame5), "Picture1");
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setMinimumSize(240, 110);
    auto* preview = new QVBoxLayout(Frame5);
    preview->addWidget(Picture1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Frame1);
    layout->addWidget(Check1);
    layout->addWidget(Frame5, 1);
    return page;
}

QWidget* BGCOLOR::buildMarginsPage()
{
    QWidget* page = tabPage(this, 3);
    auto* intro = named(wrapped(QStringLiteral("Enter the margin size (in pixels) measured from the top and left side of "
                                               "the browser window."),
                                page),
                        "Label17");
    Text12 = named(new QLineEdit(page), "Text12",
                   QStringLiteral("This is the size of the Web page left margin, specified in pixels"));
    UpDown1 = named(new UpDown(Text12, 0, 500, page), "UpDown1");
    Text13 = named(new QLineEdit(page), "Text13",
                   QStringLiteral("This is the size of the Web page top margin, specified in pixels"));
    UpDown2 = named(new UpDown(Text13, 0, 500, page), "UpDown2");
    for (QLineEdit* box : {Text12, Text13})
        box->setMaximumWidth(80);
    auto* left = named(new QLabel(QStringLiteral("Left Margin (specified in pixels):"), page), "Label5");
    left->setBuddy(Text12);
    auto* top = named(new QLabel(QStringLiteral("Top Margin (specified in pixels):"), page), "Label8");
    top->setBuddy(Text13);
    auto* grid = new QGridLayout;
    grid->addWidget(left, 0, 0);
    grid->addWidget(Text12, 0, 1);
    grid->addWidget(UpDown1, 0, 2);
    grid->addWidget(top, 1, 0);
    grid->addWidget(Text13, 1, 1);
    grid->addWidget(UpDown2, 1, 2);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(intro);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget* BGCOLOR::buildMetaPage()
{
    QWidget* page = tabPage(this, 4);
    auto* intro = named(wrapped(QStringLiteral("Click here to set your Web page's META information.  This includes your "
                                               "Web page description, keywords and splash screen effects.:"),
                                page),
                        "Label18");
    Command3 = named(new QPushButton(QStringLiteral("Specify &Meta Tags..."), page), "Command3",
                     QStringLiteral("Click here to specify Meta Tags for your Web page"));
    Command3->setAutoDefault(false);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(intro);
    layout->addSpacing(8);
    layout->addWidget(Command3, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget* BGCOLOR::buildFilePage()
{
    QWidget* page = tabPage(this, 5);
    const char* icons[] = {"pageprops.svg", "image.svg"};
    for (int i = 0; i < 2; ++i) {
        const QByteArray name = "Picture5_" + QByteArray::number(i);
        auto* picture = named(new QLabel(page), name.constData());
        picture->setPixmap(fileKindPicture(icons[i]));
        picture->setFixedSize(40, 40);
        picture->setAlignment(Qt::AlignCenter);
        Picture5 << picture;
    }
    Picture5[1]->hide();
    auto label = [page](const char* name, const QString& caption) {
        auto* l = named(new QLabel(caption, page), name);
        l->setTextFormat(Qt::PlainText); // titles and names show as written
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    lblPropType = label("lblPropType", kPropTypeCaption);
    lblPropName = label("lblPropName", kPropNameCaption);
    lblPropName->setWordWrap(true);
    lblPropTitle = label("lblPropTitle", kPropTitleCaption);
    lblPropTitle->setWordWrap(true);
    lblPropSize = label("lblPropSize", kPropSizeCaption);
    lblPropModify = label("lblPropModify", kPropModifyCaption);
    lblPropTotal = label("lblPropTotal", kPropTotalCaption);
    lblProp288 = label("lblProp288", kProp288Caption);

    auto* pictures = new QVBoxLayout;
    pictures->addWidget(Picture5[0]);
    pictures->addWidget(Picture5[1]);
    pictures->addStretch(1);
    auto* lines = new QVBoxLayout;
    for (QLabel* l : {lblPropType, lblPropName, lblPropTitle, lblPropSize, lblPropModify, lblPropTotal, lblProp288})
        lines->addWidget(l);
    lines->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(pictures);
    layout->addSpacing(8);
    layout->addLayout(lines, 1);
    return page;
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
    f.dontShowForNewPages = Check2->isChecked();
    return f;
}

void BGCOLOR::fill(const BodyTagFields& body)
{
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
}

void BGCOLOR::Form_Load()
{
    OtherAttributes.clear();
    for (const NamedColor& row : NamedColorTable()) {
        cmbBGColor->addItem(QLatin1String(row.name));
        for (QComboBox* box : cmbColor)
            box->addItem(QLatin1String(row.name));
    }
    for (QComboBox* box : QList<QComboBox*>{cmbBGColor} + cmbColor)
        box->setEditText(QString());
    // The stored choice shows as it stands.
    Check2->setChecked(gShowPageProps == 0);

    RichTextBox* box = target();
    if (box && box->TextLength() == 0)
        box->setText(PagePropertiesSkeleton(Now(), gBodyTagText, gTagCaseUpper == 1));
    TabStrip1->setCurrentIndex(0);
    Text5->setFocus();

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
    if (Text5->text() == kNewPageTitle)
        Text5->selectAll();

    gEditTagMode = 1;
    QString tagText;
    if (const auto body = FindBodyAttributes(text)) {
        tagText = text.mid(body->start, body->length);
        box->select(body->start, body->length + 1);
    }
    const BodyTagReading reading = ReadBodyAttributes(tagText);
    fill(reading.fields);
    OtherAttributes = reading.otherAttributes;
}

void BGCOLOR::showStatistics()
{
    const Form2* form = ActiveForm();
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
    if (!stats.unreadablePath.isEmpty())
        MsgBox(QStringLiteral("Can't open file: ") + stats.unreadablePath, vbOKOnly, kAppTitle);
}

void BGCOLOR::TabStrip1_Click()
{
    QWidget* focus[] = {Text5, cmbBGColor, Text9, Text12, Command3, nullptr};
    const int tab = TabStrip1->currentIndex();
    if (tab >= 0 && tab < 6 && focus[tab])
        focus[tab]->setFocus();
}

void BGCOLOR::Command1_Click() { reject(); }

void BGCOLOR::reject()
{
    // The caret stays where the selection started.
    if (RichTextBox* box = target())
        box->setSelLength(0);
    HtmlDialog::reject();
    focusTarget();
}

void BGCOLOR::Command3_Click()
{
    if (ShowMetaTagsDialog())
        Command2->setFocus();
}

bool BGCOLOR::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label9) {
            Label9_Click();
            return true;
        }
        const int index = lblSelectColor.indexOf(static_cast<QLabel*>(watched));
        if (index >= 0) {
            lblSelectColor_Click(index);
            return true;
        }
    }
    return HtmlDialog::eventFilter(watched, event);
}

bool ShowPagePropertiesDialog(const CommandArgs& args)
{
    RichTextBox* box = ActiveText();
    if (!box)
        return false;
    BGCOLOR* dialog = DefaultInstance<BGCOLOR>::get();
    dialog->setTarget(box);
    dialog->Form_Load();
    if (const auto body = FieldsOf<BodyTagFields>(args))
        dialog->fill(*body);
    ShowModal(dialog);
    const bool written = DefaultInstance<BGCOLOR>::loaded() && dialog->written();
    DefaultInstance<BGCOLOR>::unload();
    return written;
}
