/// `OneBackupItem`: one stroke's face backups with the surface modificator's stroke state, as an
/// undo record of the paint mesh carries them; undoing it puts the backups back into the scene
/// mesh and records the faces' present state as the redo step first.
#pragma once

#include "framework/core/cVec3.h"

#include <vector>

class BinStream;
class PolyMesh;
struct FaceBackupItem;
struct OneFaceBackup;

class OneBackupItem {
public:
    OneBackupItem() = default;
    /// Destroys the backups still held (their arrays with them).
    virtual ~OneBackupItem();
    OneBackupItem(const OneBackupItem&) = delete;
    OneBackupItem& operator=(const OneBackupItem&) = delete;

    int RedoEnabled = 1;
    float Radius = 0;
    comms::cVec3 PrevPrevPos = comms::cVec3::Zero, PrevN = comms::cVec3::Zero, PrevPos = comms::cVec3::Zero,
                 CurrPos = comms::cVec3::Zero, CenterPos = comms::cVec3::Zero;
    float StartU = 0;
    comms::cVec3 PrevPrevPosS[8] = {}, PrevNS[8] = {}, PrevPosS[8] = {}, CurrPosS[8] = {}, CenterPosS[8] = {};
    float StartUS[8] = {};
    PolyMesh* Mesh = nullptr;
    /// Owned; `Erase` frees the ones that are not carried on.
    std::vector<OneFaceBackup*> Backups;

    /// Writes the whole record (tag "MESH", the redo word from `RedoEnabled`, body) through the
    /// surface undo maker's one writer.
    void Save(BinStream* stream);
    /// Reads a record body after its tag; false (nothing taken) when it is damaged.
    bool Load(BinStream* stream);
    /// Takes over a loaded record: its flag, stroke state and backups (the record is emptied).
    void TakeRecord(FaceBackupItem& record);
    /// Copies the stroke state into the surface modificator.
    void Apply();
    /// Puts the backups back into `Mesh` (the scene mesh).
    virtual void Undo();
    /// Frees and removes every backup that is not carried on, keeping the others in order.
    void Erase();
};
