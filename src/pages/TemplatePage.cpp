/*
 * Lists template files from two folders and builds or opens the new page the Templates dialog
 * leads to. TemplateFiles merges the two folders' files by name, and the user folder's file wins
 * where both folders hold one. StartTemplatePage writes the TemplatePageSkeleton head and tail
 * into a new document and may show page properties over it. OpenTemplate hands a template's path
 * to the document opener.
 */
#include "pages/TemplatePage.h"

#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RichTextBox.h"
#include "pages/BGCOLOR.h"
#include "pages/NewPageData.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>

#include <algorithm>

QStringList TemplateFileNames(const QString& folder)
{
    // QDir with an empty path means the current directory, so this guard keeps the working folder
    // from being listed.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.qvt")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
}

QString TemplatePath(const QString& folder, const QString& fileName)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
}

QList<TemplateFile> TemplateFiles(const QString& userFolder, const QString& programFolder)
{
    QList<TemplateFile> files;
    // Names are matched exactly, so "A.qvt" in the user folder does not hide "a.qvt" in the
    // program folder.
    QSet<QString> userNames;
    for (const QString& name : TemplateFileNames(userFolder)) {
        files.append({name, TemplatePath(userFolder, name)});
        userNames.insert(name);
    }
    for (const QString& name : TemplateFileNames(programFolder))
        if (!userNames.contains(name))
            files.append({name, TemplatePath(programFolder, name)});
    // Names equal apart from letter case are ordered by their characters, so the order is total:
    // "A.qvt" comes before "a.qvt" because 'A' is below 'a'.
    std::stable_sort(files.begin(), files.end(), [](const TemplateFile& a, const TemplateFile& b) {
        const int order = a.name.compare(b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return files;
}

NewPageParts TemplatePageSkeleton(const QDateTime& when, const QString& title, const QString& metaLines,
                                  bool tagCaseUpper)
{
    const QStringList headLines = PageHeadLines(TransitionalDeclaration(), title, metaLines,
                                                {GeneratorLine(), QString()})
                                  + QStringList{QString(), QString(), CreatedCommentLine(when), QString(),
                                                QStringLiteral("<BODY>")};
    return PageParts(headLines, tagCaseUpper);
}

void StartTemplatePage()
{
    if (Form2* active = ActiveForm())
        active->setFocus();
    // Stays at 1 through the whole build, including page properties, until the last line resets
    // it.
    gBuildingNewDoc = 1;
    gBodyTagText.clear();
    // A QPointer becomes null if the window is destroyed, so the later checks see that, even while
    // page properties is open.
    QPointer<Form2> form = NewDocument();
    if (form) {
        if (QMdiSubWindow* sub = form->subWindow())
            sub->showMaximized();
        form->RichTextBox1->SetFocus();
    }
    gDocTitle = kNewPageTitle;
    bool confirmed = false;
    // With blank new documents chosen, no skeleton is written and confirmed stays false.
    if (form && gBlankNewDoc != 1) {
        const NewPageParts page = TemplatePageSkeleton(Now(), gDocTitle, TakePendingMetaLines(), TagCaseUpper());
        form->RichTextBox1->setText(page.head);
        // The caret is moved to the end so the tail goes in after the head through the selection.
        form->RichTextBox1->setSelStart(form->RichTextBox1->TextLength());
        form->RichTextBox1->setSelText(page.tail);
        if (gShowPageProps == 1)
            confirmed = ShowPagePropertiesDialog();
    }
    // FinishGeneratedPage is called even without a window. The change mark is set only after it
    // returns true, and only when page properties was confirmed.
    if (FinishGeneratedPage(form, kSkeletonCaretBack) && confirmed) {
        // What page properties wrote is the user's own change, not part of the generated page.
        if (DocState* state = DocStateOf(form))
            state->Changed = true;
        UpdateSaveButton();
    }
    gBuildingNewDoc = 0;
}

void OpenTemplate(const QString& path)
{
    // The opener gets its own copy of the path, separate from the global.
    gOpenFileName = path;
    OpenDocumentFile(QString(gOpenFileName));
}
