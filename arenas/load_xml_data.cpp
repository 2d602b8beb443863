// SPDX-License-Identifier: MIT
#include "arenas/load_xml_data.h"

#include <array>
#include <optional>

#include "platform/data/resources.h"
#include "platform/data/xml.h"
#include "platform/util/log.h"

namespace ka {
namespace {
constexpr std::array<std::string_view, 4> kShapes{"Cube", "Cylinder", "Capsule", "Sphere"};

// The key a direct child of a level fills, or nothing for a child the level ignores.
// `fault` is set for an "object" without its "name".
std::optional<std::string> KeyOf(const XmlNode& child, bool& fault) {
    const std::string element = child.name();
    if (element == "name" || element == "tutorial" || element == "finaltext") return element;
    if (element != "object") return std::nullopt;
    const std::string shape = child.attribute("name", "\x01");
    if (shape == "\x01") {
        fault = true;
        return std::nullopt;
    }
    for (std::string_view s : kShapes)
        if (shape == s) return shape;
    return std::nullopt;
}
}  // namespace

void LoadXmlData::Start() {
    std::optional<std::string> text = LoadTextResource(GameAsset);
    if (!text) return;  // the loader said why
    Read(*text);
}

bool LoadXmlData::Read(std::string_view xml) {
    std::optional<XmlDocument> doc = XmlDocument::Parse(xml);
    if (!doc) {
        Log::Warning("levels: " + GameAsset + " is not well-formed XML; no level read");
        return false;
    }
    // The root itself may be a level, as may any element below it.
    std::vector<XmlNode> found;
    if (doc->root().name() == "level") found.push_back(doc->root());
    for (const XmlNode& n : doc->root().descendants("level")) found.push_back(n);
    for (const XmlNode& level : found) {
        obj.clear();
        for (const XmlNode& child : level.children()) {
            bool fault = false;
            std::optional<std::string> key = KeyOf(child, fault);
            if (fault) {
                Log::Warning("levels: an object without a name in level " + std::to_string(levels.size() + 1) +
                             "; reading stops there");
                obj.clear();
                return false;
            }
            if (!key) continue;
            if (obj.count(*key)) {
                Log::Warning("levels: '" + *key + "' twice in level " + std::to_string(levels.size() + 1) +
                             "; reading stops there");
                obj.clear();
                return false;
            }
            obj[*key] = child.innerText();
        }
        levels.push_back(obj);
    }
    obj.clear();
    return true;
}

}  // namespace ka
