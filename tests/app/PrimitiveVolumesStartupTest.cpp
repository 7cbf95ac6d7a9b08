// Every fixed primitive shape, created in a volume through the merges the program's start-up
// wires, fills the volume its formula gives, within 2 %, and the box exactly its voxels. The
// capsule's two caps and open body are voxelised together as one closed solid.
#include "MC/primitives/CubPrim.h"
#include "MC/primitives/CylinderPrims.h"
#include "MC/primitives/PrimLib.h"
#include "MC/primitives/SpherePrim.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "app/Startup.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "tests/MC/sculpt/SculptFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

using comms::cVec3;

constexpr double kPi = 3.14159265358979323846;

// What the volume holds, each voxel counted once (the overlap samples of a block belong to its
// neighbour): the voxels inside the surface (density at or above the iso level), and the volume
// the densities fill, a voxel counting its density's share of full.
struct Filled {
    int Solid = 0;
    double Volume = 0;
};
Filled FilledBy(VolumeObject& v) {
    Filled f;
    for (const auto& cell : sculpttest::Snapshot(v))
        for (int k = 0; k < 8; ++k)
            for (int j = 0; j < 8; ++j)
                for (int i = 0; i < 8; ++i) {
                    const unsigned short d = cell.second[size_t(i + 9 * j + 81 * k)];
                    f.Solid += d >= 32768 ? 1 : 0;
                    f.Volume += d / 65535.0;
                }
    return f;
}

std::unique_ptr<BasePrim> Cylinder(CylinderPrim* shape, cVec3 from, cVec3 to, float r1, float r2) {
    shape->Placer.SetParams(from, to, r1, r2, 1, 1);
    return std::unique_ptr<BasePrim>(shape);
}

// The shipped preset meshes, read through the library that builds their render meshes on a
// recording device.
class PrimitiveVolumes : public ::testing::Test {
protected:
    void SetUp() override {
        comms::cRender::SetInstance(&m_Device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        const char* folder = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        m_Folder = folder != nullptr ? folder : "";
        comms::cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
        comms::cMeshIO::Init();
        InstallStartupHooks();
    }
    void TearDown() override {
        CurVObj = nullptr;
        FreeMeshLib();
        comms::cIO::SetDefaultSourceFolder(m_Folder.c_str());
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
    }
    comms::cRecordingDevice m_Device;
    std::string m_Folder;
};

// The shapes lie on the voxel grid as a user's typed coordinates put them (the capsule is the one
// from (64, 40, 64) to (64, 90, 64) with radius 12); their surfaces' voxels count by the share of
// them that the density fills.
TEST_F(PrimitiveVolumes, EveryFixedShapeFillsTheVolumeOfItsFormula) {
    const cVec3 from(64, 40, 64), to(64, 90, 64), centre(64.5f, 64.5f, 64.5f);
    const double h = 50;
    const struct Case {
        const char* what;
        std::function<std::unique_ptr<BasePrim>()> make;
        double formula;
        int solid;  // the voxels at or above the iso level, where the grid gives them exactly; -1 not
    } cases[] = {
        {"box",
         [&] {
             auto* box = new CubPrim;
             box->Placer.Position = centre;
             box->Placer.Sizes = cVec3(10, 15, 20);
             return std::unique_ptr<BasePrim>(box);
         },
         20.0 * 30 * 40, 20 * 30 * 40},
        {"sphere",
         [&] {
             auto* sphere = new SpherePrim;
             sphere->Placer.SetParams(centre, 20);
             return std::unique_ptr<BasePrim>(sphere);
         },
         4 * kPi / 3 * 20 * 20 * 20, -1},
        {"ellipsoid",
         [&] {
             auto* ellipse = new EllipsePrim;
             ellipse->Placer.Position = centre;
             ellipse->Placer.Sizes = cVec3(20, 12, 16);
             return std::unique_ptr<BasePrim>(ellipse);
         },
         4 * kPi / 3 * 20 * 12 * 16, -1},
        {"cylinder", [&] { return Cylinder(new CylinderPrim, from, to, 16, 16); }, kPi * 16 * 16 * h, -1},
        {"cone", [&] { return Cylinder(new ConePrim, from, to, 16, 0.1f); },
         kPi * h / 3 * (16 * 16 + 16 * 0.1 + 0.1 * 0.1), -1},
        {"capsule: the body and a half ball at each end", [&] { return Cylinder(new CapsulePrim, from, to, 12, 12); },
         kPi * 12 * 12 * h + 4 * kPi / 3 * 12 * 12 * 12, -1},
        {"tube",
         [&] {
             auto* tube = new TubePrim;
             tube->RadiusRelation = 0.5f;
             return Cylinder(tube, from, to, 20, 20);
         },
         kPi * (20 * 20 - 10 * 10) * h, -1},
    };
    for (const Case& c : cases) {
        VolumeObject volume;
        CurVObj = &volume;
        c.make()->CreateObject(&volume, 0);
        const Filled filled = FilledBy(volume);
        EXPECT_NEAR(filled.Volume, c.formula, 0.02 * c.formula) << c.what;
        if (c.solid >= 0) {
            EXPECT_EQ(filled.Solid, c.solid) << c.what << ": its faces lie between voxels";
        }
    }
}

}  // namespace
