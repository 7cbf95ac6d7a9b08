// Entry of the morvane program.
#include <cstdio>

int main() {
    std::printf("morvane %s\n", MORV_VERSION);
    return 0;
}
