/*
 * Picks and shows one start-up tip. ParseTips turns the tips file into a list, and NextTipNumber
 * advances the stored number of the last tip shown. ShowTipOfTheDay stores the new number before
 * showing that tip in the dialog. The dialog's only lasting effect is its check box, whose state
 * is written once when the dialog finishes, as done routes through Form_Unload.
 */
#include "mainwindow/TipOfTheDay.h"

#include "platform/DefaultInstance.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "settings/SettingKeys.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QStringList ParseTips(const QString& fileText)
{
    QStringList tips;
    // Trimming each line also drops leading blanks, so "  # note" still counts as a comment and a
    // line of spaces counts as blank.
    const QStringList lines = QString(fileText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString tip = line.trimmed();
        if (!tip.isEmpty() && !tip.startsWith(QLatin1Char('#')))
            tips << tip;
    }
    return tips;
}

int NextTipNumber(const QString& storedNumber, int tipCount)
{
    if (tipCount <= 0)
        return 0;
    bool ok = false;
    // With 5 tips, stored "3" gives 4 and "4" gives 5, while "5" (the last) wraps to 1. A stored
    // "", "x" or "-2" also gives 1, so the result always stays within 1..tipCount.
    const int last = storedNumber.trimmed().toInt(&ok);
    if (!ok || last < 0 || last >= tipCount)
        return 1;
    return last + 1;
}

TipOfTheDay::TipOfTheDay(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TipOfTheDay"));
    setWindowTitle(QStringLiteral("Tip Of The Day"));

    auto* heading = new QLabel(QStringLiteral("Did you know..."), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    lblTipText = new QLabel(this);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setWordWrap(true);
    lblTipText->setMinimumSize(340, 90);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    chkDontShowAgain = new QCheckBox(QStringLiteral("Don't show this screen again"), this);
    chkDontShowAgain->setObjectName(QStringLiteral("chkDontShowAgain"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkDontShowAgain);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(lblTipText, 1);
    layout->addLayout(bottom);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void TipOfTheDay::showTip(const QString& tip) { lblTipText->setText(tip); }

void TipOfTheDay::cmdOK_Click() { accept(); }

void TipOfTheDay::Form_Unload()
{
    if (chkDontShowAgain->isChecked())
        SaveSettingFlag(Setting::TipOfTheDay, false);
}

void TipOfTheDay::done(int result)
{
    // Accept, reject and closing the window all end in done. The flag keeps a second call from
    // running Form_Unload again.
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void ShowTipOfTheDay()
{
    const auto file = ReadTextFile(ProgramFolder() + QStringLiteral("/tips.txt"));
    if (!file)
        return;
    const QStringList tips = ParseTips(file->text);
    const int number = NextTipNumber(SettingText(Setting::DailyTipNumber), int(tips.size()));
    if (number == 0)
        return;
    // The number is stored before the dialog opens, so the tip counts as seen however the dialog
    // is closed. Since number lies in 1..tips.size(), the index below is in range.
    SaveSettingNumber(Setting::DailyTipNumber, number);
    TipOfTheDay* dialog = DefaultInstance<TipOfTheDay>::get();
    dialog->showTip(tips[number - 1]);
    ShowModal(dialog);
    DefaultInstance<TipOfTheDay>::unload();
}
