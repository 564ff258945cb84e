/*
 * Turns packed RGB pixels into a complete PNG held in a string. The image is cut into bands of
 * rows, and each band is filtered and then deflated into its own Piece, so the workers share
 * nothing but the pixels they read. Once all workers are joined, the compressed bands are
 * concatenated in row order into one zlib stream, and the Adler-32 is run over the filtered bytes
 * in the same order. The stream then goes out as a single IDAT chunk between IHDR and IEND.
 */
#include "io/png_encoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

namespace sl::host::io {

namespace {

// Each entry is the CRC of one byte value, worked low bit first, which is why the register shifts
// right. For n = 128, seven plain shifts bring the bit down to 1 and the eighth step gives
// 0xEDB88320.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

// Returns the raw register. The closing inversion that PNG wants is left to the caller, see
// appendChunk.
uint32_t crc32(const unsigned char* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc;
}

// Continues a running Adler-32 (start with 1) over more bytes.
uint32_t adler32(uint32_t adler, const unsigned char* data, size_t size) {
    uint32_t a = adler & 0xFFFFu, b = adler >> 16;
    while (size > 0) {
        // Starting from sums below 65521, 5552 bytes of 255 bring b to at most 4294690200, just
        // under 2^32; one byte more could wrap it.
        const size_t block = size < 5552 ? size : 5552;  // no overflow before the modulo
        for (size_t i = 0; i < block; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
        data += block;
        size -= block;
    }
    return (b << 16) | a;
}

void appendBigEndian(std::string& out, uint32_t value) {
    out += static_cast<char>(value >> 24);
    out += static_cast<char>((value >> 16) & 0xFFu);
    out += static_cast<char>((value >> 8) & 0xFFu);
    out += static_cast<char>(value & 0xFFu);
}

// The type must have four characters. The CRC covers type and data but not the length, so `start`
// is taken after the length is written. With empty data, as for IEND, it covers the type alone.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    const uint32_t crc =
        crc32(reinterpret_cast<const unsigned char*>(out.data()) + start, out.size() - start) ^
        0xFFFFFFFFu;
    appendBigEndian(out, crc);
}

// Deflate's bit order: values least significant bit first; Huffman codes most significant
// bit first, so they are stored reversed.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    // `bits` must have nothing set above `count`, or it would spill into the next value. Fewer
    // than 8 bits are left over between calls, so a 64-bit buffer has room for 32 more.
    void put(uint32_t bits, int count) {
        buffer_ |= static_cast<uint64_t>(bits) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_ += static_cast<char>(buffer_ & 0xFFu);
            buffer_ >>= 8;
            used_ -= 8;
        }
    }
    // Fills the last partial byte with zero bits; on a byte boundary it adds nothing.
    void flush() {
        if (used_ > 0) out_ += static_cast<char>(buffer_ & 0xFFu);
        buffer_ = 0;
        used_ = 0;
    }

private:
    std::string& out_;
    uint64_t buffer_ = 0;
    int used_ = 0;
};

// Example: the 8-bit code 0x31 (00110001) becomes 0x8C (10001100).
uint32_t reverseBits(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) {
        reversed = (reversed << 1) | (code & 1u);
        code >>= 1;
    }
    return reversed;
}

// `bits` is already reversed, ready for BitWriter::put.
struct Code {
    uint16_t bits;
    uint8_t length;
};

// The fixed literal/length code of deflate.
std::array<Code, 288> makeFixedCodes() {
    std::array<Code, 288> codes{};
    for (uint32_t symbol = 0; symbol < 288; ++symbol) {
        uint32_t code = 0;
        int length = 0;
        // Four ranges of codes, none a prefix of another. Symbol 200, for example, gets 0x190 + 56
        // = 0x1C8 in nine bits, and symbol 256, the end of the block, gets seven zero bits.
        if (symbol < 144) {
            code = 0x30 + symbol;
            length = 8;
        } else if (symbol < 256) {
            code = 0x190 + (symbol - 144);
            length = 9;
        } else if (symbol < 280) {
            code = symbol - 256;
            length = 7;
        } else {
            code = 0xC0 + (symbol - 280);
            length = 8;
        }
        codes[symbol] = Code{static_cast<uint16_t>(reverseBits(code, length)),
                             static_cast<uint8_t>(length)};
    }
    return codes;
}

// Shortest run of each length symbol from 257 on; kLengthExtra says how many bits then carry the
// excess. A run of 20 takes index 12 (base 19), so symbol 269 and the value 1 in two extra bits.
constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// Literal bytes and runs: a byte that repeats the one before it at least three times becomes a
// match at distance 1, which is what flat areas turn into once filtered.
// A block that is not the last ends with an empty stored block, which pads the stream to a
// whole byte, so separately compressed pieces can be joined byte by byte.
void deflateFixed(const std::vector<unsigned char>& data, bool last, std::string& out) {
    // Built once, even when several workers get here together: C++ makes the others wait for the
    // first.
    static const std::array<Code, 288> codes = makeFixedCodes();
    BitWriter bits(out);
    bits.put(last ? 1 : 0, 1);
    bits.put(1, 2);  // fixed Huffman codes
    const size_t size = data.size();
    size_t i = 0;
    while (i < size) {
        size_t run = 0;
        // The first byte of a band is written as a literal, as a match would reach back into the
        // band before it.
        if (i > 0) {
            const unsigned char previous = data[i - 1];
            while (run < 258 && i + run < size && data[i + run] == previous) ++run;
        }
        // At most 258 bytes go into one match, and longer runs continue in the next round. 300
        // equal bytes at the start become one literal and matches of 258 and 41.
        if (run >= 3) {
            int index = 28;
            while (kLengthBase[index] > run) --index;
            const Code code = codes[257 + static_cast<size_t>(index)];
            bits.put(code.bits, code.length);
            if (kLengthExtra[index] > 0) {
                bits.put(static_cast<uint32_t>(run - kLengthBase[index]), kLengthExtra[index]);
            }
            bits.put(0, 5);  // distance code 0: distance 1
            i += run;
        } else {
            const Code code = codes[data[i]];
            bits.put(code.bits, code.length);
            ++i;
        }
    }
    const Code end = codes[256];
    bits.put(end.bits, end.length);
    if (!last) {
        // A stored block's length field starts on a byte boundary, hence the flush between its
        // 3-bit header and the length.
        bits.put(0, 3);  // not last, stored
        bits.flush();
        out.append("\x00\x00\xFF\xFF", 4);  // length 0 and its complement
        return;
    }
    bits.flush();
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. The order matters
// because a decoder repeats the same choice. For a = 10, b = 20, c = 15 the estimate is 15, so c
// wins.
unsigned char paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

// Paeth-filters rows [top, top + rows) into `out`, each row after its filter type byte.
void filterRows(const uint32_t* pixels, size_t width, size_t rowStride, size_t top, size_t rows,
                std::vector<unsigned char>& out) {
    const size_t rowBytes = width * 3;
    out.resize((rowBytes + 1) * rows);
    // Zeros stand for the row above the top of the image.
    std::vector<unsigned char> previous(rowBytes, 0), current(rowBytes);
    auto unpack = [&](size_t y, std::vector<unsigned char>& into) {
        const uint32_t* row = pixels + y * rowStride;
        for (size_t x = 0; x < width; ++x) {
            into[3 * x] = static_cast<unsigned char>((row[x] >> 16) & 0xFFu);
            into[3 * x + 1] = static_cast<unsigned char>((row[x] >> 8) & 0xFFu);
            into[3 * x + 2] = static_cast<unsigned char>(row[x] & 0xFFu);
        }
    };
    // A lower band takes the row above it from the source pixels, so it needn't wait for its
    // neighbour.
    if (top > 0) unpack(top - 1, previous);
    for (size_t y = 0; y < rows; ++y) {
        unpack(top + y, current);
        unsigned char* row = &out[y * (rowBytes + 1)];
        row[0] = 4;  // Paeth
        for (size_t i = 0; i < rowBytes; ++i) {
            // Three bytes back is the same channel of the pixel to the left; the first pixel has
            // none and uses 0.
            const int a = i >= 3 ? current[i - 3] : 0;
            const int b = previous[i];
            const int c = i >= 3 ? previous[i - 3] : 0;
            // Predicts from unfiltered bytes; the difference wraps modulo 256.
            row[1 + i] = static_cast<unsigned char>(current[i] - paeth(a, b, c));
        }
        previous.swap(current);
    }
}

// The filtered bytes are kept after compression because the Adler-32 is taken over them.
struct Piece {
    std::vector<unsigned char> filtered;
    std::string deflated;
};

constexpr size_t kPieces = 8;
constexpr size_t kMinPieceRows = 64;

}  // namespace

std::string encodePng(const uint32_t* pixels, int width, int height, size_t rowStride) {
    const size_t w = static_cast<size_t>(width > 0 ? width : 0);
    const size_t h = static_cast<size_t>(height > 0 ? height : 0);

    // Bands of rows are filtered and compressed on threads of their own and joined in order.
    const size_t count = std::clamp<size_t>(h / kMinPieceRows, 1, kPieces);
    const size_t rowsPer = (h + count - 1) / count;
    std::vector<Piece> pieces(count);
    auto encodePiece = [&](size_t index) {
        const size_t top = index * rowsPer;
        const size_t rows = top < h ? std::min(rowsPer, h - top) : 0;
        filterRows(pixels, w, rowStride, top, rows, pieces[index].filtered);
        pieces[index].deflated.reserve(pieces[index].filtered.size() / 4 + 16);
        deflateFixed(pieces[index].filtered, index + 1 == count, pieces[index].deflated);
    };
    std::vector<std::thread> workers;
    for (size_t index = 0; index + 1 < count; ++index) {
        try {
            workers.emplace_back(encodePiece, index);
        } catch (const std::system_error&) {
            // When no thread can be started, the band is encoded here instead, so the output is
            // the same.
            encodePiece(index);
        }
    }
    encodePiece(count - 1);
    // Must come before the pieces are read, and before the locals that the workers use by
    // reference go away.
    for (std::thread& worker : workers) worker.join();

    std::string png("\x89PNG\r\n\x1A\n", 8);
    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(w));
    appendBigEndian(header, static_cast<uint32_t>(h));
    header += '\x08';  // 8 bits per channel
    header += '\x02';  // truecolour
    header += '\x00';  // deflate
    header += '\x00';  // adaptive filtering
    header += '\x00';  // not interlaced
    appendChunk(png, "IHDR", header);

    size_t total = 2 + 4;
    for (const Piece& piece : pieces) total += piece.deflated.size();
    std::string stream;
    stream.reserve(total);
    stream += '\x78';  // deflate, 32K window
    stream += '\x01';  // fastest compression; check bits make 0x7801 a multiple of 31
    uint32_t adler = 1;
    for (const Piece& piece : pieces) {
        stream += piece.deflated;
        adler = adler32(adler, piece.filtered.data(), piece.filtered.size());
    }
    appendBigEndian(stream, adler);
    appendChunk(png, "IDAT", stream);
    appendChunk(png, "IEND", std::string());
    return png;
}

}  // namespace sl::host::io
