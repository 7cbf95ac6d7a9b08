/// The shader library commands' own state: `NewShaderParam`, the name asked for by
/// "SelectShaderParam" (global `SP`, kept for the run), and the copy of one shader file.
/// The commands themselves are members of `VoxelSculptTool` and `VoxTreeBranch`.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

#include <string>

class NewShaderParam : public BaseClass {
public:
    _str NewShaderName;  // the folder to create below "Shaders/Custom/"

    REFLECTION_NAME(NewShaderParam)
    REFLECTION_STORAGE(NewShaderParam)
    void RegisterMembers() override;
};

extern NewShaderParam SP;

/// Replaces `target` by a copy of `source` (folders made); a source that cannot be read is
/// logged as "Can't load file" and leaves no target. False then.
bool CopyShaderFile(const std::string& source, const std::string& target);
/// True for a folder name a new shader may take: one plain name, not "Default", not yet present.
bool IsFreeShaderFolder(const char* folder);
