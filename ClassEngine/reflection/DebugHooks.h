/// Debug hooks of the class engine, called at points where a checking build would verify
/// objects and class records. In this build they do nothing.
#pragma once

class OneClassStorage;

/// Called before an object is attached to a parent.
inline void CheckDynPtr(void*) {}
/// Called with a class's cached record before it is used.
inline void TestClassStorage(OneClassStorage*) {}
/// Bracket a stretch of allocations that a leak checker would follow.
inline void PushSmartLeak() {}
inline void PopSmartLeak() {}
