// The save reminder "Warning: Save document": shown before a link, an image or a file goes into an
// untitled document, so that relative paths can be worked out from a saved page. Yes saves the
// document (asking for its name), No goes on without saving; the check box stops the reminder.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class Form2;

class Save_warning : public QDialog {
    Q_OBJECT
public:
    explicit Save_warning(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr; // "&Yes"
    QPushButton* Command2 = nullptr; // "&No"
    QCheckBox* Check1 = nullptr;     // "Don't show me this again"

    void Command1_Click();
    void Command2_Click();
    // Runs however the reminder closes: stores SaveWarning "off" when the check box is ticked.
    void Form_Unload();

    void done(int result) override;

private:
    bool m_unloaded = false;
};

inline const QString kSaveWarningText = QStringLiteral(
    "Quorvan advises you to save your document before inserting any images, hyperlinks or objects.  "
    "Click 'YES' to save your document or click 'NO' to proceed without saving.");

// Shows the reminder modally over the main window and unloads it.
void ShowSaveWarning();
// Shows it when it is due for form: SaveWarning "on" or empty (read now) and an untitled caption.
// The toolbars ignore letter case in both; the document window's menus compare exactly.
void ShowSaveWarningIfDue(const Form2* form, Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive);
