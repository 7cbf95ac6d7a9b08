/// `ExtSample`: the worked example of a voxel-tool extension, a surface stroke that pushes the
/// surface vertices under it along their normals, with a toolset and a panel that show one
/// control of each kind. Nothing registers it; a caller that wants the sample registers it with
/// `VoxelExtension::Register`.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "MC/tool/ext/VoxelExtension.h"

class CellPickPool;
class VolumeObject;
struct VolumeCell;

class ExtSample : public VoxelExtension {
public:
    int IntParam = 0;
    int IntSlider = 0;
    float FloatParam = 0;
    float FloatSlider = 0;
    bool CheckBox = false;
    /// Index into the enumerator "SampleEnumerator".
    int IndexInList = 0;
    /// Bound to the toolset's slider, check box and drop list.
    float SampleSliderValue = 0;
    bool SampleChecked = false;
    int SampleDroplistIndex = 0;

    const char* GetID() override { return "SAMPLE"; }
    int GetPrevVoxelTool() override { return 4; }
    int GetPrevSurfaceTool() override { return 40; }
    /// The pen and depth controls, a slider, a check box and a drop list; true.
    bool CreateToolset() override;
    /// One stroke step: the surface vertices the stroke reaches pushed along their normals.
    void OnDraw() override;
    int NeedTrajectory() override { return 2; }
    virtual const char* GetHint() { return "SAMPLE_HINT"; }
    void DoSomething() { ++IntParam; }

    REFLECTION_NAME(ExtSample)
    void RegisterMembers() override;
    REFLECTION_STORAGE(ExtSample)
};

namespace samp {
/// The volume and the pick pool of the current step, set before the parallel pass.
extern VolumeObject* cur;
extern CellPickPool* pool;
/// `Apply` on the pool's cell `index`.
void doit(int index);
/// Pushes one cell's vertices from their reference positions along the reference normals by
/// the stroke's displacement; a cell whose two vertex lists differ in length is left alone.
void Apply(VolumeCell* cell);
} // namespace samp
