#include "ui/files/MaterialCommands.h"

#include "framework/platform/cLog.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/files/DropMenuFileKinds.h"
#include "ui/files/MapParamClasses.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <new>
#include <string>

namespace {

// The channels the properties box shows, in the order of its members; channel 2 is not shown.
constexpr int kDepth = 0, kColor = 1, kSpecular = 3;

void MakeCurrent(OnePenStyle* pen, int index) {
    GeneralPen::CurrentPen = index;
    GeneralPen::CurrentPenPtr = pen;
    pen->Activate();
    GeneralPen::SavePen();
}

} // namespace

void EditMaterialTextures(long long index) {
    if (index < 0 || index >= GeneralPen::Pens.NValues) return;
    OnePenStyle* pen = GeneralPen::Pens[int(index)];
    if (pen == nullptr) return;
    static MtlProperty properties;
    _str* const paths[] = {&properties.DepthTexture, &properties.ColorTexture, &properties.SpecularTexture};
    const int channels[] = {kDepth, kColor, kSpecular};
    for (int i = 0; i < 3; ++i) paths[i]->Assign(pen->TextureNames[channels[i]].GetText());
    if (ShowModalMessageBox(TextManager::GetText("SELECT_MTL_TEXTURES"), " ", OkCancel, 0, &properties, nullptr,
                            nullptr) != 1)
        return;
    pen->DeActivate();
    for (int i = 0; i < 3; ++i) {
        pen->TextureNames[channels[i]].Assign(paths[i]->GetText());
        if (paths[i]->GetLength() > 0) pen->ChannelEnabled[channels[i]] = true;
    }
    if (pen == GeneralPen::CurrentPenPtr) pen->Activate();
    pen->CreatePreview();
}

namespace {

// Appends a material whose depth, colour and specular images are `picture` (none when null),
// shows its properties box and makes it current.
void AppendMaterial(const char* picture) {
    comms::cLog::Message("AddNewMtl() - creating the material");
    OnePenStyle* pen = new (std::nothrow) OnePenStyle;
    if (pen == nullptr || GeneralPen::Pens.Add(pen) < 0) {
        delete pen;
        comms::cLog::Message("AddNewMtl() - no room for a new material");
        return;
    }
    if (picture != nullptr)
        for (int channel : {kDepth, kColor, kSpecular}) pen->TextureNames[channel].Assign(picture);
    const int index = GeneralPen::Pens.NValues - 1;
    comms::cLog::Message("AddNewMtl() - choosing the textures of material %d", index);
    EditMaterialTextures(index);
    // The material that was current lets go of its images before the new one takes its place.
    if (GeneralPen::CurrentPenPtr != nullptr && GeneralPen::CurrentPenPtr != pen) GeneralPen::CurrentPenPtr->DeActivate();
    comms::cLog::Message("AddNewMtl() - activating and saving");
    MakeCurrent(pen, index);
    comms::cLog::Message("AddNewMtl() - done");
}

} // namespace

void AddNewMaterial() { AppendMaterial(nullptr); }

bool AddDroppedMaterial() {
    if (!DetectDropPicture()) return false;
    // The properties box runs a modal loop, in which another drop may replace the text.
    const std::string picture = Widgets::LastDroppedFile.GetText();
    AppendMaterial(picture.c_str());
    return true;
}

void DeleteMaterial(long long index) {
    if (index <= 0 || index >= GeneralPen::Pens.NValues) return;
    if (!Ask("ARE_YOU_SURE_DELETE_MTL", "DELETING_MTL")) return;
    OnePenStyle* doomed = GeneralPen::Pens[int(index)];
    OnePenStyle* previous = GeneralPen::CurrentPenPtr == doomed ? nullptr : GeneralPen::CurrentPenPtr;
    GeneralPen::Pens.Del(int(index), 1);
    delete doomed;
    if (GeneralPen::CurrentPen >= GeneralPen::Pens.NValues) GeneralPen::CurrentPen = GeneralPen::Pens.NValues - 1;
    OnePenStyle* next = GeneralPen::Pens[GeneralPen::CurrentPen];
    // The former current material stays in the list but is no longer current: its images go.
    if (previous != nullptr && previous != next) previous->DeActivate();
    MakeCurrent(next, GeneralPen::CurrentPen);
}
