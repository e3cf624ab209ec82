// Build-time preparation of the Android app manifest: merging the SDK bundle's fragment into it,
// setting attributes of its application element and replacing placeholder keys.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quenvar::Bundles {

class ManifestUtils {
 public:
  // Keys and values in the order they are applied.
  using KeyValues = std::vector<std::pair<std::string, std::string>>;

  // Adds the source manifest's elements to the destination manifest and saves the destination.
  // False, with nothing written, when either file is missing or not XML, or the save fails.
  static bool MergeManifestsFiles(const std::filesystem::path& manifestSourcePath,
                                  const std::filesystem::path& manifestDestPath);
  // Sets each attribute ("android:debuggable") on the manifest's application element, creating it
  // when missing, and returns the document's text; nullopt when the text is not XML or has no
  // manifest/application element.
  static std::optional<std::string> SetApplicationAttributes(const std::string& manifestContent,
                                                             const KeyValues& keysValues);
  // Replaces every occurrence of each key by its value, key after key, in the file's text; a missing
  // file is left alone. False when the file exists but cannot be read or written.
  static bool ReplaceKeys(const std::filesystem::path& manifestPath, const KeyValues& keysValues);
};

}  // namespace Quenvar::Bundles
