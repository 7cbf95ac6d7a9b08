// The drop menu's offer and actions.
#include "ui/files/DropMenu.h"

#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxTreeBranch.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/files/DropMenuFileKinds.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/Widgets.h"

#include <string>

namespace {

using UI = PenInterface;

// Empty without an active tool, so no room-specific entry is offered then.
std::string Room() {
    BasicTool* tool = BasicTool::ActiveTool();
    return tool != nullptr ? tool->GetPageID() : "";
}

bool SceneHasVertices() { return PMS.Verts.NValues > 0; }

} // namespace

// Names and Codes grow together: the menu answers with a position in the comma-joined names, and
// the same position in Codes gives the action. A name must therefore contain no comma.
void DropOffer::Add(const char* name, int code) {
    if (!Names.empty()) Names += ",";
    Names += name;
    Codes.push_back(code);
}

DropOffer BuildDropOffer(const char* path) {
    DropOffer offer;
    const std::string room = Room();
    // Scene, object and pen files exclude one another in this chain, while the package and picture
    // tests below run for every file and can add to its entries. A file that matches no list gets
    // an empty offer.
    if (UI::CheckExtensions(path, kDropSceneExtensions)) {
        offer.Add("MergeHRBInNewScene", 104);
        // Merging needs something to merge into: vertices in the paint mesh or a current volume
        // object.
        if (SceneHasVertices() || CurVObj != nullptr) offer.Add("MergeHRB", 105);
    } else if (UI::CheckExtensions(path, DropObjectExtensions().c_str())) {
        // In the paint room an object file gets 100, 101, 102, 301 and 302, with 103 after 102
        // when the scene has vertices.
        if (room == "Paint") {
            offer.Add("MergePPInNewScene", 100);
            offer.Add("MergeMVInNewScene", 101);
            offer.Add("MergeRefInNewScene", 102);
            if (SceneHasVertices()) offer.Add("MergeInCurrScene", 103);
        } else if (room == "Retopo") {
            offer.Add("MergeRetopoMesh", 400);
        } else if (room == "Voxels") {
            offer.Add("MergeVoxelMesh", 500);
        }
        offer.Add("CreateNewPen", 301);
        offer.Add("CreateNewStrip", 302);
    } else if (UI::CheckExtensions(path, kDropPenExtensions)) {
        offer.Add("CreateNewPen", 301);
        offer.Add("CreateNewStrip", 302);
    }
    if (UI::CheckExtensions(path, kDropPenPackExtensions)) {
        offer.Add("UnpackToPens", 303);
        offer.Add("UnpackToStrips", 304);
    }
    if (UI::CheckExtensions(path, kDropPictureExtensions)) {
        offer.Add("AddRefImage", 1);
        if (SceneHasVertices() && room == "Paint") offer.Add("AddNewLayerWithImage", 2);
        offer.Add("CreateNewMtl", 305);
        offer.Add("CreateNewMask", 306);
        offer.Add("SetAsBackground", 307);
    }
    return offer;
}

// Codes must agree with those of BuildDropOffer; an unknown one does nothing. Entries with
// different names may share an action: 100 and 104 both open the file in a new scene, 103 and 105
// both merge it into the current one. Actions called without the path read the dropped file's name
// themselves.
void RunDropAction(int code, const char* path) {
    UI* ui = UI::instance();
    switch (code) {
    case 1: ui->OnDropReference(); break;
    case 2: ui->OnDropTextureLayer(); break;
    case 100:
    case 104: UI::OpenDropObj(path, 0, false); break;
    case 101: UI::OpenDropObj(path, 1, false); break;
    case 102: UI::OpenDropObj(path, 2, false); break;
    case 103:
    case 105: UI::OpenDropObj(path, 0, true); break;
    case 301:
    case 303: ui->OnDropPen(0); break;
    case 302:
    case 304: ui->OnDropPen(1); break;
    case 305: ui->OnDropMtl(-1); break;
    case 306: ui->OnDropMask(); break;
    case 307: ui->OnDropBg(); break;
    case 400:
        // The hook may be unset; the choice then has no effect.
        if (DropMenuHooks::ImportRetopoMesh != nullptr) DropMenuHooks::ImportRetopoMesh(path);
        break;
    case 500:
        // The mode is switched before the mesh is opened, so the tool is already in it when the
        // file arrives.
        VoxelSculptTool::SetCurrentMode(30, true);
        UI::NeedRecreate = true;
        m_VoxelSculptTool.OpenRawMesh(path);
        break;
    default: break;
    }
}

bool OfferDroppedFile() {
    // The actions read the dropped file's name themselves; this copy outlives a nested drop.
    const std::string path = Widgets::LastDroppedFile.GetText();
    const DropOffer offer = BuildDropOffer(path.c_str());
    const int chosen = UI::ShowDropMenu(offer.Names.c_str());
    // The range test also covers a negative answer and an empty offer. For a scene file dropped on
    // an empty scene the one entry is position 0, which runs code 104.
    if (chosen >= 0 && chosen < int(offer.Codes.size())) RunDropAction(offer.Codes[size_t(chosen)], path.c_str());
    return true;
}
