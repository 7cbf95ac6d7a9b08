// Geometry blocks of the older versions, made by hand: each version's face fields are read in
// its own layout, and the first two forms make one layer from their surface points.
#include "SceneFileFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;

// One quad with a 2 x 2 grid (from the header for the versions before "SUR6").
Bytes Geometry(int v) {
    Bytes g;
    for (unsigned w : {2u, 0u, 4u, 4u, 1u}) Put(g, w);
    // Corner k sits at (k % 2, k / 2), so the corners run row by row: 0 (0,0), 1 (1,0), 2 (0,1), 3
    // (1,1).
    for (int k = 0; k < 4; ++k) {
        Put(g, unsigned(k));
        Put(g, 0);
        for (float f : {float(k % 2), float(k / 2), 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) PutF(g, f);
        if (v >= 4) PutF(g, 0), PutF(g, 0);
    }
    for (float f : {0.f, 0.f, 1.f}) PutF(g, f);
    // The fourth float is 0.5 for every version, so the test can tell a W that was read from one
    // that was set to 1.
    for (int k = 0; k < 4; ++k) {
        for (float f : {float(k % 2), float(k / 2), 0.f, 0.5f}) PutF(g, f);
        Put(g, 0);
    }
    // Each table's byte size covers its count and five 8-byte pairs: 4 + 5 * 8 = 44. The order 0,
    // 1, 3, 2, 0 walks the quad's border and closes it; 0, 1, 2, 3 would cross it.
    for (int table = 0; table < 2; ++table) {
        Put(g, 4 + 5 * 8);
        Put(g, 5);
        for (unsigned c : {0u, 1u, 3u, 2u, 0u}) Put(g, 0), Put(g, c);
    }
    Put(g, 1);
    g.push_back(0);
    for (int k = 0; k < 4; ++k) Put(g, 0xFFFFFFFFu);
    // These checks follow the order of the fields in the block, not of the versions; swapping them
    // would shift every later byte.
    if (v >= 7) Put16(g, 0), Put16(g, 0);
    if (v >= 6) Put16(g, 2), Put16(g, 2);
    if (v >= 3) Put(g, 0), Put(g, 0);
    if (v >= 5) PutF(g, 3.5f);
    // Below version 2 a texel holds its own displacement, colour and opacity; from 2 on those move
    // to the layer records below, with the same values.
    for (int t = 0; t < 4; ++t) {
        if (v >= 2) {
            for (float f : {0.f, 0.f, 0.f, 1.f}) PutF(g, f);
            continue;
        }
        for (float f : {float(t), 7.f, 0.f, 0.f, 0.f, 1.f}) PutF(g, f);
        Put(g, 0x00112233u + unsigned(t));
        PutF(g, 1.0f);
        if (v == 1) {
            PutF(g, 1.0f);
            for (float f : {0.f, 0.f, 1.f}) PutF(g, f);
        }
    }
    if (v >= 2) {
        Put(g, 1);
        Put(g, 0);
        for (int t = 0; t < 4; ++t) {
            Put(g, 0x00112233u + unsigned(t));
            for (float f : {float(t), 7.f, 0.f, 1.f}) PutF(g, f);
        }
    }
    return g;
}

TEST_F(SceneFile, EveryGeometryVersionReadsItsOwnLayout) {
    // The number picks the layout that Geometry writes; SUR9 shares layout 7 with SAR7.
    const std::pair<const char*, int> versions[] = {{"SURF", 0}, {"SUR1", 1}, {"SUR2", 2}, {"SUR3", 3}, {"SUR4", 4},
                                                    {"SUR5", 5}, {"SAR6", 6}, {"SAR7", 7}, {"SUR9", 7}};
    for (const auto& [tag, v] : versions) {
        SCOPED_TRACE(tag);
        PMS.Clear(false);
        const Bytes geometry = Geometry(v);
        Bytes file;
        PutTag(file, "MESH", 1);
        PutTag(file, "NSYZ", 0);
        PutTag(file, tag, unsigned(geometry.size()));
        file.insert(file.end(), geometry.begin(), geometry.end());
        WriteFile(Path("old.hrb"), file);
        ASSERT_TRUE(LoadMesh(PMS, Path("old.hrb").c_str())) << LogSince();
        ASSERT_EQ(PMS.Faces.NValues, 1);
        const OneFace& f = PMS.Faces[0];
        EXPECT_EQ(f.TexW, 2);
        EXPECT_EQ(f.TexH, 2);
        EXPECT_FLOAT_EQ(f.Stored, v >= 5 ? 3.5f : 0.0f);
        EXPECT_FLOAT_EQ(PMS.Verts[1].W, v < 2 ? 1.0f : 0.5f);
        ASSERT_EQ(f.NumLayers, 1);
        // Texel 3 was written with 0x00112233 + 3 and displacement x = 3, so a slip in the texel
        // stride shows here.
        EXPECT_EQ(f.Layers[0].Points[3].Color, 0x00112236u);
        EXPECT_FLOAT_EQ(f.Layers[0].Points[3].Disp.x, 3.0f);
        EXPECT_FLOAT_EQ(f.Layers[0].Points[3].Opacity, 1.0f);
        EXPECT_FLOAT_EQ(f.Points[2].BaseN.z, 1.0f);
        EXPECT_EQ(PMS.Layers.NValues, 1);
    }
}

} // namespace
