// SPDX-License-Identifier: MIT
#include "services/callback_proxies.h"

#include <charconv>

#include "platform/util/log.h"

namespace ka {
namespace {
// Argument `i`, or "" when the plug-in sent fewer.
const std::string& Arg(const std::vector<std::string>& args, std::size_t i) {
    // The function returns a reference, so the fallback has to outlive the call; a temporary empty
    // string here would leave the caller with a dangling one.
    static const std::string kNone;
    return i < args.size() ? args[i] : kNone;
}

// Reads the leading decimal digits of argument `i` and never throws: "12abc" gives 12 and "-3"
// gives -3. A missing or empty argument, a leading space or plus sign, or a number too large for
// an int leaves `v` at 0, so a real 0 and an unreadable value look alike to the listener.
int IntArg(const std::vector<std::string>& args, std::size_t i) {
    const std::string& s = Arg(args, i);
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// Shared fallback of every Invoke: an unexpected method name costs one warning and the call is
// dropped.
void Unknown(std::string_view proxy, std::string_view method) {
    Log::Warning("bridge: " + std::string(proxy) + " has no method " + std::string(method));
}
}  // namespace

void SDKListener::Invoke(std::string_view method, const std::vector<std::string>& args) {
    // With a null target the call is dropped silently, before the name is looked at, so not even
    // an unknown method is logged.
    if (!m_target) return;
    if (method == "onFinish")
        m_target->onFinish(IntArg(args, 0), Arg(args, 1));
    else if (method == "onUpdate")
        m_target->onUpdate(Arg(args, 0) == "true" || Arg(args, 0) == "1");
    else
        Unknown("RequestListener", method);
}

// Arguments are read by position through Arg, so a call with too few still reaches the listener,
// with "" in the gaps.
void BannerGListener::Invoke(std::string_view method, const std::vector<std::string>& args) {
    if (!m_target) return;
    if (method == "onLoaded")
        m_target->onLoaded(Arg(args, 0));
    else if (method == "onError")
        m_target->onError(Arg(args, 0));
    else
        Unknown("BannerGListener", method);
}

void AdListener::Invoke(std::string_view method, const std::vector<std::string>& args) {
    if (!m_target) return;
    if (method == "onLoaded")
        m_target->onLoaded(Arg(args, 0));
    else if (method == "onError")
        m_target->onError(Arg(args, 0), Arg(args, 1));
    else if (method == "onDismissed")
        m_target->onDismissed(Arg(args, 0));
    else if (method == "onStartLoad")
        m_target->onStartLoad(Arg(args, 0));
    else
        Unknown("AdsListener", method);
}

// Method names are matched exactly, including case; the order of the branches carries no meaning
// because each name appears once.
void AdRewardedListener::Invoke(std::string_view method, const std::vector<std::string>& args) {
    if (!m_target) return;
    if (method == "onError")
        m_target->onError(Arg(args, 0), Arg(args, 1));
    else if (method == "onSuccess")
        m_target->onSuccess(Arg(args, 0));
    else if (method == "onLoaded")
        m_target->onLoaded(Arg(args, 0));
    else
        Unknown("RewardListener", method);
}

// onError passes on the first argument only; a second one, which AdRewardedListener would deliver
// as the error text, is ignored here.
void RewardAdsListener::Invoke(std::string_view method, const std::vector<std::string>& args) {
    if (!m_target) return;
    if (method == "onLoaded")
        m_target->onLoaded(Arg(args, 0));
    else if (method == "onError")
        m_target->onError(Arg(args, 0));
    else if (method == "onSuccess")
        m_target->onSuccess(Arg(args, 0));
    else
        Unknown("RewardListener", method);
}

}  // namespace ka
