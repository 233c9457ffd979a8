/*
 * Encodes the whole stream into a string in memory and touches the disk only at the end, so an
 * encoder that refuses its settings leaves no file behind. Samples go through libvorbis in chunks,
 * come out as packets, and libogg gathers these into pages that append copies out.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace snd {
namespace {

// The page points into the stream's own buffers, which the next libogg call may reuse, so the
// bytes are copied at once.
void append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Owns the libvorbis state so every exit path releases it.
struct Encoder {
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    // These record which parts were set up, so that the destructor clears only those when writeOgg
    // returns early.
    bool analysis = false, stream = false;
    Encoder() {
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
    }
    ~Encoder() {
        // Teardown runs in reverse: the block and the dsp state depend on vi, so vi goes last.
        if (stream) ogg_stream_clear(&os);
        if (analysis) {
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
        }
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
};

}  // namespace

bool writeOgg(const std::string& path, const Buffer& b, const OggOptions& options, std::string* error) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.vi, 1, b.rate(), options.quality) != 0) {
        if (error) *error = "libvorbisenc refused rate " + std::to_string(b.rate());
        return false;
    }
    // Tags have to be in place before vorbis_analysis_headerout packs them into the comment
    // header.
    for (const auto& [tag, value] : options.comments) vorbis_comment_add_tag(&e.vc, tag.c_str(), value.c_str());
    vorbis_analysis_init(&e.vd, &e.vi);
    vorbis_block_init(&e.vd, &e.vb);
    e.analysis = true;
    ogg_stream_init(&e.os, static_cast<int>(options.serial));
    e.stream = true;

    std::string out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.vd, &e.vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.os, &header);
    ogg_stream_packetin(&e.os, &comments);
    ogg_stream_packetin(&e.os, &codebooks);
    ogg_page page;
    // The headers must sit on pages of their own, before any audio.
    while (ogg_stream_flush(&e.os, &page)) append(out, page);

    const size_t chunk = 4096;
    size_t done = 0;
    bool finished = false;
    while (!finished) {
        // For 10000 samples n is 4096, 4096, 1808 and then 0. An empty buffer gives 0 on the first
        // pass.
        const size_t n = std::min(chunk, b.size() - done);
        if (n == 0) {
            vorbis_analysis_wrote(&e.vd, 0);  // end of stream
        } else {
            float** in = vorbis_analysis_buffer(&e.vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) in[0][i] = std::clamp(b[done + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&e.vd, static_cast<int>(n));
            done += n;
        }
        // Drain every block that is ready before feeding more; after the end mark this also brings
        // out the remaining audio.
        while (vorbis_analysis_blockout(&e.vd, &e.vb) == 1) {
            vorbis_analysis(&e.vb, nullptr);
            vorbis_bitrate_addblock(&e.vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.vd, &packet)) {
                ogg_stream_packetin(&e.os, &packet);
                while (ogg_stream_pageout(&e.os, &page)) {
                    append(out, page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        // Ends the loop even if the last page has not come out yet; the flush below writes it.
        if (n == 0) finished = true;
    }
    while (ogg_stream_flush(&e.os, &page)) append(out, page);

    std::error_code ec;
    // An error here is ignored, because a folder that is really missing makes the open below fail.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closing flushes the buffered bytes, so the check after it also catches a late write error.
    file.close();
    if (!file) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace snd
