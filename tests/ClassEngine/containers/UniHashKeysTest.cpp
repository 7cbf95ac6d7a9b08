/*
 * Pins the two functions that make a type usable as a uni_hash key: uni_hash_value, which selects
 * the bucket, and operator==, which decides a match within the chain. The instantiations compile
 * the whole table for each key type, with element type, key type, number of buckets and nodes per
 * block as arguments. Keys that compare equal are found reliably only if they also reach the same
 * bucket, so formulas and comparisons have to be changed together.
 */
#include "ClassEngine/containers/uni_hash.h"

#include <gtest/gtest.h>

// Every operation of the table, for every key type.
template class uni_hash<unsigned int, int, 3517, 512>;
template class uni_hash<unsigned int, unsigned int, 3517, 512>;
template class uni_hash<unsigned int, bi_DWORD, 3517, 512>;
template class uni_hash<unsigned int, DWORDS2, 3517, 512>;
template class uni_hash<unsigned int, DWORDS2A, 3517, 512>;
template class uni_hash<unsigned int, DWORDS2N, 100000, 1024>;
template class uni_hash<unsigned int, DWORDS3, 16, 512>;
template class uni_hash<unsigned int, tri_DWORD, 1470993, 512>;
template class uni_hash<unsigned int, tri_int, 42589, 256>;
template class uni_hash<unsigned int, quad_DWORD, 3517, 512>;
template class uni_hash<unsigned int, PNTC_vertex, 3517, 512>;
template class uni_hash<unsigned int, cube_EDGE, 3517, 512>;
template class uni_hash<unsigned int, bi_cube_EDGE, 31773, 1024>;
template class uni_hash<unsigned int, Vector3DH, 43261, 2048>;
template class uni_hash<unsigned int, Vector3DI, 3517, 512>;
template class uni_hash<unsigned int, Vector4DH, 3517, 512>;
template class uni_hash<unsigned int, float2nh, 3517, 512>;
// Here the element is a structure too, not just the key.
template class uni_hash<bi_DWORD, DWORDS2, 3517, 512>;

namespace {

// Expected values are written as the formula itself, in unsigned arithmetic modulo 2^32. Negative
// fields count as their wrapped value: tri_DWORD -1, 0, 1 gives -1 + 1971 = 1970, and DWORDS2 with
// 0xFFFFFFFF and 1 gives 123761 - 1 = 123760.
TEST(UniHashKeys, EachKeyTypeHasItsBucketFormula) {
    struct Case {
        const char* key;
        unsigned int value;
        unsigned int expected;
    };
    // A changed multiplier or shift moves keys to other buckets, and with them the order in which
    // a table is dumped.
    const Case cases[] = {
        {"int -1", uni_hash_value(-1), 4294967295u},
        {"bi_DWORD 3, 2", uni_hash_value(bi_DWORD{3, 2}), 3 + 123761u * 2},
        {"DWORDS2 wraps", uni_hash_value(DWORDS2{0xFFFFFFFFu, 1}), 123760u},
        {"DWORDS2A", uni_hash_value(DWORDS2A{1, 2, 3}), 1 + 12361u * 2 + 17217u * 3},
        {"DWORDS2N ignores p and n", uni_hash_value(DWORDS2N{1, 1, {5, 6, 7}, {0, 0, 1}}), 123762u},
        {"DWORDS3", uni_hash_value(DWORDS3{1, 2, 3}), 1 + 123761u * 2 + 17393u * 3},
        {"tri_DWORD negative", uni_hash_value(tri_DWORD{-1, 0, 1}), 1970u},
        {"tri_int", uni_hash_value(tri_int{1, 2, 3}), 1 + 123761u * 2 + 1971u * 3},
        {"quad_DWORD", uni_hash_value(quad_DWORD{1, 1, 1, 1}), 1 + 123761u + 1971u + 98641u},
        {"PNTC_vertex", uni_hash_value(PNTC_vertex{0, 0, 0, 2}), 2 * 98641u},
        // First half 1 | 2 << 16, z = -1 sign-extended.
        {"cube_EDGE", uni_hash_value(cube_EDGE{1, 2, -1, 2}), 131073u - 1971u + 2u},
        {"bi_cube_EDGE", uni_hash_value(bi_cube_EDGE{{1, 0, 0, 0}, {0, 0, 1, 1}}), 1u + 1971u + 1u},
        {"Vector3DH", uni_hash_value(Vector3DH{1, 1, 1, 1}), (1u << 24) + (1u << 14) + (1u << 4) + 1u},
        {"Vector3DH sign-extends", uni_hash_value(Vector3DH{-1, 0, 0}), 0xFFFFFFF0u},
        {"Vector3DI", uni_hash_value(Vector3DI{1, 1, 1}), 1u + (1u << 12) + (1u << 24)},
        {"Vector4DH", uni_hash_value(Vector4DH{1, 1, 1, 1}), 1u + (1u << 10) + (1u << 20) + (1u << 17)},
        {"float2nh", uni_hash_value(float2nh{1.0f, 2.0f, 0, 0, 0}), 0x3F800000u ^ 0x40000000u},
    };
    // The key text names the failing row, since the numbers alone would not tell which type it
    // was.
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.key;
}

// Position and normal match within a tolerance, while the two integers must be equal. This works
// only because the bucket formula leaves p and n out; otherwise a near key would be searched in
// another chain.
TEST(UniHashKeys, NearPositionsAndNormalsMatch) {
    uni_hash<unsigned int, DWORDS2N, 100000, 1024> h;
    h.add(DWORDS2N{4, 9, {1, 2, 3}, {0, 0, 1}}, 7);
    struct Case {
        DWORDS2N key;
        bool found;
    };
    // The limit on the squared distance lies between 2.5e-7 and 4e-6, for the normal as for the
    // position: 0.0005 squared passes and 0.002 squared does not.
    const Case cases[] = {
        {{4, 9, {1.0005f, 2, 3}, {0, 0, 1}}, true},   // squared distance 2.5e-7
        {{4, 9, {1.002f, 2, 3}, {0, 0, 1}}, false},   // 4e-6
        {{4, 9, {1, 2, 3}, {0, 0.0005f, 1}}, true},
        {{4, 9, {1, 2, 3}, {0, 0.002f, 1}}, false},
        {{4, 8, {1, 2, 3}, {0, 0, 1}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(h.get(c.key, 0, false) != nullptr, c.found) << c.key.p[0] << " " << c.key.n[1] << " " << c.key.b;
    }
}

TEST(UniHashKeys, EqualityFollowsTheFieldsNotTheBits) {
    // Floats compare by value: 0.0 equals -0.0 though their buckets differ.
    const float2nh plus{0.0f, 1.0f, 3, 4, 1};
    const float2nh minus{-0.0f, 1.0f, 3, 4, 1};
    EXPECT_TRUE(plus == minus);
    // The bucket value is the exclusive or of the float bits: 0x3F800000 for plus, and 0xBF800000
    // for minus because of the sign bit.
    EXPECT_NE(uni_hash_value(plus), uni_hash_value(minus));
    EXPECT_FALSE(plus == (float2nh{0.0f, 1.0f, 3, 4, 0}));

    EXPECT_EQ(Vector3DH{}.w, 0);  // the fourth component starts as 0
    EXPECT_FALSE((cube_EDGE{1, 2, 3, 0}) == (cube_EDGE{1, 2, 3, 1}));
    EXPECT_TRUE((bi_cube_EDGE{{1, 2, 3, 0}, {4, 5, 6, 1}}) == (bi_cube_EDGE{{1, 2, 3, 0}, {4, 5, 6, 1}}));

    // The order of the components matters: swapping -5 and 7 makes a different key.
    uni_hash<int, tri_DWORD, 3517, 512> cells;
    cells.add(tri_DWORD{-5, 7, 2}, 1);
    EXPECT_EQ(cells.size(tri_DWORD{-5, 7, 2}), 1);
    EXPECT_EQ(cells.size(tri_DWORD{7, -5, 2}), 0);
}

} // namespace
