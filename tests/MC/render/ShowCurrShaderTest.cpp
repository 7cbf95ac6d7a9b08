// The shader panel frames the picture of the current volume's shader, and only that one.
#include "MC/render/ShaderPreviews.h"

#include "MC/render/VoxShaderParams.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "tests/framework/render/RecordedGeometry.h"
#include "tests/framework/render/RenderFixture.h"
#include "ui/widgets/BaseWidget.h"

#include <gtest/gtest.h>

namespace {

using ShaderFrame = RenderFixture;

// Two entries are listed and one volume carries a shader name. ShowCurrShader is called with
// different indices, and a draw call recorded on the device counts as a frame.
TEST_F(ShaderFrame, OnlyThePictureOfTheCurrentVolumesShaderIsFramed) {
    for (const char* name : {"mcubes", "Custom/Default/mcubes"}) {
        ShaderPreviewStrct* entry = new ShaderPreviewStrct;
        entry->Name.Assign(name);
        ShPrevList.Add(entry);
    }
    VolumeObject volume;
    volume.ShaderParams = new VoxShaderParams;
    // Spelled in another case than entry 1, so the match has to ignore case. Entry 0 shares only
    // the last part, "mcubes", and must not match.
    volume.ShaderParams->Name.Assign("custom/DEFAULT/Mcubes");
    BaseWidget picture;
    picture.ScreenX = 10;
    picture.ScreenY = 20;
    picture.Width = 30;
    picture.Height = 40;
    BaseWidget::CurrentWidget = &picture;
    // The list holds indices 0 and 1, so 2 lies just past its end and -1 before its start. The
    // last row has the matching index but no current volume.
    struct Case {
        long long index;
        bool current;
        bool framed;
    } cases[] = {{1, true, true}, {0, true, false}, {2, true, false}, {-1, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        CurVObj = c.current ? &volume : nullptr;
        device->ClearCalls();
        m_VoxelSculptTool.ShowCurrShader(c.index);
        EXPECT_EQ(!DrawsOf(*device).empty(), c.framed) << c.index << " " << c.current;
    }
    // Both globals point at locals of this test, so they are cleared before those go out of scope.
    CurVObj = nullptr;
    BaseWidget::CurrentWidget = nullptr;
    delete volume.ShaderParams;
    volume.ShaderParams = nullptr;
    ShPrevList.reset_class(&ShPrevList);
}

} // namespace
