/// `RenderTool` (the global `m_RenderTool`): the render room's tool. While active it draws the
/// scene each frame, progressively through the AO renderer or as the plain volume render pass
/// lit from the strongest extra light, outlines the final render frame, rebuilds its panel when
/// the shape of the render settings changes, and keeps the render settings in the scene file
/// as the chunk "REND" (a u32 length, then the settings' XML text and a zero byte).
#pragma once

#include "ui/tools/BasicTool.h"

class RenderTool : public BasicTool {
public:
    bool IsActive() override { return Active; }
    /// Sets the flag and restarts the AO accumulation with its targets freed.
    void Activate() override;
    void DeActivate() override;
    /// Rebuilds the panel when the settings' shape hash changes.
    void Process() override;
    void OnClear() override;
    void CreateInterface(BaseWidget* parent) override;
    const char* GetPageID() override { return "Render"; }
    void DrawMesh() override;
    void SaveData(BinStream& stream) override;
    unsigned GetSaveMagic() override;
    /// Reads a chunk written by `SaveData`. A length beyond the chunk, or a text that is not the
    /// settings' XML, is reported with the scene's name and leaves the settings as they were.
    void LoadData(BinStream& stream) override;
    void CreateToolSpecificWindows(TextMenu* menu, const char* name) override;

    bool Active = false;
};

extern RenderTool m_RenderTool;
/// The view hashes of the last real-time frame and the panel hash last seen.
extern unsigned RenderH1, RenderH2, PRHash;

/// A vector's hash: z x 1000 + (x x 1000 + y x 1000), in single precision, truncated.
int V3H(const comms::cVec3& v);
/// The view hash of the progressive render: the settings' hash, the eye, the field of view and
/// the main light.
int GetRendHash();
