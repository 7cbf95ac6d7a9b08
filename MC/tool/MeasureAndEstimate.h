/// Small per-frame computations of the voxel tool: the shift of the stroke's reference plane, the
/// measuring line of the measure mode, the sketch box from the reference images and the polygon
/// count of the object to merge with its optional automatic scaling.
#pragma once

#include "MC/tool/VoxelInputHooks.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class VolumeObject;

/// Moves `vo_FirstPick` by `MovePlaneForward` along `vo_FirstDir` and clears the request.
void ShiftReferencePlane();
/// d with the components that `MeasureAlign` value `align` drops set to 0 (0 and unknown values
/// keep all three).
comms::cVec3 AlignMeasure(const comms::cVec3& d, int align);
/// The measure mode's frame: the start point while the button is up, else the readout and lines.
void MeasureStep();
/// Twice the face areas per axis of the intersection of the usable images' prisms; zero when
/// the box is not bounded by them in every direction.
comms::cVec3 SketchMeshSquare(const SketchImage* images, int count);
/// `MeshSquare` from the three reference images.
void UpdateSketchMeshSquare();
/// Triangle-count estimate of the box areas `square` mapped into v's space and then by m.
float PolycountEstimate(const VolumeObject& v, const comms::cMat4& m, const comms::cVec3& square);
/// `EstimatedPolycount` of the merge object, then a pending autoscale of the placer.
void EstimatePolycountStep();
/// |v| through the fast inverse square root (one Newton step).
float FastLength(const comms::cVec3& v);
