// SPDX-License-Identifier: MIT
#pragma once
// The platform log: every message goes to standard error and to an in-memory list
// that tests and the developer console read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

/// From the chattiest to the most serious; the echo to standard error shows a message at
/// or above the threshold (Info by default, Debug with --verbose, Error with --quiet).
enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

namespace Log {
/// Records a message; safe to call from anywhere on the main thread.
void Write(LogLevel level, std::string_view message);
/// Routine service chatter (adverts, analytics, music): hidden unless verbose.
inline void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }

/// Messages kept in memory since start or the last Clear (at most the newest 4096).
const std::vector<LogEntry>& Captured();
void ClearCaptured();
/// True when some captured message contains `text`.
bool Contains(std::string_view text);
/// Turns the copy to standard error on or off (tests and the simulator keep it quiet).
void SetEcho(bool echo);
/// The least serious level copied to standard error. Every level is still captured.
void SetEchoLevel(LogLevel level);
LogLevel EchoLevel();
/// The tag a level prints with: "debug", "info", "warning", "error".
const char* LevelName(LogLevel level);
}  // namespace Log

}  // namespace ka
