// The class explorer's factory: from a member's class name, the control of this toolkit that
// edits it, bound straight to the member's storage, or a panel for a nested object or list, and
// one record per created window in the form's control tables.
#include "framework/widgets/cClassExplorerStub.h"

#include "framework/classes/cClass.h"
#include "framework/classes/cEnum.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cBindButton.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cCheckBox.h"
#include "framework/widgets/cColorSwatch.h"
#include "framework/widgets/cComboBox.h"
#include "framework/widgets/cEdit.h"
#include "framework/widgets/cEditSlider.h"
#include "framework/widgets/cEditVec.h"
#include "framework/widgets/cFilePn.h"
#include "framework/widgets/cImageSwatch.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cPanel.h"
#include "framework/widgets/cSeparator.h"
#include "framework/widgets/cSlider.h"
#include "framework/widgets/cSliderRanged.h"

#include <cstring>

namespace comms {

namespace {

// Passed alike to the count and to each query per element below, so that one index means the same
// element in all of them.
constexpr unsigned AllElements = 7;

// The combo items of an enumeration: item v names the first entry valued v, or is empty.
cList<cStr> EnumItems(const cEnum* e) {
    cList<cStr> items;
    if (!e) return items;
    // Item position and enumeration value are the same number. Three entries valued 0, 1 and 1
    // give the name of 0, the first name of 1 and an empty item for 2.
    for (int v = 0; v < e->Values.Count(); v++) {
        const char* name = e->GetNameOfValue(v);
        items.Add(cStr(name ? name : ""));
    }
    return items;
}

// The control of a simple member, or null for a type this toolkit has none for.
cWnd* MakeControl(const char* type, cWnd* parent, void* data, void* extra, const char* label, bool* composite) {
    const auto is = [type](const char* name) { return std::strcmp(type, name) == 0; };
    int* i = static_cast<int*>(data);
    float* f = static_cast<float*>(data);
    // For the slider types the extra is a pair of numbers side by side, handed on as the addresses
    // ie and ie + 1.
    const int* ie = static_cast<const int*>(extra);
    const float* fe = static_cast<const float*>(extra);
    *composite = false;
    // The composite flag is set for a group of tests, not for each type, so a new type has to be
    // placed in the group whose flag fits its control. The names are compared whole, so the order
    // within a group is free.
    if (is("_cFloat")) return new cEdit(parent, f, label, 0, 0, 0, true, true);
    if (is("_cInt")) return new cEdit(parent, i, label, 0, 0, 0, true, true);
    if (is("_cBool")) return new cCheckBox(parent, static_cast<bool*>(data), label, 0, 0, 0, true, true);
    if (is("_cStr")) return new cEdit(parent, static_cast<cStr*>(data), label, 0, 0, 0, true, true);
    if (is("_cBind")) return new cBindButton(parent, i, label, 0, 0, 0, true, true);
    // A slider, edit slider or index member registered without its extra has no range: none.
    if (is("_cSliderI")) return ie ? new cSlider(parent, i, ie, ie + 1, label, 0, 0, 0, true, true) : nullptr;
    if (is("_cSliderF")) return fe ? new cSlider(parent, f, fe, fe + 1, label, 0, 0, 0, true, true) : nullptr;
    *composite = true;
    if (is("_cEditSliderI")) return ie ? new cEditSlider(parent, i, ie, ie + 1, label, true, true) : nullptr;
    if (is("_cEditSliderF")) return fe ? new cEditSlider(parent, f, fe, fe + 1, label, true, true) : nullptr;
    // A ranged slider needs no extra, because its member is three numbers in a row: for {5, 0, 10}
    // the control gets the addresses of the 5, the 0 and the 10.
    if (is("_cSliderRangedI")) return new cSliderRanged(parent, i, i + 1, i + 2, label, true, true);
    if (is("_cSliderRangedF")) return new cSliderRanged(parent, f, f + 1, f + 2, label, true, true);
    *composite = false;
    if (is("_cButton")) return new cButton(parent, label, 0, 0, 0, true, true);
    if (is("_cIndex"))
        return extra ? new cComboBox(parent, i, label, EnumItems(static_cast<const cEnum*>(extra)), 0, 0, 0, true, true)
                     : nullptr;
    if (is("_cSeparator")) return new cSeparator(parent, true);
    *composite = true;
    if (is("_cFloat2")) return new cEditVec(2, parent, f, label, true, true);
    if (is("_cFloat3")) return new cEditVec(3, parent, f, label, true, true);
    if (is("_cFloat4")) return new cEditVec(4, parent, f, label, true, true);
    if (is("_cVec2i")) return new cEditVec(2, parent, i, label, true, true);
    if (is("_cVec3i")) return new cEditVec(3, parent, i, label, true, true);
    static const char* const files[] = {"_cImageFile", "_cModelFile", "_cAnimFile", "_cCameraFile",
                                        "_cBspFile",   "_cSoundFile", "_cXmlFile"};
    // The position in the table becomes m_FileKind, so the order of the names matters:
    // "_cSoundFile" gives 5. A name added to the table also needs a higher loop bound.
    for (int kind = 0; kind < 7; kind++) {
        if (!is(files[kind])) continue;
        cFilePn* picker = new cFilePn(parent, static_cast<cStr*>(data), label, true, true);
        picker->m_FileKind = kind;
        return picker;
    }
    *composite = false;
    if (is("_cImageID")) return new cImageSwatch(parent, i, label, 0, 0, 0, true, true);
    if (is("_cColor")) return new cColorSwatch(parent, f, label, 0, 0, 0, true, true);
    if (is("_cLabel")) return new cLabel(parent, static_cast<const cStr*>(data), label, 0, 0, 0, true, true);
    // For an unknown type the caller adds neither a window nor a record, so the member does not
    // appear in the form.
    return nullptr;
}

} // namespace

// Builds the window of one member and, by calling itself, those of the elements below it. A member
// with elements becomes a panel; one without gets a single control from MakeControl, which ends
// the recursion.
void cClassExplorer::Stub::CreateControls(cWnd* parent, cClass* host, cClass* cls, void* data, void* extra,
                                          const char* name, bool simple) {
    if (!cls) return;
    const bool direct = cls->CheckDirectCasting();
    // Here the member is itself a cClass object. After this step cls and data name the same
    // instance, so the queries below are answered by the live object.
    if (direct) {
        if (!data) data = cls;
        else cls = static_cast<cClass*>(data);
    }
    const char* typeName = cls->GetClassName();
    const cStr type(typeName ? typeName : "");
    bool append = true;
    // ToString can clear the append flag, and its text then replaces the name. With the name
    // "Light" and the text " (2)" the label is "Light (2)", or only " (2)" if the flag was
    // cleared.
    const cStr valueText = cls->ToString(&append);
    const cStr displayName = GetDisplayName(name);
    cStr label = displayName;
    if (!valueText.IsEmpty()) {
        if (append) label.Append(valueText, 0, valueText.Length());
        else label = valueText;
    }
    const int count = cls->GetAmountOfEditableElements(data, AllElements);
    if (count >= 1) {
        // Only a directly cast object can become a panel; other members that report elements get
        // no window at all.
        if (!direct) return;
        cPanel* panel = new cPanel(parent, (simple ? displayName : label).ToCharPtr(), true, true);
        parent->AddChild(panel);
        // The panel is recorded even if it stays closed, since MsgProc finds the class to open by
        // looking up the panel's id in these tables.
        AddRecord(cls, host, data, extra, panel, name);
        if (simple) {
            panel->SetSimple(true);
            panel->m_Expanded = true;
        } else if (cls->Flags & 1) {
            // MsgProc sets and clears this bit when a panel is toggled. It is kept in the class
            // object, not in the panel, so the open state outlives a rebuild of the controls.
            panel->m_Expanded = true;
        } else if (m_IsClassExplorer) {
            // A closed panel stays empty until it is opened and the controls are rebuilt.
            return;
        }
        // The main-menu form comes here for closed panels too. Its toggles only realign what
        // exists, so the contents have to be built now.
        for (int i = 0; i < count; i++) {
            if (cls->CheckIfElementInvisible(i, data, AllElements)) continue;
            // The panel becomes the parent window and cls the host, so each record names the
            // object that directly owns the member.
            CreateControls(panel, cls, cls->GetEditableElementClass(i, data, AllElements),
                           cls->GetEditableElementData(i, data, AllElements),
                           cls->GetEditableElementExtra(i, data, AllElements),
                           cls->GetEditableElementView(i, data, type.ToCharPtr(), AllElements),
                           cls->CheckIfElementSimple(i, data, AllElements));
        }
        return;
    }
    bool composite = false;
    cWnd* control = MakeControl(type.ToCharPtr(), parent, data, extra, label.ToCharPtr(), &composite);
    if (!control) return;
    parent->AddChild(control);
    AddRecord(cls, host, data, extra, control, name);
    if (!composite) return;
    // The parts of a composite lead to the same member.
    const int k = m_Ctrls.Count() - 1;
    // k stays fixed while the tables grow. Every table gets one entry per child, which keeps a
    // single index valid across all of them. A vector control recorded at 4 with three children
    // fills 5 to 7 as well, and a message from any child leads to the same member.
    for (int c = 0; c < control->m_Children.Count(); c++) {
        m_CtrlClasses.Add(m_CtrlClasses[k]);
        m_CtrlHosts.Add(m_CtrlHosts[k]);
        m_CtrlData.Add(m_CtrlData[k]);
        m_CtrlMembers.Add(m_CtrlMembers[k]);
        m_CtrlExtras.Add(m_CtrlExtras[k]);
        m_Ctrls.Add(control->m_Children[c]);
        m_CtrlIds.Add(cWidgets::GetWidgetID(control->m_Children[c]));
        m_CtrlNames.Add(m_CtrlNames[k]);
    }
}

} // namespace comms
