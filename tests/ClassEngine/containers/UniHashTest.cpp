#include "ClassEngine/containers/uni_hash.h"
#include "tests/support/LinearTime.h"

#include "ContainerTestSupport.h"
#include "tests/support/ResidentBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

using containers_test::AllocationFailure;
using IntHash = uni_hash<int, int, 3517, 512>;
using SmallHash = uni_hash<int, int, 16, 512>;

// The elements stored under `key`, in the order the table delivers them.
template <class H>
std::vector<int> Under(H& h, int key) {
    std::vector<int> out;
    for (int n = 0; int* e = h.get(key, n, false); ++n) out.push_back(*e);
    return out;
}

// Tables sized for the largest case (a volume's cells, an octree level) hold a key or two most of
// the time: their chain heads must cost only the pages those keys fall in.
TEST(UniHashMemory, AWideTableWithOneKeyCostsOnlyThePagesItUses) {
    using WideHash = uni_hash<int, int, 1 << 20, 512>;  // 8 MB of chain heads
    constexpr int kTables = 16;
    const long long before = testsupport::ResidentBytes();
    std::vector<std::unique_ptr<WideHash>> tables;
    for (int i = 0; i < kTables; ++i) {
        tables.push_back(std::make_unique<WideHash>());
        ASSERT_NE(tables.back()->add(i * 7919, i), nullptr);
        EXPECT_EQ(*tables.back()->get(i * 7919, 0, false), i);
    }
    EXPECT_LT(testsupport::ResidentBytes() - before, 16ll << 20);  // zeroed up front: 128 MB
    tables[3]->reset();
    EXPECT_EQ(tables[3]->get(3 * 7919, 0, false), nullptr);
    EXPECT_NE(tables[3]->add(1, 2), nullptr);
}

// A volume's cell table holds a node per cell (hundreds of thousands): the node number must fill
// the padding after a 12-byte key instead of adding its own.
TEST(UniHashMemory, ANodeOfATwelveByteKeyHasNoPadding) {
    using CellLike = uni_hash<void*, tri_DWORD, 1021, 512>;
    EXPECT_EQ(sizeof(CellLike::temp_s), sizeof(tri_DWORD) + sizeof(int) + 2 * sizeof(void*));
    CellLike h;
    int cell = 0;
    const tri_DWORD key{-1, 7, 1 << 20};
    ASSERT_NE(h.add(key, &cell), nullptr);
    EXPECT_EQ(*h.get(key, 0, false), &cell);
    EXPECT_EQ(*h.key(0), key);
}

TEST(UniHashLookup, NodesOfOneKeyKeepTheirInsertionOrder) {
    IntHash h;
    int* x = h.add(5, 10);
    EXPECT_EQ(x, h.elem(0));
    h.add(5, 11);
    EXPECT_EQ(h.get_i(5, 1, false), 1);
    EXPECT_EQ(*h.get(5, 0, false), 10);
    EXPECT_EQ(*h.get(5, -3, false), 10);  // n <= 0 is the first
    EXPECT_EQ(*h.get(5, 1, false), 11);
    EXPECT_EQ(h.get(5, 2, false), nullptr);
    EXPECT_EQ(h.get_i(5, 2, false), -1);
    EXPECT_EQ(h.size(5), 2);
    EXPECT_EQ(h.size(6), 0);
    EXPECT_EQ(*h[5], 10);

    h.add_quick(5, 12);  // goes first
    EXPECT_EQ(Under(h, 5), (std::vector<int>{12, 10, 11}));
}

// A record may give one key a quarter of a million nodes in a row (the corners of one face): each
// append links behind the last one instead of walking the chain, so the run takes linear time.
TEST(UniHashLookup, ALongRunOfAppendsToOneKeyTakesLinearTime) {
    constexpr int kNodes = 255000;
    SmallHash h;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kNodes; ++i) ASSERT_NE(h.add(5, i), nullptr);
    EXPECT_LT(testsupport::SecondsSince(start), testsupport::kLinearTimeBound)
        << "a walk per append takes minutes";
    hash_context ctx;
    h.start_scan(5, ctx);
    int expected = 0;
    while (int* e = h.next(ctx)) ASSERT_EQ(*e, expected++);
    EXPECT_EQ(expected, kNodes);
}

// Appends of a record come in any order of keys: one key, keys taking turns (the edges of a face
// whose corners cycle over a few vertices), many keys sharing one chain, keys that all differ.
// Each append links behind its chain's tail, so 200,000 of them take linear time whatever the
// order, and the table holds what chained appends give: every key's nodes in the order added,
// node numbers in order of addition, the dump in bucket order and, within a bucket, in order of
// addition.
TEST(UniHashLookup, AppendsTakeLinearTimeWhateverTheOrderOfKeys) {
    constexpr int kNodes = 200000;
    const struct {
        const char* what;
        int (*key)(int i);
    } cases[] = {
        {"one key", [](int) { return 7; }},
        {"two keys in turn", [](int i) { return 7 + i % 2; }},
        {"three keys in turn", [](int i) { return 7 + i % 3; }},
        {"two keys of one bucket in turn", [](int i) { return 7 + 3517 * (i % 2); }},
        {"keys of one bucket in turn with a key of another", [](int i) { return i % 2 == 0 ? 7 + 3517 * i : 8; }},
        {"every key in one bucket", [](int i) { return 7 + 3517 * i; }},
        {"every key different", [](int i) { return i; }},
    };
    for (const auto& c : cases) {
        auto h = std::make_unique<IntHash>();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kNodes; ++i) ASSERT_EQ(h->add_i(c.key(i), i), i) << c.what;
        EXPECT_LT(testsupport::SecondsSince(start), testsupport::kLinearTimeBound) << c.what << ": a walk per append takes minutes";

        std::vector<int> order(kNodes);  // the nodes by bucket, then in order of addition
        for (int i = 0; i < kNodes; ++i) order[size_t(i)] = i;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return c.key(a) % 3517 < c.key(b) % 3517; });
        unsigned char* dump = nullptr;
        ASSERT_EQ(h->simple_serialize(&dump), 4 + 8 * kNodes) << c.what;
        std::unique_ptr<unsigned char[]> owned(dump);
        for (int i = 0; i < kNodes; ++i) {
            int pair[2];
            std::memcpy(pair, dump + 4 + 8 * i, sizeof pair);
            const int expected = order[size_t(i)];
            ASSERT_EQ(pair[0], c.key(expected)) << c.what << ", dump entry " << i;
            ASSERT_EQ(pair[1], expected) << c.what << ", dump entry " << i;
        }
        hash_context all;
        h->start_scan(all);
        for (int i = 0; i < kNodes; ++i) ASSERT_EQ(h->next_i(all), i) << c.what;
        EXPECT_EQ(h->next_i(all), -1) << c.what;
        // Each key's nodes in the order added, for the first key and the last one.
        for (const int key : {c.key(0), c.key(kNodes - 1)}) {
            std::vector<int> expected, found;
            for (int i = 0; i < kNodes; ++i)
                if (c.key(i) == key) expected.push_back(i);
            hash_context ctx;
            h->start_scan(key, ctx);
            while (int* e = h->next(ctx)) found.push_back(*e);
            EXPECT_EQ(found, expected) << c.what << ", key " << key;
            EXPECT_EQ(*h->get(key, 0, false), expected.front()) << c.what;
            EXPECT_EQ(h->size(key), int(expected.size())) << c.what;
        }
        // With the chain's last node deleted, the next append ends the chain again.
        const int lastKey = c.key(kNodes - 1), count = h->size(lastKey);
        ASSERT_TRUE(h->del(lastKey, count - 1)) << c.what;
        h->add(lastKey, -1);
        EXPECT_EQ(h->size(lastKey), count) << c.what;
        EXPECT_EQ(*h->get(lastKey, count - 1, false), -1) << c.what;
    }
}

// Whatever happened to the node appended last (deleted, reused by another key or at a chain's
// head, the table emptied or exchanged), the next append still ends its own key's chain: every
// key's nodes come back in the order they were appended, and every chain ends.
TEST(UniHashLookup, AppendsKeepTheirOrderWhateverBecameOfTheLastNode) {
    using Model = std::map<int, std::vector<int>>;
    const struct {
        const char* what;
        std::function<void(SmallHash&, Model&)> step;
    } cases[] = {
        {"the last node deleted", [](SmallHash& h, Model& m) { h.del(3, 3), m[3].pop_back(); }},
        {"the first node deleted", [](SmallHash& h, Model& m) { h.del(3, 0), m[3].erase(m[3].begin()); }},
        {"all of its key deleted", [](SmallHash& h, Model& m) { h.del(3, -1), m.erase(3); }},
        {"reused at a chain's head", [](SmallHash& h, Model& m) { h.del(3, -1), m.erase(3), h.add_quick(19, 70), m[19].insert(m[19].begin(), 70); }},
        {"reused alone at a chain's head", [](SmallHash& h, Model& m) {
             h.del(3, -1), h.del(19, -1), m.clear();
             h.add_quick(19, 70), m[19].push_back(70);
         }},
        {"taken from the pool, an append, then linked by hand", [](SmallHash& h, Model& m) {
             h.del(19, -1), h.del(3, -1), m.clear();  // the last node appended is freed last
             SmallHash::temp_s* n = h._get_temp_s();
             h.add(3, 95), m[3].push_back(95);
             n->key = 35, n->elem = 73, n->next = h.Heads[3], h.Heads[3] = n;
             m[35].push_back(73);
         }},
        {"another key of its bucket", [](SmallHash& h, Model& m) { h.add(19, 71), m[19].push_back(71); }},
        {"a key of another bucket", [](SmallHash& h, Model& m) { h.add(4, 72), m[4].push_back(72); }},
        {"its element deleted by value", [](SmallHash& h, Model& m) { h.del_elm(3, 2), m[3].pop_back(); }},
        {"the table emptied", [](SmallHash& h, Model& m) { h.fast_reset(), m.clear(); }},
        {"the table emptied cheaply", [](SmallHash& h, Model& m) { h.optimal_reset(), m.clear(); }},
        {"the table released", [](SmallHash& h, Model& m) { h.reset(), m.clear(); }},
        {"the table replaced by a dump", [](SmallHash& h, Model& m) {
             SmallHash other;
             other.add(35, 80);
             unsigned char* dump = nullptr;
             const int size = other.simple_serialize(&dump);
             h.simple_unserialize(dump, 0, size);
             delete[] dump;
             m.clear();
             m[35].push_back(80);
         }},
    };
    for (const auto& c : cases) {
        SmallHash h;
        Model m;
        for (int e : {0, 1, 2}) h.add(3, e), m[3].push_back(e);  // keys 3, 19 and 35 share a bucket
        h.add(19, 10), m[19].push_back(10);
        h.add(3, 2), m[3].push_back(2);
        c.step(h, m);
        for (int e : {90, 91}) h.add(3, e), h.add(35, e + 10), m[3].push_back(e), m[35].push_back(e + 10);
        h.add(19, 92), h.add(19, 93), m[19].push_back(92), m[19].push_back(93);
        for (int key : {3, 4, 19, 35}) EXPECT_EQ(Under(h, key), m[key]) << c.what << ", key " << key;
        int chain = 0;
        for (auto* n = h.Heads[3]; n != nullptr && chain <= 64; n = n->next) ++chain;
        EXPECT_EQ(chain, int(m[3].size() + m[19].size() + m[35].size())) << c.what;
    }
}

// A volume links its cell chains into heads of its own, a larger array each time the table grows,
// and frees them itself: the table's appends and deletions then work on those heads, without
// tails that belong to the old ones.
TEST(UniHashLookup, HeadsAnOwnerMadeAreUsedWithoutTheTableTails) {
    SmallHash h;
    for (int k = 0; k < 40; ++k) h.add(k, k);  // in the table's own 16 chains
    auto** own = static_cast<SmallHash::temp_s**>(_ExCalloc(64, int(sizeof(SmallHash::temp_s*))));
    ASSERT_NE(own, nullptr);
    for (int n = 0; n < 40; ++n) {
        SmallHash::temp_s* node = &h.Blocks[0][n];
        node->next = own[node->key % 64];
        own[node->key % 64] = node;
    }
    SmallHash::temp_s** old = h.Heads;
    h.Heads = own;
    h.NBuckets = 64;
    for (int k : {3, 39, 3 + 64}) h.add(k, 100 + k);  // 3 + 64 joins key 3's chain
    EXPECT_EQ(Under(h, 3), (std::vector<int>{3, 103}));
    EXPECT_EQ(Under(h, 39), (std::vector<int>{39, 139}));
    EXPECT_TRUE(h.del(3, 1));
    EXPECT_TRUE(h.del(39, -1));
    h.add(3, 200);
    EXPECT_EQ(Under(h, 3), (std::vector<int>{3, 200}));
    EXPECT_EQ(Under(h, 3 + 64), (std::vector<int>{167}));
    EXPECT_EQ(Under(h, 39), (std::vector<int>{}));
    h.fast_reset();
    EXPECT_EQ(h.size(3), 0);
    EXPECT_EQ(*h.add(5, 5), 5);
    _ExFree(old);
    _ExFree(h.Heads);
    h.Heads = nullptr;
    h.reset();
}

TEST(UniHashLookup, OnceUniqAndCreateInsertOnlyWhenNeeded) {
    IntHash h;
    h.DefElem = 77;
    h.add(5, 10);
    h.add(5, 11);

    EXPECT_EQ(h.add_once(5, 20), h.elem(0));  // overwrites the first node with the key
    EXPECT_EQ(Under(h, 5), (std::vector<int>{20, 11}));
    int* inserted = h.add_once(6, 30);  // absent: inserts
    EXPECT_EQ(inserted, h.elem(2));

    EXPECT_EQ(h.add_uniq(5, 11), h.elem(1));  // present with that element: unchanged
    inserted = h.add_uniq(5, 12);
    EXPECT_EQ(inserted, h.elem(3));
    EXPECT_EQ(Under(h, 5), (std::vector<int>{20, 11, 12}));

    // Asking for a missing n-th node creates one node holding the default element.
    EXPECT_EQ(*h.get(6, 4, true), 77);
    EXPECT_EQ(Under(h, 6), (std::vector<int>{30, 77}));
    EXPECT_EQ(*h.get(9, 0, true), 77);
    EXPECT_EQ(h.get_i(9, 0, true), 5);  // found now, not created again
}

TEST(UniHashLookup, DeletionRemovesTheChosenMatches) {
    struct Case {
        int key, n;
        bool result;
        std::vector<int> left;  // elements under key 5 afterwards
    };
    const Case cases[] = {
        {5, 1, true, {1, 3}},
        {5, 0, true, {2, 3}},
        {5, 2, true, {1, 2}},
        {5, 3, false, {1, 2, 3}},
        {5, -1, true, {}},
        {6, 0, false, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        IntHash h;
        h.add(5, 1);
        h.add(5 + 3517, 9);  // same chain, other key
        h.add(5, 2);
        h.add(5, 3);
        EXPECT_EQ(h.del(c.key, c.n), c.result) << "del(" << c.key << ", " << c.n << ")";
        EXPECT_EQ(Under(h, 5), c.left) << "del(" << c.key << ", " << c.n << ")";
        EXPECT_EQ(Under(h, 5 + 3517), (std::vector<int>{9}));
    }

    IntHash h;
    h.add(5, 1);
    h.add(5, 2);
    EXPECT_FALSE(h.del_elm(5, 3));
    EXPECT_TRUE(h.del_elm(5, 2));
    EXPECT_EQ(Under(h, 5), (std::vector<int>{1}));
}

TEST(UniHashBuckets, KeysLandInTheirFormulasBucket) {
    IntHash h;
    h.add(-1, 1);  // 4294967295 mod 3517
    EXPECT_NE(h.Heads[3378], nullptr);
    h.add(7, 2);
    h.add(7 + 3517, 3);  // differs by the bucket count: same chain, behind the first
    ASSERT_NE(h.Heads[7], nullptr);
    EXPECT_EQ(h.Heads[7]->elem, 2);
    ASSERT_NE(h.Heads[7]->next, nullptr);
    EXPECT_EQ(h.Heads[7]->next->elem, 3);
    EXPECT_EQ(Under(h, 7), (std::vector<int>{2}));

    // An owner may pick another bucket count before the heads exist.
    IntHash sized;
    sized.NBuckets = 100;
    sized.add(250, 4);
    EXPECT_NE(sized.Heads[50], nullptr);
}

TEST(UniHashNodes, FreedNodesAreReusedLastInFirstOut) {
    IntHash h;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(h.add_i(100 + i, i), i);
    EXPECT_TRUE(h.del(101, 0));
    EXPECT_EQ(h.add_i(200, 0), 1);

    EXPECT_TRUE(h.del(103, 0));
    EXPECT_TRUE(h.del(107, 0));
    EXPECT_EQ(h.add_i(201, 0), 7);
    EXPECT_EQ(h.add_i(202, 0), 3);
    EXPECT_EQ(h.add_i(203, 0), 10);
    EXPECT_EQ(h.elem(3), h.get(202, 0, false));
    EXPECT_EQ(*h.key(7), 201);
    EXPECT_EQ(h.elem(11), nullptr);  // never handed out
    EXPECT_EQ(h.elem(-1), nullptr);
    EXPECT_EQ(h.elem(512), nullptr);  // beyond the blocks
}

TEST(UniHashNodes, BlocksAreAddedWhenTheFreeListRunsDryAndNeverMove) {
    SmallHash h;
    int* first = h.add(0, 0);
    for (int i = 1; i < 512; ++i) h.add(i, i);
    EXPECT_EQ(h.Blocks.NValues, 1);
    EXPECT_EQ(h.add_i(512, 512), 512);
    EXPECT_EQ(h.Blocks.NValues, 2);
    EXPECT_EQ(h.elem(512), &h.Blocks[1][0].elem);  // slot 0 of block 1
    EXPECT_EQ(h.elem(0), first);
    EXPECT_EQ(*first, 0);
    for (int i = 0; i <= 512; ++i) ASSERT_EQ(*h.get(i, 0, false), i);
}

TEST(UniHashNodes, AnUnusedTableTakesNoMemory) {
    const int before = PtrCount.load();
    {
        uni_hash<unsigned int, tri_DWORD, 1470993, 512> unused;
        EXPECT_EQ(unused.Heads, nullptr);
    }
    EXPECT_EQ(PtrCount.load(), before);
}

// Readers share tables under parallel loops: a lookup in a table nobody filled must not make
// its chain heads, or two readers race to make them and one array is lost.
TEST(UniHashNodes, LookupsInAnUnfilledTableMakeNothingFromAnyNumberOfThreads) {
    IntHash h;
    hash_context ctx;
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t) {
        readers.emplace_back([&h, t] {
            for (int k = 0; k < 1000; ++k) {
                EXPECT_EQ(h.get(k * 8 + t, 0, false), nullptr);
                EXPECT_EQ(h.size(k), 0);
            }
        });
    }
    for (std::thread& r : readers) r.join();
    EXPECT_FALSE(h.del(3, -1));
    EXPECT_FALSE(h.del_elm(3, 4));
    h.start_scan(ctx);
    EXPECT_EQ(h.next(ctx), nullptr);
    h.start_scan(3, ctx);
    EXPECT_EQ(h.next(ctx), nullptr);
    unsigned char* bytes = nullptr;
    EXPECT_EQ(h.simple_serialize(&bytes), 4);
    delete[] bytes;
    EXPECT_EQ(h.Heads, nullptr);
    h.add(3, 4);
    EXPECT_NE(h.Heads, nullptr);
    EXPECT_EQ(*h.get(3, 0, false), 4);
}

TEST(UniHashNodes, ResetReleasesEverythingAndNumberingRestarts) {
    IntHash h;
    h.NBuckets = 1000;
    for (int i = 0; i < 600; ++i) h.add(i, i);
    h.reset();
    EXPECT_EQ(h.Heads, nullptr);
    EXPECT_EQ(h.Blocks.Values, nullptr);
    EXPECT_EQ(h.FreeNodes.Values, nullptr);
    EXPECT_EQ(h.NBuckets, 1000);
    EXPECT_EQ(h.size(3), 0);
    EXPECT_EQ(h.add_i(3, 3), 0);
}

TEST(UniHashFailure, AFailedInsertionChangesNothing) {
    SmallHash h;
    for (int i = 0; i < 512; ++i) h.add(i, i);  // the pool is empty now
    IntHash fresh;
    int* added;
    int addedNumber, freeNumber;
    int* created;
    int* freshAdded;
    bool deletedAll;
    {
        AllocationFailure failing;
        added = h.add(1000, 1);
        addedNumber = h.add_i(1000, 1);
        created = h.get(1001, 0, true);
        freeNumber = h.get_free_idx();
        freshAdded = fresh.add(1, 1);  // even the chain heads cannot be had
        // Deleting and resetting never need memory.
        deletedAll = true;
        for (int i = 0; i < 512; ++i) deletedAll = h.del(i, 0) && deletedAll;
        h.fast_reset();
    }
    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(addedNumber, -1);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(freeNumber, -1);
    EXPECT_EQ(freshAdded, nullptr);
    EXPECT_EQ(fresh.Heads, nullptr);
    EXPECT_TRUE(deletedAll);
    EXPECT_EQ(h.Blocks.NValues, 1);
    EXPECT_EQ(h.FreeNodes.NValues, 512);
    EXPECT_EQ(h.add_i(5, 5), 0);
    EXPECT_EQ(fresh.add_i(1, 1), 0);  // it works again once memory is there
}

} // namespace
