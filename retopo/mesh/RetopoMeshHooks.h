/// What the retopology mesh reaches of the UV and retopology tools built above it; installed by
/// the tools at start-up. While null there is no tool: nothing is recorded for undo and the
/// islands are not rebuilt after a record is read.
#pragma once

class RetopoToolState;

struct RetopoMeshHooks {
    /// The active tool of the UV and retopology family, else the last active one, else the
    /// retopology tool.
    static inline RetopoToolState* (*uvtool)() = nullptr;
    /// `UV_Undo::Drop`: an undo step of the active tool's mesh, only its selection when true.
    static inline void (*DropUndo)(bool selectionOnly) = nullptr;
    /// `UV_map_Tool::ExpandClusters` of the active tool when it is a UV or retopology tool.
    static inline void (*ExpandClusters)() = nullptr;
};

/// The tool state of `uvtool`, or null while no tool is installed.
RetopoToolState* ActiveRetopoTool();
