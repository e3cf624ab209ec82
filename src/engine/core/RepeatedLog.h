// Log lines that would repeat: a value cut to a readable length, a repeated line written once and counted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// The text itself when it is short, else its first characters followed by how long it was.
std::string CutForLog(std::string_view text, std::size_t length = 80);

// Writes a line the first time it comes, then only at its 10th, 100th, 1000th... time with the count, so a
// fault that repeats every frame or every row does not drown the log.
void LogRepeated(LogType type, const std::string& message);

// Forgets the lines seen so far: a new game start counts afresh.
void ResetRepeatedLog();

}  // namespace engine
