// The curved picture tool's stored curves: the curve and picture settings written to and read
// from "PIC2" files.
#include "paint/tools/PictTool.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"

#include <algorithm>

void PictTool::GetAutostoreData(_str& kind, _str& extension) {
    kind.Assign("Pict");
    extension.Assign("pict");
}

PictCurve PictTool::Stored() const {
    PictCurve curve;
    for (int i = 0; i < Points.Count(); ++i) {
        curve.Points.push_back(Points[i]);
        curve.Hardness.push_back(Hardness[i]);
        curve.Normals.push_back(Normals[i]);
        curve.Radii.push_back(Radii[i]);
        curve.Depths.push_back(Depths[i]);
    }
    curve.Closed = ClosedCurve;
    curve.PExtrusion = PExtrusion;
    curve.Falloff = Falloff;
    curve.NumRepeats = NumRepeats;
    const int textures[3] = {ColorTexture, DepthTexture, SpecularTexture};
    for (int i = 0; i < 3; ++i) {
        const char* name = textures[i] != -1 ? IRS->GetTextureName(textures[i]) : nullptr;
        if (name != nullptr) curve.Names[i] = name;
    }
    return curve;
}

void PictTool::StoreData(const char* path) {
    if (path == nullptr) return;
    // The stream writes a temporary file beside the target and renames it over the target only
    // when complete; a file it cannot create or finish is reported there.
    MemoryBinStream out;
    WritePictCurve(Stored(), out);
    out.WriteToFile(path);
}

int PictTool::TextureOf(const std::string& name) {
    return name.empty() ? -1 : IRS->GetTextureID(name.c_str(), false);
}

bool PictTool::RestoreData(const char* path) {
    if (path == nullptr) return false;
    MemoryBinStream in;
    in.ReadFromFile(path);
    PictCurve curve;
    std::string why;
    if (!ReadPictCurve(in, curve, why)) {
        comms::cLog::Warning("Can't restore picture curve \"%s\": %s", path, why.c_str());
        return false;
    }
    ClearAllPoints();
    for (size_t i = 0; i < curve.Points.size(); ++i)
        InsertPoint(Points.Count(), curve.Points[i], curve.Normals[i], curve.Radii[i], curve.Depths[i],
                    curve.Hardness[i]);
    ClosedCurve = curve.Closed;
    PExtrusion = curve.PExtrusion;
    Falloff = curve.Falloff;
    // The panel's range: no repeat count outside it reaches the strip's mapping.
    NumRepeats = std::clamp(curve.NumRepeats, 1, 10);
    CreateSpline();
    ColorTexture = TextureOf(curve.Names[0]);
    DepthTexture = TextureOf(curve.Names[1]);
    SpecularTexture = TextureOf(curve.Names[2]);
    return true;
}
