// The disk cache of idle layers: caching empties a volume or leaves a reduced proxy, uncaching
// brings back every cell and the layer's transform, and a cache file that cannot be written or
// read changes nothing.
#include "SphereScene.h"

#include "ClassEngine/reflection/MemoryBinStream.h"

#include <cmath>
#include <fstream>
#include <iterator>

using sculpttest::Snapshot;
using sculpttest::WithoutEmpty;

namespace {

// Stream buffer iterators read raw bytes, where formatted reading would skip white space. A file
// that cannot be opened gives an empty vector.
std::vector<char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file with the first n bytes, which is how the truncated files are made. n must not
// exceed bytes.size(); n = 0 leaves an empty file.
void WriteBytes(const std::string& path, const std::vector<char>& bytes, std::size_t n) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(n));
}

// The largest |coordinate| of a voxel at or above the surface density.
int SolidExtent(VolumeObject& volume) {
    int extent = 0;
    ForEachCell(volume, [&](const tri_DWORD& k, const VolumeCell* c) {
        // One counter covers the 8 x 8 x 8 voxels, three bits per axis: s = 330 gives i = 2, j =
        // 1, l = 5.
        for (int s = 0; s < 512; ++s) {
            const int i = s & 7, j = (s >> 3) & 7, l = s >> 6;
            // A cell without a block has one density for all its voxels.
            const unsigned short d = c->Vox != nullptr ? c->Vox[CellSampleIndex(i, j, l)] : c->Uniform;
            if (d < kSurfaceDensity) continue;
            // Cell index times 8 plus the offset is the voxel coordinate: cell -2 with offset 3 is
            // voxel -13. A volume with no solid voxel leaves the extent at 0.
            extent = std::max({extent, std::abs(8 * k.x + i), std::abs(8 * k.y + j), std::abs(8 * k.z + l)});
        }
    });
    return extent;
}

} // namespace

TEST_F(SphereScene, MethodZeroEmptiesTheVolumeAndUncachingGivesItBack) {
    // Empty cells are left out on both sides, so the comparison is about content and not about
    // which empty cells happen to exist.
    const auto before = WithoutEmpty(Snapshot(*v));
    const auto transform = Matrix(layer->GetMatrix());
    ASSERT_TRUE(v->ToCache());
    EXPECT_TRUE(v->InCache);
    EXPECT_EQ(v->GetCellCount(), 0);
    // -1 stands for "no proxy", in contrast to the positive scale in the next test.
    EXPECT_EQ(layer->ProxyScale, -1);
    EXPECT_TRUE(Exists(CacheFile()));
    // A successful caching also ends the undo history, including the step file on disk.
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_FALSE(Exists(UndoMaster::StepPath(0)));
    // Taken while the volume is still cached, so that the deletion of this very file can be
    // checked after uncaching.
    const std::string file = CacheFile();

    ASSERT_TRUE(v->FromCacheEx());
    EXPECT_FALSE(v->InCache);
    EXPECT_TRUE(WithoutEmpty(Snapshot(*v)) == before);
    EXPECT_EQ(Matrix(layer->GetMatrix()), transform);
    EXPECT_EQ(Matrix(v->Transform), transform);
    EXPECT_FALSE(Exists(file));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SphereScene, MethodTwoKeepsAProxyAtItsScaleAndUncachingRestoresTheTransform) {
    const auto before = WithoutEmpty(Snapshot(*v));
    const comms::cMat4 transform = layer->GetMatrix();
    const int extent = SolidExtent(*v);
    AppOptionsFrameState::CachingMethod = 2;
    ASSERT_TRUE(v->ToCache());
    EXPECT_FLOAT_EQ(layer->ProxyScale, 0.2475f);
    EXPECT_TRUE(v->SurfMode);
    // The proxy's voxel coordinates shrink by 0.2475, so the layer's matrix has to grow by 1 /
    // 0.2475, about 4.04, to make up for it.
    const comms::cMat4 expected = comms::cMat4().Scaling(1 / 0.2475f) * transform;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(layer->GetMatrix().m[i], expected.m[i], 1e-4f) << i;
    // The proxy is the sphere at a quarter of its voxel size, so it shows at the same size.
    EXPECT_NEAR(SolidExtent(*v), extent * 0.2475f, 1.5f);
    EXPECT_GT(v->GetPolycount(), 0);

    ASSERT_TRUE(v->FromCacheEx());
    // The voxels must come back exactly, although the volume held a reduced proxy in the meantime.
    // Only the matrix may differ by rounding.
    EXPECT_TRUE(WithoutEmpty(Snapshot(*v)) == before);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(layer->GetMatrix().m[i], transform.m[i], 1e-5f) << i;
}

TEST_F(SphereScene, CacheFileNamesAreTheProgramsOwnAndNeverShared) {
    // Layer and volume both get a name with path parts, so the check below catches either one if
    // it slips into the file name.
    layer->Name.Assign("../../evil/name");
    v->Name.Assign("../../evil/name");
    VolumeObject* w = NewVolume("Other");
    NewLayer(&RootVTree, w);
    ASSERT_TRUE(v->ToCache());
    ASSERT_TRUE(w->ToCache());
    EXPECT_TRUE(IsOwnCacheFileName(v->CacheFileName.GetText())) << v->CacheFileName.GetText();
    EXPECT_EQ(std::string(v->CacheFileName.GetText()).find("evil"), std::string::npos);
    EXPECT_STRNE(v->CacheFileName.GetText(), w->CacheFileName.GetText());
    // A name already taken by a file is stepped over.
    for (int i = 0; i < 20; ++i) {
        // Each round leaves a file under the name it was given, so the next call must come up with
        // another one.
        const std::string name = NewCacheFileName(*v);
        EXPECT_FALSE(Exists(ConfinedCachePath(name.c_str())));
        WriteBytes(ConfinedCachePath(name.c_str()), {}, 0);
    }
    struct Case {
        const char* name;
        bool own;
    };
    // Accepted is the exact prefix "Cache", one separator of either kind and then a plain name. A
    // further separator, two dots anywhere, a missing name or another case of the prefix is
    // refused; "a..b" fails too, although it would not leave the folder.
    for (const Case& c : {Case{"Cache/V1_2.volume", true}, Case{"Cache/a/b.volume", false}, Case{"Cache\\a.volume", true},
                          Case{"Cache/..", false}, Case{"Cache/a..b", false}, Case{"Cache/", false},
                          Case{"/etc/passwd", false}, Case{"cache/x.volume", false}, Case{"Cache/a\\b", false}}) {
        EXPECT_EQ(IsOwnCacheFileName(c.name), c.own) << c.name;
    }
}

TEST_F(SphereScene, AFailedCacheWriteKeepsTheVolumeAndTheHistory) {
    const auto before = WithoutEmpty(Snapshot(*v));
    // A file where the cache folder should be: nothing can be written below it.
    const std::string cache = CacheFolder();
    std::system(("rm -rf '" + cache + "'").c_str());
    // CacheFolder() ends with a separator, which is cut off to get a name a file can have.
    WriteBytes(cache.substr(0, cache.size() - 1), {'x'}, 1);
    EXPECT_FALSE(v->ToCache());
    // Removed before the checks, so the blocking file is gone whatever they find.
    std::remove(cache.substr(0, cache.size() - 1).c_str());
    EXPECT_FALSE(v->InCache);
    EXPECT_STREQ(v->CacheFileName.GetText(), "");
    EXPECT_TRUE(WithoutEmpty(Snapshot(*v)) == before);
    // The step from before is still there, whereas a successful caching sets the level to 0. The
    // history may go only once the file is written.
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_TRUE(Told("can't write the cache file"));
}

TEST_F(SphereScene, ADamagedCacheFileIsRefusedByNameAndChangesNothing) {
    // One cell with a small surface keeps the file short enough to cut at every byte.
    v->Clear();
    sculpttest::MakeSphere(*v, 4, 2.5f, 0, 0);
    Remesh(*v);
    // Caching clears the undo history, so the single step the checks rely on is made after it, by
    // CreateBackup and Drop.
    ASSERT_TRUE(v->ToCache());
    const std::string name = v->CacheFileName.GetText();
    const std::string path = CacheFile();
    const std::vector<char> whole = FileBytes(path);
    ASSERT_GT(whole.size(), 100u);
    v->CreateBackup(0, 0, 0);
    Volume_Undo::Drop();
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    // The state after each refused load: still cached, still without cells, history untouched and
    // a message naming the file. Messages are cleared first, so an earlier attempt cannot satisfy
    // Told.
    const auto refused = [&](const char* what) {
        Messages().clear();
        EXPECT_FALSE(v->FromCache()) << what;
        EXPECT_TRUE(v->InCache) << what;
        EXPECT_EQ(v->GetCellCount(), 0) << what;
        EXPECT_TRUE(Told(name)) << what;
        EXPECT_EQ(UndoMaster::UndoLevel, 1) << what;
    };
    // Tries every length from 0 up to one byte short of the whole. The full length is left out
    // because it would load.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        WriteBytes(path, whole, n);
        refused(("truncated at " + std::to_string(n)).c_str());
        EXPECT_TRUE(Exists(path));
        // Stops at the first bad length, or the same failure could be reported for each one that
        // follows.
        if (HasFailure()) return;
    }
    // A triangle corner naming a vertex beyond the cell's list.
    std::vector<char> bad = whole;
    // The undamaged record has to pass the check first, so that a later refusal can be put down to
    // the changed index.
    MemoryBinStream probe;
    probe.Write(whole.data(), static_cast<long long>(whole.size()));
    ASSERT_TRUE(CheckVolumeRecord(probe));
    bool damaged = false;
    // Find the first cell surface: a vertex count followed by its 28-byte records, then an index count.
    for (std::size_t at = 0; at + 8 < bad.size() && !damaged; ++at) {
        unsigned vertices = 0, indices = 0;
        std::memcpy(&vertices, &bad[at], 4);
        // The vertex limit is tested before the product is used, and there must be room for the
        // index count and one triangle of three 2-byte indices. This keeps the reads below inside
        // the buffer.
        if (vertices == 0 || vertices > 5000 || at + 4 + 28 * vertices + 4 + 6 > bad.size()) continue;
        std::memcpy(&indices, &bad[at + 4 + 28 * vertices], 4);
        if (indices == 0 || indices % 3 != 0 || indices > 30000) continue;
        const std::size_t first = at + 8 + 28 * vertices;
        unsigned short index = 0;
        std::memcpy(&index, &bad[first], 2);
        if (index >= vertices) continue;
        // Valid indices end at vertices - 1, so the count itself is the smallest one out of range.
        const unsigned short beyond = static_cast<unsigned short>(vertices);
        std::memcpy(&bad[first], &beyond, 2);
        MemoryBinStream check;
        check.Write(bad.data(), static_cast<long long>(bad.size()));
        // Other bytes can look like a surface by chance. If the record still passes, the old index
        // is put back and the search goes on.
        damaged = !CheckVolumeRecord(check);
        if (!damaged) std::memcpy(&bad[first], &index, 2);
    }
    ASSERT_TRUE(damaged);
    WriteBytes(path, bad, bad.size());
    refused("index out of range");
    std::remove(path.c_str());
    refused("missing");
    // Stored names outside the accepted form; the message must quote the name as it was stored.
    for (const char* stored : {"Cache/../x.volume", "Cache/sub/x.volume", "/tmp/x.volume"}) {
        v->CacheFileName.Assign(stored);
        Messages().clear();
        EXPECT_FALSE(v->FromCache()) << stored;
        EXPECT_TRUE(v->InCache);
        EXPECT_TRUE(Told(stored)) << stored;
    }
    // With the whole file and the right name back, loading works, so the refusals above left the
    // volume in a state it can recover from.
    WriteBytes(path, whole, whole.size());
    v->CacheFileName.Assign(name.c_str());
    EXPECT_TRUE(v->FromCache());
    EXPECT_GT(v->GetCellCount(), 0);
}

TEST_F(SphereScene, VisibleLayersAreCachedAndUncachedOnceEach) {
    NewLayer(&RootVTree, v, true);  // an instance: a second entry of the same volume
    VolumeObject* w = NewVolume("Second");
    NewLayer(&RootVTree, w);
    sculpttest::MakeSphere(*w, 0, 6, -1, 0);
    const auto before = WithoutEmpty(Snapshot(*w));
    VORenderQueue::LastVisTree.Clear();
    // Fills the list that CacheVis and UnCacheVis work from. It holds three entries for two
    // volumes, because the instance is listed as well.
    RootVTree.ProcessNode(VORenderQueue::LastVisTree, true, false);
    ASSERT_EQ(VORenderQueue::LastVisTree.NValues, 3);
    CacheVis();
    EXPECT_TRUE(v->InCache);
    EXPECT_TRUE(w->InCache);
    CacheVis();  // nothing more to cache
    // Two files for three entries: the shared volume is written once, and the second CacheVis adds
    // nothing. The shell's test command returns 0 when the count is right.
    EXPECT_EQ(std::system(("test $(ls '" + CacheFolder() + "' | wc -l) -eq 2").c_str()), 0);
    UnCacheVis();
    EXPECT_FALSE(v->InCache);
    EXPECT_FALSE(w->InCache);
    EXPECT_TRUE(WithoutEmpty(Snapshot(*w)) == before);
    EXPECT_TRUE(Messages().empty());

    CurVObj = w;
    // Acts on the current volume and not on the visible list.
    CacheLayer();
    EXPECT_TRUE(w->InCache);
    // The volume's address is passed as a number. It has to be looked up among the known volumes
    // before use, as the call with 12345 shows.
    CacheClick(reinterpret_cast<long long>(w));
    EXPECT_FALSE(w->InCache);
    CacheClick(12345);  // no volume has this address
}

TEST_F(SphereScene, ACachedLayerTravelsThroughTheSceneFileAndComesBackWhole) {
    // A ball on one side of the sphere makes the shape uneven, so a mirrored or turned result
    // would not compare equal.
    sculpttest::BallCentre = comms::cVec3(0, 0, 20);  // on the surface
    sculpttest::BallRadius = 5;
    v->CreateFuncShape(sculpttest::Ball, sculpttest::BallCentre,
                       sculpttest::BoxAround(sculpttest::BallCentre, sculpttest::BallRadius), 0, false, false, false);
    v->UpdateMesh(false);
    Volume_Undo::Drop();
    const auto before = WithoutEmpty(Snapshot(*v));
    const comms::cMat4 transform = layer->GetMatrix();
    AppOptionsFrameState::CachingMethod = 2;
    ASSERT_TRUE(v->ToCache());
    const std::string file = CacheFile();

    MemoryBinStream vcsh, record;
    DynArray<VolumeObject*, 15> all;
    all.Add(v);
    // One stream takes the contents of the cache files, the other the volume record.
    StoreVCSH(vcsh, all);
    v->Store(record, nullptr, false);
    // With the file and the scene gone, whatever comes back must come from the two streams.
    std::remove(file.c_str());
    ClearScene();
    ASSERT_FALSE(Exists(file));

    vcsh.SetReadPos(0);
    record.SetReadPos(0);
    ASSERT_TRUE(RestoreVCSH(vcsh, "the scene"));
    ASSERT_TRUE(VolumeObject::Restore(record, "the scene"));
    ASSERT_TRUE(Exists(file));
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 1);
    // The old layer and volume pointers ended with ClearScene, so both are fetched again from the
    // restored tree.
    layer = RootVTree.ChildObjects[0];
    v = layer->Volume;
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->InCache);
    EXPECT_FLOAT_EQ(layer->ProxyScale, 0.2475f);
    ASSERT_TRUE(v->FromCacheEx());
    EXPECT_FALSE(v->InCache);
    EXPECT_TRUE(WithoutEmpty(Snapshot(*v)) == before);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(layer->GetMatrix().m[i], transform.m[i], 1e-5f) << i;
    EXPECT_FALSE(Exists(file));
    EXPECT_TRUE(Messages().empty());
}
