/// A picture dropped on the window as a new paint layer.
#pragma once

/// `FileCommands::OnDropTextureLayer`: asks the UV set to import into, then adds a current layer
/// named after `Widgets::LastDroppedFile` (its name without folder, with extension) and paints
/// the picture into it; a picture that cannot be read leaves the new layer empty. A refused
/// question adds nothing. True.
bool DropTextureLayer();
