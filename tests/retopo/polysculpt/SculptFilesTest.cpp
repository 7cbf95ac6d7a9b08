// The stored selections: the bytes of "vsel" and "roi" files, which file each mode writes and
// reads, and the refusal of damaged files with one message and nothing changed.
#include "SculptFixture.h"

#include "framework/platform/cLog.h"
#include "retopo/polysculpt/SculptFiles.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

using namespace sculpttest;

namespace {

// Stores vertex selections and handlers as files, checks their bytes one field at a time, and
// feeds altered copies back to the reader. SculptTool::CurrentMode picks the kind of data for both
// StoreData and RestoreData, so a test sets it before either call. The byte helpers put words
// together with the lowest byte first, whatever the order of the machine. Each test starts with
// six vertices of degrees 0 to 0.5, and the mode found at the start is put back at the end.
std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is closed when it leaves scope, so the bytes are on file before a caller opens the
// path again.
void WriteAll(const std::string& path, const std::vector<unsigned char>& b) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// The index is not checked here: at + 3 must lie inside b, which is why the tests assert the file
// size before they read words.
unsigned Word(const std::vector<unsigned char>& b, size_t at) {
    return unsigned(b[at]) | (unsigned(b[at + 1]) << 8) | (unsigned(b[at + 2]) << 16) | (unsigned(b[at + 3]) << 24);
}

float FloatAt(const std::vector<unsigned char>& b, size_t at) {
    const unsigned w = Word(b, at);
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

void PutWord(std::vector<unsigned char>& b, size_t at, unsigned w) {
    // Unlike Word, this uses at(), so a wrong offset throws instead of writing past the buffer.
    for (int i = 0; i < 4; ++i) b.at(at + size_t(i)) = (unsigned char)(w >> (8 * i));
}

// How many log lines since `from` name the path.
int MessagesNaming(size_t from, const std::string& path) {
    const std::string log = comms::cLog::GetLog()->ToCharPtr();
    int n = 0;
    // Counts occurrences of the path, so a line that held it twice would count as two. `from` is a
    // log length taken earlier, which hides older messages.
    for (size_t at = log.find(path, from); at != std::string::npos; at = log.find(path, at + 1)) ++n;
    return n;
}

size_t LogSize() { return std::strlen(comms::cLog::GetLog()->ToCharPtr()); }

class StoredFiles : public SculptScene {
protected:
    void SetUp() override {
        SculptScene::SetUp();
        Grid(2, 1);  // 6 vertices
        for (int v = 0; v < 6; ++v) Pool().SelDegree[v] = 0.1f * float(v);
        // The selection lists are derived from SelDegree and have to be rebuilt after it is
        // written directly.
        Pool().CreateSelLists();
        mode = SculptTool::CurrentMode;
    }
    void TearDown() override {
        SculptTool::CurrentMode = mode;
        SculptScene::TearDown();
    }
    std::vector<float> Degrees() { return std::vector<float>(Pool().SelDegree.Values, Pool().SelDegree.Values + 6); }
    std::vector<int> HandlerVertices() {
        std::vector<int> out;
        for (int k = 0; k < Pool().HandlerList.NValues; ++k) out.push_back(Pool().HandlerList[k].Vertex);
        return out;
    }
    int mode = 3;
};

} // namespace

TEST_F(StoredFiles, SelectionFileHoldsTagCountAndOneFloatPerVertex) {
    SculptTool::CurrentMode = 1;
    m_SculptTool.StoreData("a.vsel");
    const std::vector<unsigned char> b = ReadAll("a.vsel");
    // Eight bytes of tag and vertex count, then six floats: 32 bytes.
    ASSERT_EQ(b.size(), 8u + 6 * 4);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "LESV");
    EXPECT_EQ(Word(b, 4), 6u);
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(FloatAt(b, 8 + 4 * size_t(v)), 0.1f * float(v));

    // Clears the degrees so that the values checked below can come from the file alone.
    Pool().ClearSelection();
    ASSERT_TRUE(m_SculptTool.RestoreData("a.vsel"));
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(Pool().SelDegree[v], 0.1f * float(v));
    EXPECT_EQ(Pool().SelVertList.NValues, 5);  // vertex 0 has degree 0
}

TEST_F(StoredFiles, HandlerFileLayoutAndARestoreTwiceAddsNoDuplicates) {
    PMS.Scale = 2;
    SculptTool::CurrentMode = 2;
    Pool().AddHandler(comms::cVec3(0, 0, 0), 1.0f);   // vertex 0, world radius 1
    Pool().AddHandler(comms::cVec3(4, 2, 0), 3.0f);   // vertex 5 at (2, 1) in mesh units
    m_SculptTool.StoreData("h.roi");
    const std::vector<unsigned char> b = ReadAll("h.roi");
    // A header of 12 bytes holds the tag, the vertex count and the handler count; each handler
    // then takes 8 bytes, a vertex index and a radius, so the second record starts at 20.
    ASSERT_EQ(b.size(), 12u + 2 * 8);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "DNAH");
    EXPECT_EQ(Word(b, 4), 6u);
    EXPECT_EQ(Word(b, 8), 2u);
    EXPECT_EQ(Word(b, 12), 0u);
    EXPECT_FLOAT_EQ(FloatAt(b, 16), 1.0f);
    EXPECT_EQ(Word(b, 20), 5u);
    EXPECT_FLOAT_EQ(FloatAt(b, 24), 3.0f);

    Pool().ClearAllHandlers();
    ASSERT_TRUE(m_SculptTool.RestoreData("h.roi"));
    ASSERT_TRUE(m_SculptTool.RestoreData("h.roi"));
    EXPECT_EQ(HandlerVertices(), (std::vector<int>{0, 5}));
    // The file holds the world radius 3, while the pool keeps mesh units: 3 / 2 = 1.5.
    EXPECT_FLOAT_EQ(Pool().HandlerList[1].Radius, 1.5f);
    EXPECT_EQ(Pool().CurrHandler, -1);
    // The distance map is not part of the file, so the restore has to compute it, one entry per
    // vertex.
    ASSERT_NE(Pool().HandlerList[1].DistMap, nullptr);
    EXPECT_EQ(Pool().HandlerList[1].DistMap->NValues, 6);
}

TEST_F(StoredFiles, TheModeDecidesWhichFileIsWritten) {
    // Mode 2 alone means handlers; the others, even the unlisted 9, fall back to the vertex
    // selection.
    const struct {
        int mode;
        const char* tag;
    } cases[] = {{0, "LESV"}, {1, "LESV"}, {2, "DNAH"}, {3, "LESV"}, {9, "LESV"}};
    for (const auto& c : cases) {
        SculptTool::CurrentMode = c.mode;
        _str kind, extension;
        m_SculptTool.GetAutostoreData(kind, extension);
        EXPECT_STREQ(extension.GetText(), c.mode == 2 ? "roi" : "vsel");
        EXPECT_STREQ(kind.GetText(), c.mode == 2 ? "Handler" : "VertSelection");
        // One neutral name serves every mode, so the tag can follow only from the mode and not
        // from the extension.
        m_SculptTool.StoreData("m.dat");
        const std::vector<unsigned char> b = ReadAll("m.dat");
        ASSERT_GE(b.size(), 4u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), c.tag) << c.mode;
    }
}

TEST_F(StoredFiles, DamagedFilesAreRefusedByNameAndChangeNothing) {
    SculptTool::CurrentMode = 1;
    m_SculptTool.StoreData("good.vsel");
    SculptTool::CurrentMode = 2;
    Pool().AddHandler(comms::cVec3(0, 0, 0), 1.0f);
    m_SculptTool.StoreData("good.roi");
    // Sets the known degrees again after the handler work, so that the snapshot taken below holds
    // values a bad restore would disturb.
    for (int v = 0; v < 6; ++v) Pool().SelDegree[v] = 0.1f * float(v);
    const std::vector<unsigned char> vsel = ReadAll("good.vsel"), roi = ReadAll("good.roi");

    std::vector<std::pair<int, std::vector<unsigned char>>> damaged;  // mode, bytes
    // Every proper prefix is tried, from the empty file to the one that lacks a single byte, so a
    // cut inside the tag, a count or a value is covered.
    for (size_t cut = 0; cut < vsel.size(); ++cut) damaged.push_back({1, {vsel.begin(), vsel.begin() + long(cut)}});
    for (size_t cut = 0; cut < roi.size(); ++cut) damaged.push_back({2, {roi.begin(), roi.begin() + long(cut)}});
    std::vector<unsigned char> count = vsel;
    // Claims 7 vertices while the mesh has 6.
    PutWord(count, 4, 7);
    damaged.push_back({1, count});
    count = roi;
    PutWord(count, 4, 5);
    damaged.push_back({2, count});
    std::vector<unsigned char> far = roi;
    // Offset 12 is the vertex index of the first handler, here far beyond the six vertices.
    PutWord(far, 12, 1000000);
    damaged.push_back({2, far});
    std::vector<unsigned char> tag = vsel;
    tag[0] ^= 1;
    damaged.push_back({1, tag});
    std::vector<unsigned char> nan = vsel;
    // Offset 12 is the degree of vertex 1. The word is a NaN, so size, tag and count are all right
    // and only a check of the value can refuse the file.
    PutWord(nan, 12, 0x7FC00000u);
    damaged.push_back({1, nan});
    std::vector<unsigned char> many = roi;
    // A handler count this large, times 8 bytes, does not fit in 32 bits and would wrap to a wrong
    // length there.
    PutWord(many, 8, 0xFFFFFFFFu);
    damaged.push_back({2, many});

    const std::vector<float> degrees = Degrees();
    const std::vector<int> handlers = HandlerVertices();
    int k = 0;
    for (const auto& d : damaged) {
        const std::string path = "bad" + std::to_string(k++) + (d.first == 2 ? ".roi" : ".vsel");
        WriteAll(path, d.second);
        SculptTool::CurrentMode = d.first;
        // Taken before the restore, so the count below covers this attempt alone.
        const size_t from = LogSize();
        EXPECT_FALSE(m_SculptTool.RestoreData(path.c_str())) << path;
        EXPECT_EQ(MessagesNaming(from, path), 1) << path;
        // The whole state is compared after each file, so a restore that applied some values
        // before refusing would show up.
        EXPECT_EQ(Degrees(), degrees) << path;
        EXPECT_EQ(HandlerVertices(), handlers) << path;
    }
    const size_t from = LogSize();
    SculptTool::CurrentMode = 1;
    EXPECT_FALSE(m_SculptTool.RestoreData("missing.vsel"));
    EXPECT_EQ(MessagesNaming(from, "missing.vsel"), 1);
}

TEST_F(StoredFiles, AFailedWriteIsReportedAndKeepsTheOldFile) {
    SculptTool::CurrentMode = 1;
    m_SculptTool.StoreData("keep.vsel");
    const std::vector<unsigned char> before = ReadAll("keep.vsel");
    // A folder where the file should go: the rename cannot replace it.
    ASSERT_EQ(mkdir("taken.vsel", 0700), 0);
    EXPECT_FALSE(WriteSculptFile("taken.vsel", before));
    // A file where a folder should be: nothing can be created below it.
    EXPECT_FALSE(WriteSculptFile("keep.vsel/x.vsel", before));
    // The second path used keep.vsel as if it were a folder; its bytes must still be those stored
    // at the start.
    EXPECT_EQ(ReadAll("keep.vsel"), before);
}
