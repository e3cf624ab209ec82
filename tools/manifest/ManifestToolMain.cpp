// riverworks-manifest: the build pipeline's manifest preparation.
//   riverworks-manifest merge SOURCE DEST            adds SOURCE's elements to DEST
//   riverworks-manifest set-attributes FILE K=V ...  sets attributes of FILE's application element
//   riverworks-manifest replace-keys FILE K=V ...    replaces each K by V in FILE's text
// Exit code 0 on success, 1 when the work failed, 2 for a wrong command line.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ManifestUtils.h"

namespace {

using Quenvar::Bundles::ManifestUtils;

int Usage() {
  std::fputs(
      "usage: riverworks-manifest merge SOURCE DEST\n"
      "       riverworks-manifest set-attributes FILE KEY=VALUE...\n"
      "       riverworks-manifest replace-keys FILE KEY=VALUE...\n",
      stderr);
  return 2;
}

bool ReadPairs(int argc, char** argv, int first, ManifestUtils::KeyValues& pairs) {
  for (int i = first; i < argc; ++i) {
    std::string pair = argv[i];
    std::size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    pairs.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
  }
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "riverworks-manifest: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "merge") {
    if (argc != 4) return Usage();
    if (!ManifestUtils::MergeManifestsFiles(argv[2], argv[3])) {
      return Fail(std::string("cannot merge ") + argv[2] + " into " + argv[3]);
    }
    return 0;
  }
  ManifestUtils::KeyValues pairs;
  if (!ReadPairs(argc, argv, 3, pairs) || pairs.empty()) return Usage();
  if (command == "replace-keys") {
    return ManifestUtils::ReplaceKeys(argv[2], pairs) ? 0 : Fail(std::string("cannot rewrite ") + argv[2]);
  }
  if (command == "set-attributes") {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) return Fail(std::string("cannot read ") + argv[2]);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::optional<std::string> result = ManifestUtils::SetApplicationAttributes(text.str(), pairs);
    if (!result) return Fail(std::string(argv[2]) + " has no manifest/application element");
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << *result;
    out.flush();
    return out ? 0 : Fail(std::string("cannot write ") + argv[2]);
  }
  return Usage();
}
