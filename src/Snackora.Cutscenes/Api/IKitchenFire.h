// IKitchenFire: the kitchen's global fire flag, as the developer commands read and flip it. The
// kitchen shows its fire look while the flag is set. KitchenFireFlag is the stand-in the game
// context binds until the kitchen itself offers the flag. Main thread only.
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

 private:
  static inline bool _fireActive = false;
};

}  // namespace Cutscenes::Api
