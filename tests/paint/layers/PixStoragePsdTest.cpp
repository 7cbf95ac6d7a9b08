// The pixel storage's exchange with an image editor: a rectangle written as a three-layer PSD
// file and read back, only edited heights taken over, and files of the wrong kind refused with
// the message box, the storage unchanged.
#include "OcclusionFixture.h"

#include "framework/images/psd_io.h"
#include "paint/layers/PixStorage.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <vector>

namespace {

using A = ModalAnswers;

class PixStoragePsd : public OcclusionScene {
protected:
    /// A 4 x 4 rectangle at (8, 8) of one colour, opacity and specular, depth 0.
    static void Fill(PixStorage& s) {
        for (int y = 8; y < 12; ++y)
            for (int x = 8; x < 12; ++x) *s.GetPix0(unsigned(x), unsigned(y)) = PixCell{0, 0, {30, 60, 200}, 90, 0.5f};
    }
    /// The layer's bytes as the file holds them (four per pixel), empty when it has none.
    static std::vector<unsigned char> Layer(psd_io& doc, const char* name) {
        int n = 0;
        std::unique_ptr<unsigned char[]> d(doc.GetMultichannel8bit(n, name));
        if (!d) return {};
        return std::vector<unsigned char>(d.get(), d.get() + size_t(doc.Width) * doc.Height * n);
    }
    TempFolder folder{"morv_pixpsd"};
    const Rct rect{8, 8, 4, 4};
};

TEST_F(PixStoragePsd, ARectangleGoesOutAndComesBackAsItWas) {
    PixStorage out;
    Fill(out);
    const std::string path = folder / "rect.psd";
    ASSERT_TRUE(out.SaveToPSD(path.c_str(), rect));
    psd_io doc;
    doc.Read(path.c_str());
    ASSERT_EQ(doc.Width, 4);
    ASSERT_EQ(doc.Height, 4);
    const std::vector<unsigned char> height = Layer(doc, "HeightMap"), colour = Layer(doc, "Color"),
                                     spec = Layer(doc, "Specular");
    ASSERT_EQ(height.size(), 64u);
    EXPECT_EQ(height[1], 127) << "depth 0 lies in the middle of the range";
    EXPECT_EQ(spec[1], 90);
    EXPECT_EQ(colour[0], 30) << "blue";
    EXPECT_EQ(colour[2], 200) << "red";
    EXPECT_EQ(colour[3], 127) << "opacity 0.5";

    PixStorage in;
    Fill(in);
    for (int y = 8; y < 12; ++y)
        for (int x = 8; x < 12; ++x) in.GetPix0(unsigned(x), unsigned(y))->Color[2] = 0;
    const Rct got = in.ReadFromPSD(path.c_str(), rect);
    EXPECT_EQ(got.width, 4);
    const PixCell& p = *in.GetPix0(9, 10);
    EXPECT_EQ(p.Depth, 0) << "an unedited height keeps its value exactly";
    EXPECT_EQ(p.Color[2], 200);
    EXPECT_EQ(p.Specular, 90);
    EXPECT_FLOAT_EQ(p.Opacity, 127.0f / 255);
}

TEST_F(PixStoragePsd, AnEditedHeightByteBecomesADepth) {
    psd_io doc;
    doc.Width = doc.Height = 4;
    std::vector<unsigned char> height(64, 127);
    for (int i = 0; i < 64; i += 4) height[size_t(i) + 3] = 255;
    height[size_t(5) * 4 + 1] = 200;  // pixel (1, 1)
    doc.AddMultichannel8bit(height.data(), 4, "HeightMap");
    const std::string path = folder / "height.psd";
    ASSERT_TRUE(doc.Write(path.c_str()));
    PixStorage in;
    Fill(in);
    in.ReadFromPSD(path.c_str(), rect);
    // All depths 0: the range is 4 / mesh scale.
    EXPECT_FLOAT_EQ(in.GetPix0(9, 9)->Depth, (200.0f - 127) * (4 / PMS.Scale) / 255);
    EXPECT_EQ(in.GetPix0(10, 9)->Depth, 0);
    EXPECT_EQ(in.GetPix0(9, 9)->Color[2], 200) << "no colour layer: the colour stays";
}

TEST_F(PixStoragePsd, AFileOfSixteenBitsIsRefusedWithTheMessage) {
    psd_io doc;
    doc.Width = doc.Height = 4;
    doc.Depth = 16;
    std::vector<uint16_t> samples(64, 1000);
    doc.AddMultichannel16bit(samples.data(), 4, "Color");
    const std::string path = folder / "deep.psd";
    ASSERT_TRUE(doc.Write(path.c_str()));
    PixStorage in;
    Fill(in);
    A::Script({{A::kEnter}});
    const Rct got = in.ReadFromPSD(path.c_str(), Rct{8, 8, 2, 2});
    ASSERT_EQ(A::Texts().size(), 1u) << "one message box";
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("INCORRECT_PSD")), std::string::npos) << A::Texts()[0];
    EXPECT_EQ(got.width, 2) << "the rectangle comes back as asked";
    EXPECT_EQ(in.GetPix0(9, 9)->Color[2], 200) << "the pixels stay";
}

} // namespace
