// The alignment chooser of the image and applet dialogs: the "Align:" list and the "Align Preview"
// picture beside it, which shows where the new object (blue) sits next to an object already on the
// line (red) and a line of neighbouring text, with one sentence that explains the choice. It keeps
// the ALIGN piece the dialog's writer reads.
#pragma once

#include "media/AlignChoice.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;

class AlignmentChooser : public QWidget {
    Q_OBJECT
public:
    explicit AlignmentChooser(AlignOwner owner, QWidget* parent = nullptr);

    QLabel* Label9 = nullptr;   // "Align:"
    QComboBox* Combo1 = nullptr; // choose-only list, nothing chosen at first
    QGroupBox* Frame2 = nullptr; // "Align Preview"
    QLabel* Redtext = nullptr;
    QLabel* Leftimage = nullptr;
    QLabel* Leftimage2 = nullptr;
    QLabel* Rightimage = nullptr;
    QLabel* Toplabel = nullptr;
    QLabel* Label10 = nullptr; // legend: the red box
    QLabel* Label11 = nullptr; // legend: the blue box
    QLabel* Label12 = nullptr; // the explanation

    // Empty, or " ALIGN=\"value\"" in upper case.
    QString AlignAttribute() const { return m_alignAttribute; }
    // The chosen entry's text; empty while nothing is chosen.
    QString entry() const;
    // Chooses the entry a tag's ALIGN value names (see AlignEntryForTagValue). Any other value is
    // added to the list as it was written and chosen, so that it stays unless the user picks an
    // entry; an empty one changes nothing.
    void setEntryFromTag(const QString& value);

    // Runs on every choice, by the user or by program.
    void Combo1_Click();

private:
    void place(QLabel* label, const TwipsRect& rect);
    AlignOwner m_owner;
    QString m_alignAttribute;
};
