/// Registration of the framework's member types and standard classes, once per process, before
/// the first framework object is built (`cClass::CallCtor` calls it first). Classes of higher
/// layers join in through `cClass_InitHook`, which runs right after.
#pragma once

namespace comms {

/// Registers "_cFloat" ... "_cLabel" and "cColorEdit" on the first call, then runs the hook;
/// later calls return at once.
void cClass_InitStandardClasses();

/// Installed by the layer that owns further standard classes (the class explorer); run once
/// by the first `cClass_InitStandardClasses`. Installing it after that first call has no effect.
inline void (*cClass_InitHook)() = nullptr;

} // namespace comms
