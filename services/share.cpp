#include "services/share.h"

#include <string>

#include "modes/round_end_view.h"
#include "platform/device/device.h"
#include "platform/device/native_bridge.h"

namespace ka {

void ShareGame(std::string_view chooserTitle, std::string_view text) {
    NativeBridge::CallStatic("AdCenter", "shareGame", {std::string(chooserTitle), std::string(text)});
}

void OpenStorePage() { OpenUrl("market://details?id=" + std::string(kApplicationId)); }

}  // namespace ka
