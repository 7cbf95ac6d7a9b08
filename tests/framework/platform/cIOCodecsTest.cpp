/*
 * Checks cIO's codec registry: which entries it starts with, how codecs are added or attached to
 * built-in ones, and how loading and saving choose among them. A small text codec copies a file's
 * bytes into the image, so results compare as plain strings, and failures are told apart by what
 * the shared log gained after a mark. The registry lasts for the whole process: the entry one test
 * adds and the codecs the fixture attaches stay in place for the tests that run after them.
 */
#include "ScratchFolder.h"

#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <string>
#include <vector>

using comms::cFile;
using comms::cIO;

namespace comms {
// The content classes belong to the codec subsystems; the registry only passes them on.
class cImage {
public:
    std::string Text;
};
// Has to be a complete type only so that a test can create one; no codec here looks inside it.
class cModel {};
} // namespace comms

namespace {

// The argument is an m_Length noted earlier, used as an offset into the log's text, so it holds
// only while the log has just grown since then.
std::string LoggedSince(int length) { return comms::cLog::GetLog()->m_Str + length; }

// Decodes a file by taking its bytes as the image's text; refuses files that begin with '!'.
class TextImageCodec : public cIO::ImageCodec {
public:
    bool Decode(const cFile& file, comms::cImage* image) override {
        // The length comes from Count, so zero bytes inside the file are kept. The text is
        // assigned before the check, so a refused file still leaves its bytes in the image.
        image->Text.assign(reinterpret_cast<const char*>(file.Data), static_cast<size_t>(file.Count));
        return image->Text.empty() || image->Text[0] != '!';
    }
    bool Encode(const comms::cImage& image, cFile* file) override {
        // The text "refuse" fails before anything is written to the memory file, which lets a test
        // reach the encoding failure on demand.
        return image.Text != "refuse" && file->WriteString(image.Text.c_str());
    }
};

// C is deduced from the entry type, so one helper serves the image, animation, model and camera
// lists. Copying the names lets a whole order be compared at once.
template <class C>
std::vector<std::string> NamesOf(const comms::cList<cIO::CodecEntry<C>>& codecs) {
    std::vector<std::string> names;
    for (int i = 0; i < codecs.Count(); i++) names.push_back(codecs[i].Name.m_Str);
    return names;
}

} // namespace

// Needs a registry without additions, so it has to run before the test that adds "Exr".
TEST(CodecRegistry, BuiltInsAreRegisteredInTheirFixedOrder) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(NamesOf(cIO::GetImageCodecs()), (Names{"Dds", "Bmp", "Jpg", "Tga", "Png"}));
    EXPECT_EQ(NamesOf(cIO::GetAnimCodecs()), (Names{"cAnim", "Md5Anim", "Fbx"}));
    EXPECT_EQ(NamesOf(cIO::GetModelCodecs()), (Names{"cModel", "Md5Mesh", "Obj", "Fbx"}));
    EXPECT_EQ(NamesOf(cIO::GetCameraCodecs()), (Names{"cCamera", "Fbx"}));

    EXPECT_TRUE(cIO::GetAnimCodecs()[0].Codec->Encodes());
    EXPECT_FALSE(cIO::GetAnimCodecs()[2].Codec->Encodes());
    EXPECT_TRUE(cIO::GetModelCodecs()[2].Codec->Encodes());
    EXPECT_FALSE(cIO::GetModelCodecs()[3].Codec->Encodes());
    EXPECT_FALSE(cIO::GetCameraCodecs()[1].Codec->Encodes());

    // The entries may have been logged at any earlier moment, so the whole log is searched instead
    // of the part after a mark.
    const std::string log = comms::cLog::GetLog()->m_Str;
    for (const char* line : {"Added \"Png\" image codec.\r\n", "Added \"cAnim\" animation codec.\r\n",
                             "Added \"Fbx\" animation decoder.\r\n", "Added \"Obj\" model codec.\r\n",
                             "Added \"Md5Mesh\" model decoder.\r\n", "Added \"cCamera\" camera codec.\r\n",
                             "Added \"Fbx\" camera decoder.\r\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    // A line that is not found gives npos, the largest position, so a lost "Dds" line fails here;
    // the loop has already checked the "Fbx" one.
    EXPECT_LT(log.find("Added \"Dds\" image codec."), log.find("Added \"Fbx\" camera decoder."));
}

TEST(CodecRegistry, NamesAreUniqueWithinARegistryIgnoringCase) {
    static TextImageCodec codec;
    EXPECT_FALSE(cIO::AddCodec("PNG", &codec));
    EXPECT_FALSE(cIO::AddCodec("png", &codec));
    EXPECT_EQ(cIO::GetImageCodecs().Count(), 5);
    // The name is still free, as the next call shows, so only the null codec can cause this
    // refusal.
    EXPECT_FALSE(cIO::AddCodec("Exr", static_cast<cIO::ImageCodec*>(nullptr)));

    int mark = comms::cLog::GetLog()->m_Length;
    EXPECT_TRUE(cIO::AddCodec("Exr", &codec));
    EXPECT_EQ(LoggedSince(mark), "Added \"Exr\" image codec.\r\n");
    EXPECT_EQ(NamesOf(cIO::GetImageCodecs()).back(), "Exr");
    // Only built-in entries take a codec object later.
    EXPECT_FALSE(cIO::SetBuiltInCodec("Exr", &codec));
    EXPECT_FALSE(cIO::SetBuiltInCodec("Jpeg", &codec));
}

class TypedLoading : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // The registry keeps codec objects for the whole run.
        static TextImageCodec tga, png;
        // SetUp runs before each test with the same static objects, so installing a codec again
        // must succeed. "tga" finds the entry named "Tga".
        ASSERT_TRUE(cIO::SetBuiltInCodec("tga", &tga));
        ASSERT_TRUE(cIO::SetBuiltInCodec("Png", &png));
    }

    comms::cImage m_Image;
};

TEST_F(TypedLoading, ANameWithoutExtensionTriesTheCodecsInOrder) {
    Write(program + "/picture.Png", "png bytes");
    int mark = comms::cLog::GetLog()->m_Length;
    ASSERT_TRUE(cIO::LoadImage("picture", &m_Image));
    EXPECT_EQ(m_Image.Text, "png bytes");
    // This is all the text since the mark, so the formats tried before Png must not log their
    // missing files.
    EXPECT_EQ(LoggedSince(mark), "Loaded image file \"picture.Png\"\r\n");

    // Tga comes before Png.
    Write(program + "/picture.Tga", "tga bytes");
    ASSERT_TRUE(cIO::LoadImage("picture", &m_Image));
    EXPECT_EQ(m_Image.Text, "tga bytes");

    mark = comms::cLog::GetLog()->m_Length;
    EXPECT_FALSE(cIO::LoadImage("nothing", &m_Image));
    EXPECT_EQ(LoggedSince(mark), "Can't load image file \"nothing\"\r\n");
}

TEST_F(TypedLoading, AnExtensionSelectsTheCodecIgnoringCase) {
    Write(program + "/a.PNG", "x");
    ASSERT_TRUE(cIO::LoadImage("a.PNG", &m_Image));
    EXPECT_EQ(m_Image.Text, "x");

    Write(program + "/b.jpeg", "x");
    int mark = comms::cLog::GetLog()->m_Length;
    EXPECT_FALSE(cIO::LoadImage("b.jpeg", &m_Image));
    EXPECT_EQ(LoggedSince(mark), "Can't decode image file \"b.jpeg\"\r\n");

    // The leading '!' makes the codec refuse a file that was read, which is reported differently
    // from the missing file below.
    Write(program + "/bad.png", "!broken");
    mark = comms::cLog::GetLog()->m_Length;
    EXPECT_FALSE(cIO::LoadImage("bad.png", &m_Image));
    EXPECT_EQ(LoggedSince(mark), "Can't decode image file \"bad.png\"\r\n");

    mark = comms::cLog::GetLog()->m_Length;
    EXPECT_FALSE(cIO::LoadImage("missing.png", &m_Image));
    EXPECT_EQ(LoggedSince(mark), "Can't load image file \"missing.png\"\r\n");
}

TEST_F(TypedLoading, AUsersCopyIsTheOneDecoded) {
    Write(program + "/Textures/t.png", "shipped");
    UseWriteFolder();
    Write(user + "/Textures/t.png", "changed");
    ASSERT_TRUE(cIO::LoadImage("Textures/t.png", &m_Image));
    EXPECT_EQ(m_Image.Text, "changed");
}

TEST_F(TypedLoading, SavingPicksTheCodecByExtensionAndReplacesTheFile) {
    m_Image.Text = "saved";
    ASSERT_TRUE(cIO::SaveImage("out.png", m_Image));
    EXPECT_EQ(Read(program + "/out.png"), "saved");

    int mark = comms::cLog::GetLog()->m_Length;
    // Without a codec to choose, saving fails silently; the messages below come from failures
    // after the choice.
    EXPECT_FALSE(cIO::SaveImage("noextension", m_Image));
    EXPECT_FALSE(cIO::SaveImage("out.psd", m_Image));
    EXPECT_EQ(LoggedSince(mark), "");

    m_Image.Text = "refuse";
    EXPECT_FALSE(cIO::SaveImage("out.png", m_Image));
    EXPECT_EQ(LoggedSince(mark), "Can't encode image \"out.png\"\r\n");
    // Encoding fills a memory file first, so a refusal leaves the earlier file on disk as it was.
    EXPECT_EQ(Read(program + "/out.png"), "saved");

    m_Image.Text = "x";
    mark = comms::cLog::GetLog()->m_Length;
    // Encoding succeeds this time. Saving does not create the folder, so the message is about the
    // file and not the image.
    EXPECT_FALSE(cIO::SaveImage("Missing/out.png", m_Image));
    EXPECT_EQ(LoggedSince(mark), "Can't save file \"Missing/out.png\"\r\n");
}

TEST_F(TypedLoading, FbxModelsFailCleanly) {
    comms::cModel model;
    int mark = comms::cLog::GetLog()->m_Length;
    EXPECT_FALSE(cIO::SaveModel("scene.fbx", model));
    EXPECT_EQ(LoggedSince(mark), "Can't encode model file \"scene.fbx\"\r\n");

    // The file has to exist, or the failure would be one of loading and not of decoding.
    Write(program + "/scene.fbx", "fbx");
    mark = comms::cLog::GetLog()->m_Length;
    EXPECT_FALSE(cIO::LoadModel("scene.fbx", &model));
    EXPECT_EQ(LoggedSince(mark), "Can't decode model file \"scene.fbx\"\r\n");
}
