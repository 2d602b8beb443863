// SPDX-License-Identifier: MIT
// The scene behaviour that owns the one string table; apart from the table itself so the
// text parser builds without the scene system (tools/fuzz).
#include <string>

#include "platform/util/log.h"
#include "text/string_resource_manager.h"

namespace ka {

// ---- the scene behaviour --------------------------------------------------------------

StringResourceManager ResourceManager::stringResources;
bool ResourceManager::s_loaded = false;

namespace {
std::string& OverrideCode() {
    static std::string code;
    return code;
}
}  // namespace

void ResourceManager::SetLanguageOverride(std::string_view langIsoCode) { OverrideCode() = std::string(langIsoCode); }

const std::string& ResourceManager::LanguageOverride() { return OverrideCode(); }

void ResourceManager::Start() {
#ifndef NDEBUG
    constexpr bool kDebugBuild = true;
#else
    constexpr bool kDebugBuild = false;
#endif
    std::string code;
    if (kDebugBuild && !debugIsoCode.empty())
        code = debugIsoCode;
    else if (!LanguageOverride().empty())
        code = LanguageOverride();
    else
        code = StringResourceManager::GetISOCodeFromSystemLanguage();
    Init(code);
}

void ResourceManager::Init(std::string_view langIsoCode) {
    stringResources = StringResourceManager();
    s_loaded = true;
    if (!stringResources.LoadStrings("", true)) Log::Warning("strings: the default texts are missing");
    if (!langIsoCode.empty()) stringResources.LoadStrings(langIsoCode, true);
}

StringResourceManager& ResourceManager::Table() {
    if (!s_loaded) Init("");
    return stringResources;
}

}  // namespace ka
