// Feeds arbitrary bytes to the FBX node reader, binary and ASCII: it may refuse them but never
// crash, hang or overrun; a refused file leaves no tree, and every array read holds whole elements.
#include "framework/scene/fbx/cFbxReader.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(const comms::cFbxNode& node) {
    for (const comms::cFbxProperty& p : node.Props)
        if (p.IsArray() && p.Data.size() % comms::cFbxProperty::ElementSize(p.Type) != 0) abort();
    for (const comms::cFbxNode& c : node.Children) Check(c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    comms::cFbxTree tree;
    const comms::cFbxReader::Result r = comms::cFbxReader::ReadMemory(data, size, &tree, nullptr);
    if (r != comms::cFbxReader::Ok && !tree.Root.Children.empty()) abort();
    Check(tree.Root);
    return 0;
}
