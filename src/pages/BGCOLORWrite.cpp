// Page properties' OK: the title, the BODY start tag and the pending META lines written into the
// page under one undo snapshot, and the "Don't show" choice stored.
#include "pages/BGCOLOR.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "pages/NewPage.h"
#include "pages/NewPageData.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Each element is found anew in the text as the previous edit left it, whatever the caret and the
// find state; an element the page lacks is left alone.
bool applyEdit(RichTextBox* box, const std::optional<PageEdit>& edit)
{
    if (!edit)
        return false;
    box->select(edit->start, edit->length);
    box->setSelText(edit->text);
    return true;
}

} // namespace

void BGCOLOR::Command2_Click()
{
    gBodyTagText.clear();
    gDocTitle.clear();
    const PagePropertiesFields f = fields();
    const Markup tag = BuildBodyTag(f.body, OtherAttributes, gTagCaseUpper == 1);
    if (tag.refused()) {
        refuse(tag.refusal);
        return;
    }
    gDocTitle = f.title.isEmpty() ? kNewPageTitle : f.title;

    gShowPageProps = f.dontShowForNewPages ? 0 : 1;
    SaveSettingFlag(Setting::ShowPageProps, !f.dontShowForNewPages);
    gBodyTagText = tag.html;

    if (RichTextBox* box = target()) {
        SaveUndoState(box);
        if (!f.title.isEmpty() && applyEdit(box, TitleEdit(box->Text(), gDocTitle)))
            gDocTitle.clear();
        applyEdit(box, BodyTagEdit(box->Text(), gBodyTagText));
        // The pending lines are taken only when the page has a HEAD to put them in.
        if (HasPendingMetaLines()) {
            const QString lines = gMetaDescription + gMetaKeywords + gMetaRefresh;
            if (applyEdit(box, MetaLinesEdit(box->Text(), lines)))
                TakePendingMetaLines();
        }
        m_written = true;
    }
    gEditTagMode = 0;
    accept();
    focusTarget();
}
