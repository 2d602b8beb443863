#include "text/string_resource_manager.h"

#include "platform/data/resources.h"
#include "platform/data/xml.h"

namespace ka {

StringResourceManager ResourceManager::stringResources;

bool StringResourceManager::LoadStrings(std::string_view langIsoCode, bool loadComposites) {
    std::string path = langIsoCode.empty() ? "Strings/strings" : "Strings/strings-" + std::string(langIsoCode);
    auto text = LoadTextResource(path);
    if (!text) return false;
    auto doc = XmlDocument::Parse(*text);
    if (!doc) return false;
    stringKeys.clear();
    for (const XmlNode& n : doc->root().children()) {
        std::string key = n.attribute("name");
        if (key.empty()) continue;
        strings[key] = n.text();
        stringKeys.push_back(key);
    }
    if (loadComposites) LoadComposites();
    return true;
}

void StringResourceManager::LoadComposites() {}

void StringResourceManager::ClearStrings() {
    strings.clear();
    stringKeys.clear();
}

bool StringResourceManager::ContainsString(std::string_view key) const { return strings.find(key) != strings.end(); }

std::string StringResourceManager::GetString(std::string_view key) const {
    auto it = strings.find(key);
    if (it == strings.end()) return "[" + std::string(key) + "]";
    return it->second;
}

void ResourceManager::Init(std::string_view langIsoCode) {
    stringResources.ClearStrings();
    stringResources.LoadStrings("", true);
    if (!langIsoCode.empty()) stringResources.LoadStrings(langIsoCode, true);
}

}  // namespace ka
