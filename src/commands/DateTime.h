// "Insert Date and Time Stamp": an optional preceding text and the present date or time in a chosen
// format, written at the caret of the current document.
#pragma once

#include "commands/DateTimeStamp.h"
#include "common/HtmlDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class DateTime : public HtmlDialog {
    Q_OBJECT
public:
    explicit DateTime(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;     // "Text to precede Date/Time:"
    QGroupBox* Frame1 = nullptr;    // "Date/Time format"
    QListWidget* List1 = nullptr;   // the formats, each shown with the present date and time
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command3 = nullptr; // help

    DateTimeFields fields() const;
    void fill(const DateTimeFields& fields);

    void Command1_Click();
    void Command2_Click();
};

inline constexpr int kDateTimeHelpContext = 44;

// The DateTime command: shows the dialog modally over the current document and unloads it.
void InstallDateTimeCommand();
