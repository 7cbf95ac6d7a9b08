// The codec registry must work when installing a codec is the very first use of the file service,
// as it is when the codec subsystems install theirs at start-up.
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"

#include <gtest/gtest.h>

namespace comms {
class cModel {};
} // namespace comms

namespace {

class NullModelCodec : public comms::cIO::ModelCodec {
public:
    bool Encodes() const override { return true; }
    bool Decode(const comms::cFile&, comms::cModel*) override { return true; }
    bool Encode(const comms::cModel&, comms::cFile*) override { return true; }
};

TEST(CodecRegistryFirstUse, InstallingABuiltInCodecFirstFindsItsPlace) {
    static NullModelCodec codec;
    EXPECT_TRUE(comms::cIO::SetBuiltInCodec("Obj", static_cast<comms::cIO::ModelCodec*>(&codec)));
    EXPECT_EQ(comms::cIO::GetModelCodecs()[2].Codec, &codec);
}

} // namespace
