/// The paint layers sent to the external image editor and every save brought back: the current
/// layer over its UV wireframe, all colour or specular layers ("Temp/Layers.psd"), or all layers
/// as the view shows them ("Temp/LayersZ.psd"). Each sending registers a connector that re-imports
/// the file into the layers of the same names. Main thread only.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"
#include "framework/core/cMat4.h"
#include "paint/aux/BaseConnector.h"

#include <memory>

/// What the layer sendings ask of the file commands, installed at start-up.
struct LayerConnectorHooks {
    /// `PenInterface::SelectCurrentUVSet`: settles the UV set to send; false when declined.
    static inline bool (*SelectCurrentUVSet)(bool offerAll) = nullptr;
};

/// The connector ids of the three sendings.
constexpr unsigned kSyncLayerID = 0xABCD1212u, kSyncAllLayersID = 0xABCD1211u, kSyncAllLayersZID = 0xABCD1231u;

/// Sends the layers of that id ("Wireframe" first); false, nothing registered, when the UV set
/// question is declined or a map cannot be made.
bool SyncLayer(int layerId);
/// Sends every layer's colour, or specular (blend Lighten), padded by 5 pixels.
bool SyncAllLayers(bool specular);
/// Sends every layer as the view shows it, then its lighting as "Lightmap" (Overlay).
bool SyncAllLayersZ();

/// True when no pixel pair differs, a pair counting as different only when the words differ
/// and one of them has a non-zero top byte: fully transparent pixels are equal whatever colour.
bool BuffsEqual(unsigned* a, unsigned* b, int count);

/// One layer as sent: its name and id then, and its pixels then (null for a layer a re-import
/// made).
class LayerData : public BaseClass {
public:
    _str Name;
    int LayerID = 0;
    std::unique_ptr<unsigned[]> Image;
};

class LayersConnector : public BaseConnector {
public:
    ~LayersConnector() override = default;
    /// Reads the saved file whole, then writes each layer into the paint layer it came from (a
    /// new one for a new name) and, unless the file holds "Wireframe", makes the stack follow it.
    void OnChange() override;

    int RenderTarget = 0;
    bool Specular = false;
    ClassArray<LayerData> Layers;
};

class LayersZConnector : public BaseConnector {
public:
    ~LayersZConnector() override = default;
    /// Reads the saved file whole, projects each changed layer back through the saved view and
    /// makes the stack follow the file.
    void OnChange() override;

    int Width = 0, Height = 0;
    comms::cMat4 ViewTM;
    std::unique_ptr<float[]> Depth;
    ClassArray<LayerData> Layers;
};

/// The sent layer a file layer of that name belongs to: exact name, then trimmed, then trimmed
/// ignoring case, each the last match; null when none.
LayerData* FindSentLayer(ClassArray<LayerData>& layers, const char* name);
