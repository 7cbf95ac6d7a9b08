/// `UndoMaster`: the disk-based undo history of the whole scene. Every undoable action writes
/// one step file ("Undo/%08d.dat": the tag of its `BasicUndoMaker`, then the maker's data);
/// undo and redo hand the step to its maker, which records the present state as the
/// counterpart step and restores the recorded one. Steps recorded inside an `UndoStepGroup` are
/// undone and redone together. Main thread only.
#pragma once

#include "ClassEngine/containers/DynArray.h"

#include <set>
#include <string>

class BinStream;

/// An undo maker: a tag and the replay of records with that tag. One instance of each is
/// registered at start and never freed; each maker's own static writer builds a record and ends
/// in `UndoMaster::SaveUndoInfo`.
class BasicUndoMaker {
public:
    virtual ~BasicUndoMaker() = default;
    virtual unsigned int GetMagic() { return 0; }
    /// Replays a record whose tag has already been read from the stream.
    virtual void Undo(BinStream& stream) { (void)stream; }
};

class UndoMaster {
public:
    UndoMaster() = delete;

    /// The 32-bit tag of a four-letter name: the first letter in the high byte, so a
    /// little-endian step file shows the letters reversed.
    static constexpr unsigned int Tag(const char (&name)[5]) {
        return (static_cast<unsigned>(static_cast<unsigned char>(name[0])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(name[1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(name[2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(name[3]));
    }

    static inline int UndoLevel = 0;
    static inline int UndoSize = 0;
    static inline bool Changed = false;
    static inline bool RedoMode = false;
    static inline bool SubstRedo = false;
    static inline DynArray<BasicUndoMaker*, 15> Makers;
    /// The steps that an undo or redo replays together with the step below them.
    static inline std::set<int> JoinedSteps;
    /// Open `UndoStepGroup`s, and the step the open group recorded last (-1: none yet).
    static inline int GroupDepth = 0;
    static inline int GroupLast = -1;
    /// A replay of the undo in progress dropped the redo steps.
    static inline bool RedoDropped = false;

    /// Bytes of step files that make the history purge its oldest steps.
    static constexpr long long kSizeLimit = 300000000;
    /// Megabytes of free disk the history keeps.
    static constexpr int kMinFreeMB = 200;

    /// Empties the history and registers the makers.
    static void Init();
    /// Appends the maker unless one with the same tag is registered; a duplicate is destroyed.
    static void RegisterUndoMaker(BasicUndoMaker* maker);
    /// Records one step from a stream holding tag and data. A step that cannot be written is
    /// reported and not counted.
    static void SaveUndoInfo(BinStream& stream);
    /// Records the counterpart of the step being replayed.
    static void SaveRedoInfo(BinStream& stream);
    /// Undoes one step, and with it every step joined below it.
    static int Undo();
    /// Redoes one step, and with it every step joined above it.
    static void Redo();
    /// Whether step n is undone and redone together with step n - 1.
    static bool IsJoined(int n) { return JoinedSteps.count(n) != 0; }
    /// Opening and closing of `UndoStepGroup`; the outermost group makes the step.
    static void BeginGroup();
    static void EndGroup();
    static void KillRedo();
    static void CheckFreeDiskSpace(int minMB);
    static void RemoveAllFromDisk();
    static bool SomeChanged() { return Changed; }
    static void SetNonChangedState() { Changed = false; }

    /// The path of step file n.
    static std::string StepPath(int n);
};

/// Joins the steps recorded while it lives into one undo step: an operation that writes a record
/// for each thing it changes is still taken back by one undo. Groups nest.
class UndoStepGroup {
public:
    UndoStepGroup() { UndoMaster::BeginGroup(); }
    ~UndoStepGroup() { UndoMaster::EndGroup(); }
    UndoStepGroup(const UndoStepGroup&) = delete;
    UndoStepGroup& operator=(const UndoStepGroup&) = delete;
};

/// Size of a file in bytes, 0 when it cannot be opened.
long long GetFSize(const char* path);
/// Free megabytes of the working folder's file system, truncated.
int GetFreeMegabytes();
/// "(level) " then the tags of the steps below the level, newest first, while the text is at
/// most 50 characters long.
const char* CreateUndoReport();
