/// `LibraryCommands`: the library panels' commands that the file commands carry out (adding an
/// existing folder, packing a folder, drops, PSD exchange). Their
/// owners sit above the interface and fill the slots at start-up; the panels bind the
/// `PenInterface` methods of the same names, which do nothing while a slot is empty.
#pragma once

class BasicPenShape;

struct LibraryCommands {
    /// Library kind (0 pens, 1 strips, 3 masks) and the menu line pressed.
    static inline bool (*AddExistPenFolder)(long long kind, long long element) = nullptr;
    static inline bool (*CreatePackage)(long long kind, long long element) = nullptr;
    /// The last dropped file into library kind 0 or 1, or into the masks.
    static inline bool (*OnDropPen)(long long kind) = nullptr;
    static inline bool (*OnDropMask)() = nullptr;
    /// A pattern pen shape or strip saved to or loaded from a PSD or TIFF, or handed to the
    /// external image editor.
    static inline bool (*SavePenToPSD)(BasicPenShape* shape) = nullptr;
    static inline bool (*LoadPenFromPSD)(BasicPenShape* shape) = nullptr;
    static inline bool (*ConnectPenToPS)(BasicPenShape* shape) = nullptr;
    static inline bool (*ConnectPenToPSTIF)(BasicPenShape* shape) = nullptr;
};
