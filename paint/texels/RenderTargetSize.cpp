// The texture size that the exporters and bakers size their maps by: the current render
// target's, taken from its texel store or from its UV set.
#include "paint/mesh/PolyMesh.h"

void PolyMesh::SelRTSize() {
    const int i = CurrRT;
    if (GetMPS(i) != nullptr) {
        TexWidth = RenderTargets[i]->rtSizeX;
        TexHeight = RenderTargets[i]->rtSizeY;
        return;
    }
    if (i >= 0 && i < UVSets.NValues && UVSets[i] != nullptr) {
        TexWidth = UVSets[i]->uvTexSizeX;
        TexHeight = UVSets[i]->uvTexSizeY;
    }
    SetupUVIds();
}
