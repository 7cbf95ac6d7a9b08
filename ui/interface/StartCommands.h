/// `StartCommands`: the handler of the welcome window's thumbnails. The file commands sit above
/// the interface and fill the slot at start-up; an empty slot leaves the click unhandled.
#pragma once

struct StartCommands {
    /// `PenInterface::SelectThumbnail(code)`: starts the work the thumbnail of `code` stands
    /// for; 0 when its custom-model dialog was cancelled, else 1.
    static inline bool (*SelectThumbnail)(long long code) = nullptr;
};
