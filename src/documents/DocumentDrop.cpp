/*
 * Turns files dropped on a document's text into image tags or page links at the selection.
 * AcceptDocumentDrops puts a DocumentDropFilter on the text control and its viewport. The filter
 * claims only drags that carry local files and passes them to Form2::RichTextBox1_DragDrop, which
 * calls DropFilesOnDocument. That function sorts each file with KindOfDroppedFile, may show the
 * save reminder, sets gBrowsedDir and gRelativeLink, and writes the text that ImageTagText or
 * PageLinkText builds.
 */
#include "documents/DocumentDrop.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/FileAccess.h"
#include "platform/PictureFile.h"
#include "platform/FrameLink.h"
#include "settings/LinkEscape.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <algorithm>


namespace {

constexpr QChar kQuote = QLatin1Char('"');

// Takes file drops on a document's text; any other drag (text moved inside the editor) goes on to
// the text control as usual.
class DocumentDropFilter : public QObject {
public:
    // Parented to the form so it is destroyed with it; the QPointer still guards the drop against
    // a form that is already gone.
    explicit DocumentDropFilter(Form2* form)
        : QObject(form)
        , m_form(form)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Returning false leaves the drag to the text control, so moving text within the
            // editor keeps working.
            if (DroppedLocalFiles(drag->mimeData()).isEmpty())
                return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = DroppedLocalFiles(drop->mimeData());
            if (files.isEmpty())
                return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            if (m_form)
                m_form->RichTextBox1_DragDrop(files);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    QPointer<Form2> m_form;
};

} // namespace

DroppedFileKind KindOfDroppedFile(const QString& fileName)
{
    // Only the last four characters count. "a.html" ends in "html" and is a page, "a.jpeg" ends in
    // "jpeg" and is nothing, and any name ending in html is a page, even without a dot.
    const QString ending = fileName.right(4).toLower();
    if (ending == QLatin1String(".htm") || ending == QLatin1String("html"))
        return DroppedFileKind::Page;
    if (ending == QLatin1String(".gif") || ending == QLatin1String(".jpg"))
        return DroppedFileKind::Image;
    return DroppedFileKind::None;
}

std::optional<QSize> PictureSize(const QString& path)
{
    return PictureFileSize(path);
}

QString ImageTagText(const QString& relativeLink, const QString& fileName, const std::optional<QSize>& size,
                     bool upperCase)
{
    // With link "img/", size 10×20 and upper case this gives <IMG SRC="img/name" WIDTH="10"
    // HEIGHT="20">, with the escaped file name standing after the link.
    QString tag = InTagCase("<IMG SRC=", upperCase) + kQuote + relativeLink + EscapeForLink(fileName) + kQuote;
    if (size) {
        tag += InTagCase(" WIDTH=", upperCase) + kQuote + QString::number(size->width()) + kQuote;
        tag += InTagCase(" HEIGHT=", upperCase) + kQuote + QString::number(size->height()) + kQuote;
    }
    return tag + QLatin1Char('>');
}

QString PageLinkText(const QString& relativeLink, const QString& fileName, const QString& selectedText,
                     bool upperCase)
{
    return InTagCase("<A HREF=", upperCase) + kQuote + relativeLink + EscapeForLink(fileName) + kQuote +
           QLatin1Char('>') + selectedText + InTagCase("</A>", upperCase);
}

bool SaveReminderDue(const QString& saveWarningSetting, const QString& caption, Qt::CaseSensitivity sensitivity)
{
    // An empty setting counts as on. With Qt::CaseSensitive, a setting of "ON" or a caption
    // "untitled1" gives no reminder.
    const bool warningOn =
        saveWarningSetting.isEmpty() || saveWarningSetting.compare(QLatin1String("on"), sensitivity) == 0;
    return warningOn && caption.left(8).compare(QLatin1String("Untitled"), sensitivity) == 0;
}

void ShowSaveReminderIfDue(const Form2* form, Qt::CaseSensitivity sensitivity)
{
    if (!form)
        return;
    if (SaveReminderDue(SettingText(Setting::SaveWarning), form->Caption(), sensitivity))
        RunCommand(Cmd::Save_warning);
}

QStringList DroppedLocalFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        // URLs that are not local files are skipped, so a drop of web links alone yields an empty
        // list and the filter declines it.
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

void DropFilesOnDocument(Form2* form, const QStringList& paths)
{
    QPointer<Form2> target(form);
    if (!target)
        return;
    // The drop writes into the window that received it, which therefore becomes the active one.
    if (IFrame* frame = FrameIfLoaded())
        frame->activateDocumentWindow(target->subWindow());

    const bool upper = TagCaseUpper();
    // Counted before the loop so the caret placement below can tell a single insertable file from
    // several, whatever other files come with them.
    const auto insertable = std::count_if(paths.begin(), paths.end(), [](const QString& path) {
        return KindOfDroppedFile(QFileInfo(path).fileName()) != DroppedFileKind::None;
    });
    for (const QString& path : paths) {
        const QFileInfo file(path);
        const QString name = file.fileName();
        const DroppedFileKind kind = KindOfDroppedFile(name);
        if (kind == DroppedFileKind::None)
            continue;
        // Set for each file, so after the loop it holds the folder of the last page or image
        // written.
        gBrowsedDir = file.absolutePath();
        // The drop reads the setting and the caption exactly: "ON" is not "on".
        ShowSaveReminderIfDue(target, Qt::CaseSensitive);
        // The reminder may close the window, and the rest of the drop is then abandoned.
        if (!target)
            return;
        // Relative to the receiving document, whose caption may have changed in the reminder.
        gRelativeLink = RelativeLinkFor(target->Caption(), gBrowsedDir);
        RichTextBox* text = target->RichTextBox1;
        if (kind == DroppedFileKind::Page) {
            const QString selected = text->SelText();
            text->setSelText(PageLinkText(gRelativeLink, name, selected, upper));
            // Ready for the link text; with several files each link is written whole.
            if (selected.isEmpty() && insertable == 1)
                text->setSelStart(text->SelStart() - 4);
        } else {
            text->setSelText(ImageTagText(gRelativeLink, name, PictureSize(path), upper));
        }
    }
    if (target)
        target->RichTextBox1->SetFocus();
}

void Form2::RichTextBox1_DragDrop(const QStringList& Files)
{
    DropFilesOnDocument(this, Files);
}

void AcceptDocumentDrops(Form2* form)
{
    auto* filter = new DocumentDropFilter(form);
    form->RichTextBox1->setAcceptDrops(true);
    form->RichTextBox1->installEventFilter(filter);
    // Drag events reach a scroll area's viewport, not the area itself, so the filter is installed
    // on both.
    form->RichTextBox1->viewport()->installEventFilter(filter);
}
