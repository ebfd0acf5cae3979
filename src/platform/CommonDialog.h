// The main window's common dialog: one object whose properties persist between uses, so each
// caller sets only what it needs and the rest keeps what the previous use left.
#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// Flag values callers combine in Flags.
enum CommonDialogFlags : int {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNNoChangeDir = 0x8,
    cdlOFNAllowMultiselect = 0x200,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlOFNExplorer = 0x80000,
    cdlCCRGBInit = 0x1,
    cdlCFBoth = 0x3,
    cdlCFEffects = 0x100,
};

// The number callers see when the user cancels and CancelError is set.
inline constexpr int cdlCancel = 32755;

class CommonDialog : public QObject {
    Q_OBJECT
public:
    explicit CommonDialog(QObject* parent = nullptr);

    QString DialogTitle;
    QString FileName;   // a full path; after a multiple selection: folder, NUL, name, NUL, name...
    QString FileTitle;  // the chosen file's name without its folder
    QString Filter;     // "Description|*.a;*.b|Description|*.c"
    int FilterIndex = 1; // 1-based
    QString InitDir;
    int Flags = 0;
    // Filter (1-based) -> the folder the dialog goes to when the user picks that filter. Unlike the
    // other properties it holds for the next Show only, as it belongs to one filter list.
    QMap<int, QString> FilterFolders;
    bool CancelError = false;
    int Color = 0;      // red in the low byte
    QString FontName;
    double FontSize = 10;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;

    // Each returns false when the user cancelled; then LastError() is cdlCancel if CancelError is set.
    bool ShowOpen();
    bool ShowSave();
    bool ShowColor();
    bool ShowFont();
    int LastError() const { return m_lastError; }

    // "Web pages|*.htm;*.html|All|*.*" -> {"Web pages (*.htm *.html)", "All (*)"}
    static QStringList ToNameFilters(const QString& filter);
    // The entry (1-based) of filter whose patterns are exactly patterns ("*.qvt"); 0 when none is.
    static int FilterIndexOf(const QString& filter, const QString& patterns);

private:
    bool finishCancel();
    int m_lastError = 0;
};
