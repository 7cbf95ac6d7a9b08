// Drops on the window: local file names decoded from "file:///" addresses, web addresses of
// images downloaded in the background and decoded, other addresses handed to the interface.
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLinuxMainDrop.h"
#include "tests/support/EffectWait.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using comms::cMainHooks;

namespace {

// The hooks are plain functions and cannot capture a test's variables, so they record their calls
// here; SetUp empties both lists.
std::vector<std::string> s_Drops;
std::vector<std::string> s_Urls;

// A null path means that the dropped image was decoded into `DropImage` and has no file name.
void RecordDrop(const char* path) { s_Drops.push_back(path ? path : "<image>"); }
void RecordUrl(const char* url) { s_Urls.push_back(url); }

// A decoder that accepts files beginning with "IMG".
class PrefixCodec : public comms::cIO::ImageCodec {
public:
    bool Decode(const comms::cFile& file, comms::cImage*) override {
        // Kept so that a test can compare what reached the decoder with what the server sent.
        decoded = std::string(reinterpret_cast<const char*>(file.GetData()), file.GetCount());
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the data begins with "IMG".
        return decoded.rfind("IMG", 0) == 0;
    }
    bool Encode(const comms::cImage&, comms::cFile*) override { return false; }
    std::string decoded;
};

// Registered by address and not taken out in TearDown, so it has to live as long as the program.
PrefixCodec s_Codec;
// Any object serves as the application's image: the test codec never touches it.
int s_ImageSlot;

class Drop : public ::testing::Test {
protected:
    void SetUp() override {
        s_Drops.clear();
        s_Urls.clear();
        cMainHooks::OnDrop = RecordDrop;
        cMainHooks::OnDropURL = RecordUrl;
        cMainHooks::DropImage = reinterpret_cast<comms::cImage*>(&s_ImageSlot);
        // The name serves as a file extension and matches in any letter case: the tests use both
        // ".fakeimg" and ".FAKEIMG".
        comms::cIO::AddCodec("Fakeimg", &s_Codec);
    }
    // The hooks are shared by the whole program; clearing them keeps later tests from calling into
    // these recorders.
    void TearDown() override {
        cMainHooks::OnDrop = nullptr;
        cMainHooks::OnDropURL = nullptr;
        cMainHooks::DropImage = nullptr;
    }
    // Runs the main loop until the background download has been handed back; whether it was.
    static bool WaitForDownload() {
        // The finished download comes back through the GLib main loop, so waiting alone would
        // never end: the loop has to be turned between checks. FALSE keeps a turn from blocking,
        // and the short sleep keeps the wait from using a full core.
        const bool back = testsupport::WaitForEffect("the download handed back to the main loop",
                                                     [] { return !cLinuxMain_DropDownloading(); }, [] {
                                                         g_main_context_iteration(nullptr, FALSE);
                                                         std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                                     });
        // Runs whatever is still pending, so that late hook calls are recorded before the test
        // looks at the lists.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        return back;
    }
};

// Serves one HTTP answer to one connection on a free local port.
class OneShotServer {
public:
    // The port stays 0 in the zeroed address, so the system picks a free one, and getsockname then
    // reads back which. Listening starts before the constructor returns, so a client may connect
    // at once even if the thread has not reached accept yet.
    explicit OneShotServer(std::string body) {
        m_Socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        listen(m_Socket, 1);
        // `body` is copied because the parameter is gone once the constructor returns, while the
        // thread may still be waiting for its client.
        m_Thread = std::thread([this, body] {
            const int client = accept(m_Socket, nullptr, nullptr);
            if (client < 0) return;
            char request[4096];
            const ssize_t got = read(client, request, sizeof request - 1);
            // A failed read gives a negative count, which is stored as an empty request.
            m_Request = std::string(request, got > 0 ? static_cast<size_t>(got) : 0);
            const std::string answer = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                       "\r\nConnection: close\r\n\r\n" + body;
            ssize_t sent = write(client, answer.data(), answer.size());
            (void)sent;
            close(client);
        });
    }
    // If no client ever came, the thread is still blocked in accept; shutdown wakes it with an
    // error and it returns. The join has to follow, because destroying a thread that was not
    // joined ends the program.
    ~OneShotServer() {
        shutdown(m_Socket, SHUT_RDWR);
        close(m_Socket);
        m_Thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }
    std::string m_Request;

private:
    int m_Socket = -1;
    int m_Port = 0;
    std::thread m_Thread;
};

// `name` is compared only when `local` is true.
struct NameCase {
    const char* text;
    bool local;
    const char* name;
};

// An escape is decoded only when two hex digits follow the percent sign: "%4a%4B" gives "JK",
// while "100%.png" and "%zz" stay as written. A trailing line break is dropped, and an address
// that names a host is not local.
TEST(DropFileName, DecodesLocalAddresses) {
    const NameCase cases[] = {
        {"file:///tmp/a%20b.png", true, "/tmp/a b.png"},
        {"file:///tmp/x.png\r\n", true, "/tmp/x.png"},
        {"file:///tmp/100%.png", true, "/tmp/100%.png"},
        {"file:///tmp/%4a%4B", true, "/tmp/JK"},
        {"file:///tmp/%zz", true, "/tmp/%zz"},
        {"file://host/tmp/x.png", false, ""},
        {"http://example.org/x.png", false, ""},
    };
    for (const NameCase& c : cases) {
        comms::cStr name;
        EXPECT_EQ(cLinuxMain_DropFileName(c.text, &name), c.local) << c.text;
        if (c.local) {
            EXPECT_STREQ(name.ToCharPtr(), c.name) << c.text;
        }
    }
}

TEST(DropFileName, RefusesOverlongAddresses) {
    comms::cStr name;
    const std::string longest = "file:///" + std::string(4095 - 8, 'a');
    EXPECT_TRUE(cLinuxMain_DropFileName(longest.c_str(), &name));
    EXPECT_FALSE(cLinuxMain_DropFileName((longest + "a").c_str(), &name));
}

TEST(DropAddress, CutsTheQueryAndOnlyWebSchemesDownload) {
    // The cut starts at the question mark and so takes the line break with it.
    EXPECT_STREQ(cLinuxMain_DropAddress("http://a.org/p.png?size=2\r\n").ToCharPtr(), "http://a.org/p.png");
    EXPECT_TRUE(cLinuxMain_DropIsDownloadable("HTTPS://a.org/p.png"));
    EXPECT_TRUE(cLinuxMain_DropIsDownloadable("http://a.org/p.png"));
    EXPECT_FALSE(cLinuxMain_DropIsDownloadable("ftp://a.org/p.png"));
    EXPECT_FALSE(cLinuxMain_DropIsDownloadable("file:///etc/passwd.png"));
}

TEST_F(Drop, ExistingLocalFileGoesToTheApplicationDecoded) {
    const std::string folder = MakeTempFolder("morv-drop-");
    ASSERT_FALSE(folder.empty());
    // The file stays empty, because a local drop is judged by its existence and not by its
    // content. The space in its name shows that "%20" is decoded before the lookup.
    const std::string file = std::string(folder) + "/a b.png";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    // False means that no download was started; the file has already been handed on when the call
    // returns.
    EXPECT_FALSE(cLinuxMain_HandleDropText(("file://" + std::string(folder) + "/a%20b.png\r\n").c_str()));
    ASSERT_EQ(s_Drops.size(), 1u);
    EXPECT_EQ(s_Drops[0], file);

    // A folder and a missing file are not handed on.
    cLinuxMain_HandleDropText(("file://" + std::string(folder)).c_str());
    cLinuxMain_HandleDropText(("file://" + std::string(folder) + "/missing.png").c_str());
    EXPECT_EQ(s_Drops.size(), 1u);
    EXPECT_TRUE(s_Urls.empty());
    // The file goes first, since rmdir removes only an empty folder.
    std::remove(file.c_str());
    rmdir(folder.c_str());
}

// Each address fails a different condition for a download: a page type or unknown extension
// without a decoder, no extension at all, or a scheme that is not downloaded even though its
// extension has a decoder. The address is handed on cut at its first question mark, so one that is
// only a query arrives as an empty string.
TEST_F(Drop, AddressesWithoutAnImageDecoderGoToTheInterface) {
    const struct {
        const char* dropped;
        const char* handedOn;
    } addresses[] = {
        {"http://example.org/page.html", "http://example.org/page.html"},
        {"http://example.org/noextension", "http://example.org/noextension"},
        {"ftp://example.org/picture.fakeimg", "ftp://example.org/picture.fakeimg"},
        {"http://example.org/model.unknownext", "http://example.org/model.unknownext"},
        {"http://example.org/search?q=a?b&c=d\r\n", "http://example.org/search"},
        {"https://example.org/page.html?x=1", "https://example.org/page.html"},
        {"?only-a-query", ""},
    };
    std::vector<std::string> expected;
    for (const auto& a : addresses) {
        EXPECT_FALSE(cLinuxMain_HandleDropText(a.dropped)) << a.dropped;
        expected.push_back(a.handedOn);
    }
    // Compares count and order as well, so an address reported twice would fail too.
    EXPECT_EQ(s_Urls, expected);
    EXPECT_TRUE(s_Drops.empty());
    EXPECT_FALSE(cLinuxMain_DropDownloading());
}

TEST_F(Drop, ImageAddressIsDownloadedWithoutBlockingAndDecoded) {
    OneShotServer server("IMG-bytes");
    // The extension is looked up after the query is cut, and in any letter case; otherwise
    // ".FAKEIMG?session=1" would find no decoder.
    ASSERT_TRUE(cLinuxMain_HandleDropText((server.Url("/pictures/cat.FAKEIMG") + "?session=1").c_str()));
    // The handler returned before the image arrived: the frame goes on while it downloads.
    EXPECT_TRUE(s_Drops.empty());
    // The loop is first turned here, so the check above saw the state before any result could be
    // delivered. The server stores the request before it answers, so it can be read once the
    // download is back.
    ASSERT_TRUE(WaitForDownload());
    ASSERT_EQ(s_Drops.size(), 1u);
    EXPECT_EQ(s_Drops[0], "<image>");
    EXPECT_EQ(s_Codec.decoded, "IMG-bytes");
    // The query is not sent.
    EXPECT_NE(server.m_Request.find("GET /pictures/cat.FAKEIMG HTTP"), std::string::npos) << server.m_Request;
}

// The transfer itself succeeds, but the codec turns down the content. The address is not passed to
// the interface as a fallback either.
TEST_F(Drop, UndecodableDownloadOpensNothing) {
    OneShotServer server("<html>not a picture</html>");
    ASSERT_TRUE(cLinuxMain_HandleDropText(server.Url("/cat.fakeimg").c_str()));
    ASSERT_TRUE(WaitForDownload());
    EXPECT_TRUE(s_Drops.empty());
    EXPECT_TRUE(s_Urls.empty());
}

TEST_F(Drop, FailedTransferOpensNothing) {
    // Port 1 on the loopback refuses at once.
    ASSERT_TRUE(cLinuxMain_HandleDropText("http://127.0.0.1:1/cat.fakeimg"));
    // The handler had already returned true, so a refused connection shows only here: the download
    // ends and no hook is called.
    ASSERT_TRUE(WaitForDownload());
    EXPECT_TRUE(s_Drops.empty());
}

// The buffer starts 4 bytes below the cap, so a 4-byte chunk fills it exactly and is taken whole.
// The next single byte is refused with 0, and the buffer keeps its size.
TEST(DropWrite, StopsAtTheSizeCap) {
    std::vector<unsigned char> bytes(static_cast<size_t>(cLinuxMain_DropMaxBytes) - 4);
    char chunk[8] = "abcdefg";
    EXPECT_EQ(cLinuxMain_DropWrite(chunk, 1, 4, &bytes), 4u);
    EXPECT_EQ(bytes.size(), static_cast<size_t>(cLinuxMain_DropMaxBytes));
    EXPECT_EQ(cLinuxMain_DropWrite(chunk, 1, 1, &bytes), 0u);
    EXPECT_EQ(bytes.size(), static_cast<size_t>(cLinuxMain_DropMaxBytes));
}

} // namespace
