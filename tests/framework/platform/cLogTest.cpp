/*
 * Checks the program log in its three places: the text in memory, the file that follows it and the
 * window that shows it. The log is shared by the whole process, so the line tests mark its length,
 * log something and compare what was added since. The file tests work in scratch folders and
 * compare the bytes on disk with the memory text. The window tests put a scripted function in
 * place of the real window and take it out again, because that hook is global too.
 */
#include "ScratchFolder.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/cLog.h"

#include <gdk/gdk.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using comms::cLog;

namespace {

// Text added after a mark. It holds as long as the log has not been trimmed since the mark was
// taken, because trimming drops text from the front and shifts all positions.
std::string LoggedSince(int length) { return cLog::GetLog()->m_Str + length; }

int Mark() { return cLog::GetLog()->m_Length; }

cLog::Mode::Enum s_ShownMode;
int s_Answer;
// Takes the place of the log window: it records the mode it was opened in and returns the scripted
// answer. It also checks that the log counts as visible while its window is open.
int ScriptedWindow(cLog::Mode::Enum mode) {
    s_ShownMode = mode;
    EXPECT_TRUE(cLog::IsVisible());
    return s_Answer;
}

} // namespace

// A bare line feed gains a carriage return, several carriage returns before a line feed shrink to
// one, and a missing line end is added. A text that already ends in a line end does not get a
// second one.
TEST(LogLines, EveryLineEndsInCrLf) {
    struct Case {
        const char* text;
        const char* logged;
    } cases[] = {
        {"a\nb", "a\r\nb\r\n"},
        {"done\r\n", "done\r\n"},
        {"", "\r\n"},
        {"x\r\r\ny", "x\r\ny\r\n"},
        {"end\n", "end\r\n"},
    };
    for (const Case& c : cases) {
        int mark = Mark();
        cLog::Message("%s", c.text);
        EXPECT_EQ(LoggedSince(mark), c.logged) << "text: " << c.text;
    }
    int mark = Mark();
    cLog::Warning("%d files", 3);
    EXPECT_EQ(LoggedSince(mark), "3 files\r\n");
}

TEST(LogLines, LowerLayersLogThroughTheCoreHook) {
    int mark = Mark();
    comms::cCoreHooks::LogMessage("from %s", "core");
    EXPECT_EQ(LoggedSince(mark), "from core\r\n");
}

using LogFile = ScratchFolder;

TEST_F(LogFile, TheFileGrowsByEachLineByteForByte) {
    UseWriteFolder();
    int mark = Mark();
    cLog::EnableAutoSaveToFile(true, "Log.txt");
    cLog::Message("a\nb");
    EXPECT_EQ(Read(user + "/Log.txt"), "a\r\nb\r\n");
    cLog::Message("%s=%d", "n", 5);
    cLog::EnableAutoSaveToFile(false, "Log.txt");
    cLog::Message("not in the file");
    EXPECT_EQ(Read(user + "/Log.txt"), "a\r\nb\r\nn=5\r\n");
    EXPECT_EQ(LoggedSince(mark), "a\r\nb\r\nn=5\r\nnot in the file\r\n");
}

// The file stays open between lines, yet each line is on disk at once, and the next line finds
// the file that the name stands for now: made again after a removal, the new file after a
// replacement, the new folder after the write folder moved.
TEST_F(LogFile, EachLineGoesToTheFileTheNameStandsForNow) {
    UseWriteFolder();
    cLog::EnableAutoSaveToFile(true, "Log.txt");
    cLog::Message("first");
    EXPECT_EQ(Read(user + "/Log.txt"), "first\r\n");

    ASSERT_TRUE(comms::cIO::RemoveFile("Log.txt"));
    cLog::Message("after removal");
    EXPECT_EQ(Read(user + "/Log.txt"), "after removal\r\n");

    Write(user + "/Log.txt.new", "replaced\r\n");
    // The rename puts a different file under the same name, so a handle kept from the earlier line
    // would write into the file that has just been replaced.
    std::filesystem::rename(user + "/Log.txt.new", user + "/Log.txt");
    cLog::Message("after replacement");
    EXPECT_EQ(Read(user + "/Log.txt"), "replaced\r\nafter replacement\r\n");

    const std::string moved = root + "/moved";
    std::filesystem::create_directories(moved);
    comms::cIO::SetDefaultSourceWriteFolder(moved.c_str());
    cLog::Message("moved");
    cLog::EnableAutoSaveToFile(false, "Log.txt");
    EXPECT_EQ(Read(moved + "/Log.txt"), "moved\r\n");
    EXPECT_EQ(Read(user + "/Log.txt"), "replaced\r\nafter replacement\r\n");

    // A folder that is gone takes no line and loses none of the memory log.
    std::filesystem::remove_all(moved);
    int mark = Mark();
    cLog::EnableAutoSaveToFile(true, "Log.txt");
    cLog::Message("nowhere");
    cLog::EnableAutoSaveToFile(false, "Log.txt");
    EXPECT_FALSE(Exists(moved));
    EXPECT_EQ(LoggedSince(mark), "nowhere\r\n");
}

TEST_F(LogFile, SaveToFileWritesTheWholeLog) {
    cLog::Message("saved line");
    ASSERT_TRUE(cLog::SaveToFile("whole.txt"));
    // This test sets no write folder, and the file lands in the program folder.
    EXPECT_EQ(Read(program + "/whole.txt"), cLog::GetLog()->m_Str);

    int mark = Mark();
    EXPECT_FALSE(cLog::SaveToFile("no/such/folder/whole.txt"));
    // A failed save is reported as a line in the log itself, besides the false result.
    EXPECT_EQ(LoggedSince(mark), "Can't save file \"no/such/folder/whole.txt\"\r\n");
}

TEST_F(LogFile, LinesFromManyThreadsStayWholeAndInTheSameOrderOnDisk) {
    int mark = Mark();
    cLog::EnableAutoSaveToFile(true, "threads.txt");
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; t++) {
        workers.emplace_back([t] {
            for (int i = 0; i < 100; i++) cLog::Message("worker %d line %d", t, i);
        });
    }
    // All workers must be finished before saving is switched off, or their last lines would be
    // missing from the file.
    for (std::thread& worker : workers) worker.join();
    cLog::EnableAutoSaveToFile(false, "threads.txt");

    std::string logged = LoggedSince(mark);
    EXPECT_EQ(Read(program + "/threads.txt"), logged);
    int lines = 0;
    // Steps over the two characters of the line end just found. Four workers with 100 lines make
    // the 400 expected.
    for (size_t at = 0; (at = logged.find("\r\n", at)) != std::string::npos; at += 2) lines++;
    EXPECT_EQ(lines, 400);
    for (int t = 0; t < 4; t++) EXPECT_NE(logged.find("worker " + std::to_string(t) + " line 99\r\n"), std::string::npos);
}

// A long run that logs a line per frame: the log in memory keeps a bounded tail of whole lines,
// the latest line last, while the file keeps every line.
TEST_F(LogFile, TheLogInMemoryKeepsABoundedTailAndTheFileEveryLine) {
    UseWriteFolder();
    cLog::EnableAutoSaveToFile(true, "long.txt");
    const std::string filler(90, '.');
    // A line is 105 bytes long, 6 + 6 + 1 + 90 + 2, so the run makes about 31.5 million bytes, far
    // beyond what memory keeps.
    constexpr int kLines = 300000;  // some 30 MB of lines
    for (int i = 0; i < kLines; i++) cLog::Message("frame %06d %s", i, filler.c_str());
    cLog::EnableAutoSaveToFile(false, "long.txt");

    // The whole text is taken here instead of a mark, since the trimming during this run would
    // make a mark useless.
    const std::string kept = cLog::GetLog()->m_Str;
    EXPECT_LE(kept.size(), size_t(11) << 20) << "the tail stays near 8 MiB";
    // The allowance of 200 bytes covers a cut that moves on to the next line start, which costs
    // less than one line of 105 bytes.
    EXPECT_GE(kept.size(), (size_t(8) << 20) - 200) << "the tail is not cut shorter than it keeps";
    EXPECT_EQ(kept.compare(0, 6, "frame "), 0) << "the tail starts with a whole line";
    const std::string last = "frame " + std::to_string(kLines - 1) + " " + filler + "\r\n";
    EXPECT_EQ(kept.compare(kept.size() - last.size(), last.size(), last), 0) << "the latest line is last";

    const std::string file = Read(user + "/long.txt");
    EXPECT_EQ(file.size(), size_t(kLines) * (6 + 6 + 1 + 90 + 2));
    EXPECT_EQ(file.compare(0, 13, "frame 000000 "), 0) << "the file keeps the first line";
    EXPECT_EQ(file.compare(file.size() - kept.size(), kept.size(), kept), 0) << "the tail is the file's end";
}

TEST(LogWindow, HeadlessNothingIsShown) {
    // With a display another test of this run opened, the window would show and wait for a user.
    if (gdk_display_get_default() != nullptr) GTEST_SKIP() << "a display is open in this process";
    int mark = Mark();
    // Without a window the answer is -1, yet the message still reaches the log.
    EXPECT_EQ(cLog::Error("failed %d", 1), -1);
    EXPECT_EQ(LoggedSince(mark), "failed 1\r\n");
    EXPECT_EQ(cLog::Show(), -1);
    EXPECT_FALSE(cLog::IsVisible());
}

TEST(LogWindow, ErrorReturnsExitToItsCaller) {
    cLog::s_Window = ScriptedWindow;
    s_Answer = cLog::ResultExit;
    // Error hands the exit answer back and leaves the decision to its caller, unlike a warning,
    // which ends the process itself.
    EXPECT_EQ(cLog::Error("bad"), cLog::ResultExit);
    EXPECT_EQ(s_ShownMode, cLog::Mode::Error);
    s_Answer = -1;
    EXPECT_EQ(cLog::Show(), -1);
    EXPECT_EQ(s_ShownMode, cLog::Mode::Log);
    EXPECT_FALSE(cLog::IsVisible());
    cLog::s_Window = nullptr;
}

namespace {
// ShowModalMessage takes a va_list, so this wrapper turns ordinary arguments into one. It returns
// for the ignore answer; the exit answer ends the process inside the call.
int ShowWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = cLog::ShowModalMessage(cLog::Mode::Warning, format, args);
    va_end(args);
    return result;
}
} // namespace

TEST(LogWindow, ExitInAWarningEndsTheProcess) {
    cLog::s_Window = ScriptedWindow;
    s_Answer = cLog::ResultIgnore;
    EXPECT_EQ(ShowWarning("careful %s", "now"), cLog::ResultIgnore);
    EXPECT_EQ(s_ShownMode, cLog::Mode::Warning);
    s_Answer = cLog::ResultExit;
    // The call runs in a child process, so that the exit, expected with status 0, does not end the
    // test run.
    EXPECT_EXIT(ShowWarning("stop"), ::testing::ExitedWithCode(0), "");
    cLog::s_Window = nullptr;
}
