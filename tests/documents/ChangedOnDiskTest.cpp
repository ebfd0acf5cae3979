#include "DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/FileAccess.h"

#include <QThread>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include <tuple>

namespace {

// What another program does to the file while it is open in a window.
enum class DiskChange {
    None,
    Appended, // a line added at the end
    Replaced, // a new file of the same bytes and time put in its place
    Touched,  // the same bytes with a new time
    // Text of the same size written over it, and its times put back as they were (as touch -r and
    // rsync -t do): only the inode change time, which no program can set, tells.
    RewrittenTimeKept,
};

// Every way a window's text reaches its file.
enum class SavePath {
    Save,
    SaveAs,            // Save As onto the window's own file
    SaveAsAnotherName, // Save As onto a symbolic link to the window's file
    ToolbarSave,
    Close,             // Yes in the closing prompt
    Exit,              // Yes in the closing prompt while the program ends
};

QString changedOnDiskQuestion(const QString& path)
{
    return "The file " + path + " has been changed by another program since it was opened or last saved.\r\n"
           "Do you want to overwrite it, losing those changes?";
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

struct timespec modifiedTime(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(encoded(path).constData(), &st), 0);
    return st.st_mtim;
}

void setModifiedTime(const QString& path, struct timespec when)
{
    const struct timespec times[2] = {when, when};
    EXPECT_EQ(::utimensat(AT_FDCWD, encoded(path).constData(), times, 0), 0);
}

bool operator<=(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec <= b.tv_nsec);
}

// Waits until the clock file systems stamp changes with has passed the file's last change, so that a
// change made now gets a change time of its own even where that clock is coarse.
void waitPastLastChange(const QString& path)
{
    struct stat st {};
    ASSERT_EQ(::stat(encoded(path).constData(), &st), 0);
    for (struct timespec now {}; ::clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 && now <= st.st_ctim;)
        QThread::msleep(1);
}

class ChangedOnDiskTest : public DocumentWindowFixture,
                          public testing::WithParamInterface<std::tuple<DiskChange, SavePath>> {
protected:
    // Does change to file as another program would; returns the bytes now on disk.
    QByteArray changeOnDisk(const QString& file, DiskChange change)
    {
        const QByteArray before = readFile(file);
        switch (change) {
        case DiskChange::None:
            return before;
        case DiskChange::Appended: {
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::Append));
            out.write("<P>theirs</P>\r\n");
            out.close();
            return before + "<P>theirs</P>\r\n";
        }
        case DiskChange::Replaced: {
            // Nothing tells the new file from the old but its identity.
            const struct timespec when = modifiedTime(file);
            const QString fresh = writeFile("site/.fresh", before);
            setModifiedTime(fresh, when);
            EXPECT_EQ(::rename(encoded(fresh).constData(), encoded(file).constData()), 0);
            return before;
        }
        case DiskChange::Touched: {
            struct timespec when = modifiedTime(file);
            when.tv_sec -= 3600;
            setModifiedTime(file, when);
            return before;
        }
        case DiskChange::RewrittenTimeKept: {
            struct stat st {};
            EXPECT_EQ(::stat(encoded(file).constData(), &st), 0);
            waitPastLastChange(file);
            QByteArray theirs = before;
            theirs.replace("old", "new");
            EXPECT_EQ(theirs.size(), before.size());
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::ReadWrite));
            EXPECT_EQ(out.write(theirs), theirs.size());
            out.close();
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            EXPECT_EQ(::utimensat(AT_FDCWD, encoded(file).constData(), times, 0), 0);
            EXPECT_EQ(QFileInfo(file).size(), st.st_size);
            EXPECT_EQ(modifiedTime(file).tv_sec, st.st_mtim.tv_sec);
            EXPECT_EQ(modifiedTime(file).tv_nsec, st.st_mtim.tv_nsec);
            return theirs;
        }
        }
        return before;
    }

    // Saves the window by how, answering the question about the changed file with diskAnswer; none
    // when no question is expected.
    void save(Form2* form, SavePath how, const QString& file, std::optional<int> diskAnswer)
    {
        Fakes().messageBox->calls.clear();
        Fakes().messageBox->answers.clear();
        if (how == SavePath::Close || how == SavePath::Exit)
            Fakes().messageBox->answers.push_back(vbYes); // the closing prompt's
        if (diskAnswer)
            Fakes().messageBox->answers.push_back(*diskAnswer);
        switch (how) {
        case SavePath::Save:
            form->FileSave_Click();
            break;
        case SavePath::SaveAs:
            Fakes().fileDialogs->saveAnswers.push_back(answer(file));
            form->FileSaveAs_Click();
            break;
        case SavePath::SaveAsAnotherName:
            Fakes().fileDialogs->saveAnswers.push_back(answer(alias()));
            form->FileSaveAs_Click();
            break;
        case SavePath::ToolbarSave:
            RunCommand(Cmd::tbrSave);
            break;
        case SavePath::Close:
            form->FileClose_Click();
            break;
        case SavePath::Exit:
            MainForm()->close();
            break;
        }
    }

    QString alias() const { return path("alias.htm"); }
    // The name the question is asked about.
    QString savedName(SavePath how, const QString& file) const
    {
        return how == SavePath::SaveAsAnotherName ? alias() : file;
    }

    QStringList diskQuestions(const QString& name) const
    {
        QStringList asked;
        for (const MessageRequest& call : Fakes().messageBox->calls)
            if (call.text == changedOnDiskQuestion(name))
                asked << call.text;
        return asked;
    }
};

TEST_P(ChangedOnDiskTest, SavingAsksBeforeOverwritingAFileChangedSinceItWasOpened)
{
    const auto [change, how] = GetParam();
    const QString file = writeFile("site/page.htm", "<P>old</P>\r\n");
    ASSERT_EQ(::symlink(encoded(file).constData(), encoded(alias()).constData()), 0);
    ASSERT_TRUE(OpenDocumentFile(file));
    QPointer<Form2> form = ActiveForm();
    type(form, "<P>mine</P>");
    const QByteArray mine = "<P>mine</P><P>old</P>\r\n";
    const QByteArray theirs = changeOnDisk(file, change);
    const QString name = savedName(how, file);

    if (change == DiskChange::None) {
        save(form, how, file, std::nullopt);
        EXPECT_TRUE(diskQuestions(name).isEmpty()) << "a file nobody else touched is saved without a question";
        EXPECT_EQ(readFile(file), mine);
        return;
    }

    // No: nothing is written, and the document still counts as unsaved.
    save(form, how, file, vbNo);
    ASSERT_EQ(diskQuestions(name).size(), 1);
    const MessageRequest& question = Fakes().messageBox->calls.last();
    EXPECT_EQ(question.text, changedOnDiskQuestion(name));
    EXPECT_EQ(question.buttons(), vbYesNo);
    EXPECT_EQ(question.defaultButton(), 1) << "Enter keeps the other program's changes";
    EXPECT_EQ(readFile(file), theirs);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_TRUE(changed(form));
    EXPECT_EQ(form->Caption(), file);
    EXPECT_TRUE(MainForm()->isVisible());

    // Yes: the window's text replaces the file.
    save(form, how, file, vbYes);
    EXPECT_EQ(diskQuestions(name).size(), 1);
    EXPECT_EQ(readFile(file), mine);
    if (how == SavePath::Close || how == SavePath::Exit) {
        EXPECT_TRUE(!form || form->isUnloaded());
        return;
    }
    EXPECT_FALSE(changed(form));

    // Its own save is not another program's change.
    form->RichTextBox1->setSelStart(0);
    type(form, "<P>again</P>");
    save(form, how, file, std::nullopt);
    EXPECT_TRUE(diskQuestions(name).isEmpty());
    EXPECT_EQ(readFile(file), "<P>again</P>" + mine);
}

const char* changeName(DiskChange change)
{
    switch (change) {
    case DiskChange::None: return "Unchanged";
    case DiskChange::Appended: return "Appended";
    case DiskChange::Replaced: return "Replaced";
    case DiskChange::Touched: return "Touched";
    case DiskChange::RewrittenTimeKept: return "RewrittenTimeKept";
    }
    return "";
}

const char* savePathName(SavePath how)
{
    switch (how) {
    case SavePath::Save: return "Save";
    case SavePath::SaveAs: return "SaveAs";
    case SavePath::SaveAsAnotherName: return "SaveAsAnotherName";
    case SavePath::ToolbarSave: return "ToolbarSave";
    case SavePath::Close: return "Close";
    case SavePath::Exit: return "Exit";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(
    EverySavePath, ChangedOnDiskTest,
    testing::Combine(testing::Values(DiskChange::None, DiskChange::Appended, DiskChange::Replaced,
                                     DiskChange::Touched, DiskChange::RewrittenTimeKept),
                     testing::Values(SavePath::Save, SavePath::SaveAs, SavePath::SaveAsAnotherName,
                                     SavePath::ToolbarSave, SavePath::Close, SavePath::Exit)),
    [](const testing::TestParamInfo<std::tuple<DiskChange, SavePath>>& info) {
        return std::string(changeName(std::get<0>(info.param))) + "_" + savePathName(std::get<1>(info.param));
    });

using ChangedOnDiskNames = DocumentWindowFixture;

TEST_F(ChangedOnDiskNames, SaveAsOntoAnotherFileAsksNothingAndTheNewFileIsWatchedFromThen)
{
    const QString file = writeFile("page.htm", "<P>old</P>\r\n");
    const QString other = writeFile("other.htm", "<P>other</P>\r\n");
    ASSERT_TRUE(OpenDocumentFile(file));
    Form2* form = ActiveForm();
    type(form, "x");
    // The first file changing no longer matters once the window holds another.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::Append));
    out.write("more\r\n");
    out.close();

    Fakes().fileDialogs->saveAnswers.push_back(answer(other));
    form->FileSaveAs_Click();
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_EQ(readFile(other), "x<P>old</P>\r\n");

    QFile again(other);
    ASSERT_TRUE(again.open(QIODevice::Append));
    again.write("theirs\r\n");
    again.close();
    type(form, "y");
    Fakes().messageBox->answers = {vbNo};
    form->FileSave_Click();
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{changedOnDiskQuestion(other)});
    EXPECT_EQ(readFile(other), "x<P>old</P>\r\ntheirs\r\n");
}

TEST_F(ChangedOnDiskNames, AFileRemovedMeanwhileIsWrittenAgainWithoutAQuestion)
{
    const QString file = writeFile("page.htm", "<P>old</P>\r\n");
    ASSERT_TRUE(OpenDocumentFile(file));
    Form2* form = ActiveForm();
    type(form, "x");
    ASSERT_TRUE(QFile::remove(file));
    form->FileSave_Click();
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_EQ(readFile(file), "x<P>old</P>\r\n");
}

} // namespace
