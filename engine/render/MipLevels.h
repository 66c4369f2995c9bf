// MipLevels: the smaller pictures of a texture's mipmap chain, made on the CPU. A software GL
// (Mesa's llvmpipe) makes mipmaps by drawing them, compiling programs on the way: 10 of the 28
// programs it compiled for the game's first frame were those, a quarter of that frame's time.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// The next level below an RGBA picture of w x h (rows in any order, 4 bytes a texel): floor(w/2)
/// x floor(h/2), at least 1 x 1; each texel the rounded mean of the 2 x 2 it covers, the last
/// row or column of an odd size counted into the texel before it (so a 5-wide row halves to 2
/// texels over 2 and 3 source texels). Writes the new size to `outW`, `outH`.
std::vector<uint8_t> HalveRgba(const std::vector<uint8_t>& pixels, int w, int h, int* outW, int* outH);

}  // namespace engine
