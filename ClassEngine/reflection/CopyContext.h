/// `CopyContext`: the state of one deep copy (`BaseClass::Copy`), handed to the pre-scan and to
/// every `FullCopy` of that copy; and `ScanForRC`, the pre-scan that gives named objects of the
/// source their identifiers before anything is copied.
#pragma once

class BaseClass;

class CopyContext {
public:
    /// Written into the names of copied named objects ("Ball" becomes "Ball_copy#0").
    int CopyNumber = 0;
};

/// Walks `object` and its nested reflected members (references excluded), asking every named
/// object for its global identifier so that the named-object table knows it. Null does nothing.
void ScanForRC(BaseClass* object, CopyContext* context);
