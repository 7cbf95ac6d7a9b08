/// The conditions preview: a capture of the view that shows where the pen's dependence
/// condition lets it act, in grey levels or blended with the pen colour.
#pragma once

class FillThumbnail;

/// Grey-level display instead of the colour blend.
inline bool BW_Preview = false;

/// A digest of everything the colouring reads (undo level, channel switches, display mode,
/// dependence parameters, pen colour): a change means the preview must be coloured again.
int ConditionsPreviewSum();
/// Keeps the colours `preview` holds as the captured ones that every recolouring starts from
/// (the samples hold one colour, which the recolouring replaces).
void KeepCapturedColours(const FillThumbnail& preview);
/// Colours every sample of `preview` that lies on a face's point grid by the dependence weight
/// of its point (white/black in grey levels, else the pen colour over the captured colour),
/// then recomputes its normals and textures. A sample beyond the kept colours is left alone.
void RecolourConditionsPreview(FillThumbnail& preview);
/// The colour of a point of dependence `weight` (0..1) whose captured colour is `own`: grey
/// levels with alpha 0, or the pen colour blended over `own` with `gloss` as the pen's alpha.
unsigned ConditionsPreviewColour(unsigned own, float weight, bool grey, float gloss);
