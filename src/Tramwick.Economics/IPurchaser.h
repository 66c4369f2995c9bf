// IPurchaser: something that buys at a price it knows (see CurrencyPurchaser).
// Main thread only.
#pragma once

namespace Tramwick::Economics {

class IPurchaser {
 public:
  virtual ~IPurchaser() = default;
  /// Whether the price was paid.
  virtual bool Purchase() = 0;
};

}  // namespace Tramwick::Economics
