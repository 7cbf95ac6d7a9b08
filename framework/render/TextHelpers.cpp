/// Text helpers: the two-pass line layout (measure, then draw), break opportunities, and the
/// inline tags for colours, font size, alignment, references, side boxes, icons and pictures.
#include "framework/render/TextHelpers.h"

#include "framework/core/TextEncodings.h"
#include "framework/platform/cTimer.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/RenderSystemHooks.h"
#include "framework/render/cRender.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

// Lays out tagged text one line at a time. For each line `DrawMultilineText` lets one copy of the
// state measure and find the line's end, then a second copy, started from the same tag state,
// replays that range and either draws it or only applies its tags. The second copy's state opens
// the next line. Characters and pictures take different drawing paths, so queued text is flushed
// before a picture is placed. The command of the reference under the mouse is shared by all
// drawing calls, and the simpler text functions at the end are wrappers around the same layout.
const char* Unbreakables = ".!,?%:'\")+-=@";
char ActiveRefCom[256] = "";

namespace {

constexpr int kGlyphHeight = 16;
constexpr int kDescender = kGlyphHeight / 8;
// Bounds the layout loop, so it also ends when a line makes no progress, as with a width too small
// for a single character.
constexpr int kMaxLines = 2500;
constexpr int kMaxTag = 2040;
// Serves both as a text index beyond any line end and as the bottom of a side box that stays open
// for the following lines.
constexpr int kNoEnd = 1000000;
constexpr int kStackDepth = 63;

// Time in milliseconds at which the mouse was first found off the active reference; 0 means that
// no wait is running.
float s_ReleaseTime = 0;

// Copies a text into a fixed command slot, cut to fit.
void CopyCommand(char (&to)[256], const char* from) {
    const size_t n = strnlen(from, sizeof(to) - 1);
    std::memcpy(to, from, n);
    to[n] = 0;
}

struct SideBox {
    int Top = 0, Bottom = 0, Width = 0;
};

int IconSheet() {
    static int sheet = -2;
    // -2 means not looked up yet. The first call decides for the whole run, so a later change of
    // theme does not change the sheet.
    if (sheet == -2) {
        const auto dark = RenderSystemHooks::s_Hooks.IsDark;
        const int darkSheet = IRS->GetTextureID("textures/dark/Icons16.tga", false);
        const int lightSheet = IRS->GetTextureID("textures/light/Icons16.tga", false);
        sheet = dark && dark() ? darkSheet : lightSheet;
    }
    return sheet;
}

// Draws a texture over a window rectangle through the screen batch, in the batch's own flush.
void DrawPicture(int texture, float x, float y, float w, float h, const comms::cRect& uv, unsigned int colour) {
    // `rsSetShader` ignores -1, so restoring first makes the batch shader the fallback instead of
    // a custom shader set earlier.
    rsRestoreShader();
    rsSetShader(IRS->GetScreenShader("hud_smooth"));
    rsSetTexture(texture, 0);
    comms::rsRect(comms::cRect(x, y, x + w, y + h), uv, 0, colour);
    // The batched rectangle does not hold its texture, so it is drawn before another picture can
    // bind a different one.
    rsFlush(true, true, true, true);
    rsRestoreShader();
}

bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Tells whether a line may break between `text[i - 1]` and `text[i]`, so i must be above 0.
// "fileName" may break before N, "size12" before 1, and "a/b" after the slash.
bool BreakBefore(const char* text, int i) {
    const unsigned char c = text[i], p = text[i - 1];
    if (IsUpper(c) && IsLower(p)) return true;
    if (IsDigit(c) && !IsDigit(p)) return true;
    // `strchr` also finds the terminating zero, hence the extra test of p; the last line of the
    // function guards c the same way.
    if (std::strchr("!#%&)*+,-./:;=>?@\\]^_`", p) && p) return true;
    if (p > '{') return true;
    return c && std::strchr("\t$(<[{", c);
}

// The whole layout state in one copyable value. Copying it is what lets a line be measured and
// then replayed from the same starting point, so new state must either be restored in
// `DrawMultilineText` or be meant to carry over from measuring.
struct MultilineTemp {
    const char* Text = nullptr;
    unsigned int Colour = 0, DefColour = 0, RefColour = 0;
    int Size = 0, DefSize = 0;
    int X = 0, Y = 0, Width = 0;
    int Start = 0, End = kNoEnd;
    int GlyphH = 0, LineH = 0, Desc = 0;
    int PenX = 0, BreakIdx = -1, BreakPenX = 0, BreakGlyphs = 0;
    int Blanks = 0, Glyphs = 0, Extra = 0;
    SideBox Left, Right;
    int RefCounter = 0;
    bool InRef = false;
    int HoverRef = -1;
    char HoverCom[256] = "", RefCom[256] = "";
    bool MouseOver = false;
    unsigned int Stack[kStackDepth] = {};
    int Depth = 0;
    int Align = 0, DefAlign = 0;
    bool Last = false;
    bool EndsAfterTag = false;

    void DoOneLine(int mode);

private:
    int Tag(int i, int mode, int limit);
    void Push() {
        // A push on a full stack is dropped, and its closing tag then returns to an older colour.
        if (Depth < kStackDepth) Stack[Depth++] = Colour;
    }
    // The first test covers a reference found under the mouse during this pass. The second covers
    // one remembered from an earlier draw, which lights up all pieces sharing its command, even
    // those before the mouse position.
    bool Hovered() const { return HoverRef == RefCounter || (HoverCom[0] && std::strcmp(HoverCom, RefCom) == 0); }
    void Picture(int mode, int texture, int w, int h, bool icon, const comms::cRect& uv);
};

// Pictures raise the line height and icons do not. The pen advances in every mode, even without a
// texture, so measuring and drawing agree. The line limit is not tested here; only a following
// character can wrap.
void MultilineTemp::Picture(int mode, int texture, int w, int h, bool icon, const comms::cRect& uv) {
    FlushUText();
    if (!icon) {
        GlyphH = std::max(GlyphH, h);
        LineH = std::max(LineH, h);
    }
    if (mode == 1 && texture >= 0) {
        // Centres the 16-pixel icon in the line's measured glyph height: with `GlyphH` 40 its top
        // is at Y - 28, leaving 12 pixels above and below.
        if (icon) DrawPicture(texture, X + PenX, Y - GlyphH - (16 - GlyphH) / 2, 16, 16, uv, Colour);
        else DrawPicture(texture, X + PenX, Y - h, w, h, uv, 0xFFFFFFFFu);
    }
    PenX += w;
}

// Handles the tag whose '{' is at i; returns the index after it.
int MultilineTemp::Tag(int i, int mode, int limit) {
    int depth = 0, j = i;
    // Braces are counted, so a frame can hold tags of its own. Without a closing brace the rest of
    // the text is taken as the tag.
    for (; Text[j]; ++j) {
        if (Text[j] == '{') ++depth;
        else if (Text[j] == '}' && --depth == 0) break;
    }
    // Only the content handed on is cut; the returned index still lies after the complete tag.
    const int length = std::min(j - i - 1, kMaxTag);
    const std::string tag(Text + i + 1, std::max(length, 0));
    const int next = Text[j] ? j + 1 : j;
    const char* t = tag.c_str();
    const size_t n = tag.size();

    // The first matching branch wins, and an unknown tag is skipped without a trace. The length
    // test of the frame branch must come before its `compare`, which throws for a start beyond the
    // string, as in "{}".
    if (tag.compare(0, 2, "dy") == 0 && n > 2) {
        LineH += std::atoi(t + 2);
        EndsAfterTag = true;
    } else if (n >= 7 && tag.compare(1, 6, "frame ") == 0) {
        const char kind = t[0];
        int w = limit;
        // Measures the frame's content without drawing; w goes in as the available width and comes
        // back as the width used, which becomes the width of the side box.
        const int h = DrawMultilineText(-100000, -100000, t + 7, Size, Colour, w, 10000, 0, false);
        SideBox box{Y, Y + h + 8, w};
        if (kind == 'L' || kind == 'R') box.Bottom = kNoEnd;
        const bool left = kind == 'l' || kind == 'L', right = kind == 'r' || kind == 'R';
        if (left) Left = box;
        if (right) Right = box;
        if (mode == 1 && (left || right)) {
            int full = Width;
            DrawMultilineText(left ? X : X + Width - w, Y - 16, t + 7, Size, Colour, full, 10000, 0, true);
        }
    } else if (n >= 2 && t[0] == 'R' && t[1] == ' ') {
        ++RefCounter;
        InRef = true;
        char* after = nullptr;
        RefColour = static_cast<unsigned int>(std::strtoul(t + 2, &after, 16));
        const char* blank = std::strchr(t + 2, ' ');
        CopyCommand(RefCom, blank ? blank + 1 : "");
        if (mode != 0 && HoverCom[0] && std::strcmp(RefCom, HoverCom) == 0) Colour = RefColour;
    } else if (tag == "C") {
        // Closes a colour or a reference alike. With nothing on the stack the colour falls back to
        // the one the call began with.
        Colour = Depth > 0 ? Stack[--Depth] : DefColour;
        InRef = false;
    } else if (n > 2 && t[0] == 'C' && t[1] == ' ') {
        Push();
        Colour = static_cast<unsigned int>(std::strtoul(t + 2, nullptr, 16));
    } else if (n == 2 && t[0] == 'C') {
        static const char letters[] = "BDGNRWY";
        static const unsigned int colours[] = {0xFF000000u, 0xFFFF0000u, 0xFF60A05Au, 0xFF502515u,
                                               0xFFB83B3Fu, 0xFFFFFFFFu, 0xFFFFFF00u};
        // Pushed even when the letter is unknown, so the closing tag still has its partner. "{CR}"
        // finds R at index 4 and takes 0xFFB83B3F.
        Push();
        if (const char* at = std::strchr(letters, t[1])) Colour = colours[at - letters];
    } else if (tag == "F") {
        // Resets the size and colour but leaves the colour stack as it is.
        Size = DefSize;
        Colour = DefColour;
    } else if (n > 1 && t[0] == 'F' && (IsDigit(t[1]) || t[1] == '-')) {
        Size = std::atoi(t + 1);
    } else if (n <= 2 && t[0] == 'A') {
        Align = n == 1 ? DefAlign : t[1] == 'L' ? 0 : t[1] == 'C' ? 1 : t[1] == 'R' ? 2 : Align;
    } else if (tag.compare(0, 3, "ico") == 0 && n > 3) {
        const int sheet = IconSheet(), icon = std::atoi(t + 3);
        const int c = sheet >= 0 ? IRS->GetTextureWidth(sheet) / 16 : 0;
        const int r = sheet >= 0 ? IRS->GetTextureHeight(sheet) / 16 : 0;
        if (c > 0 && r > 0) {
            // On a 256 x 256 sheet there are 16 columns and 16 rows, so icon 18 is column 2, row
            // 1, with u = 0.125 and v = 0.0625.
            const float u = float(icon % c) / c, v = float(icon / c) / r;
            Picture(mode, sheet, 16, 16, true, comms::cRect(u, v, u + 1.0f / c, v + 1.0f / r));
        } else {
            Picture(mode, -1, 16, 16, true, comms::cRect::Zero);
        }
    } else if (tag.compare(0, 4, "picY") == 0) {
        const int h = std::atoi(t + 4);
        const char* blank = std::strchr(t + 4, ' ');
        const int tex = blank ? IRS->GetTextureID(blank + 1, false) : -1;
        const int th = tex >= 0 ? IRS->GetTextureHeight(tex) : 0;
        // Scales to the requested height and keeps the proportions: a 128 x 64 texture at height
        // 32 becomes 64 wide.
        if (tex >= 0 && th > 0) Picture(mode, tex, IRS->GetTextureWidth(tex) * h / th, h, false, comms::cRect(0, 0, 1, 1));
    } else if (tag.compare(0, 4, "tex ") == 0) {
        int w = 0, h = 0, id = -1;
        if (std::sscanf(t + 4, "%d %d %d", &w, &h, &id) == 3 && id != -1)
            Picture(mode, id, w, h, false, comms::cRect(0, 0, 1, 1));
    } else if (tag.compare(0, 4, "img ") == 0) {
        const int tex = IRS->GetTextureID(t + 4, false);
        if (tex >= 0)
            Picture(mode, tex, IRS->GetTextureWidth(tex), IRS->GetTextureHeight(tex), false, comms::cRect(0, 0, 1, 1));
    }
    return next;
}

// Mode 0 measures and sets `End`, `Start`, the heights and `Extra`. Mode 1 draws up to that `End`,
// and mode 2 walks the same range only for its tags. During measuring Y is the top of the line; in
// the other modes it is the bottom of its glyphs.
void MultilineTemp::DoOneLine(int mode) {
    if (mode == 0) {
        End = kNoEnd;
        BreakIdx = -1;
        GlyphH = LineH = Desc = Glyphs = 0;
    }
    PenX = 0;
    Blanks = 0;
    EndsAfterTag = false;
    int quotes = 0, placed = 0, lastIdx = -1, lastW = 0;
    int limit = Width;
    if (Left.Width != 0 && Y < Left.Bottom) PenX = Left.Width;
    if (Right.Width != 0 && Y < Right.Bottom) limit -= Right.Width;
    int mx = -1000000, my = -1000000;
    if (mode == 1 && RenderSystemHooks::s_Hooks.MousePosition) RenderSystemHooks::s_Hooks.MousePosition(&mx, &my);

    int i = Start;
    for (;;) {
        const unsigned char c = Text[i];
        if (c == 0) {
            End = i;
            Last = true;
            Start = i;
            break;
        }
        if (mode != 0 && i >= End) {
            Start = End;
            break;
        }
        // Inside an open pair of double quotes a brace is an ordinary character. The quotes are
        // counted anew on each line.
        if (c == '{' && quotes % 2 == 0) {
            i = Tag(i, mode, limit);
            if (EndsAfterTag) {
                End = i;
                Start = i;
                Last = Text[i] == 0;
                break;
            }
            continue;
        }
        // Spaces before the first character are dropped, which also removes the space at which the
        // previous line was wrapped.
        if (c == ' ' && placed == 0) {
            ++i;
            continue;
        }
        if (c == '\n' || c == '\r') {
            End = i;
            i += (c == '\r' && Text[i + 1] == '\n') ? 2 : 1;
            Start = i;
            // A newline at the very end of the text does not open another line.
            Last = Text[i] == 0;
            break;
        }
        int len = 1;
        const int w = GetUTF8Width(Text + i, len);
        if (mode == 1 && InRef && X + PenX < mx && mx <= X + PenX + w && Y - 16 < my && my < Y) {
            HoverRef = RefCounter;
            CopyCommand(HoverCom, RefCom);
            MouseOver = true;
        }
        // Characters in `Unbreakables` may hang over the limit, so that they do not begin a line.
        // The test is strict: a line that fills the limit exactly still fits.
        if (mode == 0 && PenX + w > limit && !std::strchr(Unbreakables, c)) {
            // Goes back to the last break opportunity. A break at `Start` itself would give an
            // empty line, so without a later one the last placed character moves down instead.
            if (BreakIdx > Start) {
                End = Start = BreakIdx;
                PenX = BreakPenX;
                Glyphs = BreakGlyphs;
            } else if (lastIdx >= 0) {
                End = Start = lastIdx;
                PenX -= lastW;
                --Glyphs;
            } else {
                End = Start = i;
            }
            break;
        }
        // The finer break rules apply to single-byte characters while `EnableUnicode` is 0;
        // otherwise only spaces offer a break. The recorded pen position excludes the current
        // character, which would open the next line.
        if (EnableUnicode == 0 && c < 0x80 && i > 0) {
            if (c == ' ' || BreakBefore(Text, i)) {
                if (mode == 0) {
                    BreakIdx = i;
                    BreakPenX = PenX;
                    BreakGlyphs = Glyphs;
                }
            }
        } else if (c == ' ' && mode == 0) {
            BreakIdx = i;
            BreakPenX = PenX;
            BreakGlyphs = Glyphs;
        }
        if (c == ' ') ++Blanks;
        if (c == '"') ++quotes;
        if (mode == 1) {
            const unsigned int col = InRef && Hovered() ? RefColour : Colour;
            DrawUTF8Char(X + PenX, Y - 16, Text + i, col);
        }
        GlyphH = std::max(GlyphH, kGlyphHeight);
        LineH = std::max(LineH, kGlyphHeight);
        Desc = std::max(Desc, kDescender);
        PenX += w;
        if (mode != 0 && c == ' ') PenX += Extra;
        if (mode == 0) ++Glyphs;
        lastIdx = i;
        lastW = w;
        ++placed;
        i += len;
    }
    if (mode == 0) {
        Extra = 0;
        // Spreads the space left over across the blanks. With limit 200, pen 185 and 4 blanks each
        // gets 15 / 4 = 3 pixels; with the pen at 140 it would be 15, above the maximum of 5, so
        // the line stays ragged. Any "{R" in the text turns this off, right-hand frames included.
        if (!std::strstr(Text, "{R") && Blanks > 1) {
            Extra = (limit - PenX) / Blanks;
            if (Extra > 5) Extra = 0;
        }
    }
}

} // namespace

// Returns the height and replaces `width`, the wrap width on entry, by the width used. A null text
// or font size 0 returns 0 and leaves `width` alone.
int DrawMultilineText(int x, int y, const char* text, int fontSize, unsigned int colour, int& width, int, int alignment,
                      bool draw) {
    if (!text || fontSize == 0) return 0;
    FlushUText();
    MultilineTemp s;
    s.Text = text;
    if (draw) CopyCommand(s.HoverCom, ActiveRefCom);
    s.X = x;
    s.Y = y;
    s.Width = width;
    s.Size = s.DefSize = fontSize;
    s.Colour = s.DefColour = colour;
    s.Align = s.DefAlign = alignment;
    const int originX = x;
    int height = 0, widest = 0, report = 0;
    bool multi = false;
    for (int line = 0; line < kMaxLines; ++line) {
        MultilineTemp m = s;
        m.DoOneLine(0);
        multi = multi || !m.Last || line > 0;
        s.Y += m.GlyphH;
        // Two plain lines give 16 + 2 for the first and 16 for the last, 34 in all.
        height += m.LineH + (m.Last ? 0 : m.Desc);
        int lineWidth = m.PenX;
        // One blank is not counted because a wrapped line normally ends at one. Text of a single
        // line is not stretched.
        if (s.Align == 0 && multi) lineWidth += std::max(m.Blanks - 1, 0) * m.Extra;
        else m.Extra = 0;
        widest = std::max(widest, lineWidth);
        MultilineTemp d = m;
        // Measuring may have run past the final break and applied tags that belong to the next
        // line, so the tag state is taken from the line's beginning again. `End`, `Extra` and the
        // heights are kept from measuring.
        d.Y = s.Y;
        d.Start = s.Start;
        d.Size = s.Size;
        d.Colour = s.Colour;
        d.Align = s.Align;
        d.Depth = s.Depth;
        std::copy(std::begin(s.Stack), std::end(s.Stack), std::begin(d.Stack));
        d.RefCounter = s.RefCounter;
        d.InRef = s.InRef;
        d.X = originX;
        if (s.Align != 0 && s.Width > 0 && s.Width <= 1999) {
            d.X += (s.Width - lineWidth) / 2;
            report = s.Width;
        }
        d.Left = s.Left;
        d.Right = s.Right;
        d.DoOneLine(draw ? 1 : 2);
        if (!m.Last) s.Y += std::max(m.LineH - m.GlyphH, m.Desc);
        const int y0 = s.Y;
        s = d;
        s.Y = y0;
        s.X = originX;
        // The replay stops at `End`, before a newline, while measuring has stepped over it: for
        // "ab\ncd" the values are 2 and 3.
        s.Start = m.Start;
        if (s.Right.Width != 0) report = s.Width;
        if (m.Last) break;
    }
    // A side box reaching below the last line extends the reported height.
    for (const SideBox* b : {&s.Left, &s.Right})
        if (b->Width != 0) height = std::max(height, b->Bottom - y);
    width = std::max(widest, report);
    if (draw) {
        CopyCommand(ActiveRefCom, s.HoverCom);
        const float now = comms::cTimer::GetTimeMs();
        // The reference stays active for 200 ms after the mouse leaves it. If that is noticed at
        // 5000, a draw at 5150 keeps it and one at 5201 clears it; finding the mouse on a
        // reference again stops the wait.
        if (s.MouseOver) s_ReleaseTime = 0;
        else if (s_ReleaseTime == 0) s_ReleaseTime = now;
        else if (now - s_ReleaseTime > 200) ActiveRefCom[0] = 0;
    }
    return height;
}

int DrawCenetrAlignedText(int x, int y, const char* text, int width, int fontSize, unsigned int colour) {
    int measured = width;
    DrawMultilineText(0, 0, text, fontSize, colour, measured, 0, 0, false);
    int drawn = measured;
    // The measured width serves as the wrap width here: text 80 wide centred on x = 200 is drawn
    // from 160.
    DrawMultilineText(x - measured / 2, y, text, fontSize, colour, drawn, 0, 0, true);
    return drawn;
}

// Measures first because the start depends on the height. The result is the top of the text, also
// when nothing is drawn, so blocks can be stacked upward.
int DrawBottomAlignedText(int x, int y, const char* text, int width, int fontSize, unsigned int colour, int alignment,
                          bool draw) {
    int measured = width;
    const int height = DrawMultilineText(x, y, text, fontSize, colour, measured, 0, alignment, false);
    if (draw) DrawMultilineText(x, y - height, text, fontSize, colour, measured, 0, alignment, true);
    return y - height;
}

int DrawText(float x, float y, unsigned int colour, const char* text) {
    int width = 10000;
    return DrawMultilineText(int(x), int(y), text, 12, colour, width, 0, 0, true);
}

void DrawSmallText(float x, float y, unsigned int colour, const char* text) {
    int width = 10000;
    DrawMultilineText(int(x), int(y), text, 8, colour, width, 0, 0, true);
}

int DrawText(const comms::cVec3& point, unsigned int colour, const char* text) {
    float x = 0, y = 0;
    const auto project = RenderSystemHooks::s_Hooks.WorldToScreenSpace;
    // A point that cannot be projected draws nothing and returns 0.
    if (!project || !project(point, &x, &y)) return 0;
    return DrawText(x, y, colour, text);
}

int GetTextWidth(const char* text) { return text ? GetUStrWidth(text) : 0; }
int GetCharWidth(int character) { return GetUCharWidth(static_cast<unsigned short>(character & 0xFFFF)); }
int GetTextHeight() { return kGlyphHeight; }

void DrawUTF8Char(int x, int y, const char* text, unsigned int colour) {
    int length = 1;
    // Only the low 16 bits of a code are kept, so U+1F600 is drawn as 0xF600; `GetUTF8Width` cuts
    // codes the same way, which keeps width and glyph in step.
    DrawUChar(x, y, colour, static_cast<unsigned short>(ReadUTF8(text, length)));
}

// `length` receives the bytes read, by which the layout loop moves on.
int GetUTF8Width(const char* text, int& length) {
    length = 1;
    const int code = static_cast<int>(ReadUTF8(text, length));
    if (code <= 0) return GetUCharWidth(static_cast<unsigned short>(code & 0xFFFF)) + 1;
    return GetUCharWidth(static_cast<unsigned short>(code));
}

int GetFID() {
    // Looked up once; the first result is kept for the rest of the run.
    static const int id = comms::cRender::GetFontID("Calibri 11");
    return id;
}
