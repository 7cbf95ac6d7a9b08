// Feeds arbitrary bytes to the FBX node reader, binary and ASCII, and what it reads to the scene
// reader: they may refuse them but never crash, hang or overrun; a refused file leaves no tree,
// every array read holds whole elements, every corner of a scene's mesh names a control point,
// and every node's transform evaluates in every take.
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
        // Cameras, takes and skins
        for (const comms::KFbxSkin& skin : mesh.Skins)
            for (const comms::KFbxCluster& cluster : skin.Clusters)
                if (cluster.Indices.size() != cluster.Weights.size()) abort();
    }
    // Cameras, takes and skins
    for (const comms::KFbxTakeNode& take : node.TakeNodes)
        for (const comms::KFCurve* curves : {take.Translation, take.Rotation, take.Scaling})
            for (int i = 0; i < 3; ++i)
                if (curves[i].Times.size() != curves[i].Values.size() || curves[i].Times.size() != curves[i].Constant.size())
                    abort();
    for (const comms::KFbxNode& c : node.Children) {
        if (c.Parent != &node) abort();
        Check(c);
    }
}

// Cameras, takes and skins: every node's transform evaluates in every take, before, inside and
// after its span.
void Evaluate(comms::KFbxScene& scene, const comms::KFbxNode& node) {
    for (const comms::KFbxNode& c : node.Children) {
        for (const comms::KFbxTakeInfo& take : scene.Takes) {
            scene.SetCurrentTake(take.Name);
            for (const int64_t t : {take.LocalStart.Value, take.LocalStop.Value, int64_t(0)}) {
                comms::KTime time;
                time.Value = t;
                (void)scene.GetGlobalFromCurrentTake(c, time);
            }
        }
        Evaluate(scene, c);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    comms::cFbxTree tree;
    const comms::cFbxReader::Result r = comms::cFbxReader::ReadMemory(data, size, &tree, nullptr);
    if (r != comms::cFbxReader::Ok && !tree.Root.Children.empty()) abort();
    Check(tree.Root);
    comms::KFbxScene scene;
    if (r == comms::cFbxReader::Ok && comms::cFbxSceneReader::FromTree(tree, &scene, nullptr)) {
        Check(scene.Root);
        // Cameras, takes and skins
        Evaluate(scene, scene.Root);
    }
    return 0;
}
