/// `WidgetsScheme`: a set of handle parts that together edit one object on screen, with the
/// per-frame cycle that drags, processes, picks and draws them and the transforms that record
/// how the drags moved the object.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "MC/primitives/HandleParts.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class WidgetsScheme : public BaseClass {
public:
    /// Kept for the shape commands; reset by `InitTransform`, never read by the scheme.
    comms::cMat4 M0 = comms::cMat4::Identity;
    /// The transform of the drags since it was last reset.
    comms::cMat4 PlacerTransform = comms::cMat4::Identity;
    /// The transform of all drags over the scheme's life; the owners place what the handles
    /// move with it.
    comms::cMat4 GlobalTransform = comms::cMat4::Identity;
    /// The mouse position of the previous `Render`; not above -100 means none yet.
    float LastMouseX = -1000, LastMouseY = -1000;
    /// With no part under the mouse, the first part counts as highlighted.
    bool HighlightFirst = false;
    /// The scheme reacts and draws.
    bool Enabled = true;
    /// The parts in creation order (the order of picking and drawing); owned.
    ClassArray<BaseDrawingPrim> Handles;

    WidgetsScheme() { InitTransform(); }
    WidgetsScheme(const WidgetsScheme&) = delete;
    WidgetsScheme& operator=(const WidgetsScheme&) = delete;

    /// Sets the placement the edited object starts from.
    virtual void InitGlobalTransform() {}
    /// Creates the parts when they do not exist yet.
    virtual void _init() {}
    /// Reads the parts after a mouse step into the scheme's parameters and lays them out again.
    virtual void Process() {}
    virtual void AutoSetParams() {}

    /// `M0` and `PlacerTransform` back to the identity; `GlobalTransform` stays.
    void InitTransform() {
        M0 = comms::cMat4::Identity;
        PlacerTransform = comms::cMat4::Identity;
    }
    /// The frame's cycle: the mouse step to the dragged part, processing, picking of the part
    /// under the mouse, and drawing in two passes (through other geometry faintly, then in full).
    void Render();
    /// Starts dragging the highlighted part, recording the current primitive for undo when the
    /// part was not dragged yet and the scheme is that primitive's own.
    virtual void OnLMB();
    /// Whether a part is being dragged.
    bool Captured();
    /// Whether the last `Render` found a part under the mouse.
    bool CheckHighlight();

    REFLECTED_CLASS(WidgetsScheme) {}

protected:
    /// Appends a part to `Handles` and hands it back for its settings.
    template <class T>
    T* AddPart(T* part) {
        Handles.Add(part);
        return part;
    }
    /// Appends a thin line from part `a` to part `b`.
    void AddLine(BaseDrawingPrim* a, BaseDrawingPrim* b) {
        PassiveLineConnector* line = AddPart(new PassiveLineConnector);
        line->End1 = a;
        line->End2 = b;
    }
};
