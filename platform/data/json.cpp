// SPDX-License-Identifier: MIT
#include "platform/data/json.h"

#include <cmath>
#include <exception>
#include <limits>

#include "platform/util/log.h"

namespace ka {
namespace {

// The value under `key`, or null when `object` is not an object or lacks the key.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // The pointer leads into the caller's object, so it stays valid only while that object lives
    // unchanged. A key stored as JSON null still gives a non-null pointer; the typed readers then
    // reject it by its type.
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
    try {
        // The whole text must be one JSON value, so empty input and trailing characters throw as
        // well. The text "null" parses fine and gives a filled optional holding a JSON null.
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        Log::Warning(std::string("json: parse failed: ") + e.what());
    }
    return std::nullopt;
}

std::string DumpJson(const Json& value) {
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& e) {
        // Only an allocation failure is left that could land here.
        Log::Error(std::string("json: dump failed: ") + e.what());
    }
    return "null";
}

int JsonInt(const Json& object, std::string_view key, int def) {
    const Json* v = Member(object, key);
    if (!v) return def;
    // Tested first because is_number_integer() is also true for unsigned values. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (v->is_number_unsigned()) {
        auto u = v->get<Json::number_unsigned_t>();
        return u <= static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : def;
    }
    if (v->is_number_integer()) {
        auto i = v->get<Json::number_integer_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i) : def;
    }
    // The range is checked before the cast, since converting an out-of-range double to int is
    // undefined.
    if (v->is_number_float()) {
        double d = v->get<double>();
        // The bounds are exact doubles; the comparison also turns NaN away.
        if (d >= static_cast<double>(std::numeric_limits<int>::min()) &&
            d <= static_cast<double>(std::numeric_limits<int>::max()) && std::trunc(d) == d)
            return static_cast<int>(d);
    }
    return def;
}

float JsonFloat(const Json& object, std::string_view key, float def) {
    const Json* v = Member(object, key);
    if (!v || !v->is_number()) return def;
    double d = v->get<double>();
    // Compared while still a double: 1e39 exceeds the float maximum of about 3.4e38 and gives
    // `def`.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return def;
    return static_cast<float>(d);
}

bool JsonBool(const Json& object, std::string_view key, bool def) {
    const Json* v = Member(object, key);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

std::string JsonString(const Json& object, std::string_view key, std::string_view def) {
    const Json* v = Member(object, key);
    // The type test comes first because get() throws on a mismatched type.
    return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

}  // namespace ka
