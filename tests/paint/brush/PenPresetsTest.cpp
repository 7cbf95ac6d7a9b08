// Materials, masks, pen settings files, the material store of a folder, the multi-pen selection
// and distortion files, with the damaged inputs each reader must refuse.
#include "LibraryTestFolder.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "paint/brush/ItemsFolder.h"
#include "paint/brush/TexturePattern.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"

#include <algorithm>
#include <cstdint>

namespace {

// Distortion files store and restore the camera through cRender::s_Viewer, so the fixture puts its
// own viewer there and gives the former one back before the base class cleans up.
class PenPresets : public LibraryTestFolder {
protected:
    void SetUp() override {
        LibraryTestFolder::SetUp();
        kept = comms::cRender::s_Viewer;
        comms::cRender::s_Viewer = &viewer;
    }
    void TearDown() override {
        comms::cRender::s_Viewer = kept;
        LibraryTestFolder::TearDown();
    }
    comms::cViewer viewer;
    comms::cViewer* kept = nullptr;

    // Ends in a slash, so callers append a bare file name.
    std::string Materials() const { return user + "/patterns/"; }
    // Gives the text a style serialises to, so tests can compare a saved file with the style it
    // should hold, byte for byte.
    static std::string XmlOf(OnePenStyle& pen) {
        xmlQuote xml("OnePenStyle");
        pen.ToXML(xml);
        DString text;
        xml.GetXMLSource(&text, 0);
        return text.GetText();
    }
};

// Plain char may be signed, so the bytes are compared as unsigned values.
std::vector<unsigned char> Bytes(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

} // namespace

TEST_F(PenPresets, MaterialFileHoldsOnlyChannelsWithImagesAndReadsBack) {
    OnePenStyle fresh;
    // The range is copied into a vector so that one comparison covers all four channels.
    EXPECT_EQ(std::vector<bool>(fresh.ChannelEnabled, fresh.ChannelEnabled + 4), (std::vector<bool>{true, true, false, true}));
    OnePenStyle pen;
    pen.TextureNames[1].Assign("colour.tga");
    pen.TextureNames[3].Assign("spec.tga");
    xmlQuote xml("OnePenStyle");
    pen.ToXML(xml);
    ASSERT_EQ(xml.GetNSubQuotes(), 2);
    EXPECT_STREQ(xml.GetSubQuote(0)->GetQuoteName(), "Pattern1");
    EXPECT_STREQ(xml.GetSubQuote(1)->GetQuoteName(), "Pattern3");

    OnePenStyle back;
    // Every flag is cleared first, so a channel found on afterwards was switched on by reading.
    // Channels without an entry in the file stay off.
    for (bool& on : back.ChannelEnabled) on = false;
    back.FromXML(xml);
    EXPECT_STREQ(back.TextureNames[1].GetText(), "colour.tga");
    EXPECT_STREQ(back.TextureNames[3].GetText(), "spec.tga");
    EXPECT_EQ(back.TextureNames[0].GetLength(), 0);
    EXPECT_EQ(std::vector<bool>(back.ChannelEnabled, back.ChannelEnabled + 4), (std::vector<bool>{false, true, false, true}));
}

TEST_F(PenPresets, ActivationLoadsImagesSetsFlagsAndKeepsTheGrid) {
    WriteImage(user + "/img/colour.tga", 0xFF102030u, 8);
    WriteImage(user + "/img/depth.tga", 0xFF808080u, 16);
    OnePenStyle pen;
    pen.TextureNames[0].Assign("img/depth.tga");
    pen.TextureNames[1].Assign("img/colour.tga");
    pen.TextureNames[2].Assign("img/missing.tga");
    // Activation decides the flags anew: these three come back on, channel 3 even without an
    // image, while channel 2, whose image is missing, stays off.
    pen.ChannelEnabled[0] = pen.ChannelEnabled[1] = pen.ChannelEnabled[3] = false;
    pen.ColorAdjust[1] = 0.5f;
    pen.Activate();
    EXPECT_EQ(std::vector<bool>(pen.ChannelEnabled, pen.ChannelEnabled + 4), (std::vector<bool>{true, true, false, true}));
    ASSERT_NE(pen.ChannelPatterns[1], nullptr);
    EXPECT_EQ(pen.ChannelPatterns[1]->Width, 8);
    EXPECT_FLOAT_EQ(pen.ChannelPatterns[1]->Saturation, 0.5f) << "the colour adjustment goes into the colour pattern";
    ASSERT_NE(pen.ChannelPatterns[2], nullptr);
    // The pointer alone does not tell whether an image was loaded. Code using a pattern has to
    // look at its width as well.
    EXPECT_EQ(pen.ChannelPatterns[2]->Width, 0) << "an image that fails leaves an empty pattern";

    // The grid travels: into SavedGrid on deactivation, back to the main pattern on activation.
    pen.ChannelPatterns[1]->Grid = new DistortedGrid(4);
    // Changed on the live pattern only, to show that deactivation copies the adjustment back to
    // ColorAdjust before the pattern goes.
    pen.ChannelPatterns[1]->Saturation = 0.25f;
    pen.DeActivate();
    for (TexturePattern* p : pen.ChannelPatterns) EXPECT_EQ(p, nullptr);
    ASSERT_NE(pen.SavedGrid, nullptr);
    EXPECT_FLOAT_EQ(pen.ColorAdjust[1], 0.25f);
    pen.Activate();
    // The grid is handed over and not shared: SavedGrid is empty again once the new pattern holds
    // it, so it has one holder at a time.
    EXPECT_EQ(pen.SavedGrid, nullptr);
    ASSERT_NE(pen.ChannelPatterns[1]->Grid, nullptr);
    EXPECT_EQ(pen.ChannelPatterns[1]->Grid->N, 4);
}

TEST_F(PenPresets, PreviewComesFromColourThenDepthThenSpecular) {
    WriteImage(user + "/img/a.tga", 0xFF00FF00u);
    WriteImage(user + "/img/b.tga", 0xFFFF0000u);
    struct Case {
        int first, second;
        const char* expected;
    } cases[] = {{3, -1, "img/a.tga"}, {0, 1, "img/b.tga"}, {0, 3, "img/a.tga"}};
    // The cases take the order pair by pair: specular alone is used, colour wins over depth, and
    // depth wins over specular. A second index of -1 means only one image is set.
    for (const Case& c : cases) {
        OnePenStyle pen;
        pen.TextureNames[c.first].Assign("img/a.tga");
        if (c.second >= 0) pen.TextureNames[c.second].Assign("img/b.tga");
        pen.CreatePreview();
        // This relies on GetPreviewOfTexture returning the same texture for the same name and size
        // when asked again.
        EXPECT_EQ(pen.PreviewTexture, GetPreviewOfTexture(c.expected, 64, 64).TextureID) << c.first << "," << c.second;
        // Without this check two failed previews, both -1, would count as equal.
        EXPECT_NE(pen.PreviewTexture, -1);
    }
    OnePenStyle none;
    none.CreatePreview();
    EXPECT_EQ(none.PreviewTexture, -1);
}

TEST_F(PenPresets, MaterialFolderListsReadableMaterialsOnly) {
    WriteImage(user + "/img/a.tga", 0xFF00FF00u);
    Write(Materials() + "0001.xml", "<OnePenStyle>\n <Pattern1>\n  <Texture>img/a.tga</Texture>\n  <Enabled>true</Enabled>\n </Pattern1>\n</OnePenStyle>\n");
    Write(Materials() + "0002.xml", "<OnePenStyle>\n</OnePenStyle>\n");
    Write(Materials() + "0003.xml", "<OnePenStyle><Pattern1></Oops>");
    MtlsFolder& f = GeneralPen::MFolder;
    // The folder list has to be read before a folder can be chosen by index. Choosing one is what
    // fills Pens.
    f.ReadFolderInfo();
    f.SetCurrentFolder(0);
    // The two are the plain default style at index 0 and the material of 0001.xml.
    ASSERT_EQ(GeneralPen::Pens.NValues, 2) << "no image and a damaged file are not listed";
    EXPECT_STREQ(f.GetItemName(0), "");
    // The default style of a folder has all channels off, unlike a freshly constructed
    // OnePenStyle, which starts with three on.
    EXPECT_EQ(std::vector<bool>(GeneralPen::Pens[0]->ChannelEnabled, GeneralPen::Pens[0]->ChannelEnabled + 4),
              (std::vector<bool>(4, false)));
    EXPECT_STREQ(GeneralPen::Pens[1]->TextureNames[1].GetText(), "img/a.tga");
    EXPECT_EQ(GeneralPen::CurrentPenPtr, GeneralPen::Pens[0]);
}

TEST_F(PenPresets, SavePenRewritesTheFolderOrLeavesItAsItWas) {
    MtlsFolder& f = GeneralPen::MFolder;
    f.ReadFolderInfo();
    // The folder is listed before the old files are written, so Pens holds only the default style
    // and the two added below become 1 and 2.
    f.SetCurrentFolder(0);
    Write(Materials() + "0001.xml", "old one");
    Write(Materials() + "0003.xml", "old three");
    for (const char* name : {"x.tga", "y.tga"}) {
        OnePenStyle* pen = new OnePenStyle;
        pen->TextureNames[1].Assign(name);
        GeneralPen::Pens.Add(pen);
    }
    // A folder where the second file goes: that write fails and nothing may change.
    std::filesystem::create_directories(Materials() + "0002.xml/blocked");
    EXPECT_FALSE(GeneralPen::SavePen());
    EXPECT_EQ(Read(Materials() + "0001.xml"), "old one");
    EXPECT_EQ(Read(Materials() + "0003.xml"), "old three");

    std::filesystem::remove_all(Materials() + "0002.xml");
    EXPECT_TRUE(GeneralPen::SavePen());
    // The file number is the index in Pens: x.tga at 1 goes to 0001.xml and y.tga at 2 to
    // 0002.xml.
    EXPECT_EQ(Read(Materials() + "0001.xml"), XmlOf(*GeneralPen::Pens[1]));
    EXPECT_EQ(Read(Materials() + "0002.xml"), XmlOf(*GeneralPen::Pens[2]));
    EXPECT_FALSE(Exists(Materials() + "0003.xml")) << "a material file no longer in the list goes";
}

// Style 0 is the plain default and is never written: n styles leave exactly n - 1 files, named
// in list order, whatever the folder held; files of other kinds and sub-folders stay.
TEST_F(PenPresets, SavePenLeavesOneFilePerStyleAfterTheFirst) {
    MtlsFolder& f = GeneralPen::MFolder;
    f.ReadFolderInfo();
    f.SetCurrentFolder(0);
    const struct {
        int styles;
        std::vector<std::string> files;
    } cases[] = {
        {5, {"0001.xml", "0002.xml", "0003.xml", "0004.xml"}},
        {2, {"0001.xml"}},
        {1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.styles);
        // Each round starts with a file whose name may be reused, two stale ones and one whose
        // extension is not .xml. With a single style even 0001.xml has to go.
        for (const char* old : {"0001.xml", "0007.xml", "stone.XML.bak", "named.xml"}) Write(Materials() + old, "old");
        Write(Materials() + "sub/0001.xml", "sub");
        // Drops the styles of the previous round, so that the list holds exactly c.styles entries.
        EmptyLists();
        for (int i = 0; i < c.styles; ++i) {
            auto* pen = new OnePenStyle;
            // Each style gets its own image name, so a file holding the wrong style is noticed.
            // Style 0 has one too and is still not written: its position decides, not its content.
            pen->TextureNames[1].Assign(("t" + std::to_string(i) + ".tga").c_str());
            GeneralPen::Pens.Add(pen);
        }
        EXPECT_TRUE(GeneralPen::SavePen());
        std::vector<std::string> xml;
        // The iterator does not enter sub-folders, so sub/0001.xml is not counted.
        for (const auto& e : std::filesystem::directory_iterator(Materials()))
            if (e.is_regular_file() && e.path().extension() == ".xml") xml.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before comparing.
        std::sort(xml.begin(), xml.end());
        EXPECT_EQ(xml, c.files);
        for (size_t i = 0; i < c.files.size(); ++i)
            EXPECT_EQ(Read(Materials() + c.files[i]), XmlOf(*GeneralPen::Pens[int(i) + 1]));
        EXPECT_EQ(Read(Materials() + "stone.XML.bak"), "old");
        EXPECT_EQ(Read(Materials() + "sub/0001.xml"), "sub");
    }
}

TEST_F(PenPresets, PenSettingsRoundTripAndRepairJitter) {
    const std::string pens = user + "/textures/patterns/";
    // The content is not an image, yet all three pens are expected in the list, so listing must
    // not depend on decoding them.
    for (const char* f : {"good.tga", "wild.tga", "broken.tga"}) Write(pens + f, "x");
    Write(pens + "wild.xml", "<BasicPenShape>\n <Jitter>7</Jitter>\n <Spacing>3</Spacing>\n</BasicPenShape>\n");
    Write(pens + "broken.xml", "<BasicPenShape><Spacing>4</Oops>");
    PensFolder& f = GeneralPen::PFolder;
    f.ReadFolderInfo();
    f.SetCurrentFolder(0);
    // Six shapes come before those of the folder, so its three pens are at 6, 7 and 8.
    ASSERT_EQ(GeneralPen::RadialShapes.NValues, 9);
    // The cast is unchecked, so it is used only from index 6 on, where the pens made from files
    // begin.
    auto pen = [](int i) { return static_cast<PatternPen*>(GeneralPen::RadialShapes[i]); };
    // Sorted: broken, good, wild.
    EXPECT_FLOAT_EQ(pen(8)->Jitter, 0) << "a Jitter beyond 5 is repaired";
    // The repair touches Jitter alone, and the other values of the same file are kept.
    EXPECT_FLOAT_EQ(pen(8)->Spacing, 3);
    // The file names a spacing of 4 before its broken tag, so a reader that kept what it had read
    // so far would fail here.
    EXPECT_FLOAT_EQ(pen(6)->Spacing, 1) << "a damaged settings file leaves the defaults";

    pen(7)->Spacing = 2.5f;
    // A negative value within the limit is valid and must survive the round trip unchanged.
    pen(7)->Jitter = -4;
    f.SetCurrentFolder(0);  // saves the settings, lists again and reads them back
    ASSERT_EQ(GeneralPen::RadialShapes.NValues, 9);
    EXPECT_FLOAT_EQ(pen(7)->Spacing, 2.5f);
    EXPECT_FLOAT_EQ(pen(7)->Jitter, -4);
    // There was no such file at the start, so saving created it beside the image.
    EXPECT_TRUE(Exists(pens + "good.xml"));

    pen(7)->DeleteTexture();
    EXPECT_FALSE(Exists(pens + "good.tga"));
    EXPECT_FALSE(Exists(pens + "good.xml"));
}

TEST_F(PenPresets, MultiPenSelection) {
    ConePen a, b;
    GeneralPen::RadialShapes.Add(&a);
    GeneralPen::RadialShapes.Add(&b);
    // False makes the pen the whole selection, true adds it to the pens already selected.
    GeneralPen::InsertPenToList(1, false);
    EXPECT_EQ(GeneralPen::SelectedShapes.NValues, 1);
    GeneralPen::InsertPenToList(0, true);
    ASSERT_EQ(GeneralPen::SelectedShapes.NValues, 2);
    // The selection keeps the order of picking and not that of the list.
    EXPECT_EQ(GeneralPen::SelectedShapes[0], 1);
    EXPECT_EQ(GeneralPen::SelectedShapes[1], 0);
    GeneralPen::InsertPenToList(2, false);
    EXPECT_EQ(GeneralPen::SelectedShapes.NValues, 2) << "an index past the pens changes nothing";
    GeneralPen::InsertPenToList(0, false);
    EXPECT_EQ(GeneralPen::SelectedShapes.NValues, 1);
    // The list holds pointers to the two local pens, so it is emptied before they go out of scope.
    GeneralPen::RadialShapes.Clear();
}

TEST_F(PenPresets, DistortionFileLayoutAndRestore) {
    TexturePattern p;
    p.Saturation = 0.75f;
    const std::string plain = user + "/d/plain.distortion";
    ASSERT_TRUE(StoreDistortion(&p, "d/plain.distortion"));
    const std::string bytes = Read(plain);
    // Without a grid the file is the fixed 256-byte part alone.
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(Bytes(bytes.substr(0, 4)), (std::vector<unsigned char>{0x31, 0x54, 0x53, 0x44}));

    p.Grid = new DistortedGrid(16);
    p.Grid->Nodes[17] = comms::cVec2(0.25f, -0.5f);
    // Gives the grid an edit in progress, so that the check after storing has something to see
    // cleared.
    p.Grid->StartOfEdit = p.Grid->Nodes;
    TransMask.M = comms::cMat4::Identity;
    TransMask.M(3, 0) = 12;
    viewer.Pos = comms::cVec3(1, 2, 3);
    viewer.FovDeg = 40;
    viewer.Ortho = true;
    ASSERT_TRUE(StoreDistortion(&p, "d/grid.distortion"));
    // 256 bytes and 16 x 16 nodes of two 4-byte floats: 256 + 256 x 8 = 2304.
    EXPECT_EQ(Read(user + "/d/grid.distortion").size(), 2304u);
    EXPECT_TRUE(p.Grid->StartOfEdit.empty()) << "storing ends the grid's edit";

    TexturePattern q;
    // The matrix and the camera are set to other values first, so the stored ones can only come
    // back from the file.
    TransMask.M = comms::cMat4::Identity;
    viewer.Pos = comms::cVec3(0, 0, 0);
    viewer.FovDeg = 60;
    viewer.Ortho = false;
    const int hash = pmmhash;
    ASSERT_TRUE(RestoreDistortion(&q, "d/grid.distortion"));
    ASSERT_NE(q.Grid, nullptr);
    EXPECT_EQ(q.Grid->N, 16);
    EXPECT_EQ(q.Grid->Nodes[17].y, -0.5f);
    EXPECT_FLOAT_EQ(q.Saturation, 0.75f);
    EXPECT_FLOAT_EQ(TransMask.M(3, 0), 12);
    // A successful restore raises this counter by exactly one.
    EXPECT_EQ(pmmhash, hash + 1);
    EXPECT_EQ(viewer.Pos.y, 2) << "the camera comes back field by field";
    EXPECT_EQ(viewer.FovDeg, 40);
    EXPECT_TRUE(viewer.Ortho);
}

TEST_F(PenPresets, OlderFilesKeepTheColourAdjustment) {
    // A "DSTR" file: tag, two matrices, the camera block, N = 4 and four nodes.
    std::string file = "RTSD";
    // Both helpers append the raw four bytes in the machine's own byte order.
    auto word = [&](uint32_t v) { file.append(reinterpret_cast<const char*>(&v), 4); };
    auto real = [&](float f) { file.append(reinterpret_cast<const char*>(&f), 4); };
    // i % 5 == 0 picks 0, 5, 10 and 15, the diagonal, so both are identity matrices.
    for (int m = 0; m < 2; ++m)
        for (int i = 0; i < 16; ++i) real(i % 5 == 0 ? 1.f : 0.f);
    for (int i = 0; i < 24; ++i) word(0);
    // The file holds the total number of nodes and not the side: 4 nodes make a grid with N = 2.
    word(4);
    for (int i = 0; i < 8; ++i) real(0.125f);
    // 4 for the tag, 2 x 64 for the matrices, 96 for the camera and 4 for the count make 232. The
    // four nodes add 4 x 8 = 32.
    ASSERT_EQ(file.size(), 232u + 32u);
    Write(user + "/old.distortion", file);
    TexturePattern p;
    p.Hue = 30;
    ASSERT_TRUE(RestoreDistortion(&p, "old.distortion"));
    // This layout carries no colour adjustment, so the pattern's own hue must not be reset.
    EXPECT_FLOAT_EQ(p.Hue, 30);
    ASSERT_NE(p.Grid, nullptr);
    EXPECT_EQ(p.Grid->N, 2);
    EXPECT_EQ(p.Grid->Nodes[3].x, 0.125f);
}

TEST_F(PenPresets, DamagedDistortionFilesAreRefusedAndChangeNothing) {
    TexturePattern p;
    p.Grid = new DistortedGrid(16);
    ASSERT_TRUE(StoreDistortion(&p, "good.distortion"));
    const std::string good = Read(user + "/good.distortion");
    std::string huge = good.substr(0, 256);
    // The count is a perfect square and the file is padded to the matching length, so neither
    // check can reject it. Only a limit on the grid's size can.
    const uint32_t tooMany = 65 * 65;
    // The node count is the last word of the 256-byte part, at offset 252.
    huge.replace(252, 4, reinterpret_cast<const char*>(&tooMany), 4);
    huge.append(size_t(tooMany) * 8, '\0');
    std::string nan = good;
    const uint32_t notANumber = 0x7FC00000u;
    // Offset 260 is the second float of the first node, in a file whose length and header are
    // otherwise valid.
    nan.replace(260, 4, reinterpret_cast<const char*>(&notANumber), 4);
    // The good file has 2304 bytes, so these include one cut inside the nodes, one a single byte
    // too long and one ending before the node count.
    const std::pair<const char*, std::string> cases[] = {
        {"cut", good.substr(0, 2000)}, {"long", good + "x"}, {"short", good.substr(0, 100)},
        {"tag", "DSTX" + good.substr(4)}, {"huge", huge}, {"nan", nan}, {"empty", ""}};
    // The target has a grid, a saturation and a matrix unlike those in the files, so even a partly
    // applied restore would show.
    TexturePattern target;
    target.Grid = new DistortedGrid(8);
    target.Saturation = 0.5f;
    TransMtl.M = comms::cMat4::Identity;
    TransMtl.M(3, 1) = 7;
    for (const auto& [name, content] : cases) {
        Write(user + "/" + name + ".distortion", content);
        DistortedGrid* before = target.Grid;
        EXPECT_FALSE(RestoreDistortion(&target, (std::string(name) + ".distortion").c_str())) << name;
        // The same pointer means the old grid was neither freed nor replaced before the file was
        // refused.
        EXPECT_EQ(target.Grid, before) << name;
        EXPECT_EQ(target.Grid->N, 8) << name;
        EXPECT_FLOAT_EQ(target.Saturation, 0.5f) << name;
        EXPECT_FLOAT_EQ(TransMtl.M(3, 1), 7) << name;
    }
    EXPECT_FALSE(RestoreDistortion(&target, "missing.distortion"));
    // The matrix is global, so it is put back for the tests that follow.
    TransMtl.M = comms::cMat4::Identity;
}

TEST_F(PenPresets, SavedPenLibraryReadsBackWithTheSameSettings) {
    const std::string pens = user + "/textures/patterns/";
    for (const char* f : {"a.tga", "b.png"}) Write(pens + f, "x");
    PensFolder& f = GeneralPen::PFolder;
    f.ReadFolderInfo();
    f.SetCurrentFolder(0);
    ASSERT_EQ(GeneralPen::RadialShapes.NValues, 8);
    auto pen = [](int i) { return static_cast<PatternPen*>(GeneralPen::RadialShapes[i]); };
    pen(6)->Spacing = 0.5f;
    pen(6)->RandomFlipX = true;
    pen(7)->RotationAmplitude = 30;
    GeneralPen::SaveAllPensInfo();
    // The lists are emptied so that the values checked below can come only from the files.
    EmptyLists();  // as a new run: nothing is saved on the way

    f.SetCurrentFolder(0);
    ASSERT_EQ(GeneralPen::RadialShapes.NValues, 8);
    EXPECT_NE(std::string(f.GetItemName(6)).find("a.tga"), std::string::npos);
    EXPECT_NE(std::string(f.GetItemName(7)).find("b.png"), std::string::npos);
    EXPECT_FLOAT_EQ(pen(6)->Spacing, 0.5f);
    EXPECT_TRUE(pen(6)->RandomFlipX);
    EXPECT_FLOAT_EQ(pen(7)->RotationAmplitude, 30);
    // The second pen kept the default spacing, so the settings of the first did not carry over to
    // it.
    EXPECT_FLOAT_EQ(pen(7)->Spacing, 1);
}

TEST_F(PenPresets, NewMaterialBecomesCurrentAndIsSaved) {
    MtlsFolder& f = GeneralPen::MFolder;
    f.ReadFolderInfo();
    f.SetCurrentFolder(0);
    GeneralPen::AddNewPen();
    // The new style joins the default one, which takes index 1 and therefore the file 0001.xml.
    ASSERT_EQ(GeneralPen::Pens.NValues, 2);
    EXPECT_EQ(GeneralPen::CurrentPen, 1);
    EXPECT_EQ(GeneralPen::CurrentPenPtr, GeneralPen::Pens[1]);
    EXPECT_TRUE(Exists(Materials() + "0001.xml"));
}
