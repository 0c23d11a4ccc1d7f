#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kit {

enum class UIDeviceOrientation {
    unknown = 0,
    portrait = 1,
    portraitUpsideDown = 2,
    landscapeLeft = 3,
    landscapeRight = 4,
    faceUp = 5,
    faceDown = 6,
};

enum class UIInterfaceOrientation {
    unknown = 0,
    portrait = 1,
    portraitUpsideDown = 2,
    landscapeLeft = 4,
    landscapeRight = 3,
};

// Bits of the orientations an app or screen allows.
struct UIInterfaceOrientationMask {
    static constexpr std::uint32_t portrait = 1u << 1;
    static constexpr std::uint32_t landscapeLeft = 1u << 4;
    static constexpr std::uint32_t landscapeRight = 1u << 3;
    static constexpr std::uint32_t portraitUpsideDown = 1u << 2;
    static constexpr std::uint32_t landscape = landscapeLeft | landscapeRight;
    static constexpr std::uint32_t all = portrait | landscape | portraitUpsideDown;
    static constexpr std::uint32_t allButUpsideDown = portrait | landscape;
};

// The phone itself. Writing "orientation" by key is how the app asks for a rotation: it is recorded and
// changes the reported orientation, but the headless screen keeps its bounds.
class UIDevice {
  public:
    static UIDevice& current();

    const std::string& model() const { return model_; }
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }
    UIDeviceOrientation orientation() const { return orientation_; }
    void setOrientation(UIDeviceOrientation orientation) { orientation_ = orientation; }

    // "orientation" takes an int (a raw orientation); other keys are only recorded.
    void setValue(const std::any& value, const std::string& key);
    struct KeyWrite {
        std::string key;
        std::any value;
    };
    const std::vector<KeyWrite>& keyWrites() const { return writes_; }

  private:
    UIDevice() = default;

    std::string model_ = "iPhone";
    std::string systemVersion_ = "12.0";
    UIDeviceOrientation orientation_ = UIDeviceOrientation::portrait;
    std::vector<KeyWrite> writes_;
};

}  // namespace kit
