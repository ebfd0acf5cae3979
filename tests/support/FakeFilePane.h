// A file pane that records what the frame and the documents ask of it.
#pragma once

#include "platform/FilePaneLink.h"

#include <QStringList>

// Records what the frame asks of the file pane.
class FakeFilePane : public IFilePane {
public:
    int width = 3000;
    int fileListTop = 2000;
    bool visible = true;
    bool dockedLeft = false;
    QStringList calls;
    QStringList folders;
    QStringList patterns;

    int paneWidthTwips() const override { return width; }
    void setPaneWidthTwips(int twips) override
    {
        width = twips;
        calls << QStringLiteral("width %1").arg(twips);
    }
    int fileListTopTwips() const override { return fileListTop; }
    void setFileListTopTwips(int twips) override
    {
        if (twips != 0)
            fileListTop = twips;
        calls << QStringLiteral("top %1").arg(twips);
    }
    void dockLeft(bool left) override
    {
        dockedLeft = left;
        calls << QStringLiteral("dock %1").arg(left ? QStringLiteral("left") : QStringLiteral("right"));
    }
    bool paneVisible() const override { return visible; }
    void setPaneVisible(bool v) override
    {
        visible = v;
        calls << QStringLiteral("visible %1").arg(v);
    }
    void toggleFromMenu() override
    {
        visible = !visible;
        calls << QStringLiteral("toggle");
    }
    void showFolder(const QString& folder) override { folders << folder; }
    void setFilePattern(const QString& pattern) override { patterns << pattern; }
    void refreshFileList() override { calls << QStringLiteral("refresh"); }
};


// Installs a fresh recording pane as the main window's file pane (creating the main window); it
// lives until the end of the test.
FakeFilePane& InstallFakeFilePane();
