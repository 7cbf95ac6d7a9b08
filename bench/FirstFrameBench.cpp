// The program's start as a user starts it, up to its first buffer swap, beside the least GTK 2 +
// GLX window with the same visual: both run as fresh processes on the current display (run it
// under Xvfb), in alternating pairs so that the load of the machine falls on both alike. A
// preloaded probe ends each process at its first swap and reports the time and VmHWM; the
// processor time of each process comes from its end. A second case sets the bare window drawing
// one textured triangle through one shader beside the bare window: the floor of any first frame
// drawn with a shader on the display's driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Start {
    double Ms = -1;
    double PeakMiB = -1;
    // The processor time of all its threads, user and system, to the swap: far less swayed by
    // the load of a shared machine than the time on the clock.
    double CpuMs = -1;
};

long long MonotonicNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the program (with one argument, if any) in `work` with `home` until its first swap; a
// negative time when it ended without one or took over 60 s.
Start FirstSwap(const std::string& program, const fs::path& work, const fs::path& home,
                const char* argument = nullptr) {
    fs::create_directories(work);
    fs::create_directories(home);
    const fs::path report = work.parent_path() / "swap.txt";
    fs::remove(report);
    const long long begin = MonotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(work.c_str()) != 0) _exit(126);
        setenv("HOME", home.c_str(), 1);
        unsetenv("MORV_FILES_PATH");
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("LD_PRELOAD", MORV_SWAP_PROBE, 1);
        setenv("MORV_FIRST_SWAP_REPORT", report.c_str(), 1);
        execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    Start start;
    if (pid < 0) return start;
    int status = 0;
    rusage usage = {};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (wait4(pid, &status, WNOHANG, &usage) != pid) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return start;
        }
        usleep(1000);
    }
    long long swapped = 0;
    long kb = 0;
    std::ifstream in(report);
    if (!(in >> swapped >> kb)) return start;
    start.Ms = static_cast<double>(swapped - begin) / 1e6;
    start.PeakMiB = static_cast<double>(kb) / 1024.0;
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    start.CpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return start;
}

// The program measured: the built one, or another build named by MORV_FIRST_FRAME_PROGRAM (to
// set two builds side by side).
std::string Program() {
    const char* other = std::getenv("MORV_FIRST_FRAME_PROGRAM");
    return other && other[0] ? other : MORVANE_BINARY;
}

// Each iteration starts the measured program and the bare window once, the order alternating;
// the iteration time is the measured one's. A home folder kept across the runs makes them later
// starts of a user, after a first one that is not counted.
void Alternate(benchmark::State& state, const std::string& measured, const char* argument) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under Xvfb");
        return;
    }
    char pattern[] = "/tmp/morv_firstframe_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path root(pattern);
    const fs::path home = root / "home";
    if (FirstSwap(measured, root / "work", home, argument).Ms < 0) {
        fs::remove_all(root);
        state.SkipWithError("the program showed no frame");
        return;
    }
    double program = 0, bare = 0, programMiB = 0, bareMiB = 0, programCpu = 0, bareCpu = 0;
    int n = 0;
    for (auto _ : state) {
        Start ours, theirs;
        if (n % 2 == 0) {
            ours = FirstSwap(measured, root / "work", home, argument);
            theirs = FirstSwap(MORV_BARE_WINDOW, root / "bare", root / "barehome");
        } else {
            theirs = FirstSwap(MORV_BARE_WINDOW, root / "bare", root / "barehome");
            ours = FirstSwap(measured, root / "work", home, argument);
        }
        if (ours.Ms < 0 || theirs.Ms < 0) {
            state.SkipWithError("a start showed no frame");
            break;
        }
        state.SetIterationTime(ours.Ms / 1000.0);
        program += ours.Ms;
        bare += theirs.Ms;
        programCpu += ours.CpuMs;
        bareCpu += theirs.CpuMs;
        programMiB = std::max(programMiB, ours.PeakMiB);
        bareMiB = std::max(bareMiB, theirs.PeakMiB);
        ++n;
    }
    fs::remove_all(root);
    if (n == 0) return;
    state.counters["program_ms"] = program / n;
    state.counters["bare_ms"] = bare / n;
    state.counters["time_ratio"] = program / bare;
    state.counters["program_cpu_ms"] = programCpu / n;
    state.counters["bare_cpu_ms"] = bareCpu / n;
    state.counters["cpu_ratio"] = programCpu / bareCpu;
    state.counters["program_VmHWM_MiB"] = programMiB;
    state.counters["bare_VmHWM_MiB"] = bareMiB;
    state.counters["memory_ratio"] = programMiB / bareMiB;
}

void BM_FirstSwapBesideBareWindow(benchmark::State& state) { Alternate(state, Program(), nullptr); }
BENCHMARK(BM_FirstSwapBesideBareWindow)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// The "program" here is the bare window drawing one textured triangle through one shader.
void BM_OneShaderWindowBesideBareWindow(benchmark::State& state) {
    Alternate(state, MORV_BARE_WINDOW, "--one-shader");
}
BENCHMARK(BM_OneShaderWindowBesideBareWindow)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

} // namespace
