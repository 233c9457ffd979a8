// The picture path: any bytes as a picture file, through the header check both back ends make
// and the decoders of both (SDL2_image's PNG decoder for the window). A picture either decodes
// to the size its header gave, within 4096 a side, or is refused.
#include <cstdlib>
#include <string>

#include "engine/Backend.h"
#include "headless/HeadlessBackend.h"
#include "sdl/SdlBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int w = 0, h = 0;
    const bool header = eng::readPngSize(bytes, w, h);
    if (header && (w < 1 || h < 1 || w > eng::kMaxImageSide || h > eng::kMaxImageSide)) std::abort();
    static eng::HeadlessBackend headless;
    static eng::SdlBackend sdl;  // never started: decoding needs no window
    eng::DecodedImage a, b;
    if (headless.decodeImage(bytes, a) != header) std::abort();
    if (sdl.decodeImage(bytes, b)) {
        if (!header || !eng::pngChunksFit(bytes) || b.width != w || b.height != h || b.rgba.size() != size_t(w) * h * 4)
            std::abort();
    }
    return 0;
}
