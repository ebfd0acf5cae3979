// Every help topic the program opens has its page in the program folder's help, and the contents
// page links it. The topics are read from the windows themselves: every command of the table is run
// over an open document, and each window it shows gives the "HelpContextID" its F1 and help button use.
#include "documents/DocumentWindowFixture.h"

#include "commands/Pulldown.h"
#include "documents/Publish.h"
#include "media/AppletTag.h"
#include "media/Parametr.h"
#include "pages/BGCOLOR.h"
#include "pages/Metatags.h"
#include "platform/CommandTable.h"
#include "wizards/CstmFrame.h"
#include "wizards/FrameMaker.h"
#include "wizards/Frames.h"
#include "wizards/HTMLTable.h"
#include "wizards/TableSizeForm.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <map>

namespace {

// Topic number -> the windows that open it.
using Topics = std::map<int, QStringList>;

class HelpPagesTest : public DocumentWindowFixture {
protected:
    void record(const QWidget* window)
    {
        QList<const QWidget*> widgets{window};
        for (const QWidget* child : window->findChildren<QWidget*>())
            widgets << child;
        for (const QWidget* widget : widgets) {
            const QVariant topic = widget->property("HelpContextID");
            if (topic.isValid() && !m_topics[topic.toInt()].contains(window->objectName()))
                m_topics[topic.toInt()] << window->objectName();
        }
    }

    // Records the next modal window, of type T, and closes it with nothing written.
    template <typename T = QDialog>
    void recordNext()
    {
        AnswerNext<T>([this](T* dialog) {
            record(dialog);
            dialog->reject();
        });
    }

    // Runs a command over a document of its own; the windows it shows, modal or not, are recorded
    // and closed.
    void runAndRecord(Cmd command)
    {
        if (!ActiveForm())
            NewDocument();
        // Enough answers for a window that opens others in turn.
        for (int i = 0; i < 4; ++i)
            recordNext();
        RunCommand(command);
        Fakes().modal->handlers.clear();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == MainForm() || !window->isVisible())
                continue;
            record(window);
            window->close();
        }
        flushDeletes();
    }

    // Runs a command whose answers are queued; every one of them must have been used.
    static void runAnswered(Cmd command, const CommandArgs& args = {})
    {
        RunCommand(command, args);
        EXPECT_TRUE(Fakes().modal->handlers.empty()) << CommandName(command).toStdString();
        Fakes().modal->handlers.clear();
    }

    Topics m_topics;
};

TEST_F(HelpPagesTest, EveryTopicTheWindowsOpenHasAPageThatTheContentsLink)
{
    // Quitting and printing show no window of their own, and would end the run or reach a printer.
    const QList<Cmd> skipped = {Cmd::FileExit, Cmd::FilePrint};
    for (int i = 0; i < int(Cmd::Count); ++i) {
        if (!skipped.contains(Cmd(i)))
            runAndRecord(Cmd(i));
    }

    // Windows that open only from a choice made in another window.
    if (!ActiveForm())
        NewDocument();
    AnswerNext<Frames>([](Frames* d) { d->Command1->click(); });
    recordNext<FrameMaker>();
    runAnswered(Cmd::Frames);
    AnswerNext<Frames>([](Frames* d) { d->Command2->click(); });
    recordNext<CstmFrame>();
    runAnswered(Cmd::Frames);
    AnswerNext<TableSizeForm>([](TableSizeForm* d) {
        d->Text9->setText(QStringLiteral("2"));
        d->Text10->setText(QStringLiteral("2"));
        d->Command1->click();
    });
    recordNext<HTMLTable>();
    runAnswered(Cmd::TableSizeForm);
    AnswerNext<Pulldown>([](Pulldown* d) { d->cmdInsert->click(); });
    recordNext<PulldownItem>();
    runAnswered(Cmd::Pulldown);
    AnswerNext<BGCOLOR>([](BGCOLOR* d) { d->Command3->click(); });
    recordNext<Metatags>();
    runAnswered(Cmd::BGCOLOR);
    // Edit Tag on a PARAM tag opens the parameter dialog, which the applet dialog otherwise opens.
    recordNext<Parametr>();
    runAnswered(Cmd::Applet, CommandArgs{0, ParameterFields{}, nullptr});
    // Only a saved page is published.
    NewDocument()->setCaption(path(QStringLiteral("index.htm")));
    recordNext<frmFTP>();
    runAnswered(Cmd::mnuFilePublish);

    // The help items open their topics without a window.
    for (const int topic : std::as_const(Fakes().help->topics))
        if (!m_topics[topic].contains(QStringLiteral("(help item)")))
            m_topics[topic] << QStringLiteral("(help item)");
    ASSERT_FALSE(m_topics.empty());

    const QString help = QDir::cleanPath(QStringLiteral(QV_TEST_DATA_DIR "/../../data/help"));
    QFile contents(help + QStringLiteral("/index.html"));
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    const QString index = QString::fromUtf8(contents.readAll());
    for (const auto& [topic, windows] : m_topics) {
        // Topic 0 is the contents page itself.
        if (topic == 0)
            continue;
        const QString page = QStringLiteral("%1.html").arg(topic);
        EXPECT_TRUE(QFileInfo::exists(help + QLatin1Char('/') + page))
            << page.toStdString() << " for " << windows.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(index.contains(QStringLiteral("href=\"") + page + QLatin1Char('"')))
            << "the contents do not link " << page.toStdString();
    }
}

} // namespace
