// File-pane tests get the main window with its real pane, a site folder of their own with pages,
// pictures of known sizes and other files, and the pane's hooks reset.
#pragma once

#include "common/FileListBoxes.h"
#include "common/frmPicViewer.h"
#include "documents/DocumentDrop.h"
#include "mainwindow/FileFunct.h"
#include "mainwindow/FilePane.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/CommandTable.h"
#include "settings/Pickers.h"
#include "site/FileHelpers.h"

#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <deque>

#include <sys/stat.h>

// A GIF of the given size, every pixel colour 0. The image data restarts the code table after
// every two pixels, so all codes stay three bits wide.
inline QByteArray GifBytes(int width, int height)
{
    QByteArray gif("GIF89a");
    auto le16 = [&gif](int value) {
        gif.append(char(value & 0xFF));
        gif.append(char((value >> 8) & 0xFF));
    };
    le16(width);
    le16(height);
    gif.append(char(0x80)); // a global colour table of two entries
    gif.append('\0');
    gif.append('\0');
    gif.append(QByteArray::fromHex("000000ffffff"));
    gif.append(',');
    le16(0);
    le16(0);
    le16(width);
    le16(height);
    gif.append('\0');
    gif.append(char(2)); // minimum code size

    QList<int> codes;
    const int pixels = width * height;
    for (int i = 0; i < pixels; i += 2) {
        codes << 4 << 0;
        if (i + 1 < pixels)
            codes << 0;
    }
    codes << 5;
    QByteArray data;
    int bits = 0;
    int bitCount = 0;
    for (int code : std::as_const(codes)) {
        bits |= code << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    }
    if (bitCount > 0)
        data.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append(';');
    return gif;
}

class FilePaneFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        resetPaneState();
        gRecentFileCount = 4;
        m_site = QDir(m_dir.path()).canonicalPath() + QStringLiteral("/site");
        QDir().mkpath(m_site + QStringLiteral("/images"));
    }

    void TearDown() override
    {
        if (PicViewerLoaded())
            UnloadPicViewer();
        if (FileFunctLoaded())
            FileFunctInstance()->reject();
        MainWindowFixture::TearDown();
        resetPaneState();
    }

    static void resetPaneState()
    {
        gFileOperation.clear();
        gBrowsedDir.clear();
        gRelativeLink.clear();
        gSiteFolder.clear();
        gSitePath.clear();
        gSiteWholeSite = 1;
        gSiteWholeSite2 = 1;
    }

    // The frame is made on first use, and its pane with it.
    FilePane* pane() const
    {
        MainForm();
        return TheFilePane();
    }

    // A file in the site folder (or below it).
    QString siteFile(const QString& name, const QByteArray& bytes = "x") const
    {
        return writeFile(QStringLiteral("site/") + name, bytes);
    }
    QString gif(const QString& name, int width, int height) const { return siteFile(name, GifBytes(width, height)); }

    // The pane on the site folder with the filter stored before.
    void showSite() const { pane()->showFolder(m_site); }

    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < pane()->File1->ListCount(); ++i)
            names << pane()->File1->List(i);
        return names;
    }

    // Makes name the current file (as a click does, without the click handler) and selects only it.
    void makeCurrent(const QString& name) const
    {
        FileListBox* list = pane()->File1;
        const QSignalBlocker blocker(list);
        list->clearSelection();
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
        found.first()->setSelected(true);
    }

    // Selects the named files as well; the current one stays.
    void alsoSelect(const QStringList& names) const
    {
        for (const QString& name : names) {
            const QList<QListWidgetItem*> found = pane()->File1->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            found.first()->setSelected(true);
        }
    }

    // A fresh document window: "Untitled:n", unchanged.
    static Form2* untitled()
    {
        Form2* form = NewDocument();
        if (DocState* state = DocStateOf(form))
            state->Changed = false;
        return form;
    }

    // Runs Copy, Move, Rename or Delete from the pane's menu on files of folder, the first the
    // current one, as a user does: the dialog gets the target folder or the new name and OK, and
    // the questions get answers in turn.
    void runFileOperation(const QString& operation, const QString& folder, const QStringList& files,
                          const QString& targetOrName, const std::deque<int>& answers = {})
    {
        pane()->showFolder(folder);
        makeCurrent(files.value(0));
        alsoSelect(files.mid(1));
        Form2* form = ActiveForm() ? ActiveForm() : untitled();
        Fakes().messageBox->calls.clear();
        Fakes().messageBox->answers = answers;
        if (operation == QLatin1String("Delete")) {
            form->mnuFileDelete_Click();
            return;
        }
        Fakes().modal->handlers.push_back([operation, targetOrName](QDialog* dialog) {
            auto* functions = qobject_cast<FileFunct*>(dialog);
            EXPECT_NE(functions, nullptr);
            if (!functions)
                return 0;
            if (operation == QLatin1String("Rename"))
                functions->Text1->setText(targetOrName);
            else
                EXPECT_TRUE(functions->Dir1->setPath(targetOrName));
            functions->Command1->click();
            return dialog->result();
        });
        if (operation == QLatin1String("Copy"))
            form->mnuFileCopy_Click();
        else if (operation == QLatin1String("Move"))
            form->mnuFileMove_Click();
        else
            form->mnuRename_Click();
        flushDeletes();
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    static void putFile(const QString& path, const QByteArray& bytes, mode_t mode = 0644)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }

    QString m_site;
};
