// Page properties' OK: the title, the BODY start tag and the pending META lines written into the
// page as one undo step, and the "Don't show" choice stored.
#include "pages/BGCOLOR.h"
#include "settings/TagCase.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "pages/NewPage.h"
#include "pages/NewPageData.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStringList>

namespace {

// Each element is found anew in the text as the previous edit left it, whatever the caret and the
// find state; an element the page lacks is left alone.
bool applyEdit(OneStepWrite& step, const std::optional<PageEdit>& edit)
{
    if (!edit)
        return false;
    step.replace(edit->start, edit->length, edit->text);
    return true;
}

} // namespace

void BGCOLOR::Command2_Click()
{
    gBodyTagText.clear();
    gDocTitle.clear();
    const PagePropertiesFields f = fields();
    const Markup tag = BuildBodyTag(f.body, OtherAttributes, TagCaseUpper());
    if (!tag.refused()) {
        gDocTitle = f.title.isEmpty() ? kNewPageTitle : f.title;
        gShowPageProps = f.dontShowForNewPages ? 0 : 1;
        SaveSettingFlag(Setting::ShowPageProps, !f.dontShowForNewPages);
        gBodyTagText = tag.html;
    }
    QStringList unwritten;
    const bool closed = writeOrRefuse(tag, nullptr, [&](OneStepWrite& step) {
        const RichTextBox* box = step.box();
        if (!f.title.isEmpty()) {
            if (!applyEdit(step, TitleEdit(box->Text(), gDocTitle)))
                unwritten << kNoTitleElement;
            // The typed title is this page's, written or not.
            gDocTitle.clear();
        }
        if (!applyEdit(step, BodyTagEdit(box->Text(), gBodyTagText)))
            unwritten << kNoBodyTag;
        // The pending lines are this page's too: taken whether its HEAD takes them or not.
        if (HasPendingMetaLines() && !applyEdit(step, MetaLinesEdit(box->Text(), TakePendingMetaLines())))
            unwritten << kNoHeadTag;
        m_written = true;
    });
    if (closed && !unwritten.isEmpty())
        MsgBox(unwritten.join(QStringLiteral("\r\n")), vbOKOnly, kAppTitle);
}

void BGCOLOR::Form_Unload()
{
    // META lines made for this page never wait for another one: OK wrote them or said why not.
    TakePendingMetaLines();
    HtmlDialog::Form_Unload();
}
