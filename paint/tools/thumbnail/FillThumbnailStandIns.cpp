// The least form of the surface preview until it lands: it captures no samples, so an owner's
// preview shows nothing, and its other operations have nothing to work on.
#include "paint/tools/thumbnail/FillThumbnail.h"

void FillThumbnail::CreateFromViewport(Rct) { Samples.Clear(); }
void FillThumbnail::CalcNormals() {}
void FillThumbnail::FillTextures() {}
void FillThumbnail::Render(int, int) {}
void FillThumbnail::Clear() { Samples.Clear(); }
