/// `UndoMaster`: the disk-based undo history of the whole scene. Every undoable action writes
/// one step file ("Undo/%08d.dat": the tag of its `BasicUndoMaker`, then the maker's data);
/// undo and redo hand the step to its maker, which records the present state as the
/// counterpart step and restores the recorded one. Main thread only.
#pragma once

#include "ClassEngine/containers/DynArray.h"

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
    static int Undo();
    static void Redo();
    static void KillRedo();
    static void CheckFreeDiskSpace(int minMB);
    static void RemoveAllFromDisk();
    static bool SomeChanged() { return Changed; }
    static void SetNonChangedState() { Changed = false; }

    /// The path of step file n.
    static std::string StepPath(int n);
};

/// Size of a file in bytes, 0 when it cannot be opened.
long long GetFSize(const char* path);
/// Free megabytes of the working folder's file system, truncated.
int GetFreeMegabytes();
/// "(level) " then the tags of the steps below the level, newest first, while the text is at
/// most 50 characters long.
const char* CreateUndoReport();
