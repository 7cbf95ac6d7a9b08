// The selection transforms and the symmetry helpers: they compute from the drag-start
// positions, weigh by degree and mobility, and blend with the mirror image near the plane.
#include "SculptFixture.h"

#include "retopo/polysculpt/SculptSymmetry.h"

using namespace sculpttest;

namespace {

// Checks how the pool's drag transforms and the mirror helpers place points. The fixture selects
// vertices 5, 6 and 9 of a 4 x 4 vertex grid with degrees 1, 0.5 and 0.25, builds the selection
// lists from those degrees and then starts the drag, which fixes DragStartPos. A test that changes
// degrees rebuilds the lists before it transforms. The symmetry tests set the GeneralPen values
// and the mesh scale first and then call PrepareSymmParams, which derives the mirror state from
// them.
class Transforms : public SculptScene {
protected:
    void SetUp() override {
        SculptScene::SetUp();
        Grid(3, 3);
        Pool().SelDegree[5] = 1;
        Pool().SelDegree[6] = 0.5f;
        Pool().SelDegree[9] = 0.25f;
        Pool().CreateSelLists();
        Pool().StartDrag();
    }
};

} // namespace

TEST_F(Transforms, IdentityMatrixLeavesEverySelectedVertexAtItsDragStart) {
    // Moved after the drag started: the transform computes from the drag start, not from here.
    for (int v : {5, 6, 9}) SetVertexPosition(PMS, v, Pos(v) + comms::cVec3(0.3f, 0.2f, 0.1f));
    // Vertices 6 and 9 return fully despite their partial degrees: the degree weighs the offset
    // from the drag start, and here that offset is zero.
    Pool().ApplyTransform(comms::cMat4::Identity);
    for (int v : {5, 6, 9}) ExpectNear(Pos(v), Pool().DragStartPos[v]);
}

TEST_F(Transforms, TranslationRepeatedInOneDragDoesNotAccumulate) {
    const comms::cVec3 d(0, 0, 2);
    Pool().ApplyTranslation(comms::cVec3::Zero, d);
    std::vector<comms::cVec3> once;
    for (int v = 0; v < PMS.Verts.NValues; ++v) once.push_back(Pos(v));
    // The vector is the whole offset since the drag start, so passing it again gives z = 2 for
    // vertex 5 once more, not 4.
    Pool().ApplyTranslation(comms::cVec3::Zero, d);
    for (int v = 0; v < PMS.Verts.NValues; ++v) ExpectNear(Pos(v), once[size_t(v)]);
    // Weighted by the degree: half a move for degree 0.5, none for an unselected vertex.
    EXPECT_FLOAT_EQ(Pos(5).z, 2);
    EXPECT_FLOAT_EQ(Pos(6).z, 1);
    EXPECT_FLOAT_EQ(Pos(0).z, 0);
}

TEST_F(Transforms, FrozenVertexNeverMovesYetIsRecordedForUndo) {
    // Vertex 5 has degree 1, so the zero mobility is all that holds it still.
    Pool().FreezeK[5] = 0;
    const comms::cVec3 before = Pos(5);
    comms::cMat4 shift;
    shift.Translation(comms::cVec3(1, 1, 1));
    Pool().ApplyTransform(shift);
    ExpectNear(Pos(5), before);
    Pool().ApplyTranslation(comms::cVec3::Zero, comms::cVec3(3, 0, 0));
    ExpectNear(Pos(5), before);
    Pool().ApplyScaleTransform(comms::cVec3(1, 0, 0), comms::cVec3(1, 0, 0));
    ExpectNear(Pos(5), before);
    Pool().ApplyRotateTransform(comms::cVec3(3, 0, 0), comms::cVec3(0, 1, 0));
    ExpectNear(Pos(5), before);
    EXPECT_NE(Pool().UndoPos.get(5, 0, false), nullptr);
    EXPECT_EQ(Pool().VertMarks[5], 1);
}

TEST_F(Transforms, ScaleFromTheScaledCentreKeepsTheSelectionWhereItIs) {
    const comms::cVec3 centre = Pool().GetCenter(true);
    // The grab point coincides with the centre, so a ratio of distances from the centre would have
    // a zero divisor.
    Pool().ApplyScaleTransform(centre * PMS.Scale, comms::cVec3(1, 1, 0));
    for (int v = 0; v < PMS.Verts.NValues; ++v) {
        EXPECT_TRUE(std::isfinite(Pos(v).x));
        ExpectNear(Pos(v), Pool().DragStartPos[v]);
    }
}

TEST_F(Transforms, ScaleFactorOneReturnsToTheDragStart) {
    const comms::cVec3 c = Pool().GetCenter(true);
    // a + v at the same distance from the centre as a.
    Pool().ApplyScaleTransform(c + comms::cVec3(2, 0, 0), comms::cVec3(-2, 2, 0));
    for (int v : {5, 6, 9}) ExpectNear(Pos(v), Pool().DragStartPos[v]);
}

TEST_F(Transforms, RotationByAQuarterTurnAboutTheCentre) {
    // Equal degrees put the centre midway between 5 and 6. The drag start taken in SetUp still
    // holds, since nothing has moved yet.
    Pool().SelDegree[6] = 1;
    Pool().SelDegree[9] = 0;
    Pool().CreateSelLists();
    const comms::cVec3 c = Pool().GetCenter(true);  // midway between vertices 5 and 6
    ExpectNear(c, comms::cVec3(1.5f, 1, 0));
    // The grab point goes from c + (1, 0, 0) to c + (0, 1, 0). Vertex 5, at offset (-0.5, 0),
    // turns to (0, -0.5) and lands at (1.5, 0.5).
    Pool().ApplyRotateTransform(c + comms::cVec3(1, 0, 0), comms::cVec3(-1, 1, 0));
    ExpectNear(Pos(5), comms::cVec3(1.5f, 0.5f, 0));
    ExpectNear(Pos(6), comms::cVec3(1.5f, 1.5f, 0));
}

TEST_F(Transforms, EmptySelectionTransformsNothing) {
    Pool().ClearSelection();
    Pool().ApplyTransform(comms::cMat4::Identity);
    Pool().ApplyRotateTransform(comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0));
    EXPECT_TRUE(HashEmpty(Pool().UndoPos));
}

TEST_F(SculptScene, DegreeAcrossTheMirrorPlane) {
    GeneralPen::SymmetryMask = 1;
    GeneralPen::PenRadius = 2;
    GeneralPen::SymmCenter = comms::cVec3(1, 0, 0);
    PMS.Scale = 1;
    PrepareSymmParams();
    const struct {
        float x, degree;
    } cases[] = {{1, 0.5f}, {3, 1}, {-1, 0}, {2, 0.75f}, {10, 1}, {-10, 0}};
    // The cases fit 0.5 + (x - 1) / 4 clamped to 0..1, a ramp one pen radius wide on each side of
    // the plane x = 1: x = 2 gives 0.75.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GetDegreeWhereIsPoint(comms::cVec3(c.x, 5, 5)), c.degree) << c.x;
    GeneralPen::SymmetryMask = 0;
    EXPECT_FLOAT_EQ(GetDegreeWhereIsPoint(comms::cVec3(-10, 0, 0)), 1);
}

TEST_F(SculptScene, SymmetryOnXAndZMirrorsAcrossZOnly) {
    GeneralPen::SymmetryMask = 5;
    GeneralPen::SymmCenter = comms::cVec3::Zero;
    PMS.Scale = 2;
    PrepareSymmParams();
    // Mask 5 has the x and z bits, yet x neither flips nor decides the side of a point.
    ExpectNear(MirrDirVect, comms::cVec3(0, 0, 1));
    ExpectNear(GetOppositePoint(comms::cVec3(1, 2, 3)), comms::cVec3(1, 2, -3));
    ExpectNear(GetOppositePoint2(comms::cVec3(1, 2, 3)), comms::cVec3(1, 2, -3));
    EXPECT_TRUE(CheckWhereIsPoint(comms::cVec3(-5, 0, 1)));
    EXPECT_FALSE(CheckWhereIsPoint(comms::cVec3(5, 0, -1)));
}

TEST(SculptDrag, MirroredDragVectorBySymmetryMask) {
    const comms::cVec3 d(1, 2, 3);
    const struct {
        int mask;
        comms::cVec3 expected;
    } cases[] = {{0, {1, 2, 3}},  {1, {-1, 2, 3}}, {2, {1, -2, 3}},  {3, {1, 2, 3}},
                 {4, {1, 2, -3}}, {5, {-1, 2, -3}}, {6, {1, -2, -3}}, {7, {1, 2, -3}}};
    // Unlike the point mirror above, mask 5 flips both x and z here. The x and y bits cancel each
    // other when both are set, so masks 3 and 7 leave x and y alone.
    for (const auto& c : cases) ExpectNear(SculptTool::MirrorDrag(d, c.mask), c.expected);
}
