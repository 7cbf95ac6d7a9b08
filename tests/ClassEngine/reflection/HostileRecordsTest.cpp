// Hostile binary records and names: nesting beyond the bound is refused within a fixed stack
// and loads nothing, deep objects are written cut to the bound, damage anywhere undoes the read,
// and names of no class leave the registry as it was.
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/BinRecordNesting.h"
#include "ClassEngine/reflection/ClassPtr.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "tests/support/SmallStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace reflection_test;

namespace {

// A link of a chain through a pointer (member 1) or an array (member 2).
class Link : public BaseClass {
public:
    int mark = 0;
    ClassPtr<Link> next;
    ClassArray<Link> children;
    REFLECTED_CLASS(Link) {
        REG_MEMBER(_int, mark);   // 0
        REG_AUTO(next);           // 1
        REG_AUTO(children);       // 2
    }
};

// Reading a record nested this deeply by recursion takes several megabytes of stack.
constexpr size_t kStackBudget = 1024 * 1024;

enum class Through { Pointer, Array };

const std::vector<unsigned char> kLinkName = {4, 'L', 'i', 'n', 'k'};

// The record of a Link whose mark is 7, holding `levels` (at least 1) nested links through
// pointers or arrays; the innermost link is at its defaults.
std::vector<unsigned char> ChainRecord(int levels, Through through) {
    std::vector<unsigned char> bytes = {2, 0, 7, 0, 0, 0};  // two entries, the first: mark = 7
    for (int i = 0; i < levels; ++i) {
        if (through == Through::Pointer) {
            bytes.insert(bytes.end(), {1, 1});  // member 1, an object held
        } else {
            bytes.insert(bytes.end(), {2, 1, 0, 0, 0});  // member 2, one element
        }
        bytes.insert(bytes.end(), kLinkName.begin(), kLinkName.end());
        bytes.push_back(i + 1 < levels ? 1 : 0);  // the nested link's entry count
    }
    return bytes;
}

// Nesting depth of a loaded chain.
int Depth(Link& root) {
    int depth = 0;
    for (Link* at = &root;;) {
        Link* next = at->next.ptr != nullptr ? at->next.ptr
                                              : (at->children.NValues > 0 ? at->children[0] : nullptr);
        if (next == nullptr) return depth;
        ++depth;
        at = next;
    }
}

class HostileRecords : public ::testing::Test {
protected:
    void SetUp() override { Registered<Link>(); }
};

TEST_F(HostileRecords, DeepChainsAreRefusedWithinASmallStackAndLoadNothing) {
    for (Through through : {Through::Pointer, Through::Array}) {
        const std::vector<unsigned char> bytes = ChainRecord(20000, through);
        EngineMessages messages;
        Link root;
        const bool ran = test_support::RunOnSmallStack(kStackBudget, [&] {
            MemoryBinStream stream;
            Fill(stream, bytes);
            root.LoadBin(&root, nullptr, &stream, nullptr);
        });
        ASSERT_TRUE(ran);
        EXPECT_EQ(root.mark, 0) << "nothing is loaded half-way";
        EXPECT_EQ(root.next.ptr, nullptr);
        EXPECT_EQ(root.children.NValues, 0);
        EXPECT_EQ(messages.Texts().size(), 1u);
        EXPECT_TRUE(messages.Contains("nested deeper than 256 arrays and pointers"));
    }
}

TEST_F(HostileRecords, ChainsUpToTheBoundLoadWhole) {
    for (Through through : {Through::Pointer, Through::Array}) {
        for (int levels : {1, BinRecordNesting::kMaxDepth, BinRecordNesting::kMaxDepth + 1}) {
            EngineMessages messages;
            MemoryBinStream stream;
            Fill(stream, ChainRecord(levels, through));
            Link root;
            root.LoadBin(&root, nullptr, &stream, nullptr);
            const bool whole = levels <= BinRecordNesting::kMaxDepth;
            EXPECT_EQ(root.mark, whole ? 7 : 0) << levels;
            EXPECT_EQ(Depth(root), whole ? levels : 0) << levels;
            EXPECT_EQ(messages.Texts().empty(), whole) << levels;
        }
    }
}

TEST_F(HostileRecords, ObjectsNestedBeyondTheBoundAreWrittenCutAndLoadBack) {
    EngineMessages messages;
    Link root;
    root.mark = 3;
    Link* at = &root;
    for (int i = 0; i < BinRecordNesting::kMaxDepth + 40; ++i) {
        at->next.ExpandWith("Link", &at->next);
        at = at->next.ptr;
        at->mark = 1;
    }
    MemoryBinStream stream;
    root.SaveBin(&root, nullptr, &stream, nullptr, nullptr);
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_TRUE(messages.Contains("The binary record of class Link nests arrays and pointers deeper than 256"));

    messages.Texts().clear();
    stream.SetReadPos(0);
    Link back;
    back.LoadBin(&back, nullptr, &stream, nullptr);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(back.mark, 3);
    EXPECT_EQ(Depth(back), BinRecordNesting::kMaxDepth);
}

// Damage deep inside a record must not leave the levels above half-loaded, nor let them read on.
TEST_F(HostileRecords, DamageAnywhereUndoesTheWholeRead) {
    struct Case {
        const char* what;
        std::vector<unsigned char> inner;  // the record of the second link of the outer array
    } cases[] = {
        {"a position that names no member", {1, 40, 5}},
        {"an unknown class held", {1, 1, 1, 4, 'N', 'o', 'p', 'e', 0}},
        {"an array longer than the record", {1, 2, 0xFF, 0xFF, 0, 0}},
    };
    for (const Case& c : cases) {
        // mark = 9, then two children: a link with mark = 5 and the damaged one.
        std::vector<unsigned char> bytes = {2, 0, 9, 0, 0, 0, 2, 2, 0, 0, 0};
        bytes.insert(bytes.end(), kLinkName.begin(), kLinkName.end());
        bytes.insert(bytes.end(), {1, 0, 5, 0, 0, 0});
        bytes.insert(bytes.end(), kLinkName.begin(), kLinkName.end());
        bytes.insert(bytes.end(), c.inner.begin(), c.inner.end());
        EngineMessages messages;
        MemoryBinStream stream;
        Fill(stream, bytes);
        Link root;
        root.LoadBin(&root, nullptr, &stream, nullptr);
        EXPECT_EQ(root.mark, 0) << c.what;
        EXPECT_EQ(root.children.NValues, 0) << c.what;
        EXPECT_EQ(messages.Texts().size(), 1u) << c.what;

        // A damaged array read on its own keeps what it held and adds nothing.
        messages.Texts().clear();
        ClassArray<Link> list;
        list.Add(new Link);
        std::vector<unsigned char> alone(bytes.begin() + 7, bytes.end());  // from the element count
        Fill(stream, alone);
        list.LoadBin(&list, nullptr, &stream, nullptr);
        EXPECT_EQ(list.NValues, 1) << c.what;
        EXPECT_EQ(messages.Texts().size(), 1u) << c.what;
    }
}

TEST_F(HostileRecords, NamesOfNoClassLeaveNoRegistryRecord) {
    const int before = CGARB.Classes.NValues;
    EngineMessages messages;
    for (int i = 0; i < 500; ++i) {
        const std::string name = "NoSuchClass" + std::to_string(i);
        // A binary record holding an object of that class, through a pointer and an array.
        std::vector<unsigned char> bytes = {1, 1, 1, static_cast<unsigned char>(name.size())};
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.push_back(0);
        MemoryBinStream stream;
        Fill(stream, bytes);
        Link root;
        root.LoadBin(&root, nullptr, &stream, nullptr);
        std::vector<unsigned char> listBytes = {1, 0, 0, 0, static_cast<unsigned char>(name.size())};
        listBytes.insert(listBytes.end(), name.begin(), name.end());
        Fill(stream, listBytes);
        root.children.LoadBin(&root.children, nullptr, &stream, nullptr);
        // The text form of a preset naming it.
        xmlQuote element;
        const std::string text = "<Link><children><" + name + "><mark>1</mark></" + name + "></children></Link>";
        ASSERT_GT(element.Load(text.c_str()), 0);
        ErrorPager pager(true);
        root.Load(element, &root, &pager, nullptr);
        EXPECT_EQ(root.children.NValues, 0);
    }
    EXPECT_EQ(CGARB.Classes.NValues, before);
    EXPECT_EQ(CGARB.FindClass("NoSuchClass499"), nullptr);
    // A known name still finds its class.
    EXPECT_NE(ElementPrototype<Link>("Link"), nullptr);
}

} // namespace
