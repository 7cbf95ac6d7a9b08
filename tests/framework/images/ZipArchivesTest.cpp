// ZIP archives: the bytes written, round trips through mounting and extraction, independent
// tools, and damaged or hostile archives.
#include "framework/images/SourceZip.h"
#include "framework/images/ZipArchives.h"
#include "framework/platform/cIO.h"

#include "ImageTestHelpers.h"
#include "LogCapture.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace {

using comms::cFile;
using comms::ZipCentralHeader;

// The parent folders are made first because opening a stream does not create them. The stream is a
// temporary that closes at the end of the statement, so the whole file can be read by the next
// line of a test. An existing file is replaced.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The shell's `command -v` exits with 0 only when it finds the tool; its output is thrown away to
// keep the test log short.
bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The progress callback is a plain function that cannot carry state of its own, so it leaves its
// results in these globals. A test sets `g_Calls` to 0 before each operation it wants to count.
float g_LastFraction = -1;
int g_Calls = 0;
void Progress(float f) {
    g_LastFraction = f;
    g_Calls++;
}

class ZipTest : public imagetest::ScratchImages {
protected:
    // Three files that cover different paths: short repeating text, a binary file of 5000 + 4 =
    // 5004 bytes in a subfolder, and an empty file.
    void MakeSet() {
        WriteAll(root + "/Set1/a.txt", "hello hello hello hello");
        WriteAll(root + "/Set1/sub/b.bin", std::string(5000, '\x7f') + "tail");
        WriteAll(root + "/Set1/empty.dat", "");
    }
    std::string Zip() { return root + "/out.zip"; }
};

TEST_F(ZipTest, CreatedArchiveMountsAndExtractsByteIdentical) {
    MakeSet();
    g_Calls = 0;
    ASSERT_TRUE(comms::cIO_CreateZip((root + "/Set1").c_str(), Zip().c_str(), false, Progress));
    // One call for each of the three files, with the last one reporting the whole.
    EXPECT_EQ(g_Calls, 3);
    EXPECT_FLOAT_EQ(g_LastFraction, 1.0f);
    struct stat st;
    ASSERT_EQ(stat(Zip().c_str(), &st), 0);
    // `umask` returns the mask that was in force until this call, which is the one the archive was
    // created under, and sets 022 from here on. With an old mask of 022 the expected mode is 0644,
    // with 077 it is 0600.
    EXPECT_EQ(st.st_mode & 0777, 0644u & ~static_cast<unsigned>(umask(022)));

    comms::SourceZip zip(Zip().c_str());
    ASSERT_TRUE(zip.Loaded);
    ASSERT_EQ(zip.Names.Count(), 3);
    for (int i = 0; i < zip.Headers.Count(); i++) {
        const ZipCentralHeader& h = zip.Headers[i];
        EXPECT_EQ(h.VersionMadeBy, 2836);
        EXPECT_EQ(h.Entry.VersionNeeded, 20);
        EXPECT_EQ(h.Entry.Method, 8);
        // With zero in both fields the headers do not depend on when the files were last changed.
        EXPECT_EQ(h.Entry.Time, 0);
        EXPECT_EQ(h.Entry.Date, 0);
    }
    cFile file;
    ASSERT_TRUE(zip.Load("SUB\\B.BIN", &file));  // case and separators do not matter
    EXPECT_EQ(std::string(reinterpret_cast<char*>(file.Data), file.Count), morv_test::ReadTextFile(root + "/Set1/sub/b.bin"));
    ASSERT_TRUE(zip.Load("empty.dat", &file));
    EXPECT_EQ(file.Count, 0);
    // Nothing is assumed about the order of the entries, so the empty file is looked up by name.
    // `Names` and `Headers` run in parallel: index i means the same entry in both.
    for (int i = 0; i < zip.Names.Count(); i++) {
        if (zip.Names[i] == "empty.dat") {
            // An empty file is still marked as method 8 but has no data at all, not even an empty
            // deflate stream.
            EXPECT_EQ(zip.Headers[i].Entry.CompressedSize, 0u);
        }
    }

    // Creating the archive has already counted three calls, so the count starts again for the
    // extraction.
    g_Calls = 0;
    ASSERT_TRUE(comms::cIO_ExtractZip(Zip().c_str(), (root + "/x").c_str(), Progress));
    EXPECT_EQ(g_Calls, 3);
    EXPECT_FLOAT_EQ(g_LastFraction, 1.0f);
    for (const char* name : {"a.txt", "sub/b.bin", "empty.dat"}) {
        EXPECT_EQ(morv_test::ReadTextFile(root + "/x/" + name), morv_test::ReadTextFile(root + "/Set1/" + name)) << name;
        // The comparison of contents might not tell an empty file from a missing one, so the
        // presence of each file is checked separately.
        EXPECT_TRUE(std::filesystem::exists(root + "/x/" + name)) << name;
    }
}

TEST_F(ZipTest, FolderNamePrefixesEntries) {
    MakeSet();
    ASSERT_TRUE(comms::cIO_CreateZip((root + "/Set1").c_str(), Zip().c_str(), true, nullptr));
    comms::SourceZip zip(Zip().c_str());
    ASSERT_TRUE(zip.Loaded);
    // With the third argument of `cIO_CreateZip` true, the folder's own name leads every entry.
    // The comparison covers the five characters of "Set1/", slash included.
    for (int i = 0; i < zip.Names.Count(); i++) EXPECT_EQ(std::strncmp(zip.Names[i].m_Str, "Set1/", 5), 0);
    cFile file;
    EXPECT_TRUE(zip.Load("Set1/a.txt", &file));
}

TEST_F(ZipTest, EmptyFolderCreatesNothing) {
    std::filesystem::create_directories(root + "/none");
    EXPECT_FALSE(comms::cIO_CreateZip((root + "/none").c_str(), Zip().c_str(), false, nullptr));
    // The refusal must not leave an empty or half-made archive behind.
    EXPECT_FALSE(std::filesystem::exists(Zip()));
}

TEST_F(ZipTest, DeflateOfEmptyInputGivesNoBytes) {
    cFile in, out;
    ASSERT_TRUE(comms::CreateZip_Deflate(in, &out));
    EXPECT_EQ(out.Count, 0);
    std::string big(100000, 'a');
    in.Copy(big.data(), static_cast<int>(big.size()), nullptr);
    // The same output object is used again, and the round trip below shows that it then holds the
    // complete new stream.
    ASSERT_TRUE(comms::CreateZip_Deflate(in, &out));
    std::string back(big.size(), 0);
    z_stream s{};
    // Negative window bits tell zlib to expect raw deflate data with no zlib header or checksum,
    // which is the form ZIP entries hold. With a positive value `inflate` would reject the stream.
    inflateInit2(&s, -15);
    s.next_in = out.Data;
    s.avail_in = out.Count;
    s.next_out = reinterpret_cast<Bytef*>(&back[0]);
    s.avail_out = back.size();
    // The output buffer has exactly the original size, so reaching the end of the stream shows
    // that the data do not unpack to more than 100000 bytes.
    EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);
    inflateEnd(&s);
    EXPECT_EQ(back, big);
}

TEST_F(ZipTest, EndRecordPlacement) {
    // Only an end record: it sits at position 0 of the only window and is not found.
    std::string end(22, '\0');
    const uint32_t sig = comms::ZipEndSignature;
    std::memcpy(&end[0], &sig, 4);
    WriteAll(Zip(), end);
    EXPECT_FALSE(comms::SourceZip(Zip().c_str()).Loaded);
    // A valid archive followed by a comment of 24 bytes reads as unloaded, one of 23 loads.
    MakeSet();
    for (int comment : {23, 24}) {
        // Made anew in each round, because the previous round replaced the archive with one that
        // carries a comment.
        ASSERT_TRUE(comms::cIO_CreateZip((root + "/Set1").c_str(), Zip().c_str(), false, nullptr));
        std::string bytes = morv_test::ReadTextFile(Zip());
        const uint16_t length = static_cast<uint16_t>(comment);
        // A fresh archive ends with its end record, and the last two bytes of that record are the
        // comment length. Setting them to match the appended text keeps the archive valid, so only
        // the distance of the end record from the end of the file decides the result.
        std::memcpy(&bytes[bytes.size() - 2], &length, 2);
        WriteAll(Zip(), bytes + std::string(comment, 'c'));
        EXPECT_EQ(comms::SourceZip(Zip().c_str()).Loaded, comment < 24) << comment;
    }
}

// An archive of one entry with the given name and content, stored (method 0) when asked.
struct StoredEntry {
    std::string name;
    std::string content;
    // Goes into both headers as given and is not checked against the content, so a test can claim
    // a wrong value.
    uint32_t crc;
};

// An archive of stored entries, in the order given, with the CRC-32 each claims.
std::string Archive(const std::vector<StoredEntry>& entries) {
    std::string out, directory;
    for (const StoredEntry& e : entries) {
        // The braces set every field to zero. Method 0 means stored, so only the fields that
        // differ from zero need setting.
        comms::ZipLocalHeader local{};
        local.Signature = comms::ZipLocalSignature;
        local.Entry.Crc32 = e.crc;
        local.Entry.CompressedSize = local.Entry.UncompressedSize = static_cast<uint32_t>(e.content.size());
        local.Entry.NameLength = static_cast<uint16_t>(e.name.size());
        ZipCentralHeader central{};
        central.Signature = comms::ZipCentralSignature;
        // The local and the central header share this block, so the two always agree on the CRC,
        // the sizes and the name length.
        central.Entry = local.Entry;
        // Must be taken before the local header is appended, since it is the position where that
        // header begins. The first entry gets 0; after an entry "first" with content "text" the
        // next one gets sizeof(local) + 5 + 4.
        central.LocalHeaderOffset = static_cast<uint32_t>(out.size());
        out.append(reinterpret_cast<char*>(&local), sizeof(local));
        out += e.name + e.content;
        directory.append(reinterpret_cast<char*>(&central), sizeof(central));
        directory += e.name;
    }
    // Noted before the directory is appended: it starts right after the data of the last entry.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    out += directory;
    comms::ZipEndRecord end{};
    end.Signature = comms::ZipEndSignature;
    end.DiskEntries = end.TotalEntries = static_cast<uint16_t>(entries.size());
    end.DirectorySize = static_cast<uint32_t>(directory.size());
    end.DirectoryOffset = offset;
    out.append(reinterpret_cast<char*>(&end), sizeof(end));
    return out;
}

std::string OneEntry(const std::string& name, const std::string& content, uint32_t crc) {
    return Archive({{name, content, crc}});
}

// The inner call with a null buffer returns zlib's starting value for the checksum. For an empty
// string the result is 0.
uint32_t Crc(const std::string& s) {
    return static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(s.data()), s.size()));
}

TEST_F(ZipTest, HostileEntriesAreRefusedAndWriteNothing) {
    std::filesystem::create_directories(root + "/target");
    std::filesystem::create_directories(root + "/outside");
    std::filesystem::create_symlink(root + "/outside", root + "/target/link");
    // A link whose target is not there yet: writing the entry through it would make that target.
    std::filesystem::create_symlink(root + "/outside/made", root + "/target/dangling");
    struct Case {
        std::string name;
        std::string content;
        uint32_t crc;
    };
    const std::string evil = "evil";
    const std::vector<Case> cases = {
        {"../evil", evil, Crc(evil)},
        {"a/../../evil", evil, Crc(evil)},
        {root + "/outside/evil", evil, Crc(evil)},
        {"link/evil", evil, Crc(evil)},
        {"dangling", evil, Crc(evil)},
        {"dangling/evil", evil, Crc(evil)},
        {"good", evil, Crc(evil) ^ 1},  // wrong CRC-32
    };
    // The first two names climb out of the target to the scratch root, and the third is an
    // absolute path. "link/evil" would pass through the link into the outside folder, and
    // "dangling" would create the file its link points to. The last name is harmless, but one
    // flipped bit makes its CRC-32 wrong.
    for (const Case& c : cases) {
        WriteAll(Zip(), OneEntry(c.name, c.content, c.crc));
        // Created after the archive is written and before the extraction, so the line counted
        // below comes from the extraction alone. Each refusal must log the archive's path exactly
        // once.
        imagetest::LogCapture log;
        EXPECT_FALSE(comms::cIO_ExtractZip(Zip().c_str(), (root + "/target").c_str(), nullptr)) << c.name;
        // These are the places where the entries would have landed. All are checked for each case,
        // so a file that turns up in an unexpected one of them is noticed too.
        EXPECT_FALSE(std::filesystem::exists(root + "/evil")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(root + "/outside/evil")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(root + "/outside/made")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(root + "/target/good")) << c.name;
        EXPECT_EQ(log.Count(Zip()), 1) << c.name;
    }
    // The same archive with a sound entry extracts.
    WriteAll(Zip(), OneEntry("good", evil, Crc(evil)));
    // Success with the same target folder, links and all, shows that the refusals came from the
    // entries and not from the folder.
    EXPECT_TRUE(comms::cIO_ExtractZip(Zip().c_str(), (root + "/target").c_str(), nullptr));
    EXPECT_EQ(morv_test::ReadTextFile(root + "/target/good"), evil);
}

TEST_F(ZipTest, ASoundEntryBeforeAHostileOrDamagedOneIsNotWrittenEither) {
    std::filesystem::create_directories(root + "/target");
    const std::string text = "text";
    // The bad entry comes last, once for its name and once for its checksum. An extraction that
    // checked each entry only as it wrote it would already have put "first" and "sub/second" on
    // disk.
    for (const StoredEntry& bad : {StoredEntry{"../evil", text, Crc(text)}, StoredEntry{"late", text, Crc(text) ^ 1}}) {
        WriteAll(Zip(), Archive({{"first", text, Crc(text)}, {"sub/second", text, Crc(text)}, bad}));
        EXPECT_FALSE(comms::cIO_ExtractZip(Zip().c_str(), (root + "/target").c_str(), nullptr)) << bad.name;
        EXPECT_FALSE(std::filesystem::exists(root + "/target/first")) << bad.name;
        EXPECT_FALSE(std::filesystem::exists(root + "/target/sub/second")) << bad.name;
        EXPECT_FALSE(std::filesystem::exists(root + "/evil")) << bad.name;
    }
    // Without the bad entry the same two entries extract, so they were not the cause of the
    // refusal.
    WriteAll(Zip(), Archive({{"first", text, Crc(text)}, {"sub/second", text, Crc(text)}}));
    EXPECT_TRUE(comms::cIO_ExtractZip(Zip().c_str(), (root + "/target").c_str(), nullptr));
    EXPECT_EQ(morv_test::ReadTextFile(root + "/target/sub/second"), text);
}

TEST_F(ZipTest, StoredEntryWithDifferentSizesAndClaimsBeyondTheData) {
    const std::string content = "stored";
    std::string bytes = OneEntry("s", content, Crc(content));
    comms::SourceZip zip;
    cFile file;
    WriteAll(Zip(), bytes);
    zip.Ctor(Zip().c_str());
    ASSERT_TRUE(zip.Loaded);
    ASSERT_TRUE(zip.Load("s", &file));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(file.Data), file.Count), content);
    // A copy is changed, so the headers of the mounted archive stay intact and each further case
    // starts again from `Headers[0]`.
    ZipCentralHeader h = zip.Headers[0];
    // The entry is stored, so both sizes must agree; here they are 6 and 7.
    h.Entry.UncompressedSize = 7;
    EXPECT_FALSE(zip.ReadEntry(h, &file));
    h = zip.Headers[0];
    // The two sizes match this time, which leaves only the check against the archive's real length
    // to refuse it.
    h.Entry.CompressedSize = h.Entry.UncompressedSize = 0x7ffffff0u;  // far beyond the archive
    EXPECT_FALSE(zip.ReadEntry(h, &file));
    h = zip.Headers[0];
    h.Entry.Method = 8;
    h.Entry.CompressedSize = 2;
    h.Entry.UncompressedSize = 0x7ffffff0u;  // no deflate stream expands that far
    EXPECT_FALSE(zip.ReadEntry(h, &file));
    h = zip.Headers[0];
    // Neither stored (0) nor deflated (8), the two methods the tests read successfully.
    h.Entry.Method = 12;
    EXPECT_FALSE(zip.ReadEntry(h, &file));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(file.Data), file.Count), content);  // left as it was
}

TEST_F(ZipTest, CutArchivesFail) {
    MakeSet();
    ASSERT_TRUE(comms::cIO_CreateZip((root + "/Set1").c_str(), Zip().c_str(), false, nullptr));
    const std::string whole = morv_test::ReadTextFile(Zip());
    for (int k = 1; k < 16; k++) {
        // Keeps from 1/16 to 15/16 of the bytes. Each cut loses the tail of the file, where the
        // end record is.
        WriteAll(Zip(), whole.substr(0, whole.size() * k / 16));
        imagetest::LogCapture log;
        EXPECT_FALSE(comms::cIO_ExtractZip(Zip().c_str(), (root + "/cut").c_str(), nullptr)) << k;
        // One line for each cut, however much of the archive was left.
        EXPECT_EQ(log.Count(Zip()), 1) << k;
    }
}

TEST_F(ZipTest, MountingTwiceMountsOnce) {
    MakeSet();
    ASSERT_TRUE(comms::cIO_CreateZip((root + "/Set1").c_str(), Zip().c_str(), false, nullptr));
    // Other sources may be mounted already, so the count is compared with the one found here. It
    // is also the index at which the new source appears.
    const int before = comms::cIO::s_Sources.Count();
    comms::cIO_AddSourceZip(Zip().c_str());
    comms::cIO_AddSourceZip(Zip().c_str());
    ASSERT_EQ(comms::cIO::s_Sources.Count(), before + 1);
    cFile file;
    // Goes through the general file loader and not the archive object, which shows that the
    // mounted archive takes part in the ordinary search.
    EXPECT_TRUE(comms::cIO::LoadFile("sub/b.bin", &file, false));
    EXPECT_EQ(file.Count, 5004);
    // The list is static, so the archive is taken out again before its scratch folder disappears;
    // otherwise later tests would search it. The pointer is fetched first because the index no
    // longer leads to it after the removal.
    comms::cIO::Source* mounted = comms::cIO::s_Sources[before];
    comms::cIO::s_Sources.RemoveAt(before);
    delete mounted;
}

TEST_F(ZipTest, IndependentToolsAgree) {
    if (!HaveTool("unzip") || !HaveTool("zip")) GTEST_SKIP() << "unzip or zip is not installed";
    MakeSet();
    // An empty file is written as method 8 with no deflate data at all, which unzip calls
    // invalid; its test runs on three files with content.
    const std::string mine = root + "/Mine";
    std::filesystem::create_directories(mine + "/sub");
    for (const char* name : {"a.txt", "sub/b.bin"}) std::filesystem::copy(root + "/Set1/" + name, mine + "/" + name);
    WriteAll(mine + "/c.txt", "third");
    ASSERT_TRUE(comms::cIO_CreateZip(mine.c_str(), Zip().c_str(), false, nullptr));
    // `unzip -t` unpacks every entry in memory and compares its CRC-32; an exit code of 0 means
    // that it found no errors.
    EXPECT_EQ(std::system(("unzip -tq '" + Zip() + "' >/dev/null").c_str()), 0);
    const std::string theirs = root + "/theirs.zip";
    // Changing into the folder first makes the entry names relative to it. `zip -r` also adds an
    // entry for the folder "sub/" itself, so extraction has to cope with names that stand for
    // folders.
    ASSERT_EQ(std::system(("cd '" + root + "/Set1' && zip -qr '" + theirs + "' .").c_str()), 0);
    ASSERT_TRUE(comms::cIO_ExtractZip(theirs.c_str(), (root + "/y").c_str(), nullptr));
    for (const char* name : {"a.txt", "sub/b.bin", "empty.dat"}) {
        EXPECT_TRUE(std::filesystem::exists(root + "/y/" + name)) << name;
        EXPECT_EQ(morv_test::ReadTextFile(root + "/y/" + name), morv_test::ReadTextFile(root + "/Set1/" + name)) << name;
    }
}

} // namespace

namespace {

// Seven central entries that all point at one deflated local entry of 10 MB of zeros: an
// archive of a few kilobytes that would unpack to 70 MB.
std::string OverlappingBomb() {
    cFile zeros, packed;
    zeros.Copy(std::string(10 << 20, '\0').data(), 10 << 20, nullptr);
    zeros.Pos = 0;
    EXPECT_TRUE(comms::CreateZip_Deflate(zeros, &packed));
    comms::ZipLocalHeader local{};
    local.Signature = comms::ZipLocalSignature;
    local.Entry.Method = 8;
    local.Entry.Crc32 = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), zeros.Data, static_cast<uInt>(zeros.Count)));
    local.Entry.CompressedSize = static_cast<uint32_t>(packed.Count);
    local.Entry.UncompressedSize = static_cast<uint32_t>(zeros.Count);
    // All the names from "a0" to "a6" have two characters, so the one entry block suits the local
    // header and the seven central ones.
    local.Entry.NameLength = 2;
    std::string out(reinterpret_cast<char*>(&local), sizeof(local));
    out += "a0" + std::string(reinterpret_cast<char*>(packed.Data), static_cast<size_t>(packed.Count));
    std::string directory;
    for (int k = 0; k < 7; k++) {
        // `LocalHeaderOffset` stays 0, which points each of the seven at the single local header
        // at the start of the archive.
        ZipCentralHeader central{};
        central.Signature = comms::ZipCentralSignature;
        central.Entry = local.Entry;
        directory.append(reinterpret_cast<char*>(&central), sizeof(central));
        directory += "a" + std::to_string(k);
    }
    comms::ZipEndRecord end{};
    end.Signature = comms::ZipEndSignature;
    end.DiskEntries = end.TotalEntries = 7;
    end.DirectorySize = static_cast<uint32_t>(directory.size());
    end.DirectoryOffset = static_cast<uint32_t>(out.size());
    out += directory;
    out.append(reinterpret_cast<char*>(&end), sizeof(end));
    return out;
}

} // namespace

TEST_F(ZipTest, EntriesSharingTheirDataAreRefusedBeforeAnythingIsWritten) {
    const std::string bomb = OverlappingBomb();
    // Makes sure that the archive really is tiny beside the 70 MB it claims, so the refusal is
    // tested on the intended kind of input.
    ASSERT_LT(bomb.size(), 20000u);
    WriteAll(Zip(), bomb);
    imagetest::LogCapture log;
    EXPECT_FALSE(comms::cIO_ExtractZip(Zip().c_str(), (root + "/target").c_str(), nullptr));
    // Taken alone, "a0" is a sound entry. Its absence shows that the overlap was found before the
    // first file was written.
    EXPECT_FALSE(std::filesystem::exists(root + "/target/a0"));
    EXPECT_EQ(log.Count(Zip()), 1);
    // An entry whose data run into the central directory is refused the same way.
    const std::string text = "text";
    std::string into = Archive({{"first", text, Crc(text)}});
    // The central header follows the local header, the five letters of "first" and the four of
    // "text". The pointer changes it in place inside the string.
    comms::ZipCentralHeader* central = reinterpret_cast<comms::ZipCentralHeader*>(&into[sizeof(comms::ZipLocalHeader) + 5 + 4]);
    // The data are 4 bytes long, so a claim of 14 reaches 10 bytes into the directory. Both sizes
    // are raised together so that the entry still looks like a proper stored one.
    central->Entry.CompressedSize = central->Entry.UncompressedSize = 4 + 10;
    WriteAll(Zip(), into);
    EXPECT_FALSE(comms::cIO_ExtractZip(Zip().c_str(), (root + "/target").c_str(), nullptr));
    EXPECT_FALSE(std::filesystem::exists(root + "/target/first"));
}

TEST_F(ZipTest, DottedFoldersAreFoldersAndAFailedWriteTakesBackWhatItMade) {
    const std::string a = "A", list = "<list/>";
    WriteAll(Zip(), Archive({{"a.txt", a, Crc(a)}, {"Presets.v2/list.xml", list, Crc(list)}, {"Presets.v2/README", a, Crc(a)}}));
    ASSERT_TRUE(comms::cIO_ExtractZip(Zip().c_str(), (root + "/whole").c_str(), nullptr));
    EXPECT_EQ(morv_test::ReadTextFile(root + "/whole/Presets.v2/list.xml"), list);
    EXPECT_EQ(morv_test::ReadTextFile(root + "/whole/Presets.v2/README"), a);
    // The third entry needs "a.txt" as a folder, but the first made it a file: the write fails
    // part way and the folder is left as it was, its own file kept.
    WriteAll(root + "/target/keep.txt", "keep");
    // The second entry makes two folders and a file before the third fails, so the clean-up has to
    // remove "new.d" and "new.d/sub" as well as the files.
    WriteAll(Zip(), Archive({{"a.txt", a, Crc(a)}, {"new.d/sub/b.txt", a, Crc(a)}, {"a.txt/inner", a, Crc(a)}}));
    imagetest::LogCapture log;
    EXPECT_FALSE(comms::cIO_ExtractZip(Zip().c_str(), (root + "/target").c_str(), nullptr));
    EXPECT_GE(log.Count(Zip()), 1);
    std::vector<std::string> left;
    // The walk lists folders too, so even an empty folder left behind would make the comparison
    // fail.
    for (const auto& e : std::filesystem::recursive_directory_iterator(root + "/target")) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(morv_test::ReadTextFile(root + "/target/keep.txt"), "keep");
}

namespace {

// Every file and folder under the root with its bytes and permissions, for comparing a folder
// with itself before and after.
std::map<std::string, std::pair<std::string, std::filesystem::perms>> Snapshot(const std::string& folder) {
    std::map<std::string, std::pair<std::string, std::filesystem::perms>> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        // Folders have no bytes to read, so a fixed text stands in for them; an entry that turned
        // from a file into a folder then shows up as a difference.
        const std::string bytes = e.is_regular_file() ? morv_test::ReadTextFile(e.path().string()) : "<folder>";
        // Paths relative to the folder serve as keys, and the map keeps them sorted, so two
        // snapshots compare equal whatever order the file system lists its entries in.
        all[std::filesystem::relative(e.path(), folder).string()] = {bytes, e.status().permissions()};
    }
    return all;
}

} // namespace

TEST_F(ZipTest, AWriteThatFailsPartWayPutsOverwrittenFilesBack) {
    const std::string target = root + "/target";
    const std::string fresh = "new contents, longer than the old ones";
    // In each archive an entry after others cannot be written: the third needs a file of the folder
    // as a folder.
    const std::vector<std::vector<StoredEntry>> archives = {
        {{"a.txt", fresh, Crc(fresh)}, {"sub/b.bin", fresh, Crc(fresh)}, {"a.txt/inner", fresh, Crc(fresh)}},
        {{"a.txt", fresh, Crc(fresh)}, {"a.txt", "", Crc("")}, {"sub/b.bin/inner", fresh, Crc(fresh)}},
        {{"sub/b.bin", fresh, Crc(fresh)}, {"more/c.txt", fresh, Crc(fresh)}, {"keep.txt/inner", fresh, Crc(fresh)}},
        // An entry named like the copy kept of an earlier one's old file fails rather than replace it.
        {{"a.txt", fresh, Crc(fresh)}, {"a.txt.unzip-old0", fresh, Crc(fresh)}, {"x", fresh, Crc(fresh)}},
    };
    // The second archive writes "a.txt" twice before it fails. Putting files back must then bring
    // back the bytes from before the extraction, not those of the archive's first "a.txt".
    for (size_t i = 0; i < archives.size(); i++) {
        WriteAll(target + "/a.txt", "old a");
        // The length is given because the text contains a zero byte; without it the string would
        // end after "old".
        WriteAll(target + "/sub/b.bin", std::string("old\0b", 5));
        WriteAll(target + "/keep.txt", "keep");
        // A mode other than the usual 0644, so that a file put back with its old bytes but default
        // permissions does not match the snapshot.
        std::filesystem::permissions(target + "/a.txt", std::filesystem::perms(0640));
        const auto before = Snapshot(target);
        WriteAll(Zip(), Archive(archives[i]));
        imagetest::LogCapture log;
        EXPECT_FALSE(comms::cIO_ExtractZip(Zip().c_str(), target.c_str(), nullptr)) << i;
        EXPECT_GE(log.Count(Zip()), 1) << i;
        // Compares names, bytes and permissions together: overwritten files are as they were and
        // new ones such as "more/c.txt" are gone, along with their folders.
        EXPECT_EQ(Snapshot(target), before) << i;
        // Each archive starts from a folder built afresh, so what one round leaves cannot affect
        // the next.
        std::filesystem::remove_all(target);
    }
    // A whole extraction over the same files keeps no copy of their old bytes.
    WriteAll(target + "/a.txt", "old a");
    WriteAll(Zip(), Archive({{"a.txt", fresh, Crc(fresh)}, {"sub/b.bin", fresh, Crc(fresh)}}));
    ASSERT_TRUE(comms::cIO_ExtractZip(Zip().c_str(), target.c_str(), nullptr));
    const auto after = Snapshot(target);
    std::vector<std::string> names;
    for (const auto& [name, contents] : after) names.push_back(name);
    // The full list of names would reveal a leftover such as "a.txt.unzip-old0". The map is
    // sorted, so the order is fixed.
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "sub", "sub/b.bin"}));
    EXPECT_EQ(after.at("a.txt").first, fresh);
}
