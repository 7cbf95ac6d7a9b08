// Preloaded into a program started by the first-frame benchmark: at the program's first buffer
// swap it writes the monotonic time in nanoseconds and its peak resident size (VmHWM, kB) to
// the file named by MORV_FIRST_SWAP_REPORT and ends the process, so that nothing after the first
// frame is measured.
#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

long PeakResidentKb() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    }
    std::fclose(status);
    return kb;
}

} // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (real) real(display, drawable);
    const char* report = std::getenv("MORV_FIRST_SWAP_REPORT");
    if (report == nullptr || report[0] == '\0') return;
    // The frame counts as shown once the server has it.
    glFinish();
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    if (FILE* out = std::fopen(report, "w")) {
        std::fprintf(out, "%lld %ld\n", ns, PeakResidentKb());
        std::fclose(out);
    }
    _exit(0);
}
