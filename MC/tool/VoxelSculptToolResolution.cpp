// The tool's "IncRes" command: the memory that doubling the resolution will need, the question
// that warns it cannot be undone, and the doubling itself; and the write-back of pending
// surface changes that it and the whole-volume commands run first.
#include "MC/tool/VoxelSculptTool.h"

#include "ClassEngine/reflection/DString.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

float VoxelSculptTool::DoubledMemoryEstimate(VolumeObject& v) {
    float bytes = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib != nullptr) {
            bytes += 13264.0f + 224.0f * static_cast<float>(cell->Attrib->Vertices.NValues) + 32.0f +
                     16.0f * static_cast<float>(cell->Attrib->Indices.NValues) + 32.0f;
        } else {
            bytes += cell->HasFlags(VCF_OUTSIDE | VCF_INSIDE) ? 12240.0f : 448.0f;
        }
    });
    return bytes;
}

void VoxelSculptTool::ApplySurfChanges(bool all) {
    VolumeObject* v = CurVObj;
    if (v == nullptr || !v->PendingSurfChanges) return;
    if (!v->SurfMode) v->ApplyMeshChange(all);
    // The handle's accumulated drag belongs to the surface edit just written back.
    SHandler.InitTransform();
}

void VoxelSculptTool::IncreaseResolution() {
    VolumeObject* v = CurVObj;
    if (v == nullptr) return;
    TextManager::Init();
    DString text;
    text.Assign(TextManager::GetText("NOT_UNDOABLE"));
    text.Add("\n\n");
    text.Add(TextManager::GetText("NeedMemory"));
    text.Add(": ");
    // The class engine's own float format, the one its members are shown in.
    text.print("%f", static_cast<double>(DoubledMemoryEstimate(*v) / 1000000.0f));
    text.Add(" Mb");
    ClassArray<_str> buttons;
    for (const char* id : {"Yes", "No"}) {
        auto* label = new _str;
        label->Assign(TextManager::GetText(id));
        buttons.Add(label);
    }
    if (ShowModalMessageBox(text.GetText(), " ", buttons, 0, nullptr, nullptr, nullptr) != 1) return;
    ApplySurfChanges(false);
    v->GrowDencity();
    VolumeObject::RenderStamp++;
}

void IncRes() {
    if (VoxelSculptTool::Instance != nullptr) VoxelSculptTool::Instance->IncreaseResolution();
}
