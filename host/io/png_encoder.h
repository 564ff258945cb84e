// A fast PNG encoder for opaque RGB images: Paeth-filtered rows, deflated with the fixed
// Huffman code and run-length matches. Files are somewhat larger than zlib's best effort but
// are written many times faster, which matters for large art renders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sl::host::io {

// `pixels` holds `height` rows of `width` pixels 0x??RRGGBB (the top byte is ignored), each
// row starting `rowStride` pixels after the previous one.
std::string encodePng(const uint32_t* pixels, int width, int height, size_t rowStride);

}  // namespace sl::host::io
