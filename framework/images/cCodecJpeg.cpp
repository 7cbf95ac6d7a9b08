/*
 * Turns JPEG data held in a memory file into an image and back by plugging small callback structs
 * into libjpeg. Decode and Encode own the library struct, the error manager and the output buffer,
 * while DecodeWith and EncodeWith make the library calls. A library error jumps back into the With
 * function, which returns false, and the caller then destroys the library struct on both paths.
 * Images store their bottom row first and JPEG its top row first, so both directions reverse the
 * rows.
 */
#include "framework/images/cCodecJpeg.h"

#include "framework/images/cImage.h"
#include "framework/platform/cFile.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace comms {

// Read at each encoding, so a change affects later Encode calls. libjpeg itself clamps the value
// to 1..100, so 0 acts as 1.
int cCodecJpeg::Quality = 92;

namespace {

// The library's errors jump back to the codec instead of ending the process; its messages are
// not printed (codecs write no log lines).
struct ErrorManager {
    // Must stay the first member: OnError casts the library's pointer to this base back to the
    // whole ErrorManager. Source and Destination rely on the same layout.
    jpeg_error_mgr base;
    jmp_buf jump;
};

void OnError(j_common_ptr info) { longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

// jpeg_std_error fills in the whole table, so the two replacements have to come after it.
void Quiet(ErrorManager* errors) {
    jpeg_std_error(&errors->base);
    errors->base.error_exit = OnError;
    errors->base.output_message = OnMessage;
}

// The source is the whole memory file. At its end the library gets an end-of-image marker, so
// a truncated file ends the decoding instead of waiting for more data; the codec then fails.
struct Source {
    jpeg_source_mgr base;
    // Set once the library asks for more than the file holds. The made-up end marker looks valid
    // to libjpeg, so this flag is how DecodeWith recognises truncation.
    bool ranOut;
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info) {
    Source* source = reinterpret_cast<Source*>(info->src);
    source->ranOut = true;
    source->base.next_input_byte = kEndOfImage;
    source->base.bytes_in_buffer = 2;
    // TRUE tells the library that bytes are available; FALSE would suspend the decoding.
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    Source* source = reinterpret_cast<Source*>(info->src);
    // A skip may reach past the data. With 10 to skip and 4 left, count falls to 6, then 4, then 2
    // as two-byte markers are supplied, and ranOut is set on the way.
    while (static_cast<size_t>(count) > source->base.bytes_in_buffer) {
        count -= static_cast<long>(source->base.bytes_in_buffer);
        FillInputBuffer(info);
    }
    source->base.next_input_byte += count;
    source->base.bytes_in_buffer -= static_cast<size_t>(count);
}

// The destination collects the compressed bytes in chunks of this size and appends each to
// the memory file as it fills.
const size_t kChunk = 65535;

struct Destination {
    jpeg_destination_mgr base;
    std::vector<JOCTET>* buffer;
    cFile* file;
};

// Nothing to do here, since EncodeWith sets the write pointer and the free count before
// compression starts.
void InitDestination(j_compress_ptr) {}

boolean EmptyOutputBuffer(j_compress_ptr info) {
    Destination* d = reinterpret_cast<Destination*>(info->dest);
    // libjpeg calls this when the buffer is full and expects all of it to be written, whatever
    // free_in_buffer says. A failed write leaves through ERREXIT and so lands in EncodeWith's
    // setjmp.
    if (!d->file->WriteBytes(d->buffer->data(), static_cast<int>(kChunk))) ERREXIT(info, JERR_FILE_WRITE);
    d->base.next_output_byte = d->buffer->data();
    d->base.free_in_buffer = kChunk;
    return TRUE;
}

void TermDestination(j_compress_ptr info) {
    Destination* d = reinterpret_cast<Destination*>(info->dest);
    // The last chunk is usually partial: with 65000 bytes still free, 65535 - 65000 = 535 are
    // written.
    const int filled = static_cast<int>(kChunk - d->base.free_in_buffer);
    if (!d->file->WriteBytes(d->buffer->data(), filled)) ERREXIT(info, JERR_FILE_WRITE);
}

bool DecodeWith(jpeg_decompress_struct* info, ErrorManager* errors, const cFile& file, cImage* image) {
    // Has to precede the first library call, as errors jump here. The frame holds plain data only,
    // so the jump skips no destructor.
    if (setjmp(errors->jump)) return false;
    jpeg_create_decompress(info);
    Source source;
    source.base.init_source = InitSource;
    source.base.fill_input_buffer = FillInputBuffer;
    source.base.skip_input_data = SkipInputData;
    source.base.resync_to_restart = jpeg_resync_to_restart;
    source.base.term_source = TermSource;
    source.base.next_input_byte = file.Data;
    source.base.bytes_in_buffer = static_cast<size_t>(file.Count);
    source.ranOut = false;
    info->src = &source.base;
    // TRUE makes a file that has tables but no image an error.
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    jpeg_start_decompress(info);
    // The output size and component count are final only after jpeg_start_decompress.
    const int components = info->output_components;
    cFormat::Enum format = components == 3 ? cFormat::Rgb8 : components == 1 ? cFormat::R8
                           : components == 4 ? cFormat::Rgba8 : cFormat::None;
    if (format == cFormat::None || source.ranOut ||
        !image->Create(format, static_cast<int>(info->output_width), static_cast<int>(info->output_height), 1, 1)) {
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(image->GetRowSize(0));
    while (info->output_scanline < info->output_height && !source.ranOut) {
        // Scanline 0 is the top of the picture and goes to the last row in memory: with a height
        // of 4, scanlines 0..3 fill rows 3..0.
        JSAMPROW row = image->GetPixels(0) + (info->output_height - 1 - info->output_scanline) * rowBytes;
        jpeg_read_scanlines(info, &row, 1);
    }
    if (source.ranOut) return false;
    jpeg_finish_decompress(info);
    // Finishing reads on to the end marker, so a file cut after its last scanline is still
    // detected here.
    return !source.ranOut;
}

bool EncodeWith(jpeg_compress_struct* info, ErrorManager* errors, const cImage& image, cFile* file,
                std::vector<JOCTET>* buffer) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_compress(info);
    const bool grey = image.GetFormat() == cFormat::R8;
    // jpeg_set_defaults derives the file's colour space from this field, so it must be set first.
    info->in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(info);
    info->input_components = grey ? 1 : 3;
    info->num_components = grey ? 1 : 3;
    info->image_width = static_cast<JDIMENSION>(image.GetWidth());
    info->image_height = static_cast<JDIMENSION>(image.GetHeight());
    info->input_gamma = 1.0;
    info->data_precision = 8;
    // Comes after jpeg_set_defaults, which would otherwise put back its own quality. FALSE lets
    // low qualities use quantizer values above 255.
    jpeg_set_quality(info, cCodecJpeg::Quality, FALSE);
    Destination destination;
    destination.base.init_destination = InitDestination;
    destination.base.empty_output_buffer = EmptyOutputBuffer;
    destination.base.term_destination = TermDestination;
    destination.base.next_output_byte = buffer->data();
    destination.base.free_in_buffer = kChunk;
    destination.buffer = buffer;
    destination.file = file;
    info->dest = &destination.base;
    jpeg_start_compress(info, TRUE);
    const size_t rowBytes = static_cast<size_t>(image.GetRowSize(0));
    for (int y = image.GetHeight() - 1; y >= 0; y--) {
        JSAMPROW row = image.GetPixels(0) + static_cast<size_t>(y) * rowBytes;
        jpeg_write_scanlines(info, &row, 1);
    }
    // Flushes the rest through TermDestination, so a write error can still jump from here.
    jpeg_finish_compress(info);
    return true;
}

} // namespace

bool cCodecJpeg::Decode(const cFile& file, cImage* image) {
    image->Free();
    if (file.Count <= 0) return false;
    // Zeroed so that the destroy call below works even if creation fails early. The error manager
    // must be attached before jpeg_create_decompress, which can already report errors.
    jpeg_decompress_struct info = {};
    ErrorManager errors;
    Quiet(&errors);
    info.err = &errors.base;
    const bool ok = DecodeWith(&info, &errors, file, image);
    jpeg_destroy_decompress(&info);
    if (!ok) image->Free();
    return ok;
}

bool cCodecJpeg::Encode(const cImage& image, cFile* file) {
    if (image.IsEmpty() || (image.GetFormat() != cFormat::R8 && image.GetFormat() != cFormat::Rgb8)) return false;
    // Lives here and not in EncodeWith, so an error jump cannot bypass its destructor. Chunks
    // written before a failure are not taken back from the file.
    std::vector<JOCTET> buffer(kChunk);
    jpeg_compress_struct info = {};
    ErrorManager errors;
    Quiet(&errors);
    info.err = &errors.base;
    const bool ok = EncodeWith(&info, &errors, image, file, &buffer);
    jpeg_destroy_compress(&info);
    return ok;
}

} // namespace comms
