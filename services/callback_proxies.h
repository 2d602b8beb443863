// SPDX-License-Identifier: MIT
#pragma once
// The receiving ends of the plug-in's callback interfaces: each takes the plug-in's call by
// method name and forwards it, unchanged, to one of the game's listener interfaces.
#include "platform/device/native_bridge.h"
#include "services/sdk_clients.h"

namespace ka {

/// "com.brakel.tovrin.RequestListener" -> ISDKListener.
class SDKListener final : public NativeProxy {
public:
    explicit SDKListener(ISDKListener* target) : m_target(target) {}
    void Invoke(std::string_view method, const std::vector<std::string>& args) override;

private:
    ISDKListener* m_target;
};

/// "com.brakel.tovrin.BannerGListener" -> IBannerListener.
class BannerGListener final : public NativeProxy {
public:
    explicit BannerGListener(IBannerListener* target) : m_target(target) {}
    void Invoke(std::string_view method, const std::vector<std::string>& args) override;

private:
    IBannerListener* m_target;
};

/// "com.brakel.tovrin.AdsListener" -> IAdListener (its banner and native failures have no
/// plug-in method and are never forwarded).
class AdListener final : public NativeProxy {
public:
    explicit AdListener(IAdListener* target) : m_target(target) {}
    void Invoke(std::string_view method, const std::vector<std::string>& args) override;

private:
    IAdListener* m_target;
};

/// "com.brakel.tovrin.RewardListener" -> RAdListener.
class AdRewardedListener final : public NativeProxy {
public:
    explicit AdRewardedListener(RAdListener* target) : m_target(target) {}
    void Invoke(std::string_view method, const std::vector<std::string>& args) override;

private:
    RAdListener* m_target;
};

/// A second receiving end for "com.brakel.tovrin.RewardListener", forwarding to the older
/// one-string IRewardListener; kept for plug-ins that call it, nothing in the game makes one.
class RewardAdsListener final : public NativeProxy {
public:
    explicit RewardAdsListener(IRewardListener* target) : m_target(target) {}
    void Invoke(std::string_view method, const std::vector<std::string>& args) override;

private:
    IRewardListener* m_target;
};

}  // namespace ka
