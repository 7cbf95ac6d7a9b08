// The scene-file record of the imported model's texture coordinates and polygon records:
// its byte layout, its round trip, and damaged records refused whole.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "paint/mesh/OneUVSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(MemoryBinStream& s) { return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size()); }

void Load(MemoryBinStream& s, const std::vector<unsigned char>& bytes) {
    s.Clear();
    if (!bytes.empty()) s.Write(bytes.data(), (long long)bytes.size());
    s.SetReadPos(0);
}

// Three coordinates and one triangle: a header record and three corner records.
void Sample(OneUVSet& set) {
    set.TexCoords.Add({0.25f, 0.5f});
    set.TexCoords.Add({1, 0});
    set.TexCoords.Add({0, 1});
    set.Polygons.Add({3, 0, 0});
    for (int k = 0; k < 3; ++k) set.Polygons.Add({k, k, -1});
}

// A store holding one coordinate, as the restore's "unchanged" witness.
void Witness(OneUVSet& set) { set.TexCoords.Add({0.75f, 0.125f}); }

void ExpectWitness(const OneUVSet& set) {
    ASSERT_EQ(set.TexCoords.NValues, 1);
    EXPECT_EQ(set.TexCoords[0].u, 0.75f);
    EXPECT_EQ(set.Polygons.NValues, 0);
}

TEST(OneUVSetRecord, AnEmptySetIsEightZeroBytes) {
    OneUVSet empty;
    MemoryBinStream s;
    empty.Store(s);
    EXPECT_EQ(Bytes(s), std::vector<unsigned char>(8, 0));
}

TEST(OneUVSetRecord, ARecordHoldsCountsThenRawElementsAndComesBack) {
    OneUVSet set;
    Sample(set);
    MemoryBinStream s;
    set.Store(s);
    const std::vector<unsigned char> bytes = Bytes(s);
    ASSERT_EQ(bytes.size(), 4u + 3 * 8 + 4 + 4 * 12);
    unsigned nt, np;
    float u;
    std::memcpy(&nt, bytes.data(), 4);
    std::memcpy(&u, bytes.data() + 4, 4);
    std::memcpy(&np, bytes.data() + 28, 4);
    EXPECT_EQ(nt, 3u);
    EXPECT_EQ(u, 0.25f);
    EXPECT_EQ(np, 4u);

    OneUVSet back;
    s.SetReadPos(0);
    ASSERT_TRUE(back.Restore(s));
    ASSERT_EQ(back.TexCoords.NValues, 3);
    ASSERT_EQ(back.Polygons.NValues, 4);
    EXPECT_EQ(back.TexCoords[2].v, 1.0f);
    EXPECT_EQ(back.Polygons[0].a, 3);
    EXPECT_EQ(back.Polygons[3].c, -1);
    EXPECT_GE(back.TexCoords.MaxValues, 3 + 15) << "room for the slack";
}

TEST(OneUVSetRecord, ACountBeyondTheBytesLeftIsRefusedBeforeAnythingIsMade) {
    // nt = 0x20000000 promises 4 GiB of coordinates in a record of 16 bytes left.
    std::vector<unsigned char> bytes(20, 0);
    const unsigned nt = 0x20000000u;
    std::memcpy(bytes.data(), &nt, 4);
    MemoryBinStream s;
    Load(s, bytes);
    OneUVSet set;
    Witness(set);
    EXPECT_FALSE(set.Restore(s));
    ExpectWitness(set);
}

TEST(OneUVSetRecord, EveryTruncationOfAValidRecordIsRefusedAndChangesNothing) {
    OneUVSet full;
    Sample(full);
    MemoryBinStream s;
    full.Store(s);
    const std::vector<unsigned char> bytes = Bytes(s);
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        Load(s, std::vector<unsigned char>(bytes.begin(), bytes.begin() + long(n)));
        OneUVSet set;
        Witness(set);
        EXPECT_FALSE(set.Restore(s));
        ExpectWitness(set);
    }
}

} // namespace
