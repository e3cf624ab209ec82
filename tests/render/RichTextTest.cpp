// Colour markup in a text is not drawn as letters.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RichText.h"

namespace engine::render {
namespace {

struct MarkupCase {
  // Names the generated test, so it must be unique and without spaces or punctuation.
  const char* name;
  const char* text;
  const char* drawn;
};

// Carries no state of its own; it only ties the table below to the test body.
class RichTextTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextTest, DrawsTheTextWithoutItsColourTags) {
  EXPECT_EQ(WithoutColourTags(GetParam().text), GetParam().drawn);
}

// In TagInsideATagStays only the inner color=red tag goes. The pieces around it close up into
// something that looks like a tag again and are kept, so the result is not stripped a second time.
// An opening without its closing bracket and tags other than color pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, RichTextTest,
    ::testing::Values(MarkupCase{"Plain", "+2.14K", "+2.14K"},
                      // A floor's payout with its prestige factor, as it floats over the floor.
                      MarkupCase{"PrestigeFactor", "<color=#FF4B4BFF>X4</color> +2.14K", "X4 +2.14K"},
                      MarkupCase{"TwoSpans", "<color=red>a</color>b<color=#00FF00>c</color>", "abc"},
                      MarkupCase{"OnlyMarkup", "<color=#FFFFFFFF></color>", ""},
                      MarkupCase{"UnclosedTagStays", "<color=#FF4B4BFF X4", "<color=#FF4B4BFF X4"},
                      MarkupCase{"OtherAngleBracketsStay", "a < b > c <b>d</b>", "a < b > c <b>d</b>"},
                      MarkupCase{"TagInsideATagStays", "<color=<color=red>>x", "<color=>x"},
                      MarkupCase{"NonLatinText", "<color=#FF4B4BFF>金币</color>×2", "金币×2"}),
    [](const ::testing::TestParamInfo<MarkupCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::render
