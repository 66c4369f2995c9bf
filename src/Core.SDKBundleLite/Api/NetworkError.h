// NetworkError: what a vendor SDK adapter throws when a call cannot reach the vendor's servers
// (no connection, the host unreachable). The game's face of the bundle reports it as "No internet
// connection" and goes on; any other failure is a fault of its own and is logged as one.
#pragma once

#include <stdexcept>

namespace ZarvoSDK {

class NetworkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ZarvoSDK
