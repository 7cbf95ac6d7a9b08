/// The veto on incremental rendering while the base-point surface of the plane pens is edited.
#pragma once

/// True while a base point of `PBG` is dragged or its points are being edited: the whole frame
/// must be drawn, not only the dirty rectangle.
bool DiasableIncRenderEx();
