// What the frame's start-up, shut-down and menus ask of the docked file pane. The pane installs an
// implementation in MDIForm1::FilePane when it is built; until then the frame skips these steps.
#pragma once

#include <QString>

class IFilePane {
public:
    virtual ~IFilePane() = default;

    // Width of the pane (Picture3), in twips.
    virtual int paneWidthTwips() const = 0;
    virtual void setPaneWidthTwips(int twips) = 0;

    // Top of the file list (File1) inside the pane, in twips. Setting a top other than 0 moves the
    // folder list's bottom and the horizontal splitter with it (65 twips above the file list); in
    // every case the file list then reaches down to 100 twips above the pane's bottom.
    virtual int fileListTopTwips() const = 0;
    virtual void setFileListTopTwips(int twips) = 0;

    // Docks the pane at the frame's left edge (the vertical splitter 50 twips inside the pane's
    // right edge) or at its right edge.
    virtual void dockLeft(bool left) = 0;

    virtual bool paneVisible() const = 0;
    virtual void setPaneVisible(bool visible) = 0;
    // View, File List: shows or hides the pane by the pane's own rules.
    virtual void toggleFromMenu() = 0;

    // Points the drive and folder lists at a folder; a folder that is not there changes nothing.
    virtual void showFolder(const QString& folder) = 0;
    // Sets the file list's pattern ("*.html;*.htm") and refreshes the list.
    virtual void setFilePattern(const QString& pattern) = 0;
    // Reads the file list's folder again.
    virtual void refreshFileList() = 0;
};
