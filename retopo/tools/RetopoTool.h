/// `RetopoTool`: the tool of the retopology room, a `UV_map_Tool` that starts in the polygon
/// building mode over the scene, with the mesh's retopology flag set. The one instance is
/// `m_RetopoTool`, the tool `uvtool()` answers while none of the family was ever active.
#pragma once

#include "retopo/tools/UV_map_Tool.h"

class RetopoTool : public UV_map_Tool {
public:
    REFLECTION_NAME(RetopoTool)
    REFLECTION_STORAGE(RetopoTool)
    RetopoTool();
    /// The class keeps no members of its own: only the engine's fix-up of the inherited ones.
    void RegisterMembers() override;
    float GetPriory() override { return 14.5f; }

    // The scene chunk "RTP1": the retopology mesh record followed by the strokes.
    unsigned GetSaveMagic() override;
    void SaveData(BinStream& stream) override;
    /// A damaged record is reported with the scene file's name and leaves the mesh as it was.
    void LoadData(BinStream& stream) override;
};

extern RetopoTool m_RetopoTool;
