/*
 * Runs one operation once as it is and once per mirror copy by moving the volume rather than the
 * operation: the volume's transform is multiplied by a mirror matrix for the call and put back
 * after it. The matrix list and the driver rely on entry 0 being the identity, which the driver
 * has already run before its loop starts at 1.
 */
#include "MC/sculpt/SymmetryCopies.h"

#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "ClassEngine/containers/cList.h"
#include "framework/core/cMath.h"
#include "framework/render/IRenderSystem.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

bool SymmetryCopiesOn() { return PenFrameState::SymmetryMask != 0 && PenFrameState::SymmetryType != -1; }

void CollectSymmTransform(comms::cList<comms::cMat4>& list) {
    list.Add(comms::cMat4::Identity);
    if (!SymmetryCopiesOn()) return;
    const int mask = PenFrameState::SymmetryMask;
    const int nx = (mask & 1) ? 2 : 1, ny = (mask & 2) ? 2 : 1, nz = (mask & 4) ? 2 : 1;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y)
            for (int z = 0; z < nz; ++z) {
                // The all-positive triple is the identity added above. Mask 5 (x and z) therefore
                // gives four entries: the identity, z, x, and x with z.
                if (x + y + z == 0) continue;
                comms::cMat4 m;
                m.ScalingAt(PenFrameState::SymmCenter, comms::cVec3(x ? -1.f : 1.f, y ? -1.f : 1.f, z ? -1.f : 1.f));
                list.Add(m);
            }
}

void MakeSymmOpVO(void (*fn)(const comms::cMat4&), VolumeObject* vo) {
    PBG.CreatePolynome(vo != nullptr ? vo->InvTransform : comms::cMat4::Identity);
    // A callback may draw any number of random values, so the seed is kept and set again before
    // each copy.
    const unsigned seed = static_cast<unsigned>(Widgets::MouseX + 377 * Widgets::MouseY);
    const comms::cMat4 wvp = *IRS->GetWorldViewProjTM();
    comms::cMath::Randomize(seed);
    fn(comms::cMat4::Identity);
    IRS->SetWorldViewProjTM(wvp);
    if (vo != nullptr && SymmetryCopiesOn()) {
        comms::cList<comms::cMat4> copies;
        CollectSymmTransform(copies);
        // Kept by value because the loop overwrites the volume's transform; multiplying the live
        // one would pile one mirror upon another.
        const comms::cMat4 t = vo->Transform;
        if (SculptHooks::SaveTrajectory != nullptr) SculptHooks::SaveTrajectory();
        for (int n = 1; n < copies.Count(); ++n) {
            const comms::cMat4& m = copies[n];
            comms::cMath::Randomize(seed);
            vo->SetTransform(m * t);
            SurfaceModificatorState::InvB = true;
            if (SculptHooks::MirrorTrajectory != nullptr) SculptHooks::MirrorTrajectory(m);
            PBG.CreatePolynome(vo->InvTransform);
            fn(m);
            SurfaceModificatorState::InvB = false;
            vo->SetTransform(t);
            IRS->SetWorldViewProjTM(wvp);
            SurfaceModificatorState::SymmMul = comms::cVec3(1, 1, 1);
        }
        if (SculptHooks::RestoreTrajectory != nullptr) SculptHooks::RestoreTrajectory();
    }
    // Leaves the background surface in world space for the code that runs afterwards.
    PBG.CreatePolynome(comms::cMat4::Identity);
}

void MakeSymmOp(void (*fn)(const comms::cMat4&)) { MakeSymmOpVO(fn, CurVObj); }

void MakeSymmOp2(void (*fn)(const comms::cMat4&)) { MakeSymmOpVO(fn, CurVObj); }
