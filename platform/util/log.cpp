// SPDX-License-Identifier: MIT
#include "platform/util/log.h"

#include <cstdio>

namespace ka::Log {
namespace {
// Keeps log messages in one in-memory list and copies them to standard error. Write stores first
// and filters afterwards, so the echo switch and threshold do not affect what Captured and
// Contains see.
constexpr std::size_t kMaxEntries = 4096;
std::vector<LogEntry>& Entries() {
    static std::vector<LogEntry> entries;
    return entries;
}
bool g_echo = true;
LogLevel g_echoLevel = LogLevel::Info;
}  // namespace

void Write(LogLevel level, std::string_view message) {
    auto& entries = Entries();
    // A full list drops its oldest quarter at once, from 4096 down to 3072, so the costly shift
    // happens once per 1024 messages and not on each one.
    if (entries.size() >= kMaxEntries) entries.erase(entries.begin(), entries.begin() + kMaxEntries / 4);
    entries.push_back({level, std::string(message)});
    if (g_echo && level >= g_echoLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

// The reference is to the live list: a later Write or ClearCaptured can invalidate its elements.
const std::vector<LogEntry>& Captured() { return Entries(); }
void ClearCaptured() { Entries().clear(); }
bool Contains(std::string_view text) {
    for (const auto& e : Entries())
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}
void SetEcho(bool echo) { g_echo = echo; }
void SetEchoLevel(LogLevel level) { g_echoLevel = level; }
LogLevel EchoLevel() { return g_echoLevel; }

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace ka::Log
