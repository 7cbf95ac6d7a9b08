/// `comms::cImageSwatchFile`: a reflected reference to an image file that `OnProcess` loads as a
/// render texture, with a one-line description of that texture and a button that reloads it.
/// Only "File" is saved; the texture comes back on the first `OnProcess` after loading.
#pragma once

#include "framework/classes/cClassGlue.h"

namespace comms {

class cImageSwatchFile : public cClass {
public:
    /// Owned render texture, -1 for none.
    int Image = -1;
    cStr File;
    /// "width x height[ x depth], format, dimension, N mipmaps" of the loaded texture.
    cStr Info;
    /// The path the current texture was loaded from.
    cStr LoadedFile;

    void CustomCtor() override { Image = -1; }
    void CustomDtor() override { FreeTexture(); }
    void FreeTexture();
    /// Loads `File` when there is no texture; drops the texture when `File` is emptied or names
    /// another file (letter case aside), so the next call loads the new one.
    void OnProcess() override;
    /// Rebuilds `Info` from the loaded texture; empty without one.
    void FillInfo();
    /// Drops and reloads the texture of `File`.
    void Refresh();
    /// " - " and `File`, or "" without a file; sets `*done`.
    cStr ToString(bool* done) override;
    using cClass::ToString;

    COMMS_CLASS(cImageSwatchFile) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
    /// A file that failed to load: kept in `File` (so saving keeps the reference) but not
    /// retried on every call until `File` changes or `Refresh` asks again.
    cStr m_FailedFile;
};

} // namespace comms
