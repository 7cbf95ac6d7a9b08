// The reflected parameter, tool and widget classes as the class engine sees them (tested here,
// where all their libraries are linked): each is created by its registered name with its
// defaults, names itself, describes its own data and keeps one class record; and the
// four-character tags of the scene chunks and undo records.
#include "tests/ui/widgets/DeviceTestSupport.h"

#include "ClassEngine/reflection/_WinFont.h"
#include "MC/curves/SplineBox.h"
#include "MC/picking/models/Voxelization.h"
#include "MC/primitives/CubPrim.h"
#include "MC/primitives/CylinderPrims.h"
#include "MC/primitives/HandleParts.h"
#include "MC/primitives/SpherePrim.h"
#include "MC/render/RenderParams.h"
#include "MC/render/Turntables.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/surface/DecimationParams.h"
#include "MC/surface/QuadWizard.h"
#include "MC/tool/CurveProfileImport.h"
#include "MC/tool/CurvesSaver.h"
#include "MC/tool/MergeParams.h"
#include "MC/tool/PickPlaneParams.h"
#include "MC/tool/RectParams.h"
#include "MC/tool/ShowSurfHintClass.h"
#include "MC/tool/WrapToolParams.h"
#include "MC/volume/CommandParams.h"
#include "MC/volume/LayerCommandParams.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxSceneFile.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/ObjBrowser.h"
#include "ui/widgets/PanelWidget.h"
#include "tools/geometry/handles/StrightHandlers.h"
#include "ui/widgets/TextWidget.h"
#include "tests/support/ClassTableRows.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using classrows::Of;
using classrows::Row;

using ReflectedClassTable = wtest::DeviceTest;

// Each row ties a type to its registered name and, where there are defaults worth pinning, to a
// lambda that reads them; a row without a lambda, such as ReqPoly, has no field expectations of
// its own. The lambdas take auto&, so they are handed the object as its concrete type and can read
// its fields without a cast. A new class needs only a new row here, since the loop at the end
// treats all rows alike.
TEST_F(ReflectedClassTable, EveryClassIsMadeByItsNameWithItsDefaultsAndOneClassRecord) {
    const Row rows[] = {
        Of<DecimationParams>("DecimationParams", [](auto& p) { EXPECT_FLOAT_EQ(p.ReductionPercent, 50); }),
        Of<ExportVoxParams>("ExportVoxParams", [](auto& p) { EXPECT_EQ(p.Bits, 1u); }),
        Of<ImportVoxParams>("ImportVoxParams",
                            [](auto& p) {
                                // Literals with a u suffix go with unsigned fields and plain ones
                                // with signed fields, so that the comparison does not mix signs. A
                                // field that changes its signedness should have its literal
                                // changed with it.
                                EXPECT_EQ(p.Bits, 1u);
                                EXPECT_EQ(p.SizeX, 8);
                                EXPECT_EQ(p.SizeY, 8);
                                EXPECT_EQ(p.SizeZ, 8);
                                EXPECT_EQ(p.HeaderSize, 0);
                                EXPECT_FLOAT_EQ(p.SlicePosition, 50);
                            }),
        Of<MergeParams>("MergeParams",
                        [](auto& p) {
                            // Simplification starts switched off, and the degree of 1 stands
                            // beside it regardless; the paint mesh tests put the same pair of
                            // values back into their global parameters around each test.
                            EXPECT_FALSE(p.PerformSimplification);
                            EXPECT_FLOAT_EQ(p.SimpDegree, 1);
                        }),
        Of<CurvImpParam>("CurvImpParam", [](auto& p) { EXPECT_FLOAT_EQ(p.StepY, 1); }),
        Of<CloudParams>("CloudParams",
                        [](auto& p) {
                            EXPECT_FLOAT_EQ(p.CloudScale, 1);
                            EXPECT_FLOAT_EQ(p.CloudSphereRadius, 3);
                        }),
        Of<DenseParam>("DenseParam", [](auto& p) { EXPECT_FLOAT_EQ(p.DensityModulator, 2); }),
        Of<ReqPoly>("ReqPoly"),
        Of<TurnYT>("TurnYT",
                   [](auto& p) {
                       EXPECT_EQ(p.NumFramesInSequence, 64);
                       EXPECT_EQ(p.FrameResolution, 0u);
                   }),
        Of<PickPlaneParams>("PickPlaneParams"),
        Of<WrapToolParams>("WrapToolParams"),
        Of<CurvePeriod>("CurvePeriod",
                        [](auto& p) {
                            // The period is nonzero along Y alone, yet Active is false: a nonzero
                            // default does not by itself switch the period on.
                            EXPECT_FLOAT_EQ(p.PeriodX, 0);
                            EXPECT_FLOAT_EQ(p.PeriodY, 128);
                            EXPECT_FLOAT_EQ(p.PeriodZ, 0);
                            EXPECT_FALSE(p.Active);
                        }),
        Of<ResampleParams>("ResampleParams", [](auto& p) { EXPECT_FLOAT_EQ(p.ResamplingScale, 1); }),
        Of<ExtrudeParams>("ExtrudeParams", [](auto& p) { EXPECT_FLOAT_EQ(p.Extrusion, 2); }),
        Of<HullParams>("HullParams", [](auto& p) { EXPECT_FLOAT_EQ(p.EdgeThickness, 4); }),
        Of<QuadranParams>("QuadranParams",
                          [](auto& p) {
                              // 0.3 has no exact binary form, so the float literal is compared
                              // with EXPECT_FLOAT_EQ, which allows four units in the last place.
                              // Whole numbers such as the 15 below are compared exactly.
                              EXPECT_FLOAT_EQ(p.IntermediateMillions, 0.3f);
                              EXPECT_EQ(p.NrmSmoothingDegree, 15);
                          }),
        Of<QuadranParams2>("QuadranParams2",
                           [](auto& p) {
                               EXPECT_FLOAT_EQ(p.IntermediateKFaces, 180);
                               EXPECT_EQ(p.ApproxPolycount, 3000);
                               EXPECT_EQ(p.AdditionalSmoothing, 2);
                           }),
        Of<ExtraLight>("ExtraLight",
                       [](auto& p) {
                           EXPECT_FLOAT_EQ(p.xPos, 45);
                           EXPECT_FLOAT_EQ(p.yPos, 45);
                           EXPECT_FLOAT_EQ(p.Light_Scatter, 0.05f);
                           // The colour is compared as one unsigned word: 0xFF in the top byte and
                           // 0x80, or 128, in each of the three lower ones. ExShaderParam further
                           // down starts with the same word.
                           EXPECT_EQ(p.Color, 0xFF808080u);
                           EXPECT_FLOAT_EQ(p.Power, 1);
                       }),
        Of<ExShaderParam>("ExShaderParam",
                          [](auto& p) {
                              EXPECT_STREQ(p.ID.GetText(), "");
                              EXPECT_STREQ(p.ShortName.GetText(), "");
                              EXPECT_EQ(p.Type, 0u);
                              EXPECT_EQ(p.Variable, -1);
                              // The braced list copies the four components, so a failure shows the
                              // wrong value but not which of the four held it.
                              for (float c : {p.X, p.Y, p.Z, p.W}) EXPECT_FLOAT_EQ(c, 1);
                              EXPECT_EQ(p.Color, 0xFF808080u);
                          }),
        Of<FolderRoot>("FolderRoot",
                       [](auto& p) {
                           EXPECT_STREQ(p.Name.GetText(), "");
                           EXPECT_EQ(p.SubItems.NValues, 0);
                           // One expectation covers three flags: it fails as soon as one of them
                           // is set, and the message does not tell which.
                           EXPECT_FALSE(p.IsFolder || p.Open || p.Seen);
                       }),
        Of<ShowSurfHintClass>("ShowSurfHintClass"),
        Of<DepLink>("DepLink",
                    [](auto& l) {
                        EXPECT_EQ(l.Weight, 0);
                        EXPECT_TRUE(l.BranchPoints.empty());
                    }),
        Of<FrameWidget>("FrameWidget", [](auto& w) { EXPECT_EQ(w.PoolSize, 440) << "not a block of the frame pool"; }),
        Of<DrawTexRect>("DrawTexRect"),
        Of<PanelWidget>("PanelWidget"),
        Of<TextWidget>("TextWidget"),
        Of<ObjBrowser>("ObjBrowser"),
        Of<PickPtParams>("PickPtParams"),
        Of<PickPtParams2>("PickPtParams2"),
        Of<RectParams>("RectParams"),
        Of<RenderParams>("RenderParams"),
        Of<TurnScr>("TurnScr"),
        Of<VoxShaderParams>("VoxShaderParams"),
        Of<StrightHandlers>("StrightHandlers",
                            [](auto& h) {
                                EXPECT_EQ(h.Pivot1, comms::cVec3(10, 10, 20));
                                EXPECT_EQ(h.Pivot2, comms::cVec3(30, 50, 60));
                                EXPECT_FLOAT_EQ(h.GizmoLength, 100);
                                EXPECT_FLOAT_EQ(h.DirScale, 1);
                                EXPECT_FLOAT_EQ(h.OvrScale, 1);
                                EXPECT_FALSE(h.HandleActive);
                                // The matrix is compared with operator== and no tolerance in the
                                // expectation, so the default has to be the identity itself and
                                // not the product of some computation that lands close to it.
                                EXPECT_TRUE(h.LiveTM == comms::cMat4::Identity);
                            }),
        Of<SpherePrim>("SpherePrim",
                       [](auto& p) {
                           EXPECT_FLOAT_EQ(p.Placer.Radius, 50);
                           // A failed ASSERT returns from this lambda only. The GetScheme check
                           // below is then skipped, but the loop over the other rows still goes
                           // on.
                           ASSERT_NE(p.Placer.Ring, nullptr) << "the placer makes its parts";
                           // The scheme is the address of the primitive's own Placer member, not a
                           // separate object, so the pointer is good only while the primitive
                           // lives and must not be deleted by whoever asks for it.
                           EXPECT_EQ(p.GetScheme(), &p.Placer);
                       }),
        Of<CubPrim>("CubPrim",
                    [](auto& p) {
                        EXPECT_EQ(p.Placer.Sizes, comms::cVec3(50, 50, 50));
                        // 6 is binary 110, so bits 1 and 2 of the mask are set and bit 0 is clear.
                        EXPECT_EQ(p.GetClassMask(), 6u);
                    }),
        Of<EllipsePrim>("EllipsePrim", [](auto& p) { EXPECT_EQ(p.PreviewMesh, nullptr); }),
        Of<CylinderPrim>("CylinderPrim", [](auto& p) { EXPECT_EQ(p.Placer.Pos2, comms::cVec3(0, 100, 0)); }),
        Of<ConePrim>("ConePrim", [](auto& p) { EXPECT_FLOAT_EQ(p.Placer.Radius2, 0.1f); }),
        Of<CapsulePrim>("CapsulePrim", [](auto& p) { EXPECT_FLOAT_EQ(p.CapScale2, 1); }),
        Of<TubePrim>("TubePrim", [](auto& p) { EXPECT_FLOAT_EQ(p.RadiusRelation, 0.5f); }),
        Of<GearPrim>("GearPrim",
                     [](auto& p) {
                         // GearPrim and NGonPrim have the same two fields but opposite defaults:
                         // 16 with PolygonMode off here, 6 with it on in the next row. A change to
                         // one class's defaults must not leak into the other.
                         EXPECT_EQ(p.GearOrder, 16);
                         EXPECT_FALSE(p.PolygonMode);
                     }),
        Of<NGonPrim>("NGonPrim",
                     [](auto& p) {
                         EXPECT_EQ(p.GearOrder, 6);
                         EXPECT_TRUE(p.PolygonMode);
                     }),
        Of<ActiveFaceConnector>("ActiveFaceConnector",
                                [](auto& f) {
                                    EXPECT_EQ(f.Points.NValues, 0);
                                    EXPECT_EQ(f.MoveMode, 7);
                                    EXPECT_EQ(f.Color, 0xffa0a000u);
                                }),
    };
    // Check runs once per row, after the whole table has been built.
    for (const Row& row : rows) classrows::Check(row);
}

TEST_F(ReflectedClassTable, TheFontMemberTypeNamesItselfAndFitsIntegerFields) {
    _WinFont font;
    // new_element hands back a BaseClass pointer that the unique_ptr owns from here on, so the
    // copy is deleted through its base class at the end of the test.
    std::unique_ptr<BaseClass> copy(font.new_element());
    // The cast gives null both for a null copy and for an object of another class; the ASSERT
    // stops the test before the next line dereferences the pointer.
    ASSERT_NE(dynamic_cast<_WinFont*>(copy.get()), nullptr);
    EXPECT_STREQ(copy->GetClassName(), "_WinFont");
    // Both calls pass 4, so the differing answers come from the type name alone: an unsigned int
    // field is accepted and a float field refused.
    EXPECT_TRUE(font.CheckCompartabilityWith("unsigned int", 4));
    EXPECT_FALSE(font.CheckCompartabilityWith("float", 4));
}

// A tag is packed by character code, the first character in bits 24 to 31. For "VCUR" the codes
// are 0x56, 0x43, 0x55 and 0x52, which gives 0x56435552. No device is needed, so this is a plain
// TEST without the fixture.
TEST(ChunkTags, TagsPackTheirFirstCharacterHighest) {
    CurvesSaver curves;
    Volume_Undo volume;
    VoxFlipUndo flip;
    // This is the same word as the "VCUR" case in the table below, so the class's tag and TagWord
    // are held to one byte order. Read the same way, the next two words spell VOL3 and VFLI.
    EXPECT_EQ(curves.GetSaveMagic(), 0x56435552u);
    EXPECT_EQ(volume.GetMagic(), 0x564F4C33u);
    EXPECT_EQ(flip.GetMagic(), 0x56464C49u);
    // Tags shorter than four characters stay left aligned and the unused low bytes are zero: "AB"
    // gives 0x41 in the top byte, 0x42 in the next and 0x0000 below, so 0x41420000.
    const struct {
        const char* tag;
        unsigned word;
    } cases[] = {{"VCUR", 0x56435552u}, {"ABC", 0x41424300u}, {"AB", 0x41420000u}, {"A", 0x41000000u}};
    for (const auto& c : cases) EXPECT_EQ(TagWord(c.tag), c.word) << c.tag;
}

// From scale to count the rule is initial * scale * scale, so 1000 at scale 2 gives 4000. Back
// again it is the square root of the ratio: 250000 / 1000000 is 0.25 and the scale becomes 0.5.
// The first case depends on float arithmetic: in doubles 0.01f squared times 1e6 is about
// 99.999996, which an int conversion would cut to 99.
TEST(ResampleRules, TheCountFollowsTheScaleInSinglePrecisionAndBack) {
    const struct {
        int initial;
        // Scales of -3 and 0 both come back as 0.01, so a scale that is not positive is raised to
        // that floor before the count is worked out from it.
        float scaleBefore;
        // The 7 in the second case is a stale count that has to be overwritten, while the 5 in the
        // last case has to survive because the changed name matches neither field.
        int countBefore;
        // The name picks the direction: the named field is taken as the input and the other is
        // derived from it. A trailing space or an extra digit makes the name unknown, and then
        // both fields keep their values.
        const char* changed;
        float scaleAfter;
        int countAfter;
    } cases[] = {
        {1000000, -3, 0, "ResamplingScale", 0.01f, 100},  // 1e6 * 0.01f * 0.01f is 100 in floats
        {1000000, 0, 7, "ResamplingScale", 0.01f, 100},
        {1000, 2, 0, "ResamplingScale", 2, 4000},
        {1000000, 1, 250000, "RequiredPolycount", 0.5f, 250000},
        {1000000, 0.7f, 0, "RequiredPolycount", 0.7f, 0},     // a count of 0 leaves the scale
        {0, 0.7f, 250000, "RequiredPolycount", 0.7f, 250000}, // nothing to compare with
        {1000000, 0.7f, 250000, "RequiredPolycount ", 0.7f, 250000}, // the name must match whole
        {1000000, 2, 5, "ResamplingScale2", 2, 5},
    };
    for (const auto& c : cases) {
        ResampleParams p;
        // All three fields are set before the call, because OnChangeMember works on the object's
        // current state and gets only the name of the changed member, not its new value.
        p.InitialPolycount = c.initial;
        p.ResamplingScale = c.scaleBefore;
        p.RequiredPolycount = c.countBefore;
        p.OnChangeMember(nullptr, nullptr, nullptr, c.changed);
        // The scale is compared with float tolerance because it may come from a square root; the
        // count below must match exactly.
        EXPECT_FLOAT_EQ(p.ResamplingScale, c.scaleAfter) << c.changed << " " << c.initial;
        EXPECT_EQ(p.RequiredPolycount, c.countAfter) << c.changed << " " << c.initial;
    }
}

} // namespace
