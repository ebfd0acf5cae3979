// The form wizard's window: its two steps laid over each other, the column of kind buttons and the
// attribute panel. The handlers are in FormElementSteps.cpp.
#include "wizards/FormElement.h"

#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "wizards/GlyphCaption.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace {

// Handed to the HtmlDialog base together with the dialog's object name and title.
constexpr int kHelpContext = 13;

// A tick box whose long caption wraps onto further lines beside the box.
class WrappingCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

    // Returning true tells the layout that this box's height depends on its width, so the wrapped
    // caption gets as many lines as the given width needs.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The caption is measured in the width left after the indicator and its gap. qMax(1, …)
        // keeps the rectangle valid when the widget is narrower than textLeft(). The 100000-pixel
        // height keeps the measurement from clipping a long caption.
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, qMax(1, width - textLeft()), 100000),
                                                      Qt::TextWordWrap, this->text());
        // The height is the taller of the wrapped text and the indicator. The extra 2 pixels cover
        // the one-pixel top offset that paintEvent gives the text and the box.
        return qMax(text.height(), indicatorSize().height()) + 2;
    }
    // The preferred width of 420 and the minimum of 240 each ask heightForWidth for the matching
    // height, so a narrower layout gets a taller box with more wrapped lines.
    QSize sizeHint() const override { return QSize(420, heightForWidth(420)); }
    QSize minimumSizeHint() const override { return QSize(240, heightForWidth(240)); }

protected:
    // The whole widget area counts as the button, so a click on any wrapped line of the caption
    // toggles it, not only a click near the indicator.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    // The box draws itself instead of using QCheckBox's painting, which would not wrap the
    // caption. It draws the style's indicator, then the wrapped text, then a focus frame around
    // the text.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QSize box = indicatorSize();
        // The indicator is centred on the first text line and moved down one pixel. For example,
        // with a 16-pixel font height and a 13-pixel indicator, the top is (16 - 13) / 2 + 1 = 2.
        // qMax stops a font shorter than the box from moving it above the top.
        option.rect = QRect(0, qMax(0, (fontMetrics().height() - box.height()) / 2) + 1, box.width(), box.height());
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
        const QRect textRect(textLeft(), 1, width() - textLeft(), height() - 1);
        // The text colour follows the enabled state, so a disabled box greys its caption as a
        // normal check box would.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        QRect used;
        // used receives the area the wrapped text actually covered, so the focus frame below hugs
        // the text rather than the whole widget.
        painter.drawText(textRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text(), &used);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // The focus frame is widened by two pixels on each side so it does not touch the
            // glyphs.
            focus.rect = used.adjusted(-2, 0, 2, 0);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

private:
    QSize indicatorSize() const
    {
        return QSize(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
                     style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this));
    }
    int textLeft() const
    {
        // The text starts after the indicator's width, the style's label spacing and 2 more
        // pixels. heightForWidth and paintEvent both use this value, so the measured and the drawn
        // text wrap at the same width.
        return indicatorSize().width() + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this) + 2;
    }
};

// Makes one marker label that reads "Required" in red or "Optional" in blue. SelectFieldType
// decides which markers are shown for each kind.
QLabel* marker(const char* name, bool required, QWidget* parent)
{
    auto* label = named(new QLabel(required ? QStringLiteral("Required") : QStringLiteral("Optional"), parent), name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, required ? QColor(Qt::red) : QColor(Qt::blue));
    label->setPalette(palette);
    return label;
}

// A named attribute box with its tooltip and a minimum width of 180, so short entries in the
// attribute grid stay wide enough to type into.
QLineEdit* box(const char* name, const QString& toolTip, QWidget* parent)
{
    auto* edit = named(new QLineEdit(parent), name, toolTip);
    edit->setMinimumWidth(180);
    return edit;
}

// autoDefault is turned off, so Enter does not press whichever of these buttons has the focus;
// only Command4 is ever made the default.
QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Both steps are built into one stacked layout, and the buttons below are shared by both. The
// signals are connected after every widget exists, and Form_Load runs last to set what starts out
// visible.
FormElement::FormElement(QWidget* parent)
    : HtmlDialog("FormElement", QStringLiteral("Form Wizard"), kHelpContext, parent)
{
    // The form wizard writes without an undo snapshot, single fields while it stays open.
    setWritePolicy({Snapshot::None});
    // The steps get their own holder widget, so the stacked layout swaps only the step area and
    // leaves the button row in place.
    auto* steps = new QWidget(this);
    m_steps = new QStackedLayout(steps);
    buildStep1();
    buildStep2();
    // Picture1 is added first, so the stack starts on step 1 even before Form_Load calls
    // showStep1.
    m_steps->addWidget(Picture1);
    m_steps->addWidget(Step2);

    // Command4 is created without button(), so it keeps autoDefault. Making it the default lets
    // Enter advance step 1.
    Command4 = named(new QPushButton(QStringLiteral("&Next >>"), this), "Command4");
    Command4->setDefault(true);
    Command2 = button(QStringLiteral("&Done with Form"), "Command2", this);
    Command1 = button(QStringLiteral("&Cancel"), "Command1", this);
    Command8 = makeHelpButton("Command8");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command8);
    buttons->addStretch(1);
    buttons->addWidget(Command4);
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(steps, 1);
    layout->addLayout(buttons);
    // Tab goes on from the step to the buttons in the order they stand, help first.
    QWidget::setTabOrder(Text7, Command8);
    QWidget::setTabOrder(Command8, Command4);
    QWidget::setTabOrder(Command4, Command2);
    QWidget::setTabOrder(Command2, Command1);

    // clicked fires only on a user's click. Code that calls setChecked on Check4 does not run
    // Check4_Click.
    connect(Check4, &QCheckBox::clicked, this, &FormElement::Check4_Click);
    // A method counts as chosen however it becomes chosen, also by the form-mail option.
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        // toggled also fires with false for the button that is switched off, so only the turn-on
        // runs the handler.
        if (on)
            Option3_Click();
    });
    connect(Option4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option4_Click();
    });
    connect(Command4, &QPushButton::clicked, this, &FormElement::Command4_Click);
    // Each kind caption reports its clicks and hovers with its own index, so one pair of handlers
    // serves all of them.
    for (GlyphCaption* caption : GlyphCaption1) {
        connect(caption, &GlyphCaption::Click, this, &FormElement::GlyphCaption1_Click);
        connect(caption, &GlyphCaption::MouseOver, this, &FormElement::GlyphCaption1_MouseOver);
    }
    // Mouse tracking lets these panels receive moves without a pressed button. eventFilter treats
    // any move over them as the pointer leaving the kind captions.
    for (QWidget* panel : {static_cast<QWidget*>(Frame3), Picture2, Picture4}) {
        panel->setMouseTracking(true);
        panel->installEventFilter(this);
    }
    connect(Command3, &QPushButton::clicked, this, &FormElement::Command3_Click);
    connect(Command6, &QPushButton::clicked, this, &FormElement::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &FormElement::Command7_Click);
    connect(Command2, &QPushButton::clicked, this, &FormElement::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &FormElement::Command1_Click);

    // Form_Load reaches widgets from both steps and the button row, so it can only run once
    // everything above has been built.
    Form_Load();
}

void FormElement::buildStep1()
{
    Picture1 = named(new QWidget(this), "Picture1");
    Label21 = named(new QLabel(QStringLiteral("Form Wizard: Step 1"), Picture1), "Label21");
    QFont heading = Label21->font();
    heading.setBold(true);
    // The step heading is bold and a quarter larger than the default font.
    heading.setPointSizeF(heading.pointSizeF() * 1.25);
    Label21->setFont(heading);

    Frame2 = named(new QGroupBox(QStringLiteral("Form Method"), Picture1), "Frame2");
    Option3 = named(new QRadioButton(QStringLiteral("GET"), Frame2), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("POST"), Frame2), "Option4");
    // GET and POST share Frame2 as their parent, so Qt's auto-exclusivity lets only one of them be
    // checked at a time.
    auto* methods = new QHBoxLayout(Frame2);
    methods->addWidget(Option3);
    methods->addSpacing(24);
    methods->addWidget(Option4);
    methods->addStretch(1);

    Frame1 = named(new QGroupBox(Picture1), "Frame1");
    // A WrappingCheckBox is used so that the long caption wraps inside Frame1 instead of widening
    // the dialog.
    Check4 =
        named(new WrappingCheckBox(QStringLiteral("Use Quorvan's CGI script for processing this form (recommended if "
                                                  "you don't have a processing script or are a beginner at making "
                                                  "forms)"),
                                   Frame1),
              "Check4");
    // A Preferred policy in both directions lets the layout use heightForWidth and shrink the box
    // below its 420-pixel hint.
    Check4->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* option = new QVBoxLayout(Frame1);
    option->addWidget(Check4);

    Label18 =
        named(new QLabel(QStringLiteral("Form Action (the path and filename of the CGI script used to process the "
                                        "form):"),
                         Picture1),
              "Label18");
    Label18->setWordWrap(true);
    Text2 = named(new QLineEdit(Picture1), "Text2");
    Label17 = named(new QLabel(QStringLiteral("Enter the email address that you want the form output to be emailed to "
                                              "(your email address):"),
                               Picture1),
                    "Label17");
    Label17->setWordWrap(true);
    Text7 = named(new QLineEdit(Picture1), "Text7");
    Label18->setBuddy(Text2);
    Label17->setBuddy(Text7);

    auto* layout = new QVBoxLayout(Picture1);
    // The margins are zero because the dialog's own layout already supplies the outer margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label21);
    layout->addSpacing(6);
    layout->addWidget(Frame2);
    layout->addWidget(Frame1);
    layout->addSpacing(6);
    layout->addWidget(Label18);
    layout->addWidget(Text2);
    layout->addSpacing(6);
    layout->addWidget(Label17);
    layout->addWidget(Text7);
    // The stretch keeps step 1's contents at the top when the dialog is taller than they need.
    layout->addStretch(1);
}

void FormElement::buildStep2()
{
    Step2 = named(new QWidget(this), "Step2");

    Label1 = named(new QLabel(QStringLiteral("Select Input Field Type:"), Step2), "Label1");
    Picture4 = named(new QWidget(Step2), "Picture4");
    // With its background filled in the Base role, the kind list looks like a list box behind the
    // captions.
    Picture4->setAutoFillBackground(true);
    Picture4->setBackgroundRole(QPalette::Base);
    auto* kinds = new QVBoxLayout(Picture4);
    kinds->setContentsMargins(4, 4, 4, 4);
    kinds->setSpacing(1);
    // One GlyphCaption is made for each field kind and keeps its kind as its index. A kind with no
    // picture name gets an empty path; otherwise the path is the program folder's icons directory
    // plus the picture name.
    for (int kind = 0; kind < kFormFieldKinds; ++kind) {
        const QString picture = FormFieldPicture(kind);
        GlyphCaption1[kind] = new GlyphCaption(
            kind, FormFieldCaption(kind),
            picture.isEmpty() ? QString() : ProgramFolder() + QStringLiteral("/icons/") + picture, Picture4);
        // Each caption gets an object name with its index, for example GlyphCaption1_3 for kind 3.
        GlyphCaption1[kind]->setObjectName(QStringLiteral("GlyphCaption1_%1").arg(kind));
        kinds->addWidget(GlyphCaption1[kind]);
    }
    kinds->addStretch(1);

    // The title starts empty; SelectFieldType fills it with the chosen kind's title.
    Label20 = named(new QLabel(Step2), "Label20");
    QFont title = Label20->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.15);
    Label20->setFont(title);

    Label11 =
        named(new QLabel(QStringLiteral("Form Text - text to accompany/precede the Input field  (optional):"), Step2),
              "Label11");
    Text1 = named(new QLineEdit(Step2), "Text1",
                  QStringLiteral("Specify the text that will be displayed on the Web page next to the Form field"));
    Label11->setBuddy(Text1);

    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(Picture4, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label20);
    // buildAttributePanel makes Picture2 a child of Step2, so it must run after Step2 exists.
    right->addWidget(buildAttributePanel(), 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(6);
    // The attribute column takes the extra width; the kind list keeps its natural width.
    columns->addLayout(right, 1);

    auto* layout = new QVBoxLayout(Step2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(columns, 1);
    layout->addSpacing(4);
    layout->addWidget(Label11);
    layout->addWidget(Text1);
}

QWidget* FormElement::buildAttributePanel()
{
    Picture2 = named(new QWidget(Step2), "Picture2");
    QSizePolicy keep = Picture2->sizePolicy();
    // Keeping its size while hidden stops the step 2 layout from jumping when the panel first
    // appears. Form_Load hides the panel until a kind is chosen.
    keep.setRetainSizeWhenHidden(true);
    Picture2->setSizePolicy(keep);
    Picture2->setMinimumWidth(400);
    Frame3 = named(new QGroupBox(QStringLiteral("Attributes"), Picture2), "Frame3");

    Label2 = named(new QLabel(QStringLiteral("Name:"), Frame3), "Label2");
    Nametxt = box("Nametxt", QStringLiteral("Specify the name of the Form input field"), Frame3);
    Label4 = named(new QLabel(QStringLiteral("Value:"), Frame3), "Label4");
    Value = box("Value", QStringLiteral("Specify the default text that is displayed in/on the Form field"), Frame3);
    Check3 = named(new QCheckBox(Frame3), "Check3", QStringLiteral("Allows user to select multiple menu items"));
    Label5 = named(new QLabel(QStringLiteral("Size:"), Frame3), "Label5");
    Size = box("Size", QStringLiteral("Specify the width of the Form field"), Frame3);
    Label6 = named(new QLabel(QStringLiteral("Maxlength:"), Frame3), "Label6");
    Maxlength =
        box("Maxlength", QStringLiteral("Specify the maximum number of characters that can be entered into the field"),
            Frame3);
    Label7 = named(new QLabel(QStringLiteral("Checked:"), Frame3), "Label7");
    CheckedVal = named(new QCheckBox(Frame3), "CheckedVal",
                       QStringLiteral("Specifies that the Form field will be checked by default"));
    Label8 = named(new QLabel(QStringLiteral("Source:"), Frame3), "Label8");
    Src = box("Src", QStringLiteral("Specify the image path and filename"), Frame3);
    Label14 = named(new QLabel(QStringLiteral("Rows:"), Frame3), "Label14");
    // Rows and columns are made with named() rather than box(), so they skip the 180-pixel minimum
    // and can be capped at 60 pixels.
    Text4 = named(new QLineEdit(Frame3), "Text4", QStringLiteral("Specify the number of rows in the textarea"));
    Label15 = named(new QLabel(QStringLiteral("Columns:"), Frame3), "Label15");
    Text5 = named(new QLineEdit(Frame3), "Text5", QStringLiteral("Specify the number of columns in the textarea"));
    for (QLineEdit* narrow : {Text4, Text5})
        narrow->setMaximumWidth(60);
    Label2->setBuddy(Nametxt);
    Label4->setBuddy(Value);
    Label5->setBuddy(Size);
    Label6->setBuddy(Maxlength);
    Label8->setBuddy(Src);
    Label14->setBuddy(Text4);
    Label15->setBuddy(Text5);

    // Slot 4 has no required marker. The loop leaves Label9[4] null, and every user of Label9
    // checks for null.
    const char* requiredNames[] = {"Label9_0", "Label9_1", "Label9_2", "Label9_3", nullptr, "Label9_5"};
    const char* optionalNames[] = {"Label10_0", "Label10_1", "Label10_2", "Label10_3", "Label10_4", "Label10_5"};
    for (int i = 0; i < 6; ++i) {
        if (requiredNames[i])
            Label9[i] = marker(requiredNames[i], true, Frame3);
        Label10[i] = marker(optionalNames[i], false, Frame3);
    }

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(10);
    int row = 0;
    // Each row puts its required and optional markers in the same cell of column 2. They overlap,
    // and showRow shows at most one of them for a kind. A null marker is simply not added.
    const auto addRow = [&](QLabel* caption, QLayout* boxes, QLabel* required, QLabel* optional) {
        grid->addWidget(caption, row, 0);
        grid->addLayout(boxes, row, 1);
        if (required)
            grid->addWidget(required, row, 2);
        if (optional)
            grid->addWidget(optional, row, 2);
        ++row;
    };
    // Makes a row of one box, or two when b is given, followed by a stretch.
    const auto one = [](QWidget* a, QWidget* b = nullptr) {
        auto* boxes = new QHBoxLayout;
        boxes->addWidget(a);
        if (b)
            boxes->addWidget(b);
        boxes->addStretch(0);
        return boxes;
    };
    // The two marker arrays are ordered differently: Name pairs required slot 0 with optional slot
    // 4, as the header lists.
    addRow(Label2, one(Nametxt), Label9[0], Label10[4]);
    // Value and Check3 share one row. SelectFieldType shows only one of them, and renames Label4
    // "Multiple:" when the kind uses the tick box.
    auto* valueRow = one(Value, Check3);
    addRow(Label4, valueRow, Label9[1], Label10[3]);
    addRow(Label5, one(Size), nullptr, Label10[0]);
    addRow(Label6, one(Maxlength), Label9[5], Label10[1]);
    addRow(Label7, one(CheckedVal), nullptr, Label10[2]);
    addRow(Label8, one(Src), Label9[2], Label10[5]);
    // Rows and columns share one grid row, with the Columns caption inside the row's boxes. This
    // is why showRow lists Label15 among the boxes.
    auto* rowsCols = new QHBoxLayout;
    rowsCols->addWidget(Text4);
    rowsCols->addSpacing(8);
    rowsCols->addWidget(Label15);
    rowsCols->addWidget(Text5);
    rowsCols->addStretch(1);
    addRow(Label14, rowsCols, Label9[3], nullptr);

    Command3 = button(QStringLiteral("Insert Form &Field"), "Command3", Frame3);
    Command6 = button(QStringLiteral("Insert &Menu item(s)"), "Command6", Frame3);
    Command7 = button(QStringLiteral("Done with &Pulldown menu"), "Command7", Frame3);
    auto* actions = new QHBoxLayout;
    actions->addWidget(Command6);
    actions->addWidget(Command7);
    actions->addStretch(1);
    // The stretch pushes Command3 to the right and keeps the two pull-down buttons on the left.
    actions->addWidget(Command3);

    auto* frame = new QVBoxLayout(Frame3);
    frame->addLayout(grid);
    // The stretch keeps the action buttons at the bottom of the frame, whatever number of
    // attribute rows is showing.
    frame->addStretch(1);
    frame->addLayout(actions);

    auto* panel = new QVBoxLayout(Picture2);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(Frame3);
    return Picture2;
}

bool FormElement::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse move over the frame, the panel or the kind list means the pointer is off the
    // captions, so every caption's look is reset. The event is still passed on to the base filter.
    if (event->type() == QEvent::MouseMove && (watched == Frame3 || watched == Picture2 || watched == Picture4))
        GlyphCaptionMouseOut();
    return HtmlDialog::eventFilter(watched, event);
}
