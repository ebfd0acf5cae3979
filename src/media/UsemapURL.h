// "Specify URL to link to": the address (and target frame) of the hotspot just drawn in the image
// map wizard. OK adds the hotspot's AREA line to the wizard's list; Cancel adds nothing.
#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QListWidget;
class QPushButton;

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

    // The wizard's hotspot list, which OK appends to.
    void setHotspotList(QListWidget* list);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

private:
    QPointer<QListWidget> m_list;
};

inline const QString kLocalPageFilter =
    QStringLiteral("HTML Files (*.htm, *.html)|*.htm;*.html|All Files (*.*)|*.*");
