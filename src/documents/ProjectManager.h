// The "Project Manager": creates, opens and removes the projects kept in the settings section
// "Projects", numbers 1 to 5, each a name, a web page folder and an image folder. Opening a project
// makes its folders the working, image and save folders.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

struct Project {
    int number = 0; // 1 to 5, its place in the Projects menu
    QString name;
    QString folder;
    QString imageFolder;
};

// The three keys of one project number as stored, whether or not the number is in use.
Project ReadProject(int number);
// The stored projects in number order; a number whose name is empty is free.
QList<Project> ReadProjects();
// The lowest free number, or 0 when all five are taken.
int FreeProjectNumber();
// Writes or clears the three keys of one project.
void StoreProject(const Project& project);
void RemoveProject(int number);

class ProjectManager : public QDialog {
    Q_OBJECT
public:
    explicit ProjectManager(QWidget* parent = nullptr);

    QListWidget* lstProjects = nullptr;
    QLineEdit* txtProjectName = nullptr;
    QLineEdit* txtProjectFolder = nullptr;
    QPushButton* cmdBrowseFolder = nullptr;
    QLineEdit* txtImageFolder = nullptr;
    QPushButton* cmdBrowseImage = nullptr;
    QPushButton* cmdCreate = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // Re-reads the projects into the list.
    void RefreshList();

    void lstProjects_Click();
    void cmdBrowseFolder_Click();
    void cmdBrowseImage_Click();
    void cmdCreate_Click();
    void cmdOpen_Click();
    void cmdRemove_Click();
    void cmdCancel_Click();

private:
    int selectedNumber() const;
};
