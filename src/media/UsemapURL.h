// "Specify URL to link to": the address (and target frame) of the hotspot just drawn in the image
// map wizard, handed back to the wizard, which makes the hotspot's AREA line of it after OK.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;

struct HotspotLink {
    QString url;
    QString target; // the frame, or empty
    bool operator==(const HotspotLink&) const = default;
};

class UsemapURL : public QDialog {
    Q_OBJECT
public:
    explicit UsemapURL(QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr;     // the URL
    QComboBox* Combo2 = nullptr;     // the target frame
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command3 = nullptr; // read an Internet Shortcut
    QPushButton* Command4 = nullptr; // browse for a local page

    HotspotLink fields() const;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
};

inline const QString kLocalPageFilter =
    QStringLiteral("HTML Files (*.htm, *.html)|*.htm;*.html|All Files (*.*)|*.*");
