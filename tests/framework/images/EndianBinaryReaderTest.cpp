// ABR brush sets converted into TGA stamps: record walking of every version, the stamp canvas,
// names, and damaged files.
#include "framework/images/EndianBinaryReader.h"

#include "ImageTestHelpers.h"
#include "LogCapture.h"
#include "tests/support/BigEndianBytes.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Out = BigEndianBytes;

// The grey samples of a w x h stamp.
Bytes Samples(int w, int h) {
    Bytes s(w * h);
    for (int i = 0; i < w * h; i++) s[i] = static_cast<unsigned char>(i % 7 == 0 ? 200 : i * 3);
    return s;
}

// Bounds, depth, compression byte and image data (raw, or PackBits as one literal per row).
Bytes Image(int w, int h, bool packed) {
    Out o;
    o.U32(0), o.U32(0), o.U32(h), o.U32(w);
    o.U16(8);
    o.U8(packed ? 1 : 0);
    const Bytes s = Samples(w, h);
    if (!packed) {
        o.Add(s);
        return o.b;
    }
    for (int y = 0; y < h; y++) o.U16(w + 1);
    for (int y = 0; y < h; y++) {
        o.U8(w - 1);
        o.Add(Bytes(s.begin() + y * w, s.begin() + (y + 1) * w));
    }
    return o.b;
}

Bytes SampledV2(int w, int h, bool packed) {
    Out o;
    o.U16(2);
    const Bytes image = Image(w, h, packed);
    o.U32(4 + 2 + 4 + 4 + 1 + 8 + image.size());
    o.U32(0), o.U16(25);
    o.U32(2), o.U16('a'), o.U16('b');  // name of two UTF-16 units
    o.U8(1);
    o.U32(0), o.U32(0);
    o.Add(image);
    return o.b;
}

Bytes V2File(bool packed) {
    Out o;
    o.U16(2), o.U16(3);
    o.U16(1), o.U32(5), o.Add(Bytes(5, 9));  // computed: skipped by its size
    o.Add(SampledV2(30, 40, packed));
    o.Add(SampledV2(1, 1, packed));
    return o.b;
}

class AbrTest : public imagetest::ScratchImages {
protected:
    std::string Write(const Bytes& b, const char* name = "set.abr") {
        const std::string path = root + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
        return path;
    }
    static Bytes ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string Folder() {
        std::filesystem::create_directories(root + "/out");
        return root + "/out/";
    }
};

TEST_F(AbrTest, Version2WritesSampledStampsCentred) {
    ASSERT_EQ(ConvertAbrToTga(Write(V2File(false)).c_str(), Folder().c_str()), 3);
    const Bytes tga = ReadAll(root + "/out/set_000.tga");
    ASSERT_EQ(tga.size(), 18u + 50 * 50 * 4);
    const Bytes header = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 50, 0, 32, 8};
    EXPECT_EQ(Bytes(tga.begin(), tga.begin() + 18), header);
    const Bytes s = Samples(30, 40);
    for (int y = 0; y < 50; y++) {
        for (int x = 0; x < 50; x++) {
            const unsigned char* p = &tga[18 + (y * 50 + x) * 4];
            const bool in = x >= 10 && x < 40 && y >= 5 && y < 45;
            const unsigned char g = in ? s[(y - 5) * 30 + x - 10] : 0;
            ASSERT_EQ(Bytes(p, p + 4), (Bytes{g, g, g, 255})) << x << "," << y;
        }
    }
    EXPECT_EQ(ReadAll(root + "/out/set_001.tga").size(), 18u + 4);
    EXPECT_FALSE(std::filesystem::exists(root + "/out/set_002.tga"));
    // PackBits stamps of the same images give the same files.
    ASSERT_EQ(ConvertAbrToTga(Write(V2File(true), "packed.abr").c_str(), Folder().c_str()), 3);
    EXPECT_EQ(ReadAll(root + "/out/packed_000.tga"), tga);
    EXPECT_EQ(ReadAll(root + "/out/packed_001.tga"), ReadAll(root + "/out/set_001.tga"));
}

TEST_F(AbrTest, WithoutFolderTheStampsGoNextToTheFile) {
    ASSERT_EQ(ConvertAbrToTga(Write(V2File(false)).c_str(), ""), 3);
    EXPECT_TRUE(std::filesystem::exists(root + "/set_000.tga"));
    EXPECT_TRUE(std::filesystem::exists(root + "/set_001.tga"));
    EXPECT_EQ(ConvertAbrToTga((root + "/none.abr").c_str(), ""), 0);
}

TEST_F(AbrTest, Version1AndVersion6) {
    Out v1;
    v1.U16(1), v1.U16(2);
    v1.U16(1), v1.U32(14), v1.Add(Bytes(14, 0));  // computed: 20 bytes in all
    v1.U16(2), v1.U32(0), v1.U32(0), v1.U16(25), v1.U8(1), v1.U32(0), v1.U32(0);
    v1.Add(Image(3, 4, false));
    ASSERT_EQ(ConvertAbrToTga(Write(v1.b, "one.abr").c_str(), Folder().c_str()), 2);
    EXPECT_EQ(ReadAll(root + "/out/one_000.tga").size(), 18u + 5 * 5 * 4);

    Out v6;
    v6.U16(6), v6.U16(1), v6.U32(0x3842494d), v6.U32(0x73616d70);
    Out record;
    record.U8(3), record.Add({'i', 'd', '!'});  // identifier of three bytes
    record.Add(Bytes(10, 0));
    record.Add(Image(4, 3, true));
    Out section;
    section.U32(static_cast<long long>(record.b.size()));
    section.Add(record.b);
    const size_t padding = (4 - record.b.size() % 4) % 4;
    section.Add(Bytes(padding, 0));
    v6.U32(static_cast<long long>(section.b.size()) + 5);  // read while below the length + 11
    v6.Add(section.b);
    ASSERT_EQ(ConvertAbrToTga(Write(v6.b, "six.abr").c_str(), Folder().c_str()), 1);
    EXPECT_EQ(ReadAll(root + "/out/six_000.tga").size(), 18u + 5 * 5 * 4);

    Out other;
    other.U16(9), other.U16(1);
    EXPECT_EQ(ConvertAbrToTga(Write(other.b, "nine.abr").c_str(), Folder().c_str()), 0);
}

TEST_F(AbrTest, DamagedFilesWriteNothingAndWarnOnce) {
    const Bytes whole = V2File(true);
    for (int k = 1; k < 16; k++) {
        const std::string path = Write(Bytes(whole.begin(), whole.begin() + whole.size() * k / 16), "cut.abr");
        imagetest::LogCapture log;
        EXPECT_EQ(ConvertAbrToTga(path.c_str(), Folder().c_str()), 0) << k;
        EXPECT_EQ(log.Count(path), 1) << k;
        EXPECT_FALSE(std::filesystem::exists(root + "/out/cut_000.tga")) << k;
    }
    // A stamp claiming far more pixels than the file holds.
    Out huge;
    huge.U16(1), huge.U16(1);
    huge.U16(2), huge.U32(0), huge.U32(0), huge.U16(25), huge.U8(1), huge.U32(0), huge.U32(0);
    huge.U32(0), huge.U32(0), huge.U32(60000), huge.U32(60000), huge.U16(8), huge.U8(0);
    EXPECT_EQ(ConvertAbrToTga(Write(huge.b, "huge.abr").c_str(), Folder().c_str()), 0);
}

TEST_F(AbrTest, LongNamesAreCutToTheirBuffers) {
    // A folder path of 224 characters whatever the length of the test's own folder: the names
    // cut to the 255-character buffer keep 31 characters.
    ASSERT_LT(root.size(), 200u);
    const std::string folder = root + "/" + std::string(222 - root.size(), 'f') + "/";
    std::filesystem::create_directories(folder);
    const std::string name = std::string(120, 'n') + ".abr";
    ASSERT_EQ(ConvertAbrToTga(Write(V2File(false), name.c_str()).c_str(), folder.c_str()), 3);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".abr") continue;
        files++;
        EXPECT_EQ(entry.path().string().size(), 255u);
    }
    EXPECT_GE(files, 1);
}

// The image data of a stamp one row high and w wide, packed as runs of 128 bytes.
Bytes WideRun(int w) {
    Out o;
    o.U32(0), o.U32(0), o.U32(1), o.U32(w);
    o.U16(8);
    o.U8(1);
    const int runs = (w + 127) / 128;
    o.U16(runs * 2);
    for (int k = 0; k < runs; k++) o.U8(0x81), o.U8(7);
    return o.b;
}

// A version 1 set of sampled stamps with the given image data.
Bytes V1Stamps(const std::vector<Bytes>& images) {
    Out o;
    o.U16(1), o.U16(static_cast<int>(images.size()));
    for (const Bytes& image : images) {
        o.U16(2), o.U32(0), o.U32(0), o.U16(25), o.U8(1), o.U32(0), o.U32(0);
        o.Add(image);
    }
    return o.b;
}

TEST_F(AbrTest, StampsPastTheTgaOrTheBudgetAreNotWritten) {
    // A canvas wider than a TGA can state is skipped and the set goes on; a canvas that would
    // take the conversion past its budget (64 MiB for a file of a kilobyte) ends it there,
    // keeping what was written. Each warns once, naming the file.
    struct Case {
        int wide;
        std::vector<bool> written;
    } cases[] = {{65536, {true, true, false}}, {8192, {true, false, false}}, {4000, {true, true, true}}};
    for (const Case& c : cases) {
        std::filesystem::remove_all(root + "/out");
        const std::string path = Write(V1Stamps({Image(3, 4, false), WideRun(c.wide), Image(4, 3, true)}), "w.abr");
        imagetest::LogCapture log;
        EXPECT_EQ(ConvertAbrToTga(path.c_str(), Folder().c_str()), 3) << c.wide;
        EXPECT_EQ(log.Count(path), c.wide == 4000 ? 0 : 1) << c.wide;
        for (int k = 0; k < 3; k++) {
            const std::string tga = root + "/out/w_00" + std::to_string(k) + ".tga";
            EXPECT_EQ(std::filesystem::exists(tga), c.written[k]) << c.wide << " " << k;
        }
        EXPECT_EQ(ReadAll(root + "/out/w_000.tga").size(), 18u + 5 * 5 * 4) << c.wide;
    }
    // The wide stamp that fits is centred on its canvas, its 16-bit sides right.
    const Bytes tga = ReadAll(root + "/out/w_001.tga");
    ASSERT_EQ(tga.size(), 18u + 4000ull * 4000 * 4);
    EXPECT_EQ(tga[12] | tga[13] << 8, 4000);
    const size_t middle = 18 + (1999ull * 4000 + 17) * 4;
    EXPECT_EQ(Bytes(tga.begin() + middle, tga.begin() + middle + 4), (Bytes{7, 7, 7, 255}));
    EXPECT_EQ(Bytes(tga.begin() + 18, tga.begin() + 22), (Bytes{0, 0, 0, 255}));
}

} // namespace
