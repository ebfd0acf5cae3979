/*
 * Exercises the folder-choosing dialog through its default instance, with the global gChosenFolder
 * carrying the starting folder in and the chosen folder out. Each test builds a small tree under a
 * temporary folder and sets gChosenFolder before DirFormInstance() builds the form. It then drives
 * the text box, the folder tree, the volume list and the two buttons, and checks the controls and
 * gChosenFolder. Modal runs are answered by handlers queued on Fakes().modal. Deferred deletes are
 * flushed after each unload, so the next call builds a new form that reads gChosenFolder again.
 * Two tests check only the texts of the folder-error messages.
 */
#include "settings/DirForm.h"
#include "settings/Pickers.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cerrno>

#include <unistd.h>

namespace {

class DirFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Without a usable temporary folder every path built below would be meaningless, so the
        // test stops here.
        ASSERT_TRUE(m_dir.isValid());
        // The canonical form resolves symbolic links, so the strings built from m_root can be
        // compared exactly with the paths the form reports.
        m_root = QDir(m_dir.path()).canonicalPath();
        // mkpath creates both levels at once, giving site and site/pics to the tests that start in
        // one and open the other.
        QDir().mkpath(m_root + QStringLiteral("/site/pics"));
        // gChosenFolder is a global that outlives each test; clearing it means no test inherits
        // another test's starting or chosen folder.
        gChosenFolder.clear();
    }
    void TearDown() override
    {
        // A test that built the form but never closed it would otherwise leave the default
        // instance loaded for the next test.
        if (DirFormLoaded())
            DirFormInstance()->reject();
        // Unloading uses deferred deletion, and with no event loop running the posted delete
        // events have to be sent here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gChosenFolder.clear();
    }

    // Shows the default instance modally and lets the handler answer it.
    int showDirForm(std::function<void(DirForm*)> answer)
    {
        // ShowModal passes the dialog to the next queued handler instead of waiting for a user,
        // and the handler's return value becomes the modal result; after a button click
        // dialog->result() already holds Accepted or Rejected.
        Fakes().modal->handlers.push_back([answer](QDialog* dialog) {
            auto* form = qobject_cast<DirForm*>(dialog);
            EXPECT_NE(form, nullptr);
            if (form)
                answer(form);
            return dialog->result();
        });
        const int result = ShowModal(DirFormInstance());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // lets the unloaded form go
        return result;
    }

    QTemporaryDir m_dir;
    QString m_root;
};

TEST_F(DirFormTest, ControlsCarryTheirNamesAndCaptions)
{
    DirForm* form = DirFormInstance();
    EXPECT_EQ(form->objectName(), "DirForm");
    EXPECT_EQ(form->windowTitle(), "Choose Folder");
    EXPECT_EQ(form->Drive1->objectName(), "Drive1");
    EXPECT_EQ(form->Dir1->objectName(), "Dir1");
    EXPECT_EQ(form->Text1->objectName(), "Text1");
    EXPECT_EQ(form->Command1->objectName(), "Command1");
    EXPECT_EQ(form->Command2->objectName(), "Command2");
    EXPECT_EQ(form->Command1->text(), "&OK");
    EXPECT_EQ(form->Command2->text(), "&Cancel");
    // The volume list must hold at least one entry whose item data, the path that entry opens, is
    // not empty.
    EXPECT_GE(form->Drive1->count(), 1);
    EXPECT_FALSE(form->Drive1->currentData().toString().isEmpty());
}

TEST_F(DirFormTest, StartsAtTheGivenFolderAndClearsIt)
{
    gChosenFolder = m_root + QStringLiteral("/site");
    DirForm* form = DirFormInstance();
    EXPECT_EQ(form->Dir1Path(), m_root + "/site");
    EXPECT_EQ(form->Text1->text(), m_root + "/site");
    // The form reads gChosenFolder when it is built and empties it straight away, so a later
    // Cancel leaves it empty rather than handing back the start folder.
    EXPECT_EQ(gChosenFolder, "");
}

TEST_F(DirFormTest, UnusableStartFolderStartsAtTheCurrentFolder)
{
    // An empty string and a folder that does not exist both fall back to QDir::currentPath().
    for (const QString& start : {QString(), m_root + QStringLiteral("/missing")}) {
        gChosenFolder = start;
        DirForm* form = DirFormInstance();
        EXPECT_EQ(form->Text1->text(), QDir::currentPath()) << start.toStdString();
        // Rejecting and flushing inside the loop makes the second pass build a new form, which
        // reads the newly set gChosenFolder.
        form->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DirFormTest, OkReturnsTheTextAsTypedAndTheNextOpeningStartsThere)
{
    gChosenFolder = m_root;
    const int result = showDirForm([this](DirForm* form) {
        form->Text1->setText(m_root + QStringLiteral("/site/pics"));
        form->Command1->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // OK copies Text1 into gChosenFolder and unloads the form; the second opening then consumes
    // that value as its start folder.
    EXPECT_EQ(gChosenFolder, m_root + "/site/pics");
    EXPECT_FALSE(DirFormLoaded());

    QString startedAt;
    showDirForm([&](DirForm* form) {
        startedAt = form->Text1->text();
        form->Command1->click();
    });
    EXPECT_EQ(startedAt, m_root + "/site/pics");
}

TEST_F(DirFormTest, OkDoesNotCheckATypedPath)
{
    showDirForm([](DirForm* form) {
        form->Text1->setText(QStringLiteral("/no/such folder"));
        form->Command1->click();
    });
    // The typed path is returned exactly as typed, space included; nothing checks that it exists.
    EXPECT_EQ(gChosenFolder, "/no/such folder");
}

TEST_F(DirFormTest, CancelLeavesTheResultEmptyAndTheNextOpeningAtTheCurrentFolder)
{
    // This start folder is consumed when the form is built, so after Cancel gChosenFolder is empty
    // and the next opening falls back to the current folder.
    gChosenFolder = m_root + QStringLiteral("/site");
    const int result = showDirForm([](DirForm* form) {
        form->Text1->setText(QStringLiteral("/typed"));
        form->Command2->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(gChosenFolder, "");
    EXPECT_FALSE(DirFormLoaded());

    QString startedAt;
    showDirForm([&](DirForm* form) {
        startedAt = form->Text1->text();
        form->Command2->click();
    });
    EXPECT_EQ(startedAt, QDir::currentPath());
}

TEST_F(DirFormTest, OpeningAFolderInTheTreeShowsItsPath)
{
    gChosenFolder = m_root + QStringLiteral("/site");
    DirForm* form = DirFormInstance();
    // index(path) is a QFileSystemModel call, so the tree's model must cast to it; the ASSERT
    // stops the test before a null pointer is used.
    auto* model = qobject_cast<QFileSystemModel*>(form->Dir1->model());
    ASSERT_NE(model, nullptr);
    // Making a folder current in the tree moves both Dir1Path() and Text1 to that folder.
    form->Dir1->setCurrentIndex(model->index(m_root + QStringLiteral("/site/pics")));
    EXPECT_EQ(form->Dir1Path(), m_root + "/site/pics");
    EXPECT_EQ(form->Text1->text(), m_root + "/site/pics");
}

TEST_F(DirFormTest, UnavailableVolumeBeepsAndKeepsTheFolder)
{
    gChosenFolder = m_root + QStringLiteral("/site");
    DirForm* form = DirFormInstance();
    const QString gone = m_root + QStringLiteral("/unmounted");
    // The entry's item data is a path that was never created, so picking it cannot open anything.
    form->Drive1->addItem(gone, gone);
    form->Drive1->setCurrentIndex(form->Drive1->count() - 1);

    // Picking it beeps once and shows one OK-only message, while the tree and the text box stay on
    // the folder they showed before.
    EXPECT_EQ(Fakes().desktop->beeps, 1);
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(Fakes().messageBox->calls[0].text, "Drive not ready.");
    EXPECT_EQ(Fakes().messageBox->calls[0].title, "Quorvan");
    EXPECT_EQ(Fakes().messageBox->calls[0].buttons(), vbOKOnly);
    EXPECT_EQ(form->Dir1Path(), m_root + "/site");
    EXPECT_EQ(form->Text1->text(), m_root + "/site");
    EXPECT_EQ(form->Drive1->currentData().toString(), gone); // still shows the volume picked
}

TEST_F(DirFormTest, PickingAVolumeOpensIt)
{
    gChosenFolder = m_root + QStringLiteral("/site");
    DirForm* form = DirFormInstance();
    form->Drive1->addItem(m_root, m_root); // stands in for a volume mounted there
    form->Drive1->setCurrentIndex(form->Drive1->count() - 1);
    // A volume path that opens shows no message and moves Text1 to that path.
    EXPECT_EQ(Fakes().messageBox->calls.size(), 0);
    EXPECT_EQ(form->Text1->text(), m_root);
}

TEST(DirFormMessages, ReadErrorsNameTheReason)
{
    // EACCES and EPERM share one message, and so do ENOENT and ENOMEDIUM; EIO has its own.
    EXPECT_EQ(FolderErrorForErrno(EIO), "Drive I/O error.");
    EXPECT_EQ(FolderErrorForErrno(EACCES), "Permission denied.");
    EXPECT_EQ(FolderErrorForErrno(EPERM), "Permission denied.");
    EXPECT_EQ(FolderErrorForErrno(ENOENT), "Drive not ready.");
    EXPECT_EQ(FolderErrorForErrno(ENOMEDIUM), "Drive not ready.");
}

TEST_F(DirFormTest, FolderOpenErrorNamesTheReason)
{
    QFile file(m_root + QStringLiteral("/plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty result means the folder opened without error; "/" checks the top of the file
    // system.
    EXPECT_EQ(FolderOpenError(m_root), "");
    EXPECT_EQ(FolderOpenError(QStringLiteral("/")), "");
    // An empty path, a missing folder and a plain file all give the not-ready message.
    EXPECT_EQ(FolderOpenError(QString()), "Drive not ready.");
    EXPECT_EQ(FolderOpenError(m_root + QStringLiteral("/missing")), "Drive not ready.");
    EXPECT_EQ(FolderOpenError(m_root + QStringLiteral("/plain.txt")), "Drive not ready.");

    if (geteuid() != 0) { // the superuser reads every folder
        const QString locked = m_root + QStringLiteral("/locked");
        QDir().mkpath(locked);
        // Only the owner's write bit is left, so listing the folder fails with a permission error.
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        EXPECT_EQ(FolderOpenError(locked), "Permission denied.");
        // Restoring the bits lets QTemporaryDir remove the folder when the test ends.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

} // namespace
