// Dialogs of other features that the frame and its start-up open. Until the feature that owns a
// dialog installs its hook, the hook is empty and the command does nothing.
#pragma once

#include <functional>

// "Web Page Properties", shown by New after the skeleton when ShowPageProps is on.
extern std::function<void()> gShowPagePropertiesDialog;
// The "Web Wizard", working in the active document window.
extern std::function<void()> gShowWebWizard;
// The "Global Find and Replace" window, not modal.
extern std::function<void()> gShowGlobalReplaceWindow;

// ---- Dialogs the toolbars open (defined in ToolbarCommands.cpp) ----
// Each works on the active document window itself; the toolbars read nothing back.
extern std::function<void()> gShowFormatTextDialog;      // "Format Text", modal
extern std::function<void()> gShowHorizontalLineDialog;  // "Horizontal Line", modal
extern std::function<void()> gShowHyperlinkDialog;       // "HyperLink", modal
extern std::function<void()> gShowImageDialog;           // "Insert Image", modal
extern std::function<void()> gShowAnchorDialog;          // "Anchor target", modal
extern std::function<void()> gShowSpecialCharacters;     // "Special Characters" palette, not modal
extern std::function<void()> gShowTableWizard;           // the "Table Wizard"'s first stage, modal
extern std::function<void()> gShowFramesDialog;          // the frames chooser, modal, over a new frameset page
extern std::function<void()> gShowBulletedListDialog;    // modal
extern std::function<void()> gShowNumberedListDialog;    // modal
extern std::function<void()> gShowDescriptiveListDialog; // modal
// The "Form Wizard", modal: kWholeFormWizard opens it on its first page with "&Done with Form";
// a field type (0 text box, 1 text area, 2 pull-down menu, 3 password box, 4 check box, 5 radio
// button, 6 image, 8 submit button) opens it on the field page with that type chosen, in
// single-field mode ("&Done"), writing each field at the caret at once.
inline constexpr int kWholeFormWizard = -1;
extern std::function<void(int fieldType)> gShowFormWizard;
