// SPDX-License-Identifier: MIT
#include "modes/message_popup.h"

#include <string>

#include "platform/util/log.h"

namespace ka {

namespace {
// Supplies the pop-up bodies that only write to the log, and keeps the pointer to the pop-up in
// force. Callers go through Popup() on each request, so a replacement made with SetMessagePopup
// takes effect from the next call.
void LogRequest(std::string_view form, std::string_view title, std::string_view text, int kind, int index) {
    Log::Debug("popup " + std::string(form) + ": " + std::string(title) + " / " + std::string(text) + " (kind " +
               std::to_string(kind) + ", index " + std::to_string(index) + ")");
}
}  // namespace

void MessagePopup::Init(std::string_view title, std::string_view text, int kind, int index) {
    LogRequest("reward", title, text, kind, index);
}
void MessagePopup::OpenConnectInternet(std::string_view title, std::string_view text, int kind, int index) {
    LogRequest("connect", title, text, kind, index);
}
void MessagePopup::RewardNotReady() { Log::Info("popup: video not ready"); }
void MessagePopup::ComingSoon() { Log::Info("popup: coming soon"); }
void MessagePopup::CombackTomorow() { Log::Info("popup: come back tomorrow"); }
void MessagePopup::ShowNotice(std::string_view title, std::string_view text) {
    Log::Info("popup: " + std::string(title) + " / " + std::string(text));
}

namespace {
MessagePopup g_default;
// Never null: it starts at g_default and SetMessagePopup turns null into g_default, which is why
// Popup() can dereference it unchecked. An installed pop-up must be withdrawn before it is
// destroyed.
MessagePopup* g_current = &g_default;
}  // namespace

MessagePopup& Popup() { return *g_current; }
void SetMessagePopup(MessagePopup* popup) { g_current = popup ? popup : &g_default; }

}  // namespace ka
