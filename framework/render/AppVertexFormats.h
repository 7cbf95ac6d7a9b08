/// The application's own vertex formats beside the built-in ones: their ids, filled when
/// `RegisterAppVertexFormats` registers them with the renderer (after the built-in formats).
#pragma once

namespace comms {

/// 16 bytes: u, v (floats), colour word, second colour word.
struct VertexUVTS {
    static int FormatID;
};
/// Position, u, v, colour word, second colour word.
struct VertexTS {
    static int FormatID;
};
/// Position and colour word.
struct VertexPC {
    static int FormatID;
};
/// 32 bytes: position, u, v, then normal, tangent and binormal packed into a word each.
struct VertexTBN {
    static int FormatID;
};

/// Registers the four formats above in this order, storing their ids.
void RegisterAppVertexFormats();

} // namespace comms
