// Feeds arbitrary bytes to the FBX node reader, binary and ASCII, and what it reads to the scene
// reader: they may refuse them but never crash, hang or overrun; a refused file leaves no tree,
// every array read holds whole elements, and every corner of a scene's mesh names a control point.
#include "framework/scene/fbx/cFbxReader.h"
#include "framework/scene/fbx/cFbxSceneReader.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(const comms::cFbxNode& node) {
    for (const comms::cFbxProperty& p : node.Props)
        if (p.IsArray() && p.Data.size() % comms::cFbxProperty::ElementSize(p.Type) != 0) abort();
    for (const comms::cFbxNode& c : node.Children) Check(c);
}

void Check(const comms::KFbxNode& node) {
    if (node.Mesh) {
        const comms::KFbxMesh& mesh = *node.Mesh;
        for (int c : mesh.PolygonVertices)
            if (c < 0 || size_t(c) >= mesh.ControlPoints.size()) abort();
    }
    for (const comms::KFbxNode& c : node.Children) Check(c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    comms::cFbxTree tree;
    const comms::cFbxReader::Result r = comms::cFbxReader::ReadMemory(data, size, &tree, nullptr);
    if (r != comms::cFbxReader::Ok && !tree.Root.Children.empty()) abort();
    Check(tree.Root);
    comms::KFbxScene scene;
    if (r == comms::cFbxReader::Ok && comms::cFbxSceneReader::FromTree(tree, &scene, nullptr)) Check(scene.Root);
    return 0;
}
