/// The UV wireframe of the texture preview, drawn into the line batch by the preview's draw.
#pragma once

/// Queues the UV loops of the visible faces of render target `CurViewRT` in preview pixels:
/// `DrawWF` 1 walks the base mesh's faces, 2 the paint mesh's. Edges open in texture space are
/// cyan, the others yellow; an edge with both ends outside the preview is left out. Reads the
/// mapping state the preview's draw has just set.
void DrawUVWires();
