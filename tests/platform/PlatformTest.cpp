/*
 * Tests the platform layer against the doubles from Fakes(): scripted message box answers and
 * their recorded calls, queued modal dialog handlers, CommonDialog's filter conversion, cancel
 * reporting, multiple selection and colour result, and the helpers Str, the twip conversions and
 * FontFamilyNames. Each double takes its queued answers in order, and an empty queue gives a fixed
 * fallback (the first button of a message box, Rejected for a modal dialog, a cancel for a file
 * dialog).
 */
#include "platform/CommonDialog.h"
#include "platform/Platform.h"
#include "support/TestPlatform.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(Platform, MessageBoxIsAnsweredByScriptAndRecorded)
{
    Fakes().messageBox->answers = {vbNo, vbCancel};
    // The style adds an icon to the buttons; the recorded call splits the two again through
    // buttons() and icon().
    EXPECT_EQ(MsgBox("Save?", vbYesNoCancel + vbExclamation, "Title"), vbNo);
    EXPECT_EQ(MsgBox("Again?", vbYesNoCancel), vbCancel);
    EXPECT_EQ(MsgBox("Done"), vbOK); // queue empty: the first button
    ASSERT_EQ(Fakes().messageBox->calls.size(), 3);
    EXPECT_EQ(Fakes().messageBox->calls[0].title, QString("Title"));
    EXPECT_EQ(Fakes().messageBox->calls[0].buttons(), vbYesNoCancel);
    EXPECT_EQ(Fakes().messageBox->calls[0].icon(), vbExclamation);
    // The second call passes no title, so the box is given the program's own title.
    EXPECT_EQ(Fakes().messageBox->calls[1].title, QString("Quorvan"));
}

TEST(Platform, ModalDialogIsAnsweredWithoutBlocking)
{
    QDialog dlg;
    dlg.setObjectName("Sample");
    auto* ok = new QPushButton("OK", &dlg);
    ok->setObjectName("cmdOK");
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    // The handler stands in for the user: clicking OK accepts the dialog, and the result it
    // returns is what ShowModal reports.
    Fakes().modal->handlers.push_back([](QDialog* d) {
        d->findChild<QPushButton*>("cmdOK")->click();
        return d->result();
    });
    EXPECT_EQ(ShowModal(&dlg), QDialog::Accepted);
    EXPECT_EQ(ShowModal(&dlg), QDialog::Rejected); // nothing queued
    // shown records the object name of every dialog ShowModal was given, answered or not.
    EXPECT_EQ(Fakes().modal->shown, QStringList({"Sample", "Sample"}));
}

TEST(CommonDialog, FiltersAreConvertedForTheToolkit)
{
    // Pairs are split on "|" into a description and a pattern; "*.*" becomes "*", ";" becomes a
    // space, and the pattern is added in parentheses, so "Web pages|*.htm;*.html" gives "Web pages
    // (*.htm *.html)".
    EXPECT_EQ(CommonDialog::ToNameFilters("All Files (*.*)|*.*|Web pages|*.htm;*.html"),
              QStringList({"All Files (*.*) (*)", "Web pages (*.htm *.html)"}));
    EXPECT_TRUE(CommonDialog::ToNameFilters("").isEmpty());
}

TEST(CommonDialog, CancelReportsTheCancelErrorOnlyWhenAsked)
{
    // No answer is queued, so both calls end as cancels; CancelError decides only whether
    // LastError reports cdlCancel, and FileName keeps its earlier value either way.
    CommonDialog cd;
    cd.FileName = "kept.htm";
    cd.CancelError = true;
    EXPECT_FALSE(cd.ShowOpen());
    EXPECT_EQ(cd.LastError(), cdlCancel);
    EXPECT_EQ(cd.FileName, QString("kept.htm"));
    cd.CancelError = false;
    EXPECT_FALSE(cd.ShowSave());
    EXPECT_EQ(cd.LastError(), 0);
}

TEST(CommonDialog, MultipleSelectionGivesFolderAndNamesSeparatedByNul)
{
    CommonDialog cd;
    cd.Flags = cdlOFNAllowMultiselect | cdlOFNExplorer;
    cd.Filter = "All|*.*|Web|*.htm";
    cd.FilterIndex = 2;
    cd.InitDir = "/site";
    Fakes().fileDialogs->openAnswers.push_back(FileDialogAnswer{{"/site/a.htm", "/site/b.htm"}, 0});
    ASSERT_TRUE(cd.ShowOpen());
    // Several picks come back as the folder followed by each file name, with a NUL character
    // before every name.
    EXPECT_EQ(cd.FileName, QString("/site") + QChar(0) + "a.htm" + QChar(0) + "b.htm");
    // CommonDialog's FilterIndex counts from 1 while the request and the answer count from 0: the
    // set 2 goes out as 1, and the answer's 0 comes back as 1.
    EXPECT_EQ(cd.FilterIndex, 1);
    const auto& req = Fakes().fileDialogs->calls.last().request;
    EXPECT_TRUE(req.multiSelect);
    EXPECT_EQ(req.filterIndex, 1);
    EXPECT_EQ(req.startFolder, QString("/site"));

    // A single pick is not split: FileName holds the full path and FileTitle the name alone.
    Fakes().fileDialogs->openAnswers.push_back(FileDialogAnswer{{"/site/one.htm"}, 1});
    ASSERT_TRUE(cd.ShowOpen());
    EXPECT_EQ(cd.FileName, QString("/site/one.htm"));
    EXPECT_EQ(cd.FileTitle, QString("one.htm"));
}

TEST(CommonDialog, ColourKeepsRedInTheLowByte)
{
    CommonDialog cd;
    Fakes().fileDialogs->colorAnswers.push_back(0x0000FF);
    ASSERT_TRUE(cd.ShowColor());
    EXPECT_EQ(cd.Color, 255);
}

TEST(Platform, StrPutsABlankBeforeNonNegativeNumbers)
{
    // A non-negative number gets a leading blank in the place a minus sign takes.
    EXPECT_EQ(Str(0), QString(" 0"));
    EXPECT_EQ(Str(1234), QString(" 1234"));
    EXPECT_EQ(Str(-5), QString("-5"));
}

TEST(Platform, TwipsFollowTheScreenDpi)
{
    // A round trip from twips to pixels and back must give exactly 1440 twips (one inch) at the
    // test screen's DPI.
    EXPECT_EQ(PixelsToTwips(TwipsToPixels(1440)), 1440);
    EXPECT_GT(TwipsToPixels(1440), 0);
}

} // namespace

TEST(FontFamilyNames, EachFamilyOnceWithoutItsFoundry)
{
    // A foundry in brackets at the end of a name is dropped, and a name already seen, compared
    // without regard to case, is dropped with it, keeping the first spelling; brackets inside a
    // name stay.
    EXPECT_EQ(FontFamilyNames({"DejaVu Sans", "URW Gothic [urw]", "URW Gothic [UKWN]", "Nimbus Sans",
                               "nimbus sans [x]", "Odd [name] Font"}),
              QStringList({"DejaVu Sans", "URW Gothic", "Nimbus Sans", "Odd [name] Font"}));
}
