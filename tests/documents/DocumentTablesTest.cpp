/*
 * Tests of the main window's table of document windows and of the windows themselves: how indexes
 * are handed out and reused, captions, the status bar's size and line panels, the menu bar that
 * swaps to the active window's menus, menu checks read from saved settings, and the key, mouse and
 * close handlers. Each test creates windows with NewDocument and checks the shared tables
 * gDocuments and gDocStates, the globals gCurrentDocIndex, gWordWrap, gRTFCascaded and
 * gColorizeCancel, and the main form's widgets. Handlers are either called directly or reached
 * through Qt events sent with QTest. Closed windows are only destroyed once flushDeletes runs, so
 * tests that check for a destroyed window or a freed entry call it after Unload.
 */
#include "DocumentWindowFixture.h"

#include "documents/TagColoring.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

using DocumentTablesTest = DocumentWindowFixture;

TEST_F(DocumentTablesTest, FirstIndexCreatesBothTablesWithUnusedEntryZero)
{
    // Before any index is handed out, the tables hold nothing that counts as open; reserving index
    // 1 is enough to make AnyDocumentOpen true, even though no window was built.
    EXPECT_FALSE(AnyDocumentOpen());
    EXPECT_EQ(FindFreeDocumentIndex(), 1);
    // Size 2 means slot zero, which is never handed out, plus entry 1; each later call adds one
    // slot, so the size stays one more than the highest index.
    EXPECT_EQ(gDocuments.size(), 2);
    EXPECT_EQ(gDocStates.size(), 2);
    EXPECT_TRUE(AnyDocumentOpen());
    EXPECT_EQ(FindFreeDocumentIndex(), 2);
    EXPECT_EQ(gDocuments.size(), 3);
    EXPECT_EQ(gDocStates.size(), 3);
}

TEST_F(DocumentTablesTest, NewDocumentsAreCaptionedByIndexAndReuseTheLowestFreeEntry)
{
    // Each window's Tag is its table index, and its caption is built from that index;
    // gCurrentDocIndex follows the window created last.
    Form2* first = NewDocument();
    Form2* second = NewDocument();
    Form2* third = NewDocument();
    EXPECT_EQ(first->Caption(), "Untitled:1");
    EXPECT_EQ(second->Caption(), "Untitled:2");
    EXPECT_EQ(third->Caption(), "Untitled:3");
    EXPECT_EQ(second->Tag, 2);
    EXPECT_EQ(gCurrentDocIndex, 3);

    ASSERT_TRUE(second->Unload());
    EXPECT_TRUE(gDocStates[2].Closed);
    Form2* again = NewDocument();
    EXPECT_EQ(again->Tag, 2);
    EXPECT_EQ(again->Caption(), "Untitled:2");
    EXPECT_EQ(gCurrentDocIndex, 2);
    // After three windows the tables have slots 0 to 3; reusing closed entry 2 leaves the size at
    // 4 rather than growing it to 5.
    EXPECT_EQ(gDocStates.size(), 4) << "a free entry is reused before the tables grow";

    ASSERT_TRUE(first->Unload());
    // Entry 1 is now the lowest free slot and is reused; the next call finds no free entry and
    // grows the tables, giving 4.
    EXPECT_EQ(NewDocument()->Caption(), "Untitled:1");
    EXPECT_EQ(NewDocument()->Caption(), "Untitled:4");
}

TEST_F(DocumentTablesTest, ReusedEntryGetsAFreshWindowThatStartsUnchanged)
{
    Form2* first = NewDocument();
    type(first, "abc");
    ASSERT_TRUE(changed(first));
    // The typed text marks the window changed, so closing it shows a message box; the fake message
    // box answers No, so the window closes without saving.
    Fakes().messageBox->answers = {vbNo};
    ASSERT_TRUE(first->Unload());
    // Lets the closed window actually be deleted, so the entry reused below gets a new window and
    // not the old one.
    flushDeletes();

    Form2* next = NewDocument();
    EXPECT_EQ(next->Tag, 1);
    EXPECT_EQ(next->RichTextBox1->Text(), "");
    EXPECT_FALSE(changed(next)) << "the closed window's changes do not carry over";
    Fakes().messageBox->calls.clear();
    EXPECT_TRUE(next->Unload());
    // An unchanged window closes without asking anything, so the fake message box must record no
    // calls.
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(DocumentTablesTest, NewDocumentBecomesTheActiveWindowWithTheSaveButtonOff)
{
    // The button is switched on first, so the check below shows that creating a window is what
    // turns it off.
    SetSaveButtonEnabled(true);
    Form2* form = NewDocument();
    EXPECT_EQ(ActiveForm(), form);
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_TRUE(form->RichTextBox1->isVisible());
    EXPECT_EQ(form->RichTextBox1->FontName(), "Monospace");
    EXPECT_FALSE(form->RichTextBox1->SelBold());
    // Tab stops are kept at 200 twips, converted to pixels for the text control.
    EXPECT_EQ(form->RichTextBox1->tabStopDistance(), TwipsToPixels(200));
}

TEST_F(DocumentTablesTest, WindowStateFollowsTheCascadeSetting)
{
    // With the cascade setting 0 new windows open maximized; with 1 they keep their normal size.
    gRTFCascaded = 0;
    EXPECT_TRUE(NewDocument()->subWindow()->isMaximized());
    gRTFCascaded = 1;
    Form2* cascaded = NewDocument();
    EXPECT_FALSE(cascaded->subWindow()->isMaximized());
}

TEST_F(DocumentTablesTest, IsDocumentOpenComparesPathsExactly)
{
    Form2* form = NewDocument();
    form->setCaption("/web/index.htm");
    EXPECT_TRUE(IsDocumentOpen("/web/index.htm"));
    // The path must match exactly, including case, so an upper-case copy of the same path does not
    // count as open.
    EXPECT_FALSE(IsDocumentOpen("/web/INDEX.HTM")) << "file names differ by case on this system";
    EXPECT_FALSE(IsDocumentOpen("/web/index.html"));
    ASSERT_TRUE(form->Unload());
    EXPECT_FALSE(IsDocumentOpen("/web/index.htm")) << "a closed window no longer counts";
}

TEST_F(DocumentTablesTest, UntitledCaptionRuleIsExactCase)
{
    EXPECT_EQ(UntitledCaption(12), "Untitled:12");
    EXPECT_TRUE(IsUntitledCaption("Untitled:3"));
    EXPECT_FALSE(IsUntitledCaption("untitled:3"));
    EXPECT_FALSE(IsUntitledCaption("/home/Untitled:3"));
}

TEST_F(DocumentTablesTest, StatusTextsCarryTheNumbersLeadingBlank)
{
    // Each number is written after a leading blank; the byte count is a 64-bit value, so five
    // billion is written in full.
    EXPECT_EQ(DocumentSizeText(0), " 0 bytes");
    EXPECT_EQ(DocumentSizeText(1234), " 1234 bytes");
    EXPECT_EQ(DocumentSizeText(5000000000LL), " 5000000000 bytes");
    EXPECT_EQ(DocumentLineText(0), "Line:  1");
    EXPECT_EQ(DocumentLineText(99999), "Line:  100000");
}

TEST_F(DocumentTablesTest, ChangeMarksTheDocumentAndWritesSizeAndLine)
{
    Form2* form = NewDocument();
    EXPECT_EQ(panel(3), " 0 bytes");
    // Sixteen bytes is 3 for the tag, 2 for CR LF and 11 for the second line, so each line end
    // counts as two bytes.
    type(form, "<P>\r\nsecond line");
    EXPECT_TRUE(changed(form));
    EXPECT_TRUE(saveButtonEnabled());
    EXPECT_EQ(panel(3), " 16 bytes");
    EXPECT_EQ(panel(4), "Line:  2");
    form->RichTextBox1->setSelStart(0);
    form->RichTextBox1_Click();
    EXPECT_EQ(panel(4), "Line:  1");
}

TEST_F(DocumentTablesTest, EmptyDocumentShowsZeroBytesAndFirstLine)
{
    Form2* form = NewDocument();
    type(form, "x");
    form->RichTextBox1->setText("");
    EXPECT_EQ(panel(3), " 0 bytes");
    EXPECT_EQ(panel(4), "Line:  1");
}

TEST_F(DocumentTablesTest, ColouringWritesDoNotMarkTheDocumentChanged)
{
    Form2* form = NewDocument();
    {
        // While the guard exists, text written by the colouring code does not mark the document
        // changed or turn on the save button.
        ColorizeGuard guard(form);
        form->RichTextBox1->setText("<B>bold</B>");
    }
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
}

TEST_F(DocumentTablesTest, ActivationShowsTheNewWindowsSizeAndSaveStateButNotItsLine)
{
    Form2* first = NewDocument();
    // The text is 5 + 2 + 2 + 3 = 12 bytes, which is the size the first window shows again when it
    // is activated below.
    type(first, "12345\r\n\r\nabc");
    Form2* second = NewDocument();
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_EQ(panel(3), " 0 bytes");
    // A marker is placed in the line panel so the test can show that activating a window leaves
    // that panel alone.
    MainForm()->StatusBar1->setPanelText(4, "marker");

    MainForm()->mdiArea->setActiveSubWindow(first->subWindow());
    EXPECT_EQ(ActiveForm(), first);
    EXPECT_TRUE(saveButtonEnabled());
    EXPECT_EQ(panel(3), " 12 bytes");
    EXPECT_EQ(panel(4), "marker");

    MainForm()->mdiArea->setActiveSubWindow(second->subWindow());
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_EQ(panel(3), " 0 bytes");
}

TEST_F(DocumentTablesTest, ActiveDocumentsMenusReplaceTheMenuBar)
{
    Form2* first = NewDocument();
    Form2* second = NewDocument();
    const QList<QAction*> bar = MainForm()->menuBar()->actions();
    // The bar holds every one of the active window's menus, hidden ones included; only the visible
    // ones are collected into the title list below.
    ASSERT_EQ(bar.size(), second->menus().size());
    EXPECT_EQ(bar.first(), second->FileMenu->menuAction());
    QStringList titles;
    for (QAction* action : bar)
        if (action->isVisible())
            titles << action->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Insert", "Fo&rmat", "&View", "&Advanced", "&Tools",
                                   "&Window", "&Help"}));

    MainForm()->mdiArea->setActiveSubWindow(first->subWindow());
    EXPECT_EQ(MainForm()->menuBar()->actions().first(), first->FileMenu->menuAction());

    ASSERT_TRUE(first->Unload());
    ASSERT_TRUE(second->Unload());
    flushDeletes();
    QList<QAction*> frame;
    for (QMenu* menu : MainForm()->FrameMenus)
        frame << menu->menuAction();
    // With no windows left, the bar goes back to exactly the frame's own menus, in their original
    // order.
    EXPECT_EQ(MainForm()->menuBar()->actions(), frame) << "the frame's own menus return";
}

TEST_F(DocumentTablesTest, MenuItemsCarryTheirNamesCaptionsAndShortcuts)
{
    Form2* form = NewDocument();
    struct Row {
        QAction* action;
        const char* name;
        const char* caption;
    };
    // Each row gives an action, its expected object name and its caption; in some captions the
    // spaces and key names are part of the text itself.
    const Row rows[] = {
        {form->mnuNewFile, "mnuNewFile", "&New..."},
        {form->FileOpen, "FileOpen", "&Open..."},
        {form->mnuOpenFromWeb, "mnuOpenFromWeb", "Open file from the &Web..."},
        {form->FileInsert, "FileInsert", "&Insert File..."},
        {form->FileClose, "FileClose", "&Close"},
        {form->FileSave, "FileSave", "&Save"},
        {form->FileSaveAs, "FileSaveAs", "Save &As..."},
        {form->mnuOpenMac, "mnuOpenMac", "Open &Mac file..."},
        {form->mnuOpenUNIX, "mnuOpenUNIX", "&Open UNIX file..."},
        {form->mnuImportTextFile, "mnuImportTextFile", "Import &Text File..."},
        {form->mnuMacSave, "mnuMacSave", "Save As M&ac format..."},
        {form->mnuUNIXsave, "mnuUNIXsave", "&Save As UNIX format..."},
        {form->mnuFilePublish, "mnuFilePublish", "P&ublish File..."},
        {form->FileExit, "FileExit", "E&xit"},
        {form->mnuUndo, "mnuUndo", "&Undo"},
        {form->cut, "cut", "Cu&t                 Ctrl-X"},
        {form->copy, "copy", "&Copy              Ctrl-C"},
        {form->paste, "paste", "&Paste             Ctrl-V"},
        {form->mnuSelectAll, "mnuSelectAll", "&Select All       Ctrl-A"},
        {form->mnuWordWrap, "mnuWordWrap", "&Word Wrap"},
        {form->mnuCloseAll, "mnuCloseAll", "Cl&ose All"},
        {form->mnuFileList, "mnuFileList", "File &List"},
        {form->mnuHTMLview, "mnuHTMLview", "&HTML Files"},
        {form->mnuImageview, "mnuImageview", "&Images"},
        {form->mnuBothview, "mnuBothview", "&Both HTML and Images"},
        {form->mnuAllFileview, "mnuAllFileview", "&All Files"},
        {form->mnuViewToolbarList, "mnuViewToolbarList", "List"},
        {form->mnuViewToolbarTable, "mnuViewToolbarTable", "Table"},
        {form->mnuViewToolbarForm, "mnuViewToolbarForm", "Form"},
        {form->mnuViewToolbarCustom, "mnuViewToolbarCustom", "Custom"},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.action, nullptr) << row.name;
        EXPECT_EQ(row.action->objectName(), row.name);
        EXPECT_EQ(row.action->text(), row.caption) << row.name;
    }
    EXPECT_EQ(form->FileOpen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(form->FileSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The caption names Ctrl-X, but no key sequence is bound to the action.
    EXPECT_TRUE(form->cut->shortcut().isEmpty()) << "the key name is only part of the caption";
    EXPECT_FALSE(form->mnuFilePublish->isVisible());
    EXPECT_FALSE(form->mnuViewToolbars->menuAction()->isVisible());
    EXPECT_EQ(form->mnuImportExport->title(), "I&mport/Export");
    EXPECT_EQ(form->EditMenu->objectName(), "EditMenu");
    EXPECT_EQ(form->RichTextBox1->objectName(), "RichTextBox1");
}

TEST_F(DocumentTablesTest, LoadingSetsTheViewItemsFromTheSettings)
{
    SaveSetting("Miscellaneous", "ShowFileList", "no");
    SaveSetting("Miscellaneous", "FileList", "html");
    SaveSetting("Toolbars", "List", "on");
    // Upper-case "ON" is stored on purpose: only the exact lower-case value checks the item.
    SaveSetting("Toolbars", "Table", "ON");
    Form2* form = NewDocument();
    EXPECT_FALSE(form->mnuFileList->isChecked());
    EXPECT_TRUE(form->mnuHTMLview->isChecked());
    EXPECT_FALSE(form->mnuBothview->isChecked());
    EXPECT_TRUE(form->mnuViewToolbarList->isChecked());
    EXPECT_FALSE(form->mnuViewToolbarTable->isChecked()) << "only exactly \"on\" checks";
    EXPECT_FALSE(form->mnuViewToolbarForm->isChecked());
}

TEST_F(DocumentTablesTest, FileListFilterDefaultsToBothAndIgnoresOtherCases)
{
    Form2* defaults = NewDocument();
    EXPECT_TRUE(defaults->mnuFileList->isChecked());
    EXPECT_TRUE(defaults->mnuBothview->isChecked());

    // An upper-case filter value matches none of the choices, so none of the four filter items is
    // checked, not even the default.
    SaveSetting("Miscellaneous", "FileList", "HTML");
    Form2* form = NewDocument();
    for (QAction* item : {form->mnuHTMLview, form->mnuImageview, form->mnuBothview, form->mnuAllFileview})
        EXPECT_FALSE(item->isChecked()) << item->objectName().toStdString();
}

TEST_F(DocumentTablesTest, WordWrapTogglesOnlyThisWindowAndLaterWindowsFollow)
{
    Form2* first = NewDocument();
    Form2* second = NewDocument();
    EXPECT_TRUE(second->mnuWordWrap->isChecked());
    EXPECT_TRUE(second->RichTextBox1->WordWrap());

    // The handler changes only this window and the global gWordWrap; windows already open keep
    // their own setting, and the saved settings are left untouched.
    second->mnuWordWrap_Click();
    EXPECT_FALSE(second->mnuWordWrap->isChecked());
    EXPECT_FALSE(second->RichTextBox1->WordWrap());
    EXPECT_EQ(gWordWrap, 0);
    EXPECT_TRUE(first->RichTextBox1->WordWrap()) << "other open windows keep wrapping";
    EXPECT_EQ(GetSetting("Miscellaneous", "WordWrap", "unset"), "unset") << "the store is not written";

    // A new window takes its wrap setting from gWordWrap, so it opens without wrapping.
    Form2* third = NewDocument();
    EXPECT_FALSE(third->RichTextBox1->WordWrap());
    EXPECT_FALSE(third->mnuWordWrap->isChecked());

    // Triggering the action goes through the same handler as a click and switches wrapping back
    // on.
    second->mnuWordWrap->trigger();
    EXPECT_TRUE(second->RichTextBox1->WordWrap());
    EXPECT_TRUE(second->mnuWordWrap->isChecked());
    EXPECT_EQ(gWordWrap, 1);
}

TEST_F(DocumentTablesTest, EscSetsTheColouringCancelFlagAndOtherKeysClearIt)
{
    Form2* form = NewDocument();
    QTest::keyClick(form->RichTextBox1, Qt::Key_Escape);
    EXPECT_EQ(gColorizeCancel, 1);
    QTest::keyClick(form->RichTextBox1, Qt::Key_A);
    EXPECT_EQ(gColorizeCancel, 0);
    // Resets the global so that the value does not carry over into other tests if an expectation
    // above fails.
    gColorizeCancel = 0;
}

TEST_F(DocumentTablesTest, KeyReleaseUpdatesTheLineText)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("a\r\nb\r\nc");
    form->RichTextBox1->setSelStart(6);
    QTest::keyRelease(form->RichTextBox1, Qt::Key_Down);
    EXPECT_EQ(panel(4), "Line:  3");
}

TEST_F(DocumentTablesTest, RightClickPopsUpTheEditMenu)
{
    Form2* form = NewDocument();
    // A right click on the control's viewport, not on the control itself, is what opens the edit
    // menu.
    QTest::mouseClick(form->RichTextBox1->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(form->EditMenu->isVisible());
    form->EditMenu->hide();
}

TEST_F(DocumentTablesTest, MouseMoveShowsTheHelpHint)
{
    Form2* form = NewDocument();
    form->RichTextBox1_MouseMove();
    EXPECT_EQ(panel(1), "Press F1 for Help");
}

TEST_F(DocumentTablesTest, ClosingTheLastWindowLeavesNoDocumentOpen)
{
    Form2* form = NewDocument();
    EXPECT_TRUE(AnyDocumentOpen());
    // The close handler unloads the window; ActiveForm only becomes null after the deferred delete
    // has run.
    form->FileClose_Click();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_FALSE(AnyDocumentOpen());
    flushDeletes();
    EXPECT_EQ(ActiveForm(), nullptr);
}

TEST_F(DocumentTablesTest, DestroyingTheMainWindowFreesTheEntries)
{
    NewDocument();
    NewDocument();
    // Unloading the main form frees every entry, so once it is shown again the next window gets
    // index 1.
    UnloadMainForm();
    EXPECT_FALSE(AnyDocumentOpen());
    MainForm()->show();
    EXPECT_EQ(NewDocument()->Tag, 1);
}

TEST_F(DocumentTablesTest, DocumentButtonsFollowWhetherAnyDocumentIsOpen)
{
    // The sixth button of the file toolbar is disabled first, so the test can see the first window
    // enable it.
    QAction* cutButton = MainForm()->tbrFile->Buttons(6);
    ASSERT_NE(cutButton, nullptr);
    cutButton->setEnabled(false);
    Form2* first = NewDocument();
    EXPECT_TRUE(cutButton->isEnabled()) << "the first window enables the document buttons";
    Form2* second = NewDocument();
    ASSERT_TRUE(first->Unload());
    EXPECT_TRUE(cutButton->isEnabled());
    ASSERT_TRUE(second->Unload());
    EXPECT_FALSE(cutButton->isEnabled()) << "closing the last window disables them";
}

TEST_F(DocumentTablesTest, LinePanelFollowsTheCaretWhenACommandMovesIt)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("a\r\nb\r\nc\r\nd");
    form->RichTextBox1->setSelStart(9);
    EXPECT_EQ(panel(4), "Line:  4");
}
