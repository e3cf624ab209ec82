#pragma once

// The layers of src/ and a reader that finds every include crossing them the wrong way.

#include <filesystem>
#include <string>
#include <vector>

namespace rw::test {

// One include that its folder may not make, or a source file in a folder that has no layer.
struct IncludeBreach {
  std::string file;  // relative to the source root, e.g. "framework/Util.cpp"
  int line = 0;      // 0 when the file itself is out of place
  std::string message;

  std::string Text() const;
};

// Reads every header and source under `sourceRoot` and returns the breaches, in file and line order.
std::vector<IncludeBreach> FindIncludeBreaches(const std::filesystem::path& sourceRoot);

}  // namespace rw::test
