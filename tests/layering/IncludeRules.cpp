#include "IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace rw::test {
namespace {

namespace fs = std::filesystem;
using Units = std::set<std::string>;

// The engine knows nothing of the game; the shared game types sit on the engine alone; the
// framework on both; the subsystems call each other's singletons freely; the SDK bundle stands
// apart with its own copies of what it needs; the game is assembled above them all and only the
// program sees it. The desktop front end and the mixer sound are the window program's alone.
const Units kSubsystemUnits{"engine", "types", "framework", "world", "facilities",
                            "actors", "ui",    "meta",      "sdk"};

const std::map<std::string, Units>& MayInclude() {
  static const std::map<std::string, Units> rules = [] {
    std::map<std::string, Units> r{
        {"engine", {"engine"}},
        {"engine/render", {"engine", "engine/render"}},
        {"engine/audio/mixer", {"engine", "engine/audio/mixer"}},
        {"types", {"engine", "types"}},
        {"framework", {"engine", "types", "framework"}},
        {"sdk", {"engine", "sdk"}},
    };
    for (const char* subsystem : {"world", "facilities", "actors", "ui", "meta"})
      r[subsystem] = kSubsystemUnits;
    Units game = kSubsystemUnits;
    game.insert("game");
    r["game"] = game;
    Units app = game;
    app.insert({"app", "engine/render", "engine/audio/mixer"});
    r["app"] = app;
    return r;
  }();
  return rules;
}

// The layer a path under the source root belongs to: its top folder, except the window program's
// parts of the engine.
std::string UnitOf(const std::string& relative) {
  for (const char* windowOnly : {"engine/render", "engine/audio/mixer"}) {
    if (relative.starts_with(std::string(windowOnly) + "/")) return windowOnly;
  }
  return relative.substr(0, relative.find('/'));
}

bool IsSourceFile(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".inl";
}

// The included file as a path under the source root, or nothing for a header from outside it.
std::optional<std::string> ResolveInclude(const fs::path& root, const fs::path& includer,
                                          const std::string& target, bool quoted) {
  const std::string top = target.substr(0, target.find('/'));
  const bool named = target.find('/') != std::string::npos && !top.starts_with('.');
  if (named && (MayInclude().contains(top) || fs::is_directory(root / top))) {
    return fs::path(target).lexically_normal().generic_string();
  }
  if (!quoted) return std::nullopt;
  const fs::path beside = (includer.parent_path() / target).lexically_normal();
  if (!fs::exists(beside)) return std::nullopt;
  const std::string relative = beside.lexically_relative(root).generic_string();
  if (relative.starts_with("..")) return std::nullopt;
  return relative;
}

void CheckFile(const fs::path& root, const fs::path& file, std::vector<IncludeBreach>& breaches) {
  const std::string relative = file.lexically_relative(root).generic_string();
  const std::string unit = UnitOf(relative);
  const auto rule = MayInclude().find(unit);
  if (relative.find('/') == std::string::npos) {
    breaches.push_back({relative, 0, "lies outside every layer's folder"});
    return;
  }
  if (rule == MayInclude().end()) {
    breaches.push_back({relative, 0, "the folder " + unit + "/ has no place in the layers"});
    return;
  }
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch match;
    if (!std::regex_search(text, match, include)) continue;
    const std::optional<std::string> target =
        ResolveInclude(root, file, match[2].str(), match[1].str() == "\"");
    if (!target) continue;
    const std::string targetUnit = UnitOf(*target);
    if (rule->second.contains(targetUnit)) continue;
    breaches.push_back({relative, line, unit + "/ may not include " + *target});
  }
}

}  // namespace

std::string IncludeBreach::Text() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

std::vector<IncludeBreach> FindIncludeBreaches(const std::filesystem::path& sourceRoot) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
    if (entry.is_regular_file() && IsSourceFile(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<IncludeBreach> breaches;
  for (const fs::path& file : files) CheckFile(sourceRoot, file, breaches);
  return breaches;
}

}  // namespace rw::test
