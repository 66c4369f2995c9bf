// IKitchenFire: the kitchen's global fire flag, as the developer commands read and flip it. The
// kitchen shows its fire look while the flag is set. KitchenFireFlag, which the game context
// binds, holds the one process-wide flag; the kitchen's own FireActive is that same flag.
// Main thread only.
#pragma once

namespace Cutscenes::Api {

class IKitchenFire {
 public:
  virtual ~IKitchenFire() = default;
  virtual bool FireActive() const = 0;
  virtual void SetFireActive(bool value) = 0;
};

/// A process-wide flag, false when the program starts (as the kitchen's own flag is).
class KitchenFireFlag final : public IKitchenFire {
 public:
  bool FireActive() const override { return _fireActive; }
  void SetFireActive(bool value) override { _fireActive = value; }
  /// The flag itself, for the kitchen that shows it.
  static bool& Flag() { return _fireActive; }

 private:
  static inline bool _fireActive = false;
};

}  // namespace Cutscenes::Api
