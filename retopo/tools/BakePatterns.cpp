// The external images of the source mesh's render targets, loaded once per texture for a bake
// or a projection.
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/BakeTextureTool.h"

#include <map>

void BakeTextureTool::ClearTPRTS() {
    TargetPatterns.clear();
    LoadedPatterns.clear();
}

void BakeTextureTool::PrepareTPRTS(PolyMesh* mesh) {
    // Both tables are emptied before the null check, so after a null mesh PatternOf answers null
    // for any index.
    ClearTPRTS();
    if (mesh == nullptr) return;
    std::map<int, TexturePattern*> byTexture;
    TargetPatterns.assign(size_t(mesh->RenderTargets.NValues), nullptr);
    for (int rt = 0; rt < mesh->RenderTargets.NValues; ++rt) {
        MRenderTarget* target = mesh->RenderTargets[rt];
        if (target == nullptr || !target->UseExternalTexture || target->ColorTexture == -1) continue;
        auto known = byTexture.find(target->ColorTexture);
        // A failed load is remembered as null, so render targets that share an unreadable image do
        // not try it again.
        if (known == byTexture.end()) {
            auto pattern = std::make_unique<TexturePattern>();
            TexturePattern* loaded = nullptr;
            if (pattern->LoadTexture(target->ExtTextureName.GetText(), false)) {
                loaded = pattern.get();
                // Moving the unique_ptr leaves the pattern itself in place, so the raw pointers in
                // TargetPatterns stay valid until ClearTPRTS drops the owners.
                LoadedPatterns.push_back(std::move(pattern));
            }
            known = byTexture.emplace(target->ColorTexture, loaded).first;
        }
        TargetPatterns[size_t(rt)] = known->second;
    }
}

TexturePattern* BakeTextureTool::PatternOf(int rt) const {
    // A negative index or one past the table gives null, which callers treat as no image.
    return rt >= 0 && rt < int(TargetPatterns.size()) ? TargetPatterns[size_t(rt)] : nullptr;
}
