/*
 * Numbers the construction tutorial's steps, which GuideMgr holds as its current step, starting
 * from None, and gives each a text name.
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

// The steps of the construction tutorial.
enum class GuideBuildPeopleType {
  None = 0,
  CameraToDam = 1,
  ClickUpgrade = 2,
  WaitUIOpen = 3,
  Hire = 4,
  CloseUI = 5,
  FinishGuide = 6,
};

template <>
struct EnumTraits<GuideBuildPeopleType> {
  // Must be extended together with the enum; the compiler does not report a missing step.
  static constexpr EnumMember<GuideBuildPeopleType> members[] = {
      {GuideBuildPeopleType::None, "None"},
      {GuideBuildPeopleType::CameraToDam, "CameraToDam"},
      {GuideBuildPeopleType::ClickUpgrade, "ClickUpgrade"},
      {GuideBuildPeopleType::WaitUIOpen, "WaitUIOpen"},
      {GuideBuildPeopleType::Hire, "Hire"},
      {GuideBuildPeopleType::CloseUI, "CloseUI"},
      {GuideBuildPeopleType::FinishGuide, "FinishGuide"},
  };
};

}  // namespace rw
