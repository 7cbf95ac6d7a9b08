/// The voxelization of a surface-only volume: the question for the triangle count the voxelized
/// surface should have, asked from the draw callback of a hidden widget.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

/// The body of the question box: the requested number of triangles.
class ReqPoly : public BaseClass {
public:
    int RequiredPolycount = 0;

    REFLECTION_NAME(ReqPoly)
    REFLECTION_STORAGE(ReqPoly)
    void RegisterMembers() override;
};

/// Asks for the count (twice the current one proposed) while `VoxedTB`'s volume is resident and
/// holds only triangles, and on OK voxelizes it at that count with one undo step and returns the
/// voxel tool to `VoxPrevTool`. Once asked, whatever the answer, `VoxedTB` is cleared and the
/// widget being drawn is destroyed; before that the widget stays and the check repeats.
void AskAboutVoxelization();
