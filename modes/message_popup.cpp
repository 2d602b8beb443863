#include "modes/message_popup.h"

#include <string>

#include "platform/util/log.h"

namespace ka {

void MessagePopup::OpenConnectInternet(std::string_view title, std::string_view text, int kind,
                                       int index) {
    Log::Debug("popup: " + std::string(title) + " / " + std::string(text) + " (kind " +
              std::to_string(kind) + ", index " + std::to_string(index) + ")");
}

void MessagePopup::Init(std::string_view title, std::string_view text, int kind, int index) {
    Log::Info("popup: " + std::string(title) + " / " + std::string(text) + " (kind " + std::to_string(kind) +
              ", index " + std::to_string(index) + ")");
}

void MessagePopup::RewardNotReady() { Log::Debug("popup: no video ready"); }
void MessagePopup::ShowNotice(std::string_view title, std::string_view text) {
    Log::Info("popup: " + std::string(title) + " / " + std::string(text));
}

namespace {
MessagePopup g_default;
MessagePopup* g_current = &g_default;
}  // namespace

MessagePopup& Popup() { return *g_current; }
void SetMessagePopup(MessagePopup* popup) { g_current = popup ? popup : &g_default; }

}  // namespace ka
