/// What the pens, strips and masks panels do with the file dropped on them
/// (`Widgets::LastDroppedFile`). Main thread only.
#pragma once

/// `LibraryCommands::OnDropPen`: a pen package is unpacked into the library of `type` (0 pens,
/// 1 strips, 2 materials, 4 models, 5 curves, any other masks), which is listed again; a package
/// that is damaged or leads out of the library adds nothing and is named in a message. Any other
/// file becomes a strip (`type` not 0) or the current pen shape. True.
bool DropPen(long long type);
/// `LibraryCommands::OnDropMask`: a picture becomes a mask; false for any other file.
bool DropMask();
