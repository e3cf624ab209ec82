// The build-time manifest preparation over sample manifests: merging without duplicates, the
// application attributes, placeholder keys, and the program the build pipeline runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "ManifestUtils.h"
#include "harness/TempDataDir.h"

namespace {

using Quenvar::Bundles::ManifestUtils;

// Binary mode keeps "\r\n" as it is stored, which the line ending checks rely on. A file that
// can't be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Sample(const char* name) { return ReadText(std::filesystem::path(RW_MANIFEST_SAMPLES) / name); }

class ManifestUtilsTest : public ::testing::Test {
 protected:
  // Returns the full path, ready to pass to the functions under test; writing the same name again
  // replaces the file.
  std::filesystem::path Write(const char* name, const std::string& text) {
    dir_.Write(name, text);
    return dir_.path() / name;
  }
  // A parse failure is recorded but doesn't stop the test, so later checks run on whatever was
  // parsed.
  static pugi::xml_document Parse(const std::string& text) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.c_str()));
    return document;
  }
  // pugixml compares prefixed names as plain text, so @android:name matches only an attribute
  // spelled with that very prefix. That is how the tests notice an attribute left under the
  // bundle's own prefix.
  static int Count(const pugi::xml_document& document, const char* xpath) {
    return static_cast<int>(document.select_nodes(xpath).size());
  }

  // Made anew for each test along with the fixture, and removed with it.
  engine::test::TempDataDir dir_;
};

TEST_F(ManifestUtilsTest, MergingAddsTheBundlesElementsOnceEach) {
  std::filesystem::path app = Write("AndroidManifest.xml", Sample("AppManifest.xml"));
  std::filesystem::path bundle = Write("Bundle.xml", Sample("BundleManifest.xml"));
  // The source comes first and the destination second; the destination file is rewritten in place.
  ASSERT_TRUE(ManifestUtils::MergeManifestsFiles(bundle, app));

  std::string merged = ReadText(app);
  pugi::xml_document document = Parse(merged);
  EXPECT_EQ(Count(document, "/manifest/uses-permission"), 2);
  EXPECT_EQ(
      Count(document, "/manifest/application/activity[@android:name='com.riverworks.game.MainActivity']"), 1);
  // With the count above, this shows that the single MainActivity left after the merge is the one
  // carrying exported="true".
  EXPECT_EQ(Count(document,
                  "/manifest/application/activity[@android:name='com.riverworks.game.MainActivity']"
                  "[@android:exported='true']"),
            1);
  EXPECT_EQ(Count(document, "/manifest/application/activity"), 2);
  // The bundle writes its Android attributes under another prefix; the app's own is kept.
  EXPECT_EQ(Count(document,
                  "/manifest/application/activity[@android:name='com.qv.sdkbundle.AdActivity']"
                  "[@android:theme='@style/Ad']"),
            1);
  EXPECT_EQ(Count(document, "/manifest/application/meta-data"), 2);
  EXPECT_EQ(Count(document, "/manifest/application/activity/intent-filter/action"), 1);

  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // file opens with the XML declaration.
  EXPECT_EQ(merged.rfind("<?xml", 0), 0u);
  // The output is indented by two spaces a level: two before a child of manifest, four before a
  // child of application.
  EXPECT_NE(merged.find("\r\n  <uses-permission"), std::string::npos);
  EXPECT_NE(merged.find("\r\n    <activity"), std::string::npos);
  for (std::size_t at = merged.find('\n'); at != std::string::npos; at = merged.find('\n', at + 1)) {
    ASSERT_EQ(merged[at - 1], '\r') << "a bare line feed at " << at;
  }

  // Merging the same bundle again must change nothing, down to order, spacing and line endings.
  ASSERT_TRUE(ManifestUtils::MergeManifestsFiles(bundle, app));
  EXPECT_EQ(ReadText(app), merged);
}

TEST_F(ManifestUtilsTest, ADestinationWithoutAnApplicationReceivesTheWholeElement) {
  std::filesystem::path app =
      Write("AndroidManifest.xml",
            "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
            "  <uses-permission android:name=\"android.permission.INTERNET\" />\n"
            "</manifest>\n");
  std::filesystem::path bundle = Write("Bundle.xml", Sample("BundleManifest.xml"));
  // With no application element to merge into, the bundle's is taken over whole, with both
  // activities. The permission total of 2 is the one written above plus one from the bundle.
  ASSERT_TRUE(ManifestUtils::MergeManifestsFiles(bundle, app));
  pugi::xml_document document = Parse(ReadText(app));
  EXPECT_EQ(Count(document, "/manifest/application"), 1);
  EXPECT_EQ(Count(document, "/manifest/application/activity"), 2);
  EXPECT_EQ(Count(document, "/manifest/uses-permission"), 2);
}

TEST_F(ManifestUtilsTest, AMissingOrBrokenManifestMergesNothingAndSaysSo) {
  std::filesystem::path app = Write("AndroidManifest.xml", Sample("AppManifest.xml"));
  // The application element is never closed, so this doesn't parse.
  std::filesystem::path broken = Write("Broken.xml", "<manifest><application></manifest>");
  std::filesystem::path missing = dir_.path() / "Missing.xml";
  EXPECT_FALSE(ManifestUtils::MergeManifestsFiles(missing, app));
  EXPECT_FALSE(ManifestUtils::MergeManifestsFiles(broken, app));
  // After both failures the destination still holds its original bytes, so it wasn't even
  // reformatted.
  EXPECT_EQ(ReadText(app), Sample("AppManifest.xml"));
  // The roles are swapped here: a missing destination is a failure too, and the merge doesn't
  // create it.
  EXPECT_FALSE(ManifestUtils::MergeManifestsFiles(app, missing));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ManifestUtilsTest, ApplicationAttributesAreSetOrCreated) {
  // This works on text rather than a file: the changed manifest comes back as a string, or nothing
  // on failure.
  std::optional<std::string> result = ManifestUtils::SetApplicationAttributes(
      Sample("AppManifest.xml"), {{"android:label", "River"}, {"android:debuggable", "false"}});
  ASSERT_TRUE(result);
  pugi::xml_document document = Parse(*result);
  pugi::xml_node application = document.child("manifest").child("application");
  EXPECT_STREQ(application.attribute("android:label").value(), "River");
  EXPECT_STREQ(application.attribute("android:debuggable").value(), "false");
  // An attribute not in the list keeps its value.
  EXPECT_STREQ(application.attribute("android:icon").value(), "@mipmap/app_icon");

  // Well-formed XML without an application element is refused just like text that isn't XML.
  EXPECT_FALSE(ManifestUtils::SetApplicationAttributes("<manifest />", {{"android:label", "x"}}));
  EXPECT_FALSE(ManifestUtils::SetApplicationAttributes("not xml <", {{"android:label", "x"}}));
}

TEST_F(ManifestUtilsTest, KeysAreReplacedEverywhereOneAfterAnother) {
  std::filesystem::path app = Write("AndroidManifest.xml", "a=${KEY} b=${KEY} c=${OTHER}");
  // The pairs run in list order, each over the result of the one before: a=${KEY} becomes
  // a=${OTHER}x and then a=yx. In the opposite order ${OTHER}x would remain.
  ASSERT_TRUE(ManifestUtils::ReplaceKeys(app, {{"${KEY}", "${OTHER}x"}, {"${OTHER}", "y"}}));
  EXPECT_EQ(ReadText(app), "a=yx b=yx c=y");

  std::filesystem::path missing = dir_.path() / "Missing.xml";
  // Unlike a merge, replacing keys in a missing file counts as success, and the file isn't
  // created.
  EXPECT_TRUE(ManifestUtils::ReplaceKeys(missing, {{"a", "b"}}));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ManifestUtilsTest, TheProgramRunsEachStepAndFailsLoudly) {
  std::filesystem::path app = Write("AndroidManifest.xml", Sample("AppManifest.xml"));
  std::filesystem::path bundle = Write("Bundle.xml", Sample("BundleManifest.xml"));
  // The command goes through the shell, and std::system returns a wait status from which
  // WEXITSTATUS takes the exit code. Error output is discarded.
  auto run = [](const std::string& arguments) {
    int status = std::system((std::string(RW_MANIFEST_PROGRAM) + " " + arguments + " 2>/dev/null").c_str());
    return WEXITSTATUS(status);
  };
  EXPECT_EQ(run("merge " + bundle.string() + " " + app.string()), 0);
  // The single quotes stop the shell from expanding ${SDK_KEY} as a variable of its own. Each step
  // works on the file the previous one left, so the checks below see all three results together.
  EXPECT_EQ(run("replace-keys " + app.string() + " '${SDK_KEY}=k1' '${AD_APP_ID}=a1'"), 0);
  EXPECT_EQ(run("set-attributes " + app.string() + " android:label=River"), 0);
  pugi::xml_document document = Parse(ReadText(app));
  EXPECT_EQ(Count(document, "//meta-data[@android:value='k1']"), 1);
  EXPECT_EQ(Count(document, "//meta-data[@android:value='a1']"), 1);
  EXPECT_STREQ(document.child("manifest").child("application").attribute("android:label").value(), "River");

  // A step that fails exits with 1; a command line the program can't use, with no pairs or an
  // unknown command, exits with 2.
  EXPECT_EQ(run("merge " + (dir_.path() / "Missing.xml").string() + " " + app.string()), 1);
  EXPECT_EQ(run("replace-keys " + app.string()), 2);
  EXPECT_EQ(run("unknown " + app.string() + " a=b"), 2);
}

}  // namespace
