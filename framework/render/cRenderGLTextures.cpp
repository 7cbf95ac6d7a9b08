// The OpenGL device's texture table: uploads of images, textures loaded by file name, colour
// render targets and depth buffers drawn into through one shared framebuffer object, read-back
// of targets and of the window, and the test whether a format can be rendered to.
#include "framework/render/cRenderGL.h"

#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/cRenderGLState.h"

namespace comms {

// The position of each entry is the value of its format in cFormat::Enum, so a format added or
// moved there needs the same change here and in cRenderGL_SRC_TYPE. An entry forgotten at the end
// would compile and read as 0, which here marks a format without a GL storage form.
const GLenum cRenderGL_INTERNAL_FORMAT[cFormat::Count] = {
    0, GL_INTENSITY8, GL_LUMINANCE8_ALPHA8, GL_RGB8, GL_RGBA8, GL_INTENSITY16, GL_LUMINANCE16_ALPHA16, GL_RGB16,
    GL_RGBA16, GL_INTENSITY16F_ARB, GL_LUMINANCE_ALPHA16F_ARB, GL_RGB16F_ARB, GL_RGBA16F_ARB, GL_INTENSITY32F_ARB,
    GL_LUMINANCE_ALPHA32F_ARB, GL_RGB32F_ARB, GL_RGBA32F_ARB, 0, GL_RGB5, GL_RGBA4, GL_RGB10_A2,
    GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT24, GL_DEPTH24_STENCIL8_EXT, GL_COMPRESSED_RGB_S3TC_DXT1_EXT,
    GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT};

// The index is the channel count, not the format; SrcFormat does the conversion between the two.
const GLenum cRenderGL_SRC_FORMAT[5] = {0, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};

// The last six zeros belong to the depth and compressed formats, which have no per-pixel client
// type. Compressed flat and cube images therefore go through glCompressedTexImage2DARB in
// UploadLevels, which takes a byte size instead.
const GLenum cRenderGL_SRC_TYPE[cFormat::Count] = {
    0, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT, GL_UNSIGNED_SHORT,
    GL_UNSIGNED_SHORT, GL_UNSIGNED_SHORT, GL_HALF_FLOAT_ARB, GL_HALF_FLOAT_ARB, GL_HALF_FLOAT_ARB, GL_HALF_FLOAT_ARB,
    GL_FLOAT, GL_FLOAT, GL_FLOAT, GL_FLOAT, 0, GL_UNSIGNED_SHORT_5_6_5, GL_UNSIGNED_SHORT_4_4_4_4_REV,
    GL_UNSIGNED_INT_2_10_10_10_REV, 0, 0, 0, 0, 0, 0};

using namespace cRenderGLState;

namespace {

bool IsCompressed(cFormat::Enum f) { return f == cFormat::Dxt1 || f == cFormat::Dxt3 || f == cFormat::Dxt5; }
bool IsDepth(cFormat::Enum f) { return f == cFormat::Depth16 || f == cFormat::Depth24 || f == cFormat::Depth24Stencil8; }
// Takes an int so that a value outside the enumeration can be tested before it indexes the format
// tables. Format None passes, so a caller that can't use it has to exclude it as SupportsFormat
// does.
bool IsFormat(int f) { return f >= 0 && f < cFormat::Count; }

GLenum SrcFormat(cFormat::Enum f) { return cRenderGL_SRC_FORMAT[cFormat::GetChannelCount(f)]; }

// Storage without data: the half-float formats are allocated from floats.
GLenum StorageType(cFormat::Enum f) {
    // The range test depends on the order of the enumeration from R16f to Rgbe8. GL checks the
    // type even when the pixel pointer is null, so a usable one is needed although nothing is
    // read.
    return f >= cFormat::R16f && f <= cFormat::Rgbe8 ? GL_FLOAT : cRenderGL_SRC_TYPE[f];
}

// Each level halves the side, rounded down, but never below 1. For a 64x16 image level 5 is 2x1:
// 64 >> 5 is 2, while 16 >> 5 is 0 and is raised to 1.
int Level(int side, int k) {
    const int s = side >> k;
    return s < 1 ? 1 : s;
}

// Level-0 storage of a flat texture (or one cube face) with undefined contents.
void AllocateLevel0(GLenum target, cFormat::Enum format, int width, int height) {
    glTexImage2D(target, 0, cRenderGL_INTERNAL_FORMAT[format], width, height, 0, SrcFormat(format),
                 StorageType(format), nullptr);
}

// Clears the colour attachments from index `from` up to s_MRT_CurCount - 1 and leaves the lower
// ones alone. It acts on whichever framebuffer is bound, so the shared object has to be bound
// first.
void DetachColour(int from) {
    for (int i = from; i < s_MRT_CurCount; i++) {
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT + i, GL_TEXTURE_2D, 0, 0);
    }
}

// Name 0 detaches. A packed depth-stencil buffer is passed as both arguments, since the two
// attachment points are set separately.
void SetDepthAttachments(GLuint depth, GLuint stencil) {
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depth);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, stencil);
}

// Uploads the levels of an image into the texture bound to `target`.
void UploadLevels(cRender::ImageService* images, const cImage& image, GLenum target) {
    // The image's own format picks the internal format, source layout and type together. The
    // texture must already be bound, because the upload calls name only the target.
    const cFormat::Enum format = images->GetFormat(image);
    if (!IsFormat(format)) return;
    const GLenum internal = cRenderGL_INTERNAL_FORMAT[format];
    const GLenum source = SrcFormat(format);
    const GLenum type = cRenderGL_SRC_TYPE[format];
    const bool compressed = IsCompressed(format);
    const int w0 = images->GetWidth(image), h0 = images->GetHeight(image), d0 = images->GetDepth(image);
    const int levels = images->GetMipLevels(image);
    for (int k = 0; k < levels; k++) {
        // A level without pixels ends the upload; the levels before it stay in place.
        const unsigned char* pixels = images->GetPixels(image, k);
        if (pixels == nullptr) break;
        const int w = Level(w0, k), h = Level(h0, k);
        const int size = images->GetMipMappedSize(image, k, 1);
        switch (target) {
        case GL_TEXTURE_2D:
            if (compressed) glCompressedTexImage2DARB(GL_TEXTURE_2D, k, internal, w, h, 0, size, pixels);
            else glTexImage2D(GL_TEXTURE_2D, k, internal, w, h, 0, source, type, pixels);
            break;
        case GL_TEXTURE_3D:
            // A volume shrinks in depth as well as in width and height, unlike the faces of a cube
            // map.
            glTexImage3D(GL_TEXTURE_3D, k, internal, w, h, Level(d0, k), 0, source, type, pixels);
            break;
        case GL_TEXTURE_CUBE_MAP:
            for (int f = 0; f < 6; f++) {
                // The six faces of a level lie one after another in GL's order +X, -X, +Y, -Y, +Z,
                // -Z, each taking a sixth of the level's size. With 98304 bytes for a 64x64 level
                // of four bytes per pixel a face takes 16384, so face 2 (+Y) starts at 32768.
                const unsigned char* face = pixels + f * (size / 6);
                const GLenum side = GL_TEXTURE_CUBE_MAP_POSITIVE_X + f;
                if (compressed) glCompressedTexImage2DARB(side, k, internal, w, h, 0, size / 6, face);
                else glTexImage2D(side, k, internal, w, h, 0, source, type, face);
            }
            break;
        default: glTexImage1D(GL_TEXTURE_1D, k, internal, w, 0, source, type, pixels); break;
        }
    }
}

// Depth is tested before height, because it alone tells cube maps (0) and volumes (2 or more) from
// flat images. At depth 1, a 256x1 image becomes a 1D texture and a 256x2 image a 2D one.
GLenum TargetOf(int height, int depth) {
    if (depth == 0) return GL_TEXTURE_CUBE_MAP;
    if (depth >= 2) return GL_TEXTURE_3D;
    return height > 1 ? GL_TEXTURE_2D : GL_TEXTURE_1D;
}

// Renderbuffers and textures have separate name spaces in GL, so the target decides which call may
// delete the name. Target 0 means that the record owns no GL object. The record itself is left as
// it is; the callers overwrite it afterwards.
void DeleteObject(const cRenderGL_TEXTURE& t) {
    if (t.Target == 0) return;
    if (t.Target == GL_RENDERBUFFER_EXT) glDeleteRenderbuffersEXT(1, &t.Name);
    else glDeleteTextures(1, &t.Name);
}

// Sampler state id used by SupportsFormat, valid only while the generation stored beside it equals
// s_Generation.
int s_NearestSampler = -1;
int s_NearestSamplerGeneration = -1;

} // namespace

namespace cRenderGLState {

void BindFbo() {
    if (s_Fbo == 0) glGenFramebuffersEXT(1, &s_Fbo);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, s_Fbo);
}

bool AttachSingleTarget(GLuint texture) {
    // Attachments left from SetRenderTargets would take part in the completeness check, so the
    // other colour points, the draw-buffer list and the depth and stencil points are all reset
    // before the status is asked for. The shared framebuffer object stays bound on return.
    BindFbo();
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
    DetachColour(1);
    glDrawBuffersARB(1, s_DrawBuffers);
    SetDepthAttachments(0, 0);
    return glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
}

void DetachAllAndBindWindow() {
    // Has to come before the window is bound, since detaching acts on the bound framebuffer
    // object.
    DetachColour(0);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

void FreeTextures() {
    // The program's modules keep the ids of the files they loaded (in statics, for the whole run).
    // A device made again in the same process must give those ids the same files, so a file's
    // record keeps its id, name and sampler state, without GL objects, until it is used again.
    for (int i = 0; i < s_Textures.Count(); i++) {
        cRenderGL_TEXTURE& t = s_Textures[i];
        DeleteObject(t);
        // Only LoadFileTexture sets a file name, so textures uploaded from an image in memory fail
        // this test, as do render targets and depth buffers. Their contents can't be made again
        // from a file, and their ids are released instead.
        const bool reloadable = !t.FileName.IsEmpty() && !t.RenderTarget && t.SamplerState >= 0 &&
                                s_TexturesFreeID.IndexOf(i) < 0;
        // A default record has Target 0; together with a file name that is the mark by which
        // ReloadKeptTexture recognises a texture waiting to be loaded again.
        cRenderGL_TEXTURE kept;
        if (reloadable) {
            kept.FileName = t.FileName;
            kept.SamplerState = t.SamplerState;
        }
        t = kept;
        // The table keeps its length, so every index stays valid as an id. ReleaseId skips ids
        // that were already free, which would otherwise be handed out twice.
        if (!reloadable) ReleaseId(s_TexturesFreeID, i);
    }
    // Setting the name back to 0 makes BindFbo create a new object the next time one is needed.
    if (s_Fbo != 0) {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDeleteFramebuffersEXT(1, &s_Fbo);
        s_Fbo = 0;
    }
}

} // namespace cRenderGLState

int cRenderGL::AddTexture(const cImage& image, int samplerState) {
    if (!IsValidId(s_SamplerStates, samplerState)) return -1;
    cRender::ImageService* images = cRender::s_Images;
    if (images == nullptr) {
        cLog::Warning(" > Texture can't be uploaded: no image service");
        return -1;
    }
    // Mipmaps are always made here, never by GL; volumes are never uploaded compressed.
    const bool needsMips = s_SamplerStates[samplerState].Mipmapped && images->GetMipLevels(image) <= 1;
    // Either condition forces a private copy, so the caller's image is never changed. The copy
    // belongs to this method and is destroyed once the levels are uploaded.
    const bool needsUncompress = images->GetDepth(image) >= 2 && IsCompressed(images->GetFormat(image));
    cImage* copy = nullptr;
    if (needsMips || needsUncompress) {
        copy = images->Create();
        if (copy == nullptr) return -1;
        images->Copy(copy, image);
        if (needsMips) images->CreateMipMaps(copy, 127);
        if (needsUncompress) images->Uncompress(copy);
    }
    const cImage& upload = copy ? *static_cast<const cImage*>(copy) : image;

    cRenderGL_TEXTURE t;
    t.SamplerState = samplerState;
    // Read from the uploaded image rather than the caller's, because mipmapping and uncompressing
    // can change the level count and the format.
    t.Format = images->GetFormat(upload);
    t.Width = images->GetWidth(upload);
    t.Height = images->GetHeight(upload);
    t.Depth = images->GetDepth(upload);
    t.MipCount = images->GetMipLevels(upload);
    t.Target = TargetOf(t.Height, t.Depth);
    glGenTextures(1, &t.Name);
    // SetupSampler and UploadLevels both work on the bound texture, so the binding has to come
    // first.
    glBindTexture(t.Target, t.Name);
    SetupSampler(t.Target, s_SamplerStates[samplerState]);
    UploadLevels(images, upload, t.Target);
    if (copy) images->Destroy(copy);
    const int id = StoreRecord(s_Textures, s_TexturesFreeID, t);
    // Without a record nothing would hold the GL name any more, so it is deleted here and the
    // caller gets -1.
    if (id < 0) glDeleteTextures(1, &t.Name);
    return id;
}

// A new texture of the file in the sampler state; -1 when it cannot be read or uploaded.
int cRenderGL::LoadFileTexture(const char* name, int samplerState) {
    cRender::ImageService* images = cRender::s_Images;
    if (images == nullptr) {
        cLog::Warning(" > Texture \"%s\" can't be loaded: no image service", name);
        return -1;
    }
    cImage* image = images->Create();
    if (image == nullptr) return -1;
    int id = -1;
    if (cIO::LoadImage(name, image)) {
        // AddTexture makes its own GL copy of the pixels, so the temporary image is destroyed
        // below whether or not this succeeds.
        if (images->MakePowerOfTwo(image)) id = AddTexture(*image, samplerState);
        else cLog::Warning(" > Texture \"%s\" has non power of two dimensions", name);
    }
    images->Destroy(image);
    // Set only once the record is in the table. The name lets GetTextureID find the texture again
    // and lets FreeTextures keep its id across a restart of the device.
    if (id >= 0) s_Textures[id].FileName = name;
    return id;
}

void cRenderGL::ReloadKeptTexture(int texture) {
    // Goes on only for a record kept by FreeTextures: no GL object, but a file name and a sampler
    // state that exists in the current table. For a live texture this returns at once, so the
    // getters can call it every time.
    if (!IsValidId(s_Textures, texture) || s_Textures[texture].Target != 0 || s_Textures[texture].FileName.IsEmpty() ||
        !IsValidId(s_SamplerStates, s_Textures[texture].SamplerState) || s_TexturesFreeID.IndexOf(texture) >= 0)
        return;
    // A copy, because loading adds to the table and may move the records while the name is still
    // being used.
    const cStr name = s_Textures[texture].FileName;
    const int loaded = LoadFileTexture(name.ToCharPtr(), s_Textures[texture].SamplerState);
    // The kept record is left untouched, so the next use tries the file again.
    if (loaded < 0) return;
    // The file was loaded under a new id, and its record now moves to the old one. If id 3 was
    // kept and the load gave 7, record 3 takes over the GL name, 7 is blanked without deleting the
    // object, and 7 is released. The two ids differ because a kept id is not on the free list.
    s_Textures[texture] = s_Textures[loaded];
    s_Textures[loaded] = cRenderGL_TEXTURE();
    ReleaseId(s_TexturesFreeID, loaded);
}

int cRenderGL::GetTextureID(const char* name, int samplerState) {
    if (!IsValidId(s_SamplerStates, samplerState) || name == nullptr || name[0] == '\0') return -1;
    // The same file with another sampler state is a second texture.
    for (int i = 0; i < s_Textures.Count(); i++) {
        const cRenderGL_TEXTURE& t = s_Textures[i];
        // The name is compared without regard to case, and freed records can't match because
        // theirs is empty. The state compared is the record's present one, so after
        // SetSamplerState a request with the former state loads the file a second time.
        if (t.SamplerState == samplerState && cStr::CompareNoCase(t.FileName.ToCharPtr(), name) == 0) {
            ReloadKeptTexture(i);
            // The id is returned even if the reload failed; `t` is not used after the call, as the
            // table may have grown.
            return i;
        }
    }
    return LoadFileTexture(name, samplerState);
}

// Freeing an id twice is harmless: the blank record has no object to delete and ReleaseId ignores
// the repeat. The id may go to the next texture added, so callers must drop it. A kept file record
// loses its name here and won't be reloaded.
void cRenderGL::FreeTexture(int texture) {
    if (!IsValidId(s_Textures, texture)) return;
    DeleteObject(s_Textures[texture]);
    s_Textures[texture] = cRenderGL_TEXTURE();
    ReleaseId(s_TexturesFreeID, texture);
}

// The pointer leads into the table record, so it shouldn't be held across calls that add or free
// textures. A kept record still has its name, so no reload is needed.
const cStr* cRenderGL::GetTextureFilePn(int texture) {
    return IsValidId(s_Textures, texture) ? &s_Textures[texture].FileName : nullptr;
}
int cRenderGL::GetTextureWidth(int texture) {
    // A kept record has size 0 until its file is loaded again, so the reload has to come before
    // the read. The -1 is for ids outside the table; a freed id inside it answers 0.
    ReloadKeptTexture(texture);
    return IsValidId(s_Textures, texture) ? s_Textures[texture].Width : -1;
}
int cRenderGL::GetTextureHeight(int texture) {
    ReloadKeptTexture(texture);
    return IsValidId(s_Textures, texture) ? s_Textures[texture].Height : -1;
}
int cRenderGL::GetTextureDepth(int texture) {
    ReloadKeptTexture(texture);
    return IsValidId(s_Textures, texture) ? s_Textures[texture].Depth : -1;
}
cFormat::Enum cRenderGL::GetTextureFormat(int texture) {
    ReloadKeptTexture(texture);
    return IsValidId(s_Textures, texture) ? s_Textures[texture].Format : cFormat::None;
}
int cRenderGL::GetTextureMipMapCount(int texture) {
    ReloadKeptTexture(texture);
    return IsValidId(s_Textures, texture) ? s_Textures[texture].MipCount : 1;
}
bool cRenderGL::GetTextureRenderTargetUsage(int texture) {
    // No reload is needed, since FreeTextures never keeps render targets.
    return IsValidId(s_Textures, texture) && s_Textures[texture].RenderTarget;
}

void cRenderGL::SetSamplerState(int texture, int samplerState) {
    if (!IsValidId(s_Textures, texture) || s_TexturesFreeID.IndexOf(texture) >= 0) return;
    if (!IsValidId(s_SamplerStates, samplerState)) return;
    cRenderGL_TEXTURE& t = s_Textures[texture];
    // -1 marks a depth buffer, which is a renderbuffer and has no sampler settings.
    if (t.SamplerState == -1 || t.SamplerState == samplerState) return;
    glBindTexture(t.Target, t.Name);
    SetupSampler(t.Target, s_SamplerStates[samplerState]);
    t.SamplerState = samplerState;
}

int cRenderGL::AddRenderTarget(int width, int height, cFormat::Enum format, int samplerState, bool cube, int) {
    if (!IsValidId(s_SamplerStates, samplerState) || !IsFormat(format) || IsCompressed(format)) return -1;
    cRenderGL_TEXTURE t;
    t.SamplerState = samplerState;
    t.Format = format;
    t.Depth = cube ? 0 : 1;
    t.Cube = cube;
    t.RenderTarget = true;
    t.Target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    glGenTextures(1, &t.Name);
    glBindTexture(t.Target, t.Name);
    SetupSampler(t.Target, s_SamplerStates[samplerState]);
    const int id = StoreRecord(s_Textures, s_TexturesFreeID, t);
    if (id < 0) {
        glDeleteTextures(1, &t.Name);
        return -1;
    }
    // Width and height are still 0 in the new record, so a real size counts as a change and the
    // storage gets allocated.
    SetRenderTargetSize(id, width, height);
    return id;
}

int cRenderGL::AddRenderDepth(int texture, cFormat::Enum format) {
    if (!IsDepth(format) || !IsValidId(s_Textures, texture)) return -1;
    cRenderGL_TEXTURE t;
    t.Format = format;
    t.Target = GL_RENDERBUFFER_EXT;
    glGenRenderbuffersEXT(1, &t.Name);
    const int id = StoreRecord(s_Textures, s_TexturesFreeID, t);
    if (id < 0) {
        glDeleteRenderbuffersEXT(1, &t.Name);
        return -1;
    }
    // The size is taken from the colour texture once. Resizing that texture later doesn't resize
    // the depth buffer, which needs its own SetRenderTargetSize call to keep matching.
    SetRenderTargetSize(id, s_Textures[texture].Width, s_Textures[texture].Height);
    return id;
}

void cRenderGL::SetRenderTargetSize(int texture, int width, int height) {
    if (!IsValidId(s_Textures, texture)) return;
    cRenderGL_TEXTURE& t = s_Textures[texture];
    if (t.Target == 0) return;
    // Sides are limited to 0 up to s_FrameBufferMaxSize: with a maximum of 4096, a request for
    // 5000 by -1 becomes 4096 by 0.
    const auto clamp = [](int side) { return side < 0 ? 0 : side > s_FrameBufferMaxSize ? s_FrameBufferMaxSize : side; };
    width = clamp(width);
    height = clamp(height);
    // Compared after clamping, so repeating an oversized request does nothing and the contents
    // survive. A real change gives new storage with undefined contents.
    if (width == t.Width && height == t.Height) return;
    t.Width = width;
    t.Height = height;
    if (t.Target == GL_RENDERBUFFER_EXT) {
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, t.Name);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, cRenderGL_INTERNAL_FORMAT[t.Format], width, height);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
        return;
    }
    glBindTexture(t.Target, t.Name);
    if (t.Cube) {
        // Each cube face has its own storage, and all six need the same size to be usable
        // together.
        for (int f = 0; f < 6; f++) AllocateLevel0(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, t.Format, width, height);
    } else {
        AllocateLevel0(t.Target, t.Format, width, height);
    }
}

void cRenderGL::SetRenderTargets(const int* targets, int count, int depthBuffer, const int* cubeFaces) {
    // A null list means drawing to the window again. The textures are detached first, but only if
    // the shared framebuffer object was ever created.
    if (targets == nullptr) {
        if (s_Fbo != 0) {
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, s_Fbo);
            DetachColour(0);
        }
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        return;
    }
    // More targets than attachment points would run past the draw-buffer list.
    if (count > s_MRT_CurCount) count = s_MRT_CurCount;
    // A count of 0 is usable: every colour attachment is removed, the draw-buffer list is empty,
    // and only the depth buffer is drawn into.
    if (count < 0) count = 0;
    BindFbo();
    for (int i = 0; i < count; i++) {
        if (!IsValidId(s_Textures, targets[i])) return;
        const cRenderGL_TEXTURE& t = s_Textures[targets[i]];
        GLenum side = GL_TEXTURE_2D;
        if (t.Cube) {
            if (cubeFaces == nullptr || cubeFaces[i] < 0 || cubeFaces[i] > 5) return;
            // The face index is added to the +X target, so it has to lie in 0 to 5; 3, for
            // example, selects -Y.
            side = GL_TEXTURE_CUBE_MAP_POSITIVE_X + cubeFaces[i];
        }
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT + i, side, t.Name, 0);
    }
    // Removes what an earlier call with more targets left behind. With four attachment points and
    // two targets, points 2 and 3 are cleared.
    DetachColour(count);
    glDrawBuffersARB(count, s_DrawBuffers);
    if (IsValidId(s_Textures, depthBuffer) && s_Textures[depthBuffer].Target == GL_RENDERBUFFER_EXT) {
        const cRenderGL_TEXTURE& d = s_Textures[depthBuffer];
        // Only the packed format holds stencil bits, so the other depth formats leave the stencil
        // point empty.
        SetDepthAttachments(d.Name, d.Format == cFormat::Depth24Stencil8 ? d.Name : 0);
    } else {
        SetDepthAttachments(0, 0);
    }
}

bool cRenderGL::SaveRenderTarget(int texture, cImage* image) {
    if (!IsValidId(s_Textures, texture) || image == nullptr) return false;
    const cRenderGL_TEXTURE& t = s_Textures[texture];
    if (!t.RenderTarget || t.Target == GL_RENDERBUFFER_EXT || t.Name == 0) return false;
    cRender::ImageService* images = cRender::s_Images;
    // The image takes the target's own format and size, so the pixels can be read straight into it
    // without conversion.
    if (images == nullptr || !images->Allocate(image, t.Format, t.Width, t.Height, 1, 1)) return false;
    // A cube target is attached as a flat texture here, which leaves the framebuffer incomplete.
    const bool complete = AttachSingleTarget(t.Name);
    unsigned char* pixels = images->GetPixels(*image, 0);
    if (complete && pixels) {
        glReadPixels(0, 0, t.Width, t.Height, SrcFormat(t.Format), cRenderGL_SRC_TYPE[t.Format], pixels);
    }
    // Runs on failure too. Targets set before the call are no longer bound afterwards, so a caller
    // in the middle of a pass has to set them again.
    DetachAllAndBindWindow();
    return complete && pixels;
}

bool cRenderGL::ScreenShot(cImage* image) {
    int width = 0, height = 0;
    GetClientSize(&width, &height);
    cRender::ImageService* images = cRender::s_Images;
    if (width < 1 || height < 1 || image == nullptr || images == nullptr) return false;
    if (!images->Allocate(image, cFormat::Rgb8, width, height, 1, 1)) return false;
    unsigned char* pixels = images->GetPixels(*image, 0);
    if (pixels == nullptr) return false;
    // Reads the framebuffer bound at the moment, which is the window only while no render targets
    // are set. GL delivers the bottom row first.
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    return true;
}

bool cRenderGL::SupportsFormat(cFormat::Enum format) {
    if (IsDepth(format)) return true;
    // None is a valid table index but has no storage form, so it is refused separately.
    if (!IsFormat(format) || format == cFormat::None) return false;
    // Kept for the run of one device start: the state tables are emptied by `Free`.
    if (s_NearestSamplerGeneration != s_Generation || !IsValidId(s_SamplerStates, s_NearestSampler)) {
        s_NearestSampler =
            GetSamplerStateID(cFilter::Nearest, cAddressMode::Clamp, cAddressMode::Clamp, cAddressMode::Clamp);
        s_NearestSamplerGeneration = s_Generation;
    }
    if (!IsValidId(s_SamplerStates, s_NearestSampler)) return false;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    SetupSampler(GL_TEXTURE_2D, s_SamplerStates[s_NearestSampler]);
    // Completeness is decided by the driver, so a small 32x32 texture of the format is really
    // attached and tested.
    AllocateLevel0(GL_TEXTURE_2D, format, 32, 32);
    const bool complete = AttachSingleTarget(name);
    // The probe is detached before it is deleted. As a side effect the window becomes the drawing
    // target, so this isn't for use between SetRenderTargets and the drawing that depends on it.
    DetachAllAndBindWindow();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &name);
    return complete;
}

} // namespace comms
