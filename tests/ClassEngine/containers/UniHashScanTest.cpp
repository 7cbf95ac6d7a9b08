/*
 * Exercises scans, resets, dumps and the self-test of uni_hash with int keys and elements, 3517
 * buckets and blocks of 512 nodes. Each node has a number; a deleted node's number is handed out
 * again before a new one. A scan keeps its position in a hash_context: start_scan sets it, then
 * next or next_i is called until it yields null or -1. The tests use ScanAllNumbers to see which
 * nodes are in use, and Dump to build the byte layout that simple_serialize and simple_unserialize
 * share.
 */
#include "ClassEngine/containers/uni_hash.h"

#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using containers_test::AllocationFailure;
using IntHash = uni_hash<int, int, 3517, 512>;

// Collects node numbers until next_i returns -1. An empty result means that no node is in use,
// whatever the buckets hold.
std::vector<int> ScanAllNumbers(IntHash& h) {
    hash_context ctx;
    h.start_scan(ctx);
    std::vector<int> numbers;
    for (int n; (n = h.next_i(ctx)) >= 0;) numbers.push_back(n);
    return numbers;
}

// A dump laid out by hand: count, then (key, element) pairs of 32 bits each.
std::vector<unsigned char> Dump(const std::vector<std::pair<int, int>>& nodes, int count) {
    // The count is passed separately from the nodes, so a test can claim more records than the
    // buffer contains.
    std::vector<unsigned char> bytes(4 + 8 * nodes.size());
    std::memcpy(bytes.data(), &count, 4);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::memcpy(&bytes[4 + 8 * i], &nodes[i].first, 4);
        std::memcpy(&bytes[8 + 8 * i], &nodes[i].second, 4);
    }
    return bytes;
}

TEST(UniHashScan, AWholeTableScanVisitsNodesInUseByNumber) {
    IntHash h;
    h.add(30, 100);  // node 0, bucket 30
    h.add(10, 101);  // node 1
    h.add(20, 102);  // node 2, bucket 20: bucket order would differ
    // Leaves a hole at number 1 that the scan must skip.
    h.del(10, 0);
    hash_context ctx;
    h.start_scan(ctx);
    EXPECT_EQ(*h.next(ctx), 100);
    EXPECT_EQ(*h.next(ctx), 102);
    EXPECT_EQ(h.next(ctx), nullptr);
    EXPECT_EQ(ScanAllNumbers(h), (std::vector<int>{0, 2}));

    IntHash empty;
    empty.start_scan(ctx);
    EXPECT_EQ(empty.next(ctx), nullptr);
}

// Keys 4 and 3521 both fall into bucket 4, their nodes alternating in one chain. The scan must
// already know the successor when it returns a node, because the caller may delete that node
// before the next call.
TEST(UniHashScan, TheNodeJustReturnedMayBeDeleted) {
    IntHash h;
    for (int i = 0; i < 6; ++i) h.add(i % 2 == 0 ? 4 : 4 + 3517, i);  // two keys, one chain
    h.add(9, 9);

    // Key scan: the nodes of key 4 in insertion order, each deleted as it comes.
    hash_context ctx;
    h.start_scan(4, ctx);
    std::vector<int> seen;
    while (int* e = h.next(ctx)) {
        seen.push_back(*e);
        h.del_elm(4, *e);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(h.size(4), 0);
    EXPECT_EQ(h.size(4 + 3517), 3);

    // Whole-table scan deleting every node it returns.
    h.start_scan(ctx);
    seen.clear();
    for (int n; (n = h.next_i(ctx)) >= 0;) {
        seen.push_back(n);
        // Earlier nodes of the same key are gone by now, so the node just returned is the first
        // one left under its key.
        h.del(*h.key(n), 0);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 5, 6}));
    EXPECT_TRUE(ScanAllNumbers(h).empty());

    h.start_scan(12345, ctx);
    EXPECT_EQ(h.next(ctx), nullptr);
    EXPECT_EQ(h.next_i(ctx), -1);
}

// 700 nodes occupy two blocks, and both stay. Numbering starts again at 0 in the same memory, so
// the two adds need no allocation either.
TEST(UniHashReset, FastResetEmptiesWithoutTakingMemory) {
    IntHash h;
    for (int i = 0; i < 700; ++i) h.add(i, i);
    int* node0 = h.elem(0);
    const int before = PtrCount.load();
    h.fast_reset();
    EXPECT_EQ(h.size(5), 0);
    EXPECT_TRUE(ScanAllNumbers(h).empty());
    EXPECT_EQ(h.get_free_idx(), 0);
    EXPECT_EQ(h.add(42, 1), node0);
    EXPECT_EQ(h.add_i(43, 1), 1);
    EXPECT_EQ(PtrCount.load(), before);
    EXPECT_EQ(h.Blocks.NValues, 2);
}

// Half of 3517 buckets is 1758: 2048 nodes lie above it and 10 below, which separates the two ways
// of clearing. From outside all three ways must look the same, apart from the released memory.
TEST(UniHashReset, OptimalResetChoosesByBlocksAndUse) {
    struct Case {
        int nodes;
        bool released;
    };
    const Case cases[] = {
        {5 * 512, true},   // 5 blocks: everything goes back
        {4 * 512, false},  // 4 blocks, more nodes than half the buckets: cleared in full
        {10, false},       // one block, few nodes: only their buckets are cleared
    };
    for (const Case& c : cases) {
        IntHash h;
        // 7 and 3517 have no common factor, so these nodes all land in different buckets, and a
        // bucket left uncleared would show up.
        for (int i = 0; i < c.nodes; ++i) h.add(i * 7, i);
        h.optimal_reset();
        EXPECT_EQ(h.Heads == nullptr, c.released) << c.nodes;
        EXPECT_EQ(h.Blocks.NValues == 0, c.released) << c.nodes;
        for (int i = 0; i < c.nodes; i += 97) ASSERT_EQ(h.size(i * 7), 0) << c.nodes;
        EXPECT_TRUE(ScanAllNumbers(h).empty());
        EXPECT_EQ(h.add_i(1, 1), 0);
        EXPECT_EQ(h.size(1), 1);
    }
}

TEST(UniHashReset, GetFreeIdxPeeksWithoutTaking) {
    IntHash h;
    h.add(1, 1);
    h.add(2, 2);
    h.del(1, 0);
    EXPECT_EQ(h.get_free_idx(), 0);
    EXPECT_EQ(h.get_free_idx(), 0);
    // The freed number 0 is taken first; after that the next unused one is 2.
    EXPECT_EQ(h.add_i(3, 3), 0);
    EXPECT_EQ(h.get_free_idx(), 2);
}

// New nodes go to the end of their chain, so bucket 1 yields key 1 before 3518, then bucket 2
// follows. The size is 4 + 3 x 8 = 28 bytes.
TEST(UniHashDump, ADumpFollowsBucketAndChainOrderAndReadsBack) {
    IntHash h;
    h.add(1, 11);
    h.add(3518, 12);  // bucket 1 as well, behind key 1
    h.add(2, 13);
    unsigned char* data = nullptr;
    const int size = h.simple_serialize(&data);
    ASSERT_EQ(size, 28);
    const std::vector<unsigned char> expected = Dump({{1, 11}, {3518, 12}, {2, 13}}, 3);
    EXPECT_EQ(std::vector<unsigned char>(data, data + size), expected);

    IntHash copy;
    copy.add(99, 99);
    // An element size of 0 stands for the table's own. Reading replaces the former contents, so
    // key 99 disappears.
    EXPECT_EQ(copy.simple_unserialize(data, 0, size), 28);
    // The caller owns the buffer. The copy is examined after its release and so must not refer to
    // it.
    delete[] data;
    EXPECT_EQ(copy.size(99), 0);
    EXPECT_EQ(copy.get_i(1, 0, false), 0);  // renumbered from 0 in dump order
    EXPECT_EQ(copy.get_i(3518, 0, false), 1);
    ASSERT_NE(copy.Heads[1], nullptr);
    EXPECT_EQ(copy.Heads[1]->key, 1);
    EXPECT_EQ(copy.Heads[1]->next->key, 3518);
    EXPECT_EQ(*copy.get(2, 0, false), 13);

    IntHash empty;
    EXPECT_EQ(empty.simple_serialize(&data), 4);
    EXPECT_EQ(std::vector<unsigned char>(data, data + 4), Dump({}, 0));
    delete[] data;
}

TEST(UniHashDump, NarrowElementsAreZeroExtended) {
    // Elements of 2 bytes: records of 6 bytes.
    const unsigned char bytes[] = {2, 0, 0, 0, 5, 0, 0, 0, 0x34, 0x12, 6, 0, 0, 0, 0xFF, 0xFF};
    IntHash h;
    // 4 + 2 x 6 = 16 bytes are consumed. The upper half of each element has to be cleared: 0xFF,
    // 0xFF must read as 65535, not as -1.
    EXPECT_EQ(h.simple_unserialize(bytes, 2, sizeof bytes), 16);
    EXPECT_EQ(*h.get(5, 0, false), 0x1234);
    EXPECT_EQ(*h.get(6, 0, false), 0xFFFF);
}

// Zero means refused, since even an empty dump consumes 4 bytes. Three claimed records need 28
// bytes where 20 are present; for the huge count, the product with 8 exceeds 32 bits, so the size
// check must not wrap.
TEST(UniHashDump, ADamagedDumpLeavesTheTableAsItWas) {
    const std::vector<unsigned char> good = Dump({{1, 11}, {2, 12}}, 2);
    struct Case {
        std::vector<unsigned char> bytes;
        int elemSize;
        const char* what;
    };
    const Case cases[] = {
        {Dump({{1, 11}, {2, 12}}, 3), 0, "count beyond the buffer"},
        {Dump({{1, 11}}, 0x7FFFFFFF), 0, "huge count"},
        {Dump({{1, 11}}, -1), 0, "negative count"},
        {{1, 0}, 0, "shorter than the count"},
        {good, 8, "element wider than the table's"},
        {good, -4, "negative element size"},
    };
    for (const Case& c : cases) {
        IntHash h;
        h.add(99, 99);
        EXPECT_EQ(h.simple_unserialize(c.bytes.data(), c.elemSize, static_cast<int>(c.bytes.size())), 0) << c.what;
        EXPECT_EQ(ScanAllNumbers(h), (std::vector<int>{0})) << c.what;
        EXPECT_EQ(*h.get(99, 0, false), 99) << c.what;
    }

    IntHash h;
    h.add(99, 99);
    EXPECT_EQ(h.simple_unserialize(nullptr, 0, 100), 0);
    int result;
    {
        AllocationFailure failing;
        // The dump itself is valid here. The old nodes must survive until the new ones are certain
        // to have memory.
        result = h.simple_unserialize(good.data(), 0, static_cast<int>(good.size()));
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(*h.get(99, 0, false), 99);
    EXPECT_EQ(h.size(1), 0);
}

// Bucket 5 holds key 5, then 3522, whose link is bent back to itself, so a walk that waits for
// null would never end.
TEST(UniHashSelfTest, ADamagedChainDoesNotHangTheCheck) {
    IntHash h;
    h.self_test();  // a healthy (empty) table
    h.add(5, 1);
    h.add(5 + 3517, 2);
    IntHash::temp_s* head = h.Heads[5];
    IntHash::temp_s* second = head->next;
    second->next = second;  // a node linked to itself
    h.self_test();
    // Appending to that chain must end too; it cuts the loop.
    EXPECT_NE(h.add(5, 3), nullptr);
    // These counts walk the same chain and finish only because the add has removed the loop; no
    // node was lost or counted twice.
    EXPECT_EQ(h.size(5), 2);
    EXPECT_EQ(h.size(5 + 3517), 1);
}

} // namespace
