// The document window's commands that open help and the search-engine page, and the items that
// have no action of their own.
#pragma once

#include <QString>

class QWidget;

// The help topics of the Help menu; 0 is the help file's contents.
inline constexpr int kHelpContents = 0;
inline constexpr int kHelpHowTo = 40;
inline constexpr int kHelpUpload = 42;
inline constexpr int kHelpTutorial = 10;
inline constexpr int kHelpGlossary = 33;

// Opens a help topic, 0 the contents.
void OpenHelpTopic(int topic);
// Makes F1 pressed in a document window open topic from now on (until the window closes).
void SetDocumentHelpTopic(QWidget* window, int topic);

// The page Help > Submit opens: how to make a page known to search engines.
QString SearchEnginePage();
inline const QString kSearchEngineQuestion = QStringLiteral(
    "You must be connected to the Internet to use this function.\r\n\r\nWould you like to continue?");

// Installs the help items, the search-engine page, the items without action, and the date and
// time, script tags, drop-down menu and statistics dialogs.
void InstallMenuCommands();
