// soundview: draws a decoded Ogg Vorbis file as a PNG for review without listening: a
// waveform strip (peak per column) over a spectrogram on a musical (log) frequency axis,
// 55 Hz at the bottom to 14 kHz at the top, with faint lines at every A.
//   soundview IN.ogg OUT.png [width]
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// In-place radix-2 transform, without scaling of the result. The size must be a power of two,
// which both window sizes used in main (1024 and 4096) are.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order. The inner loop adds one to j from the top bit down:
    // for n = 8, j runs 4, 2, 6, 1, 5, 3, 7. Testing i < j swaps each pair once instead of
    // swapping it back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Merges neighbouring transforms of len / 2 points into one of len points, doubling until the
    // whole array is covered. x steps through the powers of w.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * kPi / len);
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> x = 1;
            for (size_t k = 0; k < len / 2; ++k, x *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * x;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Appends the first channel to out and ignores others. Returns false when the file cannot be
// opened or yields no samples.
bool decode(const std::string& path, std::vector<float>& out, int& rate) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    rate = static_cast<int>(ov_info(&vf, -1)->rate);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Zero marks the end of the stream and a negative value an error. Either stops the loop,
        // and what was decoded until then is kept.
        if (n <= 0) break;
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return !out.empty();
}

// Expects w * h * 3 bytes in rgb, rows from top to bottom without padding.
bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns nonzero. It
    // has to be set before the calls below, so that their failures release the structures and
    // close the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<size_t>(y) * w * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: soundview IN.ogg OUT.png [width]\n");
        return 2;
    }
    std::vector<float> s;
    int rate = 0;
    if (!decode(argv[1], s, rate)) {
        std::fprintf(stderr, "soundview: cannot decode %s\n", argv[1]);
        return 1;
    }
    // Text that is not a number makes atoi return 0, which the lower limit raises to 64.
    const int width = argc > 3 ? std::max(64, std::atoi(argv[3])) : 1200;
    const int waveH = 100, specH = 400, height = waveH + specH;
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3, 0);
    // Does no bounds check: callers must keep x below width and y below height.
    auto put = [&](int x, int y, int r, int g, int b) {
        unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = static_cast<unsigned char>(r); p[1] = static_cast<unsigned char>(g); p[2] = static_cast<unsigned char>(b);
    };
    const double perColumn = static_cast<double>(s.size()) / width;
    // Waveform: peak of each column, with the 0.98 limit as a red line.
    for (int x = 0; x < width; ++x) {
        // A column covers at least one sample even when the sound has fewer samples than the image
        // has columns. With 600 samples and width 1200, perColumn is 0.5 and column 1 reads sample
        // 0.
        const size_t a = static_cast<size_t>(x * perColumn), b = std::max(a + 1, static_cast<size_t>((x + 1) * perColumn));
        // Starting both at 0 makes the bar reach the centre line even if all samples in the column
        // have the same sign.
        float lo = 0, hi = 0;
        for (size_t i = a; i < b && i < s.size(); ++i) { lo = std::min(lo, s[i]); hi = std::max(hi, s[i]); }
        for (int y = 0; y < waveH; ++y) {
            const double v = 1.0 - 2.0 * (y + 0.5) / waveH;
            const bool in = v <= hi && v >= lo;
            put(x, y, in ? 120 : 20, in ? 220 : 20, in ? 120 : 30);
        }
        // Amplitude 0.98 lies (1 - 0.98) / 2 = 0.01 of the height from the top, which is row 1.
        put(x, static_cast<int>(waveH * 0.01), 200, 40, 40);
        put(x, waveH / 2, 60, 60, 60);
    }
    // Spectrogram on a log axis from 55 Hz to 14080 Hz (eight octaves of A).
    // Short effects need time detail, long tunes need pitch detail.
    const size_t n = s.size() < static_cast<size_t>(3 * rate) ? 1024 : 4096;
    // A Hann window fades both ends of the slice to zero, which limits leakage into distant bins.
    // Its values sum to about n / 2, so a full-scale sine peaks near n / 4, the divisor used for
    // db below.
    std::vector<double> window(n);
    for (size_t i = 0; i < n; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * kPi * i / (n - 1));
    const double fLo = 55, fHi = 14080;
    for (int x = 0; x < width; ++x) {
        const long centre = static_cast<long>((x + 0.5) * perColumn);
        std::vector<std::complex<double>> a(n);
        for (size_t i = 0; i < n; ++i) {
            // The slice is centred on the column, so near the start and end of the sound it
            // reaches outside and is filled with zeros.
            const long k = centre - static_cast<long>(n / 2) + static_cast<long>(i);
            a[i] = (k >= 0 && k < static_cast<long>(s.size())) ? s[static_cast<size_t>(k)] * window[i] : 0.0;
        }
        fft(a);
        for (int y = 0; y < specH; ++y) {
            const double f = fLo * std::pow(fHi / fLo, 1.0 - (y + 0.5) / specH);
            // At 44100 Hz with n = 4096, 440 Hz gives 40.87 and so bin 41. The cap stays inside
            // the lower half of the spectrum when a low sample rate puts 14080 Hz beyond it.
            const size_t bin = std::min(n / 2 - 1, static_cast<size_t>(std::lround(f * n / rate)));
            // The small constant keeps the logarithm finite for silence, at -180 dB.
            const double db = 20 * std::log10(std::abs(a[bin]) / (n / 4) + 1e-9);
            const double v = std::clamp((db + 80) / 70, 0.0, 1.0);  // -80 dB black .. -10 dB white
            put(x, waveH + y, static_cast<int>(255 * std::min(1.0, v * 1.6)), static_cast<int>(255 * v * v), static_cast<int>(255 * std::max(0.0, v * 3 - 2) + 80 * v * (1 - v)));
        }
    }
    for (int oct = 0; oct <= 8; ++oct) {
        // Each octave takes 400 / 8 = 50 rows, so 880 Hz (oct 4) lands on row 300. Octave 0 would
        // fall on row 500, just below the image, and is moved up by one.
        const int y = waveH + static_cast<int>(specH * (1.0 - oct / 8.0)) - (oct == 0 ? 1 : 0);
        for (int x = 0; x < width; x += 4) put(x, std::min(height - 1, y), 70, 70, 140);
    }
    if (!writePng(argv[2], width, height, rgb)) {
        std::fprintf(stderr, "soundview: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %.2f s at %d Hz -> %s\n", argv[1], static_cast<double>(s.size()) / rate, rate, argv[2]);
    return 0;
}
