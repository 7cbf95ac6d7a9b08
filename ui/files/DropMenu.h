/// The menu of actions offered for a file dropped on the window: which actions suit the file's
/// kind and the current room (`BuildDropOffer`), and what each action code does
/// (`RunDropAction`). `OfferDroppedFile` (the interface's `PenInterface::OnDropRef`) offers, shows and runs; `PenInterface::ShowDropMenu`
/// shows the menu. Main thread only; the menu runs a nested render loop.
#pragma once

#include <string>
#include <vector>

/// The actions offered: their text IDs joined by ",", and in parallel one action code each.
struct DropOffer {
    std::string Names;
    std::vector<int> Codes;

    void Add(const char* name, int code);
};

/// The offer for the file at `path` in the room of the active tool, for the scene as it is.
DropOffer BuildDropOffer(const char* path);
/// Runs the action of `code` on the dropped file; an unknown code (and -1, Cancel) does nothing.
void RunDropAction(int code, const char* path);
/// `PenInterface::OnDropRef`: offers the actions for `Widgets::LastDroppedFile`, shows the menu
/// and runs the choice; true.
bool OfferDroppedFile();

/// What the drop menu needs of the rooms built above the file commands.
struct DropMenuHooks {
    /// The retopology tool imports the model into its mesh.
    static inline void (*ImportRetopoMesh)(const char* path) = nullptr;
};
