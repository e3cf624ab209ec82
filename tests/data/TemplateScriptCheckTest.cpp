// The template scripts in scripts/ write exactly the committed templates: run again over a copy of
// the data, each leaves every file as it is and adds none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/TempDataDir.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

const fs::path kData = RW_TEST_DATA_DIR;
// parent_path() drops only the last component, so RW_TEST_DATA_DIR must not end in a slash:
// "x/data" gives "x/scripts", while "x/data/" would give "x/data/scripts".
const fs::path kScripts = kData.parent_path() / "scripts";

// Reads in binary so that a change in line endings alone still counts. A file that cannot be
// opened reads as empty, so Changed tests existence separately.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The templates below `copy` that are missing from `original` or differ from it.
std::vector<std::string> Changed(const fs::path& copy, const fs::path& original) {
  std::vector<std::string> changed;
  for (const auto& entry : fs::recursive_directory_iterator(copy)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), copy);
    const fs::path committed = original / relative;
    if (!fs::exists(committed) || Bytes(entry.path()) != Bytes(committed))
      changed.push_back(relative.string());
  }
  return changed;
}

class TemplateScriptCheckTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TemplateScriptCheckTest, RegeneratingChangesNoCommittedTemplate) {
  engine::test::TempDataDir work;
  ASSERT_FALSE(work.path().empty());
  fs::copy(kScripts, work.path() / "scripts", fs::copy_options::recursive);
  // Copying a directory creates only its last level, so data must exist before Prefab is copied
  // into it.
  fs::create_directories(work.path() / "data");
  fs::copy(kData / "Prefab", work.path() / "data/Prefab", fs::copy_options::recursive);

  const fs::path script = work.path() / "scripts" / GetParam();
  // The single quotes keep the shell from splitting a path that contains spaces. Only standard
  // output is dropped, so a script's error messages still show.
  const std::string command = "python3 '" + script.string() + "' > /dev/null";
  // Stops here on failure: a script that died before writing would leave the copy unchanged and
  // pass the comparison below.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
  // paths that changed.
  EXPECT_EQ(Changed(work.path() / "data/Prefab", kData / "Prefab"), std::vector<std::string>{})
      << "edit the script along with the templates it writes";
}

INSTANTIATE_TEST_SUITE_P(Scripts, TemplateScriptCheckTest,
                         ::testing::Values("make-facility-templates.py", "make-shore-templates.py",
                                           "make-vehicle-templates.py"),
                         [](const ::testing::TestParamInfo<const char*>& script) {
                           // Test names may not hold dashes or dots, so "make-shore-templates.py"
                           // becomes "makeshoretemplates". The loop ends only at a dot, so each
                           // script name needs one.
                           std::string name;
                           for (const char* c = script.param; *c != '.'; ++c) {
                             if (*c != '-') name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace rw
