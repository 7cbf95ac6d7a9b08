// The command lists of the UV tool's panel, one per selection kind ("UVMODES0"-"UVMODES4"; the
// retopology tool's "RTPUV0"-"RTPUV4" lack the three entries that only make sense in the UV
// room), and the mapping of a pressed item to the command it runs.
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UV_map_Tool.h"

#include <string>
#include <vector>

namespace {

using Run = void (*)(UV_map_Tool&);

// One panel item: its text, whether the retopology lists leave it out, and the command to run.
// Items are found again by position, so the order of the tables ties the shown list to
// ActivateExtraCommandTemp.
struct Entry {
    const char* Text;
    bool UVOnly;
    Run Command;
};

// Every list starts with these; the rotations and flips (the last four) only act on a selection.
const Entry kCommon[] = {
    {"ClearClusters", true, [](UV_map_Tool& t) { t.ClearClusters(); }},
    {"ClearEdges", false, [](UV_map_Tool& t) { t.ClearEdges(); }},
    {"AutoEdges", false, [](UV_map_Tool& t) { t.AutoEdges(); }},
    {"Unwrap", false, [](UV_map_Tool& t) { t.Unwrap(); }},
    {"PackUV", false, [](UV_map_Tool& t) { t.Pack(); }},
    {"PackUnf", false, [](UV_map_Tool& t) { t.Pack2(); }},
    {"AutoSc", false, [](UV_map_Tool& t) { t.AutoScale(); }},
    {"UpdateIsl", false, [](UV_map_Tool& t) { t.UpdClusters(); }},
    {"RestoreUV", true,
     [](UV_map_Tool& t) {
         t.Mesh.Clear();
         t.Mesh.CreateFromPMS(&PMS, true);
     }},
    {"ApplyUV", true, [](UV_map_Tool& t) { t.ApplyUV(); }},
    {"STORE_UV", false, [](UV_map_Tool& t) { t.STORE_DATA(); }},
    {"RESTORE_UV", false, [](UV_map_Tool& t) { t.RESTORE_DATA(); }},
    {"ClearSel", false,
     [](UV_map_Tool& t) {
         // The undo step comes first; recorded after ClearSel, it could only see the emptied
         // selection.
         UV_Undo::Drop(false);
         t.Mesh.ClearSel();
     }},
    {"uvInvSel", false, [](UV_map_Tool& t) { t.uvInvSel(); }},
    {"RotateCW", false, [](UV_map_Tool& t) { t.RotateCW(); }},
    {"RotateCCW", false, [](UV_map_Tool& t) { t.RotateCCW(); }},
    {"FlipU", false, [](UV_map_Tool& t) { t.FlipX(); }},
    {"FlipV", false, [](UV_map_Tool& t) { t.FlipY(); }},
};
// Both constants are indices into kCommon, counted from 0 with the UV-only entries included:
// "ClearSel" is entry 12 and "RotateCW" entry 14. Inserting an entry before them means moving
// both, and the offsets in ActivateExtraCommandTemp as well.
constexpr int kHeadingAfter = 12;  // "*Selected" comes before "ClearSel"
constexpr int kSelectionCommands = 14;

// Shared by the face and the body lists, whose positions both shift when an entry is added here.
const Entry kHide[] = {
    {"uvHide", false, [](UV_map_Tool& t) { t.uvHide(); }},
    {"uvInvHide", false, [](UV_map_Tool& t) { t.uvInvHide(); }},
    {"uvUnhide", false, [](UV_map_Tool& t) { t.uvUnHide(); }},
    {"uvUnhideAll", false, [](UV_map_Tool& t) { t.uvUnHideAll(); }},
};

// Gives the entries that follow the common ones for a selection kind. Both the list builder and
// the command dispatcher call it, so they agree on the order as long as the result depends on the
// kind alone. Kind 0 has no entries of its own.
std::vector<Entry> KindEntries(int kind) {
    const Entry strict{"Strict", false, [](UV_map_Tool& t) { t.Smooth(200); }};
    switch (kind) {
    case 4: {
        std::vector<Entry> list{strict,
                                {"toABF", false, [](UV_map_Tool& t) { t.ToAbf(); }},
                                {"toLSCM", false, [](UV_map_Tool& t) { t.ToLSCM(); }},
                                {"toPlanar", false, [](UV_map_Tool& t) { t.ToPlanar(); }}};
        list.insert(list.end(), std::begin(kHide), std::end(kHide));
        list.push_back({"CopyUV", false, [](UV_map_Tool& t) { t.Mesh.CopyUVFaces(SelectedUVFaces); }});
        // Pasting marks the mesh modified because it changes UVs; copying, just above, does not
        // need to.
        list.push_back({"PasteUV", false, [](UV_map_Tool& t) {
                            t.Mesh.PasteUVFaces(SelectedUVFaces);
                            t.Mesh.Modified = true;
                        }});
        return list;
    }
    case 1: {
        std::vector<Entry> list{strict};
        list.insert(list.end(), std::begin(kHide), std::end(kHide));
        return list;
    }
    case 2:
        return {{"uvToLine", false, [](UV_map_Tool& t) { t.ToLine(false, false); }},
                {"uvEquidist", false, [](UV_map_Tool& t) { t.EquDst(); }},
                {"uvHorizontal", false, [](UV_map_Tool& t) { t.ToLine(true, false); }},
                {"uvVertical", false, [](UV_map_Tool& t) { t.ToLine(false, true); }},
                {"uvLoop", false, [](UV_map_Tool& t) { t.uvEdgeLoop(); }},
                {"uvRing", false, [](UV_map_Tool& t) { t.uvEdgeRing(); }},
                {"uvSeams", false, [](UV_map_Tool& t) { t.uvSeams(); }},
                {"uvClrSeams", false, [](UV_map_Tool& t) { t.uvNoSeams(); }}};
    case 3:
        return {{"uvRelax", false, [](UV_map_Tool& t) { t.Smooth(200); }}};
    default:
        return {};
    }
}

} // namespace

// The flags are tested from the widest kind down, so with uvBody and uvFaces both set the answer
// is 4. The number is also the digit at the end of the list's name, which keeps it within 0 to 4.
int UV_map_Tool::SelectionKind() const {
    if (uvBody) return 4;
    if (uvFaces) return 1;
    if (uvEdges) return 2;
    if (uvVerts) return 3;
    return 0;
}

// Fills the list on first use and afterwards returns it as it is, since the name already fixes its
// content: edges in the UV room give "UVMODES2", in the retopology tool "RTPUV2". A null list is
// passed back to the caller.
Enumerator* UV_map_Tool::GetExtraCommandsEnumTemp(bool forUvTool) {
    const int kind = SelectionKind();
    const std::string name = std::string(forUvTool ? "UVMODES" : "RTPUV") + char('0' + kind);
    Enumerator* list = ENUM.Get(name.c_str());
    if (list == nullptr || list->GetAmount() != 0) return list;
    list->Add("*Commands");
    // Without a selection kind the list stops after entry 13, so the rotations and flips are not
    // offered.
    const int common = kind == 0 ? kSelectionCommands : int(std::size(kCommon));
    for (int p = 0; p < common; ++p) {
        // The heading is tested on the table index, before the UV-only filter, so it lands ahead
        // of "ClearSel" in both list families.
        if (p == kHeadingAfter) list->Add("*Selected");
        if (forUvTool || !kCommon[p].UVOnly) list->Add(kCommon[p].Text);
    }
    for (const Entry& e : KindEntries(kind)) list->Add(e.Text);
    return list;
}

// Runs item i of the list built above, where i counts commands and not the headings. A negative i,
// or one past the end, does nothing.
void UV_map_Tool::ActivateExtraCommandTemp(int i, bool forUvTool) {
    if (i < 0) return;
    // Turns a retopology position into a kCommon index by stepping over the three UV-only entries
    // 0, 8 and 9. Position 6 becomes 7, "UpdateIsl"; position 7 becomes 10, "STORE_UV"; position
    // 15 becomes 18, the first entry of the kind's own list.
    const int p = forUvTool ? i : (i < 7 ? i + 1 : i + 3);
    const int kind = SelectionKind();
    const int common = int(std::size(kCommon));
    if (p < common) {
        if (p >= kSelectionCommands && kind == 0) return;
        kCommon[p].Command(*this);
        return;
    }
    const std::vector<Entry> own = KindEntries(kind);
    // p is at least common here, so the subtraction cannot wrap. With 18 common entries, p = 19
    // picks own[1].
    const size_t k = size_t(p - common);
    if (k < own.size() && own[k].Command != nullptr) own[k].Command(*this);
}
