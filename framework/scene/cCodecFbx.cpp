/*
 * Loads an FBX file into a scene and supplies what the take samplers need from it: a node's
 * geometric offset, the take names, a whole frame rate and a float copy of a double matrix.
 */
#include "framework/scene/cCodecFbx.h"

#include "framework/platform/cIO.h"
#include "framework/scene/fbx/cFbxSceneReader.h"

#include <cmath>

namespace comms {

bool cCodecFbx_LoadScene(const char* path, KFbxScene* scene) {
    *scene = KFbxScene();
    if (path == nullptr) return false;
    return cFbxSceneReader::Load(cIO::EnsureAbsolutePath(path).ToCharPtr(), path, scene);
}

void cCodecFbx_Convert(const KFbxXMatrix& in, cMat4* out) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) (*out)(r, c) = float(in.Get(r, c));
}

KFbxXMatrix cCodecFbx_GetGeometry(const KFbxNode* node) {
    KFbxXMatrix m;
    m.SetT(KFbxMakeVector(node->GeometricTranslation));
    m.SetR(KFbxMakeVector(node->GeometricRotation));
    m.SetS(KFbxMakeVector(node->GeometricScaling));
    return m;
}

void cCodecFbx_FillTakeNameArray(const KFbxScene& scene, std::vector<std::string>* names) {
    names->clear();
    for (const KFbxTakeInfo& take : scene.Takes) names->push_back(take.Name);
}

// A frame lasting 1001/30000 s gives 29.97 and so 30; a length of zero or less gives 0 instead of
// a division by zero.
int cCodecFbx_FrameRate(const KTime& oneFrame) {
    const double seconds = oneFrame.GetSecondDouble();
    return seconds > 0 ? int(std::floor(float(1 / seconds) + 0.5f)) : 0;
}

} // namespace comms
