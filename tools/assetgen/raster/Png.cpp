/*
 * Moves pictures between a Canvas and PNG files through libpng. Writing creates the folders,
 * converts the canvas to straight 8-bit RGBA, spreads colour into transparent pixels next to
 * visible ones and sends the rows out. Reading brings the file's pixel format to the same
 * four-byte layout, from which a canvas can be built. Failures to open a file and libpng errors
 * come back as false.
 */
#include "Png.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace art {

void makeParentDirs(const std::string& path) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

namespace {
// Fully transparent pixels take the colour of their visible neighbours (a few pixels
// deep), so a renderer that filters the texture does not pull black into the edges.
void bleedEdges(std::vector<unsigned char>& px, int w, int h) {
    std::vector<char> known(size_t(w) * h);
    for (size_t i = 0; i < known.size(); ++i) known[i] = px[i * 4 + 3] > 0;
    for (int pass = 0; pass < 4; ++pass) {
        // Pixels filled in this pass become sources only after it. Marking them at once would let
        // colour run along the scan direction in a single pass instead of growing by one pixel on
        // every side.
        std::vector<size_t> filled;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t i = size_t(y) * w + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if ((dx || dy) && nx >= 0 && ny >= 0 && nx < w && ny < h && known[size_t(ny) * w + nx]) {
                            const unsigned char* q = &px[(size_t(ny) * w + nx) * 4];
                            for (int k = 0; k < 3; ++k) sum[k] += q[k];
                            ++n;
                        }
                    }
                if (!n) continue;
                // Adding n / 2 rounds to nearest: a sum of 302 over 3 neighbours gives 101. Alpha
                // stays 0, so the pixel remains invisible.
                for (int k = 0; k < 3; ++k) px[i * 4 + k] = (unsigned char)((sum[k] + n / 2) / n);
                filled.push_back(i);
            }
        // Nothing left to reach, as in a fully visible or a fully transparent picture.
        if (filled.empty()) break;
        for (size_t i : filled) known[i] = 1;
    }
}
}  // namespace

bool writePng(const std::string& path, const Canvas& c) {
    makeParentDirs(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no error handler given, libpng reports an error by jumping back to this setjmp, which
    // then returns non-zero and leads to the cleanup. The null checks come first because
    // png_jmpbuf needs a valid struct.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, c.width(), c.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // A separate copy, so the bleeding does not touch the canvas.
    std::vector<unsigned char> data = c.rgba8();
    bleedEdges(data, c.width(), c.height());
    for (int y = 0; y < c.height(); ++y) png_write_row(png, &data[size_t(y) * c.width() * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose writes out what is still buffered, so a full disk may show only here.
    return std::fclose(f) == 0;
}

bool readPngRgba8(const std::string& path, int& w, int& h, std::vector<unsigned char>& data) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    // These steps turn palette, grey, low-depth and 16-bit files into four bytes per pixel; files
    // without alpha get 255. The buffer and row pointers below rely on that width, and
    // png_read_update_info must follow to put the steps into effect.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    data.assign(size_t(w) * h * 4, 0);
    std::vector<png_bytep> rows(h);
    // The rows point into data, so it must have its full size before this and not be resized until
    // the image is read.
    for (int y = 0; y < h; ++y) rows[y] = &data[size_t(y) * w * 4];
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

bool readPng(const std::string& path, Canvas& out) {
    int w = 0, h = 0;
    std::vector<unsigned char> data;
    // On failure out keeps its former picture.
    if (!readPngRgba8(path, w, h, data)) return false;
    out = Canvas::fromRgba8(w, h, data.data());
    return true;
}

}  // namespace art
