// The rectangle transform tool's files: stored "RECT" rectangles (round trip, every cut and
// hostile counts refused with the held image kept), the three-layer PSD (read back by our reader
// and, where installed, by ImageMagick; unchanged pixels keep their exact depth; damaged and
// missing files change nothing; a resized image is placed anew), the external editor's watched
// "Temp/rect.psd", and the clipboard's image as a new captured image.
#include "tests/paint/aux/RectTransformFixture.h"

#include "framework/core/cMath.h"
#include "framework/images/DesktopImageHooks.h"
#include "framework/images/cImage.h"
#include "framework/images/psd_io.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/support/ToolkitDisplay.h"
#include "tests/tools/io/LayerMapFixture.h"

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using recttest::T;

std::vector<unsigned char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::size_t n) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(n));
}

// A held 6 x 4 image at (20, 10) with every pixel its own, depths of both signs.
class RectFiles : public recttest::RectTool {
protected:
    void SetUp() override {
        RectTool::SetUp();
        HoldRect(20, 10, 6, 4);
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 6; ++i)
                *T::PBUFF.GetPix0(unsigned(20 + i), unsigned(10 + j)) =
                    Cell(0.125f * float(i - j), float(10 * i), float(20 * j), float(i + j), float(30 + i), 0.2f * float(j + 1));
        for (Vector2D p : {Vector2D{20, 10}, Vector2D{26, 10}, Vector2D{23, 14}}) {
            OneSelPoint s;
            s.x = p.x;
            s.y = p.y;
            T::SrcCurve.Add(s);
        }
        T::Pivot = Vector2D{23, 12};
    }
    // A newly placed image: its source rectangle, the corners on screen, the pivot, and the
    // outline around the source rectangle.
    static void ExpectPlaced(const Rct& source, std::initializer_list<Vector2D> corners, Vector2D pivot) {
        EXPECT_EQ(T::BasicRect.x, source.x);
        EXPECT_EQ(T::BasicRect.y, source.y);
        EXPECT_EQ(T::BasicRect.width, source.width);
        EXPECT_EQ(T::BasicRect.height, source.height);
        int k = 0;
        for (const Vector2D& c : corners) {
            EXPECT_EQ(T::Current[k].x, c.x) << k;
            EXPECT_EQ(T::Current[k].y, c.y) << k;
            ++k;
        }
        EXPECT_EQ(T::Pivot.x, pivot.x);
        EXPECT_EQ(T::Pivot.y, pivot.y);
        ASSERT_EQ(T::SrcCurve.NValues, 5);
        EXPECT_EQ(T::SrcCurve[2].x, source.x + source.width);
        EXPECT_EQ(T::SrcCurve[2].y, source.y + source.height);
    }
    static PixCell At(int i, int j) { return *T::PBUFF.GetPix0(unsigned(20 + i), unsigned(10 + j)); }
    static void ExpectHeldImage(const std::string& what) {
        EXPECT_EQ(T::BasicRect.x, 20) << what;
        EXPECT_EQ(T::BasicRect.width, 6) << what;
        EXPECT_EQ(T::Current[2].x, 26) << what;
        EXPECT_EQ(T::SrcCurve.NValues, 3) << what;
        EXPECT_EQ(At(5, 3).Depth, 0.125f * 2) << what;
        EXPECT_EQ(At(5, 0).Color[0], 50) << what;
    }
};

TEST_F(RectFiles, AStoredRectangleComesBackWhole) {
    const std::string path = Path("one.rect");
    m_RectTransformTool.StoreData(path.c_str());
    const std::vector<unsigned char> file = Bytes(path);
    ASSERT_GT(file.size(), 68u + 24u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "TCER");
    EXPECT_FALSE(fs::exists(path + ".part")) << "written through a temporary file";

    recttest::ResetTool();
    GeneralPen::SelectionMode = 1;
    ASSERT_TRUE(m_RectTransformTool.RestoreData(path.c_str()));
    ExpectHeldImage("restored");
    EXPECT_EQ(T::Pivot.x, 23);
    EXPECT_EQ(T::SrcCurve[2].y, 14);
    EXPECT_EQ(T::PBUFF.Scale, 1);
    EXPECT_FLOAT_EQ(At(0, 3).Depth, -0.375f);
    EXPECT_FLOAT_EQ(At(2, 1).Opacity, 0.4f);
    EXPECT_EQ(GeneralPen::SelectionMode, 0) << "holding";
}

TEST_F(RectFiles, EveryCutAndEveryHostileCountIsRefusedAndTheHeldImageStays) {
    const std::string path = Path("one.rect");
    m_RectTransformTool.StoreData(path.c_str());
    const std::vector<unsigned char> file = Bytes(path);
    const char* why = nullptr;
    for (std::size_t n = 0; n < file.size(); ++n) {
        // Cuts inside the image record that only shorten its last plane must fail too.
        ASSERT_FALSE(T::ReadRectRecord(file.data(), n, why)) << "cut at " << n;
    }
    ExpectHeldImage("after every cut");
    std::vector<unsigned char> hostile = file;
    for (unsigned count : {0xFFFFFFFFu, 0x80000000u, 4u + unsigned((file.size() - 68) / 8)}) {
        std::memcpy(&hostile[64], &count, 4);
        EXPECT_FALSE(T::ReadRectRecord(hostile.data(), hostile.size(), why)) << count;
    }
    // Numbers that would make later writes and drawings allocate or convert without bound.
    struct Bad {
        std::size_t At;
        float Value;
    };
    for (const Bad& b : {Bad{4, 0}, Bad{4, -1}, Bad{16, -5}, Bad{20, 1e9f}, Bad{8, NAN}, Bad{40, INFINITY},
                         Bad{60, 3e38f}}) {
        hostile = file;
        std::memcpy(&hostile[b.At], &b.Value, 4);
        EXPECT_FALSE(T::ReadRectRecord(hostile.data(), hostile.size(), why)) << b.At << " " << b.Value;
    }
    ExpectHeldImage("after the hostile numbers");
    hostile = file;
    hostile[0] = 'X';
    WriteBytes(Path("tag.rect"), hostile, hostile.size());
    WriteBytes(Path("cut.rect"), file, file.size() / 2);
    for (const char* name : {"tag.rect", "cut.rect", "missing.rect"}) {
        EXPECT_FALSE(m_RectTransformTool.RestoreData(Path(name).c_str())) << name;
        EXPECT_NE(std::string(comms::cLog::GetLog()->ToCharPtr()).find(Path(name)), std::string::npos)
            << "the refusal names " << name;
    }
    ExpectHeldImage("after the refused files");
    // A store that cannot be written (its folder is a file) is reported and leaves nothing.
    const std::string blocked = Path("one.rect/x.rect");
    m_RectTransformTool.StoreData(blocked.c_str());
    EXPECT_FALSE(fs::exists(blocked));
    EXPECT_NE(std::string(comms::cLog::GetLog()->ToCharPtr()).find(blocked), std::string::npos);
}

TEST_F(RectFiles, ThePsdCarriesThreeLayersAndAZeroDepthAsHeight127) {
    // All depths 0: the height map is 127 everywhere and reads back without a change.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 6; ++i) T::PBUFF.GetPix0(unsigned(20 + i), unsigned(10 + j))->Depth = 0;
    const std::string path = Path("flat.psd");
    ASSERT_TRUE(m_RectTransformTool.ToPSD(path.c_str()));
    psd_io doc;
    doc.Read(path.c_str());
    ASSERT_EQ(doc.Width, 6);
    ASSERT_EQ(doc.Height, 4);
    ASSERT_EQ(doc.Layers.NValues, 3);
    const char* names[3] = {"Specular", "HeightMap", "Color"};
    for (int k = 0; k < 3; ++k) EXPECT_STREQ(doc.Layers[k]->Name.GetText(), names[k]);
    int n = 0;
    std::unique_ptr<unsigned char[]> height(doc.GetMultichannel8bit(n, "HeightMap"));
    ASSERT_EQ(n, 4);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(int(height[size_t(4 * i + 1)]), 127);

    m_RectTransformTool.FromPSD(path.c_str());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 6; ++i) EXPECT_EQ(At(i, j).Depth, 0);
    EXPECT_EQ(T::Current[2].x, 26) << "the same size keeps the quadrilateral";

    if (!maptest::HaveTool("identify") || !maptest::HaveTool("convert")) GTEST_SKIP() << "no ImageMagick";
    const std::string listed = maptest::Run("identify '" + path + "'");
    int layers = 0;
    for (std::size_t p = listed.find("6x4"); p != std::string::npos; p = listed.find("6x4", p + 1)) ++layers;
    EXPECT_GE(layers, 3) << listed;
    const std::string pixels = maptest::Run("convert '" + path + "[2]' txt:");
    EXPECT_NE(pixels.find("(127,127,127"), std::string::npos) << pixels;
    EXPECT_EQ(pixels.find("(128,"), std::string::npos) << pixels;
    // The colour layer holds red, green, blue and the opacity: pixel (5, 0) is (5, 0, 50, 0.2).
    const std::string colours = maptest::Run("convert '" + path + "[3]' txt:");
    EXPECT_NE(colours.find("5,0: (5,0,50,51)"), std::string::npos) << colours;
}

TEST_F(RectFiles, AnUnchangedFileKeepsExactDepthsAndAnEditedHeightTakesTheNewRange) {
    const std::string path = Path("edit.psd");
    ASSERT_TRUE(m_RectTransformTool.ToPSD(path.c_str()));
    m_RectTransformTool.FromPSD(path.c_str());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(At(i, j).Depth, 0.125f * float(i - j)) << i << "," << j;
            EXPECT_EQ(At(i, j).Specular, float(30 + i));
            EXPECT_EQ(At(i, j).Color[0], float(10 * i)) << "blue";
            EXPECT_EQ(At(i, j).Color[2], float(i + j)) << "red";
            EXPECT_EQ(At(i, j).Opacity, float(int(0.2f * float(j + 1) * 255)) / 255);
        }
    // The editor paints one height white: depth 128 x D / 255 with D from the current depths.
    psd_io doc;
    doc.Read(path.c_str());
    int n = 0;
    std::unique_ptr<unsigned char[]> height(doc.GetMultichannel8bit(n, "HeightMap"));
    height[1] = height[0] = height[2] = 255;
    psd_io edited;
    edited.Width = 6;
    edited.Height = 4;
    for (const char* name : {"Specular", "HeightMap", "Color"}) {
        std::unique_ptr<unsigned char[]> plane(doc.GetMultichannel8bit(n, name));
        edited.AddMultichannel8bit(std::string(name) == "HeightMap" ? height.get() : plane.get(), 4, name);
    }
    ASSERT_TRUE(edited.Write(path.c_str()));
    m_RectTransformTool.FromPSD(path.c_str());
    const float D = 2 * 0.625f;
    EXPECT_NEAR(At(0, 0).Depth, 128 * D / 255, 1e-6);
    EXPECT_EQ(At(1, 0).Depth, 0.125f) << "the other pixels keep theirs";
}

TEST_F(RectFiles, DamagedAndMissingFilesChangeNothingAndAResizedImageIsPlacedAnew) {
    // The file holds other values than the held image, so that any part of it read would show.
    const std::string path = Path("whole.psd");
    T::PBUFF.GetPix0(25, 13)->Depth = 0.9f;
    T::PBUFF.GetPix0(25, 10)->Color[0] = 99;
    ASSERT_TRUE(m_RectTransformTool.ToPSD(path.c_str()));
    T::PBUFF.GetPix0(25, 13)->Depth = 0.25f;
    T::PBUFF.GetPix0(25, 10)->Color[0] = 50;
    const std::vector<unsigned char> file = Bytes(path);
    // Cut at every byte up to the end of the layers' records and planes (their length is the
    // big-endian word that opens the layer section, after the header and two empty sections;
    // the section ends with the empty global mask record and at most one byte of padding).
    ASSERT_GT(file.size(), 42u);
    const std::size_t layersEnd =
        42 + (std::size_t(file[38]) << 24 | std::size_t(file[39]) << 16 | std::size_t(file[40]) << 8 | file[41]);
    ASSERT_LE(layersEnd, file.size());
    for (std::size_t n = 0; n + 5 < layersEnd; ++n) {
        WriteBytes(Path("cut.psd"), file, n);
        m_RectTransformTool.FromPSD(Path("cut.psd").c_str());
        ExpectHeldImage("cut at " + std::to_string(n));
        if (HasFailure()) break;
    }
    m_RectTransformTool.FromPSD(Path("missing.psd").c_str());
    ExpectHeldImage("missing");

    // An 8 x 2 image comes back from the editor: placed anew about the old source origin.
    psd_io bigger;
    bigger.Width = 8;
    bigger.Height = 2;
    std::vector<unsigned char> plane(8 * 2 * 4, 200);
    for (const char* name : {"Specular", "HeightMap", "Color"}) bigger.AddMultichannel8bit(plane.data(), 4, name);
    ASSERT_TRUE(bigger.Write(path.c_str()));
    m_RectTransformTool.FromPSD(path.c_str());
    ExpectPlaced(Rct{20, 10, 8, 2}, {{16, 9}, {24, 9}, {24, 11}, {16, 11}}, {20, 10});
    EXPECT_EQ(At(7, 1).Specular, 200);
}

TEST_F(RectFiles, TheDialogCommandsStartInTheUserFolderAndNeverChangeTheirDefaultPath) {
    std::snprintf(psdtemp, sizeof psdtemp, "%s", "UserData\\");
    const std::string chosen = Path("dialog.psd");
    comms::cDialogScript::ScriptAnswers({chosen.c_str()});
    m_RectTransformTool.ToPSD();
    EXPECT_TRUE(fs::exists(chosen));
    const std::string start = psdtemp;
    EXPECT_NE(start, "UserData\\") << "made the user folder's path";
    EXPECT_NE(start.find("UserData/"), std::string::npos) << start;

    T::PBUFF.GetPix0(21, 10)->Color[0] = 0;
    comms::cDialogScript::ScriptAnswers({""});
    m_RectTransformTool.FromPSD();
    EXPECT_EQ(At(1, 0).Color[0], 0) << "a cancelled dialog reads nothing";
    comms::cDialogScript::ScriptAnswers({chosen.c_str()});
    m_RectTransformTool.FromPSD();
    EXPECT_EQ(At(1, 0).Color[0], 10) << "the chosen file was read";
    EXPECT_EQ(std::string(psdtemp), start) << "the dialogs leave their default path alone";
    comms::cDialogScript::ClearScript();
}

double FakeSeconds = 0;

class RectEditor : public RectFiles {
protected:
    void SetUp() override {
        RectFiles::SetUp();
        savedClock = comms::cMath::AcquireClockSeconds;
        comms::cMath::AcquireClockSeconds = [] { return FakeSeconds; };
        FakeSeconds = 100;
        BaseConnector::Started = false;
        Pass();
    }
    void TearDown() override {
        comms::cMath::AcquireClockSeconds = savedClock;
        BaseConnector::Started = false;
        RectFiles::TearDown();
    }
    static void Pass() {
        FakeSeconds += 0.5;
        BaseConnector::Process();
    }
    static BaseConnector* Link() {
        for (const auto& c : EConns)
            if (c->ID == T::kConnectorID) return c.get();
        return nullptr;
    }
    double (*savedClock)() = nullptr;
};

TEST_F(RectEditor, EverySaveOfTheEditorComesBackUnderTheQuadrilateral) {
    m_RectTransformTool.EditPSD();
    const std::string file = fs::absolute(Path("Temp/rect.psd")).string();
    ASSERT_TRUE(fs::exists(file));
    ASSERT_NE(Link(), nullptr);
    EXPECT_EQ(std::string(Link()->FilePath.GetText()), file);
    EXPECT_NE(dynamic_cast<TransformConnector*>(Link()), nullptr);
    m_RectTransformTool.EditPSD();
    EXPECT_EQ(EConns.size(), 1u) << "a second edit replaces the first link";
    // The marker is taken after the file was written.
    fs::last_write_time(file + ".temp", fs::last_write_time(file) + std::chrono::seconds(1));

    // The user moved the quadrilateral, then the editor saves a changed colour.
    for (Vector2D& c : T::Current) c.x += 50;
    T::PBUFF.GetPix0(21, 10)->Color[0] = 0;
    psd_io doc;
    doc.Read(file.c_str());
    int n = 0;
    std::unique_ptr<unsigned char[]> colour(doc.GetMultichannel8bit(n, "Color"));
    EXPECT_EQ(int(colour[4]), 10);
    Pass();
    EXPECT_EQ(At(1, 0).Color[0], 0) << "nothing is read before the file changes";
    fs::last_write_time(file, fs::last_write_time(file + ".temp") + std::chrono::seconds(5));
    Pass();
    EXPECT_EQ(At(1, 0).Color[0], 10);
    EXPECT_EQ(T::Current[0].x, 70) << "the same size keeps the moved quadrilateral";

    // The file goes missing, then is left half-written: the held image stays.
    const auto held = [] {
        return std::vector<float>{T::Current[2].x, T::BasicRect.width, float(T::SrcCurve.NValues), At(5, 3).Depth,
                                  At(1, 0).Color[0], At(2, 2).Opacity};
    };
    const std::vector<float> before = held();
    m_RectTransformTool.ToPSD(Path("full.psd").c_str());
    fs::remove(file);
    Pass();
    Pass();
    EXPECT_EQ(held(), before) << "missing watched file";
    T::PBUFF.GetPix0(25, 13)->Depth = 0.9f;
    const std::vector<float> changed = held();
    const std::vector<unsigned char> full = Bytes(Path("full.psd"));
    WriteBytes(file, full, full.size() / 2);
    fs::last_write_time(file, fs::last_write_time(file + ".temp") + std::chrono::seconds(5));
    Pass();
    EXPECT_EQ(held(), changed) << "half-written watched file";

    // A new capture stops the watch.
    ASSERT_NE(Link(), nullptr);
    GeneralPen::SelectionMode = 1;
    m_RectTransformTool.OnRectSelectionEnd(Rct{0, 0, 10, 10});
    EXPECT_EQ(Link(), nullptr);
}

// The clipboard belongs to the display: the test takes a server of its own process.
bool StartClipboard() {
    static const TestDisplay display;
    if (display.Name().empty()) return false;
    setenv("DISPLAY", display.Name().c_str(), 1);
    static const bool started = testsupport::OpenToolkit();
    return started;
}

TEST_F(RectFiles, TheClipboardImageFloatsAtTheCursorAtMost512PixelsLong) {
    if (!StartClipboard()) GTEST_SKIP() << "no display";
    comms::InstallDesktopImageHooks();
    // Without an image on the clipboard the held image stays.
    ASSERT_TRUE(comms::cIO::CopyToClipboard("only text"));
    T::GetFromClipboard();
    ExpectHeldImage("no image on the clipboard");

    const int W = 2000, H = 1000;
    comms::cImage sent(comms::cFormat::Rgba8, W, H, 1, 1);
    unsigned char* p = sent.GetPixels();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            unsigned char* q = p + (size_t(y) * W + x) * 4;
            q[0] = static_cast<unsigned char>(x);
            q[1] = static_cast<unsigned char>(y);
            q[2] = static_cast<unsigned char>(x + y);
            q[3] = x < 10 ? 0 : 255;
        }
    ASSERT_TRUE(comms::cIO::CopyToClipboard(sent));
    recttest::CursorAt() = comms::cVec2(300, 200);
    GeneralPen::SelectionMode = 1;
    T::GetFromClipboard();
    EXPECT_EQ(GeneralPen::SelectionMode, 0);
    ExpectPlaced(Rct{0, 0, 2000, 1000}, {{44, 72}, {556, 72}, {556, 328}, {44, 328}}, {300, 200});
    // Storage row j is the image's row H - 1 - j (its rows are kept bottom-up): blue, green, red.
    for (Vector2D at : {Vector2D{3, 0}, Vector2D{700, 999}, Vector2D{1999, 400}}) {
        const int x = int(at.x), y = int(at.y), row = H - 1 - y;
        const PixCell c = *T::PBUFF.GetPix0(unsigned(x), unsigned(y));
        EXPECT_EQ(c.Color[0], float(static_cast<unsigned char>(x + row))) << x << "," << y;
        EXPECT_EQ(c.Color[1], float(static_cast<unsigned char>(row))) << x << "," << y;
        EXPECT_EQ(c.Color[2], float(static_cast<unsigned char>(x))) << x << "," << y;
        EXPECT_EQ(c.Opacity, 1) << "transparent pixels are captured opaque";
        EXPECT_EQ(c.Specular, 255);
        EXPECT_EQ(c.Depth, 0);
    }
}

} // namespace
