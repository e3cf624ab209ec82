/*
 * Lists what tasks count, with names for text conversion.
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

// What a task counts.
enum class TaskType {
  // A real member with value 0: "Nothing" and "0" parse to it, whereas unknown text gives nullopt.
  Nothing = 0,
  SignInDay = 1,
  GradeNum = 2,
  BestScore = 3,
  GameTimes = 4,
  ReliveTimes = 5,
};

template <>
struct EnumTraits<TaskType> {
  static constexpr EnumMember<TaskType> members[] = {
      {TaskType::Nothing, "Nothing"},     {TaskType::SignInDay, "SignInDay"},
      {TaskType::GradeNum, "GradeNum"},   {TaskType::BestScore, "BestScore"},
      {TaskType::GameTimes, "GameTimes"}, {TaskType::ReliveTimes, "ReliveTimes"},
  };
};

}  // namespace rw
