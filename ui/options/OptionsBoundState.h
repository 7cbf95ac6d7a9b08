/// Settings of classes built above the options that the options save: the classes derive from
/// these structs or read them, so the options can register the variables themselves.
#pragma once

/// The main interface's switch that displaces the object instead of painting it.
struct PenInterfaceOptionState {
    static inline bool DisplaceObject = false;
};

/// The colour picker's colour mode (HSL or RGB) and picker type.
struct ColorPickerOptionState {
    static inline int ColorMode = 0;
    static inline int PickerType = 1;
};
