// The FBX node layer: binary files of both record widths written and read back, the ASCII
// syntax, and damaged or hostile files refused whole with one warning naming them.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/scene/fbx/cFbxReader.h"
#include "framework/scene/fbx/cFbxWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using comms::cFbxNode;
using comms::cFbxProperty;
using comms::cFbxReader;
using comms::cFbxTree;
using comms::cFbxWriter;
using meshtest::LogMark;
using meshtest::TempDir;

namespace {

// The lists are taken by value and moved into the node, so nested calls can build a whole subtree
// in one expression. Leaving out `children` gives a leaf.
cFbxNode MakeNode(const std::string& name, std::vector<cFbxProperty> props, std::vector<cFbxNode> children = {}) {
    cFbxNode n;
    n.Name = name;
    n.Props = std::move(props);
    n.Children = std::move(children);
    return n;
}

// Every property type, an empty node, nesting, and arrays both below and above the size from
// which the writer compresses.
cFbxTree SampleTree(int version) {
    // Steps of 0.25 have exact binary values, so the doubles can be compared for equality after a
    // round trip.
    std::vector<double> wave;
    for (int i = 0; i < 300; ++i) wave.push_back(i * 0.25 - 7);
    std::vector<int64_t> polygons;
    // Every fourth index is stored as -i - 1, the FBX mark for the last corner of a polygon: 3
    // becomes -4, so the list describes quads.
    for (int i = 0; i < 200; ++i) polygons.push_back(i % 4 == 3 ? -i - 1 : i);
    cFbxTree t;
    t.Version = version;
    t.Root.Children.push_back(MakeNode("FBXHeaderExtension", {}, {MakeNode("FBXVersion", {cFbxProperty::MakeInt('I', version)})}));
    // The values sit where a careless round trip would lose something: an id and an 'l' element
    // too large for 32 bits, 1e-300, which a float would flush to zero, and a name with a zero
    // byte inside. That name is given its length, 4 + 2 + 8 = 14, since a plain literal would end
    // at the zero.
    t.Root.Children.push_back(MakeNode(
        "Objects", {},
        {MakeNode("Geometry",
                  {cFbxProperty::MakeInt('L', 1234567890123LL), cFbxProperty::MakeText(std::string("Cube\0\1Geometry", 14)),
                   cFbxProperty::MakeText("Mesh")},
                  {MakeNode("Vertices", {cFbxProperty::MakeArray('d', wave)}),
                   MakeNode("PolygonVertexIndex", {cFbxProperty::MakeIntArray('i', polygons)}),
                   MakeNode("Small", {cFbxProperty::MakeArray('f', {1.5, -2}), cFbxProperty::MakeIntArray('l', {1LL << 40}),
                                      cFbxProperty::MakeIntArray('b', {1, 0, 1})}),
                   MakeNode("Scalars", {cFbxProperty::MakeInt('C', 1), cFbxProperty::MakeInt('Y', -300),
                                        cFbxProperty::MakeReal('F', 0.5), cFbxProperty::MakeReal('D', 1e-300),
                                        cFbxProperty::MakeText(std::string("\x00\xff", 2), 'R')}),
                   MakeNode("Empty", {})})}));
    return t;
}

// The size assertions come before the loops so that indexing `b` stays in range. A failed ASSERT
// leaves just the current call of the recursion, so sibling nodes are still compared. Reals are
// compared exactly, without a tolerance.
void ExpectSameNode(const cFbxNode& a, const cFbxNode& b) {
    ASSERT_EQ(a.Name, b.Name);
    ASSERT_EQ(a.Props.size(), b.Props.size()) << a.Name;
    for (size_t i = 0; i < a.Props.size(); ++i) {
        const cFbxProperty& p = a.Props[i];
        const cFbxProperty& q = b.Props[i];
        EXPECT_EQ(p.Type, q.Type) << a.Name << " " << i;
        EXPECT_EQ(p.Int, q.Int) << a.Name << " " << i;
        EXPECT_EQ(p.Real, q.Real) << a.Name << " " << i;
        EXPECT_EQ(p.Text, q.Text) << a.Name << " " << i;
        EXPECT_EQ(p.Data, q.Data) << a.Name << " " << i;
    }
    ASSERT_EQ(a.Children.size(), b.Children.size()) << a.Name;
    for (size_t i = 0; i < a.Children.size(); ++i) ExpectSameNode(a.Children[i], b.Children[i]);
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Copying with memcpy allows unaligned offsets such as 27, where a cast pointer would not be
// valid. There is no range check: the caller must make sure that at + sizeof(T) fits. The value is
// read in the byte order of the host.
template <class T>
T At(const std::vector<uint8_t>& b, size_t at) {
    T v;
    std::memcpy(&v, b.data() + at, sizeof(T));
    return v;
}

// Bytes are overwritten in place, so the file keeps its length and the other offsets stay true.
// Callers name T explicitly, because an int literal would otherwise decide how many bytes are
// written.
template <class T>
void Patch(std::vector<uint8_t>& b, size_t at, T v) {
    std::memcpy(b.data() + at, &v, sizeof(T));
}

// The text gathers the cases the ASCII test looks up: numbers with a fraction and an exponent, an
// array broken across lines, 8589934592 (2^33), a bare word as a value, a list continued by a
// leading comma, an array of no elements and a node with an empty body.
const char* const kAscii = R"(; FBX 7.4.0 project file
FBXHeaderExtension:  {
	FBXVersion: 7400
}
Objects:  {
	Geometry: 140, "Geometry::Cube", "Mesh" {
		Vertices: *6 {
			a: 1,-2.5,3e2,
			4,5,6
		}
		PolygonVertexIndex: *3 {
			a: 0,1,-3
		}
		Ids: *2 {
			a: 1,8589934592
		}
		Old: 1,2,3
,4 ; a list wrapped the way older files wrap them
		Shading: T
		Empty: *0 {
			a: 
		}
	}
	Model: 7, "Model::Cube", "Mesh" {
	}
}
Connections:  {
	C: "OO",140,7
}
)";

} // namespace

TEST(FbxReader, BinaryFilesOfEveryRecordWidthReadBackWhole) {
    for (int version : {6100, 7400, 7500}) {
        SCOPED_TRACE(version);
        const cFbxTree written = SampleTree(version);
        const std::vector<uint8_t> bytes = cFbxWriter::ToBytes(written);
        // The first record's end offset, 32-bit before 7500 and 64-bit from it on, leads to the
        // second record, whose name follows three offsets of the same width.
        const size_t width = version >= 7500 ? 8 : 4;
        // The record starts right after the 27-byte file header, and its first field is an end
        // offset counted from the start of the file, so it can be used directly as an index.
        const size_t second = width == 8 ? At<uint64_t>(bytes, 27) : At<uint32_t>(bytes, 27);
        // This must hold before the next line forms iterators that far into the buffer.
        ASSERT_LT(second + 3 * width + 8, bytes.size());
        // Eight bytes are compared: the length byte 7 and the seven letters of the name.
        EXPECT_EQ(std::string(bytes.begin() + second + 3 * width, bytes.begin() + second + 3 * width + 8), "\x07Objects");
        cFbxTree read;
        std::string error;
        ASSERT_EQ(cFbxReader::ReadMemory(bytes.data(), bytes.size(), &read, &error), cFbxReader::Ok) << error;
        EXPECT_TRUE(read.Binary);
        EXPECT_EQ(read.Version, version);
        ExpectSameNode(written.Root, read.Root);
    }
}

TEST(FbxReader, LargeArraysAreStoredCompressed) {
    const cFbxTree t = SampleTree(7400);
    const std::vector<uint8_t> bytes = cFbxWriter::ToBytes(t);
    // The 300 doubles of Vertices alone take 2400 bytes raw.
    EXPECT_LT(bytes.size(), 2400u);
    // The path is Objects, Geometry, Vertices, first property. It is taken from the tree that was
    // written, so the lines below check the property's own accessors.
    const cFbxProperty& v = t.Root.Children[1].Children[0].Children[0].Props[0];
    EXPECT_EQ(v.Count(), 300u);
    EXPECT_DOUBLE_EQ(v.RealAt(299), 299 * 0.25 - 7);
    // The last valid index is 299; one past it gives 0 instead of reading outside the data.
    EXPECT_EQ(v.RealAt(300), 0);
}

TEST(FbxReader, AsciiNodesValuesAndArrays) {
    const std::vector<uint8_t> bytes = Bytes(kAscii);
    cFbxTree t;
    std::string error;
    ASSERT_EQ(cFbxReader::ReadMemory(bytes.data(), bytes.size(), &t, &error), cFbxReader::Ok) << error;
    EXPECT_FALSE(t.Binary);
    EXPECT_EQ(t.Version, 7400);
    const cFbxNode* geometry = t.Root.Find("Objects")->Find("Geometry");
    ASSERT_NE(geometry, nullptr);
    ASSERT_EQ(geometry->Props.size(), 3u);
    EXPECT_EQ(geometry->Props[0].IntAt(), 140);
    EXPECT_EQ(geometry->Props[1].Text, "Geometry::Cube");

    const cFbxProperty& vertices = geometry->Find("Vertices")->Props.at(0);
    // The element type follows from the values: a fraction or exponent makes the array 'd', whole
    // numbers that fit 32 bits make it 'i', and a larger one makes it 'l'.
    EXPECT_EQ(vertices.Type, 'd');
    const std::vector<double> expected = {1, -2.5, 300, 4, 5, 6};
    ASSERT_EQ(vertices.Count(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(vertices.RealAt(i), expected[i]);
    const cFbxProperty& polygons = geometry->Find("PolygonVertexIndex")->Props.at(0);
    EXPECT_EQ(polygons.Type, 'i');
    // The end-of-polygon mark is kept as stored: -3 stands for vertex 2, as -2 - 1 = -3.
    EXPECT_EQ(polygons.IntAt(2), -3);
    const cFbxProperty& ids = geometry->Find("Ids")->Props.at(0);
    // One element beyond 32 bits widens the whole array, including the 1 before it.
    EXPECT_EQ(ids.Type, 'l');
    EXPECT_EQ(ids.IntAt(1), 8589934592LL);

    const cFbxNode* old = geometry->Find("Old");
    // Without a "*count" the values become separate properties, not one array. The fourth stands
    // after the line break, so finding it shows that the leading comma continued the list.
    ASSERT_EQ(old->Props.size(), 4u);
    EXPECT_EQ(old->Props[3].IntAt(), 4);
    EXPECT_EQ(geometry->Find("Shading")->Props.at(0).Text, "T");
    // An array of zero elements still yields a property; without one, at(0) would throw.
    EXPECT_EQ(geometry->Find("Empty")->Props.at(0).Count(), 0u);
    // The six are Vertices, PolygonVertexIndex, Ids, Old, Shading and Empty. The "a" lines count
    // as array contents of their parent, not as nodes of their own.
    EXPECT_TRUE(geometry->Children.size() == 6 && t.Root.Find("Objects")->Find("Model")->Children.empty());
    const cFbxNode* c = t.Root.Find("Connections")->Find("C");
    ASSERT_EQ(c->Props.size(), 3u);
    EXPECT_EQ(c->Props[0].Text, "OO");
    EXPECT_EQ(c->Props[2].IntAt(), 7);
}

// A chain of `depth` nested nodes.
cFbxTree Deep(int depth) {
    cFbxTree t;
    // The chain is built from the inside out. The innermost node already counts as depth 1, so the
    // loop starts at 1 and a depth of 3 wraps it twice.
    cFbxNode n = MakeNode("N", {cFbxProperty::MakeInt('I', 1)});
    for (int i = 1; i < depth; ++i) n = MakeNode("N", {}, {n});
    t.Root.Children.push_back(n);
    return t;
}

// All nodes are opened before any is closed: a depth of 2 gives two "N: {" lines followed by two
// "}" lines.
std::string DeepAscii(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "N: {\n";
    for (int i = 0; i < depth; ++i) s += "}\n";
    return s;
}

TEST(FbxReader, NestingIsBoundedAt256) {
    for (bool binary : {true, false}) {
        // 256 and 257 lie on either side of the limit and 300 well past it. The expected result is
        // worked out from MaxDepth, so if that constant changes, these depths have to move with it
        // to keep testing both sides.
        for (int depth : {256, 257, 300}) {
            SCOPED_TRACE(std::to_string(depth) + (binary ? " binary" : " ascii"));
            const std::vector<uint8_t> bytes = binary ? cFbxWriter::ToBytes(Deep(depth)) : Bytes(DeepAscii(depth));
            cFbxTree t;
            EXPECT_EQ(cFbxReader::ReadMemory(bytes.data(), bytes.size(), &t, nullptr),
                      depth <= cFbxReader::MaxDepth ? cFbxReader::Ok : cFbxReader::Damaged);
        }
    }
}

// `what` is a bare pointer, so it has to be a string literal or something else that outlives the
// list. The cut files share one label per format; the byte count in the test's trace tells them
// apart.
struct Damage {
    const char* what;
    std::vector<uint8_t> bytes;
};

std::vector<Damage> DamagedFiles() {
    std::vector<Damage> out;
    const std::vector<uint8_t> binary = cFbxWriter::ToBytes(SampleTree(7400));
    const std::vector<uint8_t> wide = cFbxWriter::ToBytes(SampleTree(7500));
    const std::vector<uint8_t> ascii = Bytes(kAscii);
    // The cuts run from 0/16, an empty file, to 15/16; the whole file is left out because it is
    // valid. ASCII text cut between two top-level nodes has no open brace to give the cut away, so
    // edits to kAscii that shift its length need care.
    for (int k = 0; k < 16; ++k) {
        const std::string at = std::to_string(k) + "/16";
        out.push_back({"binary cut at ", std::vector<uint8_t>(binary.begin(), binary.begin() + binary.size() * k / 16)});
        out.push_back({"wide cut at ", std::vector<uint8_t>(wide.begin(), wide.begin() + wide.size() * k / 16)});
        out.push_back({"ascii cut at ", std::vector<uint8_t>(ascii.begin(), ascii.begin() + ascii.size() * k / 16)});
    }
    // The first record starts right after the 27-byte header.
    std::vector<uint8_t> past = binary;
    Patch<uint32_t>(past, 27, static_cast<uint32_t>(past.size() + 100));
    out.push_back({"end offset past the file", past});
    std::vector<uint8_t> short_end = binary;
    // The record's header covers bytes 27 to 39, three 4-byte fields and the name length, so an
    // end at 30 falls inside it.
    Patch<uint32_t>(short_end, 27, 30);
    out.push_back({"end offset inside its own header", short_end});
    std::vector<uint8_t> long_props = binary;
    // The property list length is the third field, 8 bytes into the record. Using the end offset
    // plus 10 as a length is sure to reach past the node, whatever its size.
    Patch<uint32_t>(long_props, 27 + 8, At<uint32_t>(binary, 27) + 10);
    out.push_back({"property list past the node", long_props});

    // One compressed int array (256 bytes) that then claims 2^31 elements.
    cFbxTree huge;
    std::vector<int64_t> zeros(64, 0);
    huge.Root.Children.push_back(MakeNode("A", {cFbxProperty::MakeIntArray('i', zeros)}));
    std::vector<uint8_t> lie = cFbxWriter::ToBytes(huge);
    // The element count comes after the 27-byte file header, the 13-byte record header, the
    // one-letter name and the type code: 27 + 13 + 1 + 1 = 42. The encoding follows at 46, the
    // compressed length at 50 and the zlib data at 54.
    const size_t count = 27 + 13 + 1 + 1;
    // These two checks confirm the computed position, 64 elements and encoding 1 for compressed,
    // before the patches below rely on it.
    EXPECT_EQ(At<uint32_t>(lie, count), 64u);
    EXPECT_EQ(At<uint32_t>(lie, count + 4), 1u);
    // At 4 bytes an element this claims 8 GiB, so a reader that reserved the declared size up
    // front would run into trouble long before inflating the data.
    Patch<uint32_t>(lie, count, 1u << 31);
    out.push_back({"compressed array declaring 2^31 elements", lie});
    std::vector<uint8_t> few = cFbxWriter::ToBytes(huge);
    // The stream inflates to 64 * 4 = 256 bytes while 63 elements account for 252, so the surplus
    // must be noticed.
    Patch<uint32_t>(few, count, 63);
    out.push_back({"compressed array holding more than declared", few});
    std::vector<uint8_t> packed = cFbxWriter::ToBytes(huge);
    Patch<uint32_t>(packed, count + 8, 100000);
    out.push_back({"compressed size past the file", packed});
    std::vector<uint8_t> rotten = cFbxWriter::ToBytes(huge);
    // This hits the first byte of the zlib stream. Its low four bits name the method, 8 for
    // deflate, and flipping them gives 7.
    rotten[count + 12] ^= 0xFF;
    out.push_back({"corrupt zlib stream", rotten});

    out.push_back({"binary nesting 300 deep", cFbxWriter::ToBytes(Deep(300))});
    out.push_back({"ascii nesting 300 deep", Bytes(DeepAscii(300))});
    out.push_back({"ascii array count differs", Bytes("A: *3 {\n a: 1,2\n}\n")});
    out.push_back({"ascii unclosed string", Bytes("A: \"open\n")});
    out.push_back({"ascii stray brace", Bytes("A: 1\n}\n")});
    out.push_back({"ascii damaged number", Bytes("A: 1.2.3\n")});
    return out;
}

TEST(FbxReader, DamagedFilesFailWithOneWarningAndNoTree) {
    TempDir dir;
    const std::string path = dir.File("damaged.fbx");
    for (const Damage& d : DamagedFiles()) {
        SCOPED_TRACE(std::string(d.what) + " (" + std::to_string(d.bytes.size()) + " bytes)");
        meshtest::Write(path, std::string(d.bytes.begin(), d.bytes.end()));
        cFbxTree t;
        // The tree starts with a leftover node, so finding it empty afterwards shows that a failed
        // load clears it.
        t.Root.Children.push_back(MakeNode("Stale", {}));
        // A fresh mark for each case keeps warnings from earlier cases out of the count.
        LogMark mark;
        EXPECT_FALSE(cFbxReader::Load(path.c_str(), &t));
        EXPECT_TRUE(t.Root.Children.empty());
        EXPECT_EQ(mark.Lines("Unable to import file \"" + path + "\""), 1) << mark.Since();
    }
}

TEST(FbxReader, MissingFileIsReportedAsUnopened) {
    TempDir dir;
    const std::string path = dir.File("missing.fbx");
    cFbxTree t;
    LogMark mark;
    EXPECT_EQ(cFbxReader::Read(path.c_str(), &t, nullptr), cFbxReader::CantOpen);
    EXPECT_FALSE(cFbxReader::Load(path.c_str(), &t));
    // Both calls above run under the same mark, so one line in total means that just one of them
    // may log.
    EXPECT_EQ(mark.Lines("Unable to open file \"" + path + "\""), 1) << mark.Since();
}

TEST(FbxWriter, WritesThroughATemporaryFileAndReportsFailure) {
    TempDir dir;
    const std::string path = dir.File("out.fbx");
    // The target already exists, so a successful write has to replace its contents.
    meshtest::Write(path, "old");
    ASSERT_TRUE(cFbxWriter::Write(path.c_str(), SampleTree(7400)));
    cFbxTree t;
    EXPECT_TRUE(cFbxReader::Load(path.c_str(), &t));
    ExpectSameNode(SampleTree(7400).Root, t.Root);

    // The parent folders do not exist, so no file, temporary or final, can be created there.
    const std::string blocked = dir.File("no/such/folder.fbx");
    LogMark mark;
    EXPECT_FALSE(cFbxWriter::Write(blocked.c_str(), SampleTree(7400)));
    EXPECT_EQ(mark.Lines("Unable to write file \"" + blocked + "\""), 1);
    // A file in the way of the rename keeps its place and nothing temporary is left behind.
    const std::string folder = dir.File("folder.fbx");
    // A directory with something in it cannot be replaced by renaming a file over it, which makes
    // the last step of the write fail.
    std::filesystem::create_directories(folder + "/inside");
    EXPECT_FALSE(cFbxWriter::Write(folder.c_str(), SampleTree(7400)));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before the comparison. The
    // exact list also shows that the earlier blocked write created no folders.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder.fbx", "out.fbx"}));
}
