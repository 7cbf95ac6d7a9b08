/// A picture dropped on the window as a new paint layer.
#pragma once

/// `FileCommands::OnDropTextureLayer`: asks the UV set to import into, then adds a layer named
/// after `Widgets::LastDroppedFile` (its name without folder and extension), makes it current
/// and paints the picture into it. False, with no layer added, when the question was refused or
/// the picture cannot be read.
bool DropTextureLayer();
