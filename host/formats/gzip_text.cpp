// Gzip inflation (see gzip_text.h) with zlib's inflate in gzip mode (window bits 15 + 16).
#include "formats/gzip_text.h"

#include <zlib.h>

#include <algorithm>

namespace sl::host {

bool isGzip(std::string_view data) {
    // The casts matter where char is signed: 0x8b would otherwise be negative and never match.
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
           static_cast<unsigned char>(data[1]) == 0x8b;
}

Result<std::string> gunzip(std::string_view data, size_t maxBytes, const std::string& source) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return fail(source + ": out of memory to inflate");
    std::string out;
    char buffer[64 * 1024];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));  // not written
    stream.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), 0x7fffffff));
    int status = Z_OK;
    while (true) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        // Input that runs out early ends here too: with nothing left to read, inflate returns
        // Z_BUF_ERROR instead of Z_OK.
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(buffer, sizeof buffer - stream.avail_out);
        // Tested after each chunk, so the text passes the limit by at most one 64 KiB buffer
        // before it is refused.
        if (out.size() > maxBytes) {
            inflateEnd(&stream);
            return fail(source + ": larger than " + std::to_string(maxBytes) +
                        " bytes once inflated");
        }
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0) break;
            // The reset keeps the input position, and out keeps growing, so maxBytes covers all
            // members together. Trailing bytes that are not a gzip member make the whole call
            // fail.
            inflateReset(&stream);  // a further gzip member follows
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return fail(source + ": a damaged gzip stream (" +
                    (stream.msg != nullptr ? std::string(stream.msg) : "cut short") + ")");
    return out;
}

}  // namespace sl::host
