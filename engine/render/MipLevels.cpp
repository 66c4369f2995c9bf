#include "engine/render/MipLevels.h"

#include <algorithm>

namespace engine {

std::vector<uint8_t> HalveRgba(const std::vector<uint8_t>& pixels, int w, int h, int* outW, int* outH) {
  const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
  *outW = nw;
  *outH = nh;
  std::vector<uint8_t> out(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
  if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return out;
  // The source span of output index i along a side of n source texels halved to m: [2i, 2i + 2),
  // the last one reaching to the end (an odd side's last texel, or a side of one).
  const auto span = [](int i, int n, int m, int& from, int& to) {
    from = std::min(2 * i, n - 1);
    to = i == m - 1 ? n : 2 * i + 2;
  };
  const size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < nh; ++y) {
    int y0, y1;
    span(y, h, nh, y0, y1);
    uint8_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(nw) * 4;
    int x = 0;
    if (y1 - y0 == 2) {
      // The common case, two rows and two columns: the texels of the last column wait for the
      // general loop below (it may cover three columns).
      const uint8_t* a = pixels.data() + static_cast<size_t>(y0) * stride;
      const uint8_t* b = a + stride;
      for (const int plain = w % 2 == 0 ? nw : nw - 1; x < plain && 2 * x + 1 < w; ++x, a += 8, b += 8, dst += 4)
        for (int c = 0; c < 4; ++c) dst[c] = static_cast<uint8_t>((a[c] + a[c + 4] + b[c] + b[c + 4] + 2) / 4);
    }
    for (; x < nw; ++x, dst += 4) {
      int x0, x1;
      span(x, w, nw, x0, x1);
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(sy) * stride + static_cast<size_t>(x0) * 4;
        for (int sx = x0; sx < x1; ++sx, row += 4)
          for (int c = 0; c < 4; ++c) sum[c] += row[c];
      }
      const auto count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c) dst[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

}  // namespace engine
