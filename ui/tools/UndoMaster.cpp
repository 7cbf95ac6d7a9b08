// The undo history on disk: recording, undo, redo, purging and the diagnostic report.
#include "ui/tools/UndoMaster.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/FILE_ReadBinStream.h"
#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "ClassEngine/reflection/_str.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/cIO.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoHooks.h"

#include <cstdio>
#include <cstring>

namespace {

std::string UndoFolder() {
    std::string folder = GetSafeFolder("Undo");
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

void Report(const std::string& text) { comms::cCoreHooks::ShowMessage(text.c_str(), "Undo", 1); }

// Writes the stream's bytes as step file n; false when the file is not complete on disk.
bool WriteStep(BinStream& stream, int n) {
    const long long size = stream.Size();
    const std::string path = UndoMaster::StepPath(n);
    bool ok = false;
    if (const unsigned char* data = stream.GetData()) {
        ok = BinFile::SaveWhole(path.c_str(), data, size);
    } else {
        stream.WriteToFile(path.c_str());
        ok = true;
    }
    return ok && GetFSize(path.c_str()) == size;
}

// Hands a step to the makers with its tag; a step of 4 bytes or less replays nothing.
void Dispatch(FILE_ReadBinStream& stream) {
    if (stream.Size() <= 4) return;
    const unsigned tag = stream.ReadDWORD();
    for (int i = 0; i < UndoMaster::Makers.NValues; ++i) {
        if (UndoMaster::Makers[i]->GetMagic() == tag) UndoMaster::Makers[i]->Undo(stream);
    }
}

void Remove(const std::string& path) { std::remove(path.c_str()); }

} // namespace

std::string UndoMaster::StepPath(int n) {
    char name[16];
    std::snprintf(name, sizeof(name), "%08d.dat", n);
    return UndoFolder() + name;
}

long long GetFSize(const char* path) {
    const long long file = BinFile::Open(path);
    if (file == BinFile::kNoFile) return 0;
    const long long size = BinFile::Size(file);
    BinFile::Close(file);
    return size;
}

int GetFreeMegabytes() {
    if (UndoHooks::FreeMegabytes != nullptr) return UndoHooks::FreeMegabytes();
    return static_cast<int>(comms::cIO::GetDiskFreeSpace());
}

void UndoMaster::Init() {
    RemoveAllFromDisk();
    if (UndoHooks::RegisterMakers != nullptr) UndoHooks::RegisterMakers();
}

namespace {

// Made at the first registration, so destroyed before the list it empties: the makers go when
// the process ends.
struct MakersRelease {
    ~MakersRelease() {
        for (int i = 0; i < UndoMaster::Makers.NValues; ++i) delete UndoMaster::Makers[i];
        UndoMaster::Makers.Clear();
    }
};

} // namespace

void UndoMaster::RegisterUndoMaker(BasicUndoMaker* maker) {
    static MakersRelease release;
    if (maker == nullptr) return;
    for (int i = 0; i < Makers.NValues; ++i) {
        if (Makers[i]->GetMagic() == maker->GetMagic()) {
            delete maker;
            return;
        }
    }
    Makers.Add(maker);
}

void UndoMaster::SaveUndoInfo(BinStream& stream) {
    MT_ChunksWriter::EndAll();
    if (UndoHooks::MarkStepRecorded != nullptr) UndoHooks::MarkStepRecorded();
    if (SubstRedo || RedoMode) {
        SaveRedoInfo(stream);
        return;
    }
    CheckFreeDiskSpace(kMinFreeMB);
    const int n = UndoLevel;
    if (WriteStep(stream, n)) {
        // Inside a group, a step that follows the group's last one is replayed with it.
        if (GroupDepth > 0 && GroupLast >= 0 && GroupLast == n - 1) {
            JoinedSteps.insert(n);
        } else {
            JoinedSteps.erase(n);
        }
        if (GroupDepth > 0) GroupLast = n;
        ++UndoLevel;
        UndoSize += static_cast<int>(stream.Size());
    } else {
        Report("Can't write the undo step " + StepPath(UndoLevel) + ": this action can't be undone.");
    }
    // The scene has changed either way: the redo steps no longer fit it.
    KillRedo();
    Changed = true;
}

void UndoMaster::SaveRedoInfo(BinStream& stream) {
    if (RedoMode && UndoLevel == 0) return;
    CheckFreeDiskSpace(kMinFreeMB);
    const int target = RedoMode ? UndoLevel - 1 : UndoLevel + 1;
    if (WriteStep(stream, target)) {
        UndoSize += static_cast<int>(stream.Size());
    } else {
        Remove(StepPath(target));
        Report("Can't write the undo step " + StepPath(target) + ".");
    }
    Changed = true;
}

namespace {

// Replays step UndoLevel - 1 as an undo; false when there is none or its file is gone.
bool UndoOne() {
    int& level = UndoMaster::UndoLevel;
    if (level <= 0) return false;
    --level;
    // The file above holds the record just replayed by an earlier undo; a maker that writes no
    // counterpart must not leave it there for a redo to replay.
    Remove(UndoMaster::StepPath(level + 1));
    const std::string path = UndoMaster::StepPath(level);
    FILE_ReadBinStream stream(path.c_str());
    if (!stream.Valid() || stream.Size() == 0) {
        Report("This step can't be undone: its undo record was deleted to keep disk space free.");
        return false;
    }
    UndoMaster::UndoSize -= static_cast<int>(stream.Size());
    UndoMaster::SubstRedo = true;
    Dispatch(stream);
    UndoMaster::SubstRedo = false;
    return true;
}

// Replays the redo record above the level; false when there is none.
bool RedoOne() {
    int& level = UndoMaster::UndoLevel;
    ++level;
    const std::string path = UndoMaster::StepPath(level);
    FILE_ReadBinStream stream(path.c_str());
    if (!stream.Valid() || stream.Size() == 0) {
        --level;
        return false;
    }
    UndoMaster::UndoSize -= static_cast<int>(stream.Size());
    Remove(path);
    UndoMaster::RedoMode = true;
    Dispatch(stream);
    UndoMaster::RedoMode = false;
    return true;
}

} // namespace

int UndoMaster::Undo() {
    BasicTool* tool = BasicTool::ActiveTool();
    if (tool != nullptr && !tool->CheckIfUndoPossible()) return 0;
    if (UndoHooks::WaitForMesher != nullptr) UndoHooks::WaitForMesher();
    if (UndoHooks::KillStrokeBackup != nullptr) UndoHooks::KillStrokeBackup();
    MT_ChunksWriter::EndAll();
    // The redo record of each replayed step lands one file above it, so a joined step keeps its
    // mark for the redo.
    RedoDropped = false;
    while (UndoOne() && IsJoined(UndoLevel)) {
    }
    // A part that cannot be redone makes the whole step so: a redo never brings back half of it.
    if (RedoDropped) KillRedo();
    return 0;
}

void UndoMaster::Redo() {
    if (UndoHooks::MarkStepRecorded != nullptr) UndoHooks::MarkStepRecorded();
    if (UndoHooks::KillStrokeBackup != nullptr) UndoHooks::KillStrokeBackup();
    while (RedoOne() && IsJoined(UndoLevel)) {
    }
}

void UndoMaster::BeginGroup() {
    if (GroupDepth++ == 0) GroupLast = -1;
}

void UndoMaster::EndGroup() {
    if (GroupDepth > 0) --GroupDepth;
}

void UndoMaster::KillRedo() {
    if (SubstRedo) RedoDropped = true;
    // The mark of the level stays: the step being undone there may go on to the step below it.
    // A new step sets its own mark when it is written.
    JoinedSteps.erase(JoinedSteps.upper_bound(UndoLevel), JoinedSteps.end());
    for (int n = UndoLevel;; ++n) {
        const std::string path = StepPath(n);
        const long long size = GetFSize(path.c_str());
        if (size == 0) break;
        UndoSize -= static_cast<int>(size);
        Remove(path);
    }
}

void UndoMaster::CheckFreeDiskSpace(int minMB) {
    if (GetFreeMegabytes() >= minMB && UndoSize <= kSizeLimit) return;
    ClassArray<_str> files;
    CreateSortedFileList(UndoFolder().c_str(), "*.*", files, false);
    for (int i = 0; i < files.NValues; ++i) {
        if (files[i] == nullptr) continue;
        const char* path = files[i]->GetText();
        const long long file = BinFile::Open(path);
        if (file != BinFile::kNoFile) {
            UndoSize -= static_cast<int>(BinFile::Size(file));
            BinFile::Close(file);
        }
        Remove(path);
        if (GetFreeMegabytes() > minMB && UndoSize < kSizeLimit) break;
    }
}

void UndoMaster::RemoveAllFromDisk() {
    Changed = false;
    ClassArray<_str> files;
    CreateSortedFileList(UndoFolder().c_str(), "*.*", files, false);
    for (int i = 0; i < files.NValues; ++i) {
        if (files[i] != nullptr) Remove(files[i]->GetText());
    }
    UndoLevel = 0;
    UndoSize = 0;
    JoinedSteps.clear();
    GroupLast = -1;
}

const char* CreateUndoReport() {
    static std::string text;
    char head[32];
    std::snprintf(head, sizeof(head), "(%d) ", UndoMaster::UndoLevel);
    text = head;
    for (int n = UndoMaster::UndoLevel - 1; n >= 1 && text.size() <= 50; --n) {
        const long long file = BinFile::Open(UndoMaster::StepPath(n).c_str());
        if (file == BinFile::kNoFile) continue;
        char tag[5] = {0, 0, 0, 0, 0};
        const bool read = BinFile::Read(file, tag, 4) == 4;
        BinFile::Close(file);
        if (!read) continue;
        text.append(tag, 4);
        text += ' ';
    }
    return text.c_str();
}
