// SPDX-License-Identifier: MIT
#pragma once
// Reads the adventure levels from their XML file when the scene starts. Adventure play only
// announces itself for now, so nothing reads the result yet; the file is designers' data.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"

namespace ka {

class LoadXmlData : public Behaviour {
public:
    using Level = std::map<std::string, std::string>;

    /// The text resource holding the levels, under assets/ ("levels" reads levels.xml).
    std::string GameAsset = "levels";
    /// One map per level element, in document order.
    std::vector<Level> levels;
    /// The level being filled while reading.
    Level obj;

    void Start() override;

    /// Reads `xml` into `levels`. A fault (not well-formed, an "object" with no "name", a
    /// key twice in one level) ends the reading with one log line: the levels finished
    /// before it stay, the one in progress and every later one are dropped. False on a fault.
    bool Read(std::string_view xml);
};

}  // namespace ka
