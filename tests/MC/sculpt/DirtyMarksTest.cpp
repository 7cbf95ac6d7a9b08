// The marks a dab leaves for the surface update: on a meshed 256^3 sphere, a sequence of dabs of
// radius 10 marks exactly the cells whose samples each dab changed, the update in between
// consuming the marks of the dab before.
#include "SculptFixture.h"

#include "ui/tools/ModificatorState.h"

#include <set>

using namespace sculpttest;

namespace {

constexpr float kCentre = 128, kRadius = 100, kDab = 10;

struct Dab {
    const char* name;
    comms::cVec3 at;
    int subtract;   // 0 union, 1 subtraction; -1 smoothing
    bool scratch;   // the union written through scratch blocks
    bool changes;   // false where the dab can change no sample
};

// The samples of every cell within two cells of the dab's box.
std::map<Key, std::vector<unsigned short>> Around(VolumeObject& v, const comms::cVec3& at) {
    std::map<Key, std::vector<unsigned short>> out;
    const int lo[3] = {int(std::floor((at.x - kDab) / 8)) - 2, int(std::floor((at.y - kDab) / 8)) - 2,
                       int(std::floor((at.z - kDab) / 8)) - 2};
    const int cells = int(2 * kDab / 8) + 6;
    for (int z = lo[2]; z < lo[2] + cells; ++z)
        for (int y = lo[1]; y < lo[1] + cells; ++y)
            for (int x = lo[0]; x < lo[0] + cells; ++x)
                if (const VolumeCell* c = v.FindCell(x, y, z)) {
                    std::vector<unsigned short> s(kCellSamples);
                    c->CopySamplesTo(s.data());
                    out[Key{x, y, z}] = s;
                }
    return out;
}

std::set<Key> Marked(VolumeObject& v) {
    std::set<Key> out;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell*) {
        if (v.DirtyCells.get(k, 0, false) != nullptr) out.insert(Key{k.x, k.y, k.z});
    });
    return out;
}

} // namespace

TEST(DirtyMarks, DabsOnAMeshedSphereMarkOnlyTheCellsTheyChanged) {
    VolumeObject v;
    MakeSphere(v, kCentre, kRadius, 0, 31);
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell*) { v.MarkDirtyCell(k.x, k.y, k.z, false); });
    v.UpdateMesh(false);
    ASSERT_GT(v.GetPolycount(), 100000);
    ASSERT_TRUE(Marked(v).empty());

    SurfaceModificatorState::Radius = SurfaceModificatorState::PrevR = kDab;
    BallRadius = kDab;
    const float top = kCentre + kRadius;
    // The same union twice: the second one finds every sample already at least the ball's.
    const Dab dabs[] = {
        {"union", comms::cVec3(kCentre, kCentre, top), 0, false, true},
        {"union again", comms::cVec3(kCentre, kCentre, top), 0, false, false},
        {"union through scratch blocks", comms::cVec3(kCentre, top, kCentre), 0, true, true},
        {"subtraction", comms::cVec3(top, kCentre, kCentre), 1, false, true},
        {"smoothing", comms::cVec3(kCentre - kRadius, kCentre, kCentre), -1, false, true},
    };
    for (const Dab& d : dabs) {
        const auto before = Around(v, d.at);
        BallCentre = d.at;
        if (d.subtract < 0) {
            v.PerformSmoothing(d.at, kDab, 0, 0);
        } else {
            v.CreateFuncShape(Ball, d.at, BoxAround(d.at, kDab), d.subtract, false, false, d.scratch);
        }
        const auto after = Around(v, d.at);
        std::set<Key> changed;
        for (const auto& [key, samples] : after) {
            const auto it = before.find(key);
            if (it == before.end() ? std::any_of(samples.begin(), samples.end(), [](unsigned short s) { return s != 0; })
                                   : it->second != samples)
                changed.insert(key);
        }
        const std::set<Key> marked = Marked(v);
        EXPECT_EQ(changed.empty(), !d.changes) << d.name;
        EXPECT_EQ(marked, changed) << d.name << ": " << marked.size() << " marked, " << changed.size() << " changed";
        v.UpdateMesh(false);
        EXPECT_TRUE(Marked(v).empty()) << d.name;
    }
}
