// The application's vertex formats and their registration.
#include "framework/render/AppVertexFormats.h"

#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"

namespace comms {

// Each id stays -1 until RegisterAppVertexFormats stores the one the renderer hands out.
int VertexUVTS::FormatID = -1;
int VertexTS::FormatID = -1;
int VertexPC::FormatID = -1;
int VertexTBN::FormatID = -1;

void RegisterAppVertexFormats() {
    using T = cVertexType;
    using U = cVertexUsage;
    // Attributes are added in memory order, so a change here must match the code that fills the
    // vertices. With 4-byte floats, `uvts` takes 8 + 4 + 4 = 16 bytes, `ts` 12 + 8 + 4 + 4 = 28,
    // `pc` 12 + 4 = 16 and `tbn` 12 + 8 + 3 * 4 = 32.
    cVertex::Format uvts, ts, pc, tbn;
    uvts.Add("TexCoord", U::TexCoord, T::Float, 2);
    uvts.Add("Color", U::None, T::UByte, 4);
    uvts.Add("Specular", U::None, T::UByte, 4);
    ts.Add("Pos", U::Position, T::Float, 3);
    ts.Add("TexCoord", U::TexCoord, T::Float, 2);
    ts.Add("Color", U::None, T::UByte, 4);
    ts.Add("Specular", U::None, T::UByte, 4);
    pc.Add("Pos", U::Position, T::Float, 3);
    pc.Add("Color", U::None, T::UByte, 4);
    tbn.Add("Pos", U::Position, T::Float, 3);
    tbn.Add("TexCoord", U::TexCoord, T::Float, 2);
    tbn.Add("N", U::None, T::UByte, 4);
    tbn.Add("T", U::None, T::UByte, 4);
    tbn.Add("B", U::None, T::UByte, 4);
    VertexUVTS::FormatID = cRender::AddVertexFormat(uvts);
    VertexTS::FormatID = cRender::AddVertexFormat(ts);
    VertexPC::FormatID = cRender::AddVertexFormat(pc);
    VertexTBN::FormatID = cRender::AddVertexFormat(tbn);
}

} // namespace comms
