/*
 * Builds and runs the Java Applet dialog, which has two pages. The properties page holds the class
 * file, ALT, codebase and an ordered parameter list. The layout page holds the sizes, the spacing
 * and the alignment chooser. fields() reads these widgets into AppletFields and fill() loads them
 * back. In Edit Tag mode, opening() calls readSelectedElement, which records where the selected
 * APPLET start tag begins and where its PARAM lines end, and loads those lines into the list. On
 * OK, Command1_Click passes the element to writeOrRefuse when only the start tag needs replacing.
 * When the parameter lines have changed, it rewrites the recorded span instead.
 */
#include "media/Applet.h"

#include "common/TagLookup.h"
#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "media/AlignmentChooser.h"
#include "media/MediaBrowse.h"
#include "media/MediaWidgets.h"
#include "media/Parametr.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"
#include "settings/UpDown.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kAppletHelp = 11;
// Parameter lines are joined with CR LF, and one CR LF after each PARAM tag counts as part of that
// line.
const QString kCrLf = QStringLiteral("\r\n");

QLineEdit* numberBox(QWidget* parent, const char* name)
{
    auto* box = named(new QLineEdit(parent), name);
    box->setMaximumWidth(70);
    return box;
}

} // namespace

Applet::Applet(QWidget* parent)
    : HtmlDialog("Applet", QStringLiteral("Java Applet"), kAppletHelp, parent)
{
    // The snapshot comes before the checks: a refused OK has taken it too.
    setWritePolicy({Snapshot::EvenIfRefused});
    TabStrip1 = named(new QTabWidget(this), "TabStrip1");

    // " Applet Properties "
    auto* properties = new QWidget;
    Text1 = named(new QLineEdit(properties), "Text1");
    btnBrowse = PictureButton(properties, "btnBrowse", QStyle::SP_DirOpenIcon, QStringLiteral("Browse..."));
    Text4 = named(new QLineEdit(properties), "Text4");
    Text5 = named(new QLineEdit(properties), "Text5");
    Frame1 = named(new QGroupBox(QStringLiteral("Parameters"), properties), "Frame1");
    List1 = named(new QListWidget(Frame1), "List1", QStringLiteral("Doubleclick to edit a parameter"));
    // The list is six text lines tall plus 8 pixels.
    List1->setFixedHeight(List1->fontMetrics().lineSpacing() * 6 + 8);
    Command4 = named(new QPushButton(QStringLiteral("&Insert..."), Frame1), "Command4");
    Command4->setAutoDefault(false);
    auto* parameters = new QGridLayout(Frame1);
    parameters->addWidget(WrappedLabel(QStringLiteral("Insert applet parameters in the box below:"), Frame1, "Label6"),
                          0, 0, 1, 2);
    parameters->addWidget(List1, 1, 0, 2, 1);
    parameters->addWidget(Command4, 1, 1, Qt::AlignTop);
    parameters->setColumnStretch(0, 1);
    auto* propertiesGrid = new QGridLayout(properties);
    propertiesGrid->addWidget(BuddyLabel(QStringLiteral("Java Applet filename:"), Text1, properties, "Label1"), 0, 0);
    propertiesGrid->addWidget(Text1, 0, 1);
    propertiesGrid->addWidget(btnBrowse, 0, 2);
    propertiesGrid->addWidget(
        BuddyLabel(QStringLiteral("ALTernative text for browsers not supporting Java:"), Text4, properties, "Label4"), 1,
        0, 1, 3);
    propertiesGrid->addWidget(Text4, 2, 0, 1, 3);
    propertiesGrid->addWidget(BuddyLabel(QStringLiteral("Codebase (Applet directory):"), Text5, properties, "Label5"),
                              3, 0);
    propertiesGrid->addWidget(Text5, 3, 1, 1, 2);
    propertiesGrid->addWidget(Frame1, 4, 0, 1, 3);
    propertiesGrid->setRowStretch(5, 1);
    propertiesGrid->setColumnStretch(1, 1);

    // " Layout "
    auto* layoutPage = new QWidget;
    Text3 = numberBox(layoutPage, "Text3");
    Text2 = numberBox(layoutPage, "Text2");
    Text6 = numberBox(layoutPage, "Text6");
    UpDown1 = named(new UpDown(Text6, 0, 100, layoutPage), "UpDown1");
    Text7 = numberBox(layoutPage, "Text7");
    UpDown2 = named(new UpDown(Text7, 0, 100, layoutPage), "UpDown2");
    Align = new AlignmentChooser(AlignOwner::Applet, layoutPage);
    // Combo1 is the chooser's own list, exposed here under the dialog's name. The chooser is its
    // parent.
    Combo1 = Align->Combo1;
    auto* sizes = new QGridLayout;
    // One row per size field gives the caption, the buddy label's name and the edit box. Only the
    // two spacing rows also get an UpDown.
    const struct {
        const char* caption;
        const char* name;
        QLineEdit* box;
        UpDown* spin;
    } rows[] = {
        {"Applet Width:", "Label7", Text3, nullptr},
        {"Applet Height:", "Label8", Text2, nullptr},
        {"Vertical space:", "Label9", Text6, UpDown1},
        {"Horizontal space:", "Label10", Text7, UpDown2},
    };
    int row = 0;
    for (const auto& r : rows) {
        sizes->addWidget(BuddyLabel(QString::fromLatin1(r.caption), r.box, layoutPage, r.name), row, 0);
        auto* field = new QHBoxLayout;
        field->setSpacing(2);
        field->addWidget(r.box);
        if (r.spin)
            field->addWidget(r.spin);
        field->addStretch(1);
        sizes->addLayout(field, row++, 1);
    }
    // The stretch below the last row keeps the four rows at the top of the page.
    sizes->setRowStretch(row, 1);
    auto* layoutBox = new QHBoxLayout(layoutPage);
    layoutBox->addLayout(sizes);
    layoutBox->addSpacing(12);
    layoutBox->addWidget(Align, 1);

    Picture1[0] = properties;
    Picture1[1] = layoutPage;
    // The captions keep their surrounding spaces as written.
    const char* const captions[] = {" Applet Properties ", " Layout "};
    for (int k = 0; k < 2; ++k) {
        Picture1[k]->setObjectName(QStringLiteral("Picture1_%1").arg(k));
        TabStrip1->addTab(Picture1[k], QString::fromLatin1(captions[k]));
    }

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command3 = makeHelpButton("Command3");
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(Command1);
    bar->addWidget(Command2);
    bar->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1, 1);
    layout->addLayout(bar);

    connect(TabStrip1, &QTabWidget::currentChanged, this, &Applet::TabStrip1_Click);
    connect(btnBrowse, &QPushButton::clicked, this, &Applet::btnBrowse_Click);
    connect(Command4, &QPushButton::clicked, this, &Applet::Command4_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Applet::List1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &Applet::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Applet::Command2_Click);
}

AppletFields Applet::fields() const
{
    // params starts empty and receives the list's lines in list order.
    AppletFields f{Text1->text(), Text2->text(), Text3->text(), Text4->text(), Text5->text(),
                   Text6->text(), Text7->text(), Align->entry(), {}};
    for (int i = 0; i < List1->count(); ++i)
        f.params << List1->item(i)->text();
    return f;
}

void Applet::fill(const AppletFields& f)
{
    Text4->setText(f.alt);
    Text3->setText(f.width);
    Text2->setText(f.height);
    Text1->setText(f.code);
    Text5->setText(f.codebase);
    // The chooser keeps an ALIGN value outside its list by adding it as an entry.
    Align->setEntryFromTag(f.align);
    Text6->setText(f.vspace);
    Text7->setText(f.hspace);
    // An empty params list leaves the list's current lines alone, which include any that
    // readSelectedElement loaded.
    if (!f.params.isEmpty()) {
        List1->clear();
        List1->addItems(f.params);
    }
}

void Applet::readSelectedElement()
{
    RichTextBox* box = target();
    // The method does nothing unless the selection starts with "<APPLET" in any case. In that case
    // m_elementRead stays false.
    if (!box || !box->SelText().startsWith(QLatin1String("<APPLET"), Qt::CaseInsensitive))
        return;
    const QString text = box->Text();
    const qint64 start = box->SelStart();
    const qint64 afterStartTag = start + box->SelLength();
    // The search starts after the selected start tag, so end is the first "</APPLET" after it.
    const qsizetype end = text.indexOf(QLatin1String("</APPLET"), afterStartTag, Qt::CaseInsensitive);
    if (end < 0)
        return; // no end tag: the element's lines cannot be told apart from what follows
    QStringList params;
    qint64 paramsEnd = afterStartTag;
    qsizetype from = afterStartTag;
    // Each PARAM tag before the end tag is taken from "<PARAM" to TagEnd. For example, a
    // 22-character tag at 120 ends at 141, and with its CR LF paramsEnd becomes 144. Text lying
    // between PARAM tags is skipped by the search but falls inside the recorded span.
    while (true) {
        const qsizetype open = text.indexOf(QLatin1String("<PARAM"), from, Qt::CaseInsensitive);
        // The loop stops at the first PARAM tag not before the end tag, and at one with no end
        // inside the element.
        if (open < 0 || open >= end)
            break;
        const qsizetype close = TagEnd(text, open);
        if (close < 0 || close >= end)
            break;
        params << text.mid(open, close - open + 1);
        paramsEnd = close + 1;
        if (text.mid(paramsEnd, 2) == kCrLf)
            paramsEnd += 2;
        from = close + 1;
    }
    // The span is recorded only once the end tag has been found, so the positions always belong to
    // a complete element.
    m_elementRead = true;
    m_oldParams = params;
    m_elementStart = start;
    m_paramsEnd = paramsEnd;
    List1->clear();
    List1->addItems(params);
}

void Applet::TabStrip1_Click()
{
    // Focus goes to the first field of the page now shown.
    if (TabStrip1->currentIndex() == 0)
        Text1->setFocus();
    else
        Text3->setFocus();
}

void Applet::btnBrowse_Click()
{
    // Text1 changes only when a link comes back, and focus returns to it either way.
    if (const auto link = BrowseRelativeLink(kAppletClassFilter, 2, gWorkingDirectory))
        Text1->setText(*link);
    Text1->setFocus();
}

void Applet::Command4_Click() { openParameterDialog(); }

void Applet::List1_DblClick() { openParameterDialog(); }

void Applet::openParameterDialog()
{
    QString line;
    // The first callback re-parents the dialog to this one, keeping its window flags, and calls
    // handBackToApplet. The second copies out the built line.
    const int result = ShowModalDialog<Parametr>(
        nullptr, {},
        [this](Parametr& dialog) {
            dialog.setParent(this, dialog.windowFlags());
            dialog.handBackToApplet();
        },
        [&line](Parametr& dialog) { line = dialog.line(); });
    // A cancelled parameter dialog leaves the list unchanged.
    if (result != QDialog::Accepted)
        return;
    // In place of the line selected in the list, else at its end.
    QListWidgetItem* selected = List1->currentItem();
    // The current item alone is not enough: it must also be selected. The new line then replaces
    // it in the same row.
    if (selected && selected->isSelected()) {
        const int at = List1->row(selected);
        delete List1->takeItem(at);
        List1->insertItem(at, line);
    } else {
        List1->addItem(line);
    }
    // Clearing both the selection and the current item makes the next insert append unless the
    // user selects a line again.
    List1->clearSelection();
    List1->setCurrentItem(nullptr);
}

void Applet::Command1_Click()
{
    const AppletFields f = fields();
    const bool upper = TagCaseUpper();
    // The element and the start tag are built from the same fields in the same tag case.
    Markup element = BuildAppletElement(f, upper);
    // Edit Tag replaces the old start tag alone, so long as the parameter lines stay as they were.
    element.startTag = BuildAppletStartTag(f, upper).html;
    // A new applet, or an edit with unchanged parameter lines, takes this path. An edit then
    // replaces the old start tag alone.
    if (gEditTagMode != 1 || f.params == m_oldParams) {
        writeOrRefuse(element, Text1);
        return;
    }
    // The edited applet's start tag and parameter lines give way to the new ones, once; what follows
    // them (other content, the end tag) stays.
    QString text = element.startTag;
    // Each line gets CR LF, the same form that readSelectedElement consumed. With a start at 100
    // and paramsEnd 144, 44 characters give way to this text.
    for (const QString& line : f.params)
        text += line + kCrLf;
    writeOrRefuse(element, Text1, [&](OneStepWrite& step) {
        // When no element was read, for example because there was no end tag, the selection is
        // replaced instead.
        if (m_elementRead)
            step.replace(m_elementStart, m_paramsEnd - m_elementStart, text);
        else
            step.replaceSelection(text);
    });
}

void Applet::Command2_Click()
{
    // The dialog is rejected, and focus goes back to the target document.
    reject();
    focusTarget();
}

void Applet::opening(const CommandArgs&)
{
    // The element is read only in Edit Tag mode, so a new applet starts with an empty list.
    if (gEditTagMode == 1)
        readSelectedElement();
}

void InstallAppletCommand()
{
    InstallCommand(Cmd::Applet, [](const CommandArgs& args) {
        Form2* form = DocumentFor(args);
        // Without a document the box is null, and the dialog is still shown.
        RichTextBox* box = form ? form->RichTextBox1 : nullptr;
        // ParameterFields in the command's arguments mean an Edit Tag on a PARAM tag, which shows
        // the parameter dialog alone.
        if (FieldsOf<ParameterFields>(args))
            ShowModalDialog<Parametr, ParameterFields>(box, args);
        else
            ShowModalDialog<Applet, AppletFields>(box, args);
    });
}
