/// `comms::cClassHooks`: what the framework's scene classes (swatch files, sampler states,
/// materials, transforms) ask of the renderer, the images, the clock and the gizmos, all built
/// above this library. `cClassServices` (cClassServices.h) installs them; null hooks do nothing.
#pragma once

namespace comms {

class cAngles;
class cMat4;
class cMoveTool;
class cRotateTool;
class cScaleTool;
class cVec3;
struct cMaterial_ImportArgs;

/// What the renderer tells of one texture; `Format` is the format's name, null when it has none.
struct cTextureInfo {
    int Width = 0;
    int Height = 0;
    int Depth = 0;
    int MipMapCount = 0;
    const char* Format = nullptr;
};

/// The gizmos a transform shows; each `Add` puts the new gizmo on widget layer 1.
class cTransformGizmoHost {
public:
    virtual ~cTransformGizmoHost() = default;
    virtual cMoveTool* AddMove(cAngles* rotate, cVec3* translate) = 0;
    virtual cRotateTool* AddRotate(cAngles* rotate, cVec3* translate) = 0;
    virtual cScaleTool* AddScale(cVec3* scale, cAngles* rotate, cVec3* translate) = 0;
    virtual void Free(cMoveTool* gizmo) = 0;
    virtual void Free(cRotateTool* gizmo) = 0;
    virtual void Free(cScaleTool* gizmo) = 0;
    /// `space` 1 is the object's own axes, 0 its parent's.
    virtual void Update(cMoveTool* gizmo, int space, const cMat4& parent, const cMat4& inverse, bool combined) = 0;
    virtual void Update(cRotateTool* gizmo, int space, const cMat4& parent, const cMat4& inverse, bool combined) = 0;
    virtual void Update(cScaleTool* gizmo, const cMat4& parent, bool combined) = 0;
};

struct cClassHooks {
    /// The renderer's sampler-state id for a filter and three address modes.
    static inline int (*GetSamplerStateID)(int filter, int s, int t, int r) = nullptr;
    /// The renderer loads the file as a texture; its id, or -1.
    static inline int (*AddTextureFile)(const char* path, int samplerState) = nullptr;
    /// The image loader reads the file and the renderer takes the image; the id, or -1.
    static inline int (*AddTextureImage)(const char* path, int samplerState) = nullptr;
    static inline void (*FreeTexture)(int texture) = nullptr;
    /// False when the renderer has no such texture.
    static inline bool (*GetTextureInfo)(int texture, cTextureInfo* info) = nullptr;
    /// Seconds of application time.
    static inline float (*GetTimeSec)() = nullptr;
    /// Runs the modal texture import on the record.
    static inline void (*Import)(cMaterial_ImportArgs* args) = nullptr;
    static inline cTransformGizmoHost* Gizmos = nullptr;

    // Forms that answer "nothing" while a hook is missing.
    static int SamplerState(int filter, int s, int t, int r) {
        return GetSamplerStateID != nullptr ? GetSamplerStateID(filter, s, t, r) : -1;
    }
    static int TextureFromFile(const char* path, int samplerState) {
        return AddTextureFile != nullptr ? AddTextureFile(path, samplerState) : -1;
    }
    static int TextureFromImage(const char* path, int samplerState) {
        return AddTextureImage != nullptr ? AddTextureImage(path, samplerState) : -1;
    }
    static void ReleaseTexture(int texture) {
        if (FreeTexture != nullptr) FreeTexture(texture);
    }
    static float TimeSec() { return GetTimeSec != nullptr ? GetTimeSec() : 0.0f; }
};

} // namespace comms
