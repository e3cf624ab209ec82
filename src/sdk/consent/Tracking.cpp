/*
 * Answers the tracking request at once with Completed, keeps the bookkeeping for failed and
 * timed-out requests, and compares version strings. The state is static: the current state, a
 * processing flag, a retry count and the handle of the running retry timer. Each path that reaches
 * a final state sets these first and raises the callback last, so listeners read settled values.
 * CompareVersions is independent of that state.
 */
#include "sdk/consent/Tracking.h"

#include <exception>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "sdk/core/QVCoDelegator.h"

namespace Quenvar::Bundles {
namespace {

// Text that is not a number counts as zero, as does a part that is absent.
int IntOrZero(std::string_view text) {
  int value = 0;
  return engine::TryParseInt(text, value) ? value : 0;
}

// The dot-separated parts of a version, compared as integers from the left.
int CompareParts(std::string_view a, std::string_view b) {
  // Runs until both texts are used up, with the shorter one supplying zeros: "1.2" equals "1.2.0".
  // Parts are numbers, not text, so "1.10" is above "1.9".
  while (!a.empty() || !b.empty()) {
    std::size_t aDot = a.find('.');
    std::size_t bDot = b.find('.');
    int left = IntOrZero(a.substr(0, aDot));
    int right = IntOrZero(b.substr(0, bDot));
    if (left != right) return left < right ? -1 : 1;
    a = aDot == std::string_view::npos ? std::string_view() : a.substr(aDot + 1);
    b = bDot == std::string_view::npos ? std::string_view() : b.substr(bDot + 1);
  }
  return 0;
}

struct SplitVersion {
  // A view into the string given to Split, which has to outlive this value.
  std::string_view base;
  bool beta = false;
  int betaNumber = 0;
};

// "1.2.0-beta3" gives base "1.2.0", beta true and number 3. Without the marker the whole text is
// the base.
SplitVersion Split(std::string_view version) {
  constexpr std::string_view kBeta = "-beta";
  std::size_t at = version.find(kBeta);
  if (at == std::string_view::npos) return {version};
  std::string_view rest = version.substr(at + kBeta.size());
  return {version.substr(0, at), true, IntOrZero(rest.substr(0, rest.find(kBeta)))};
}

}  // namespace

const char* ATTStateName(ATTState state) {
  switch (state) {
    case ATTState::Requesting:
      return "Requesting";
    case ATTState::Completed:
      return "Completed";
    case ATTState::Failed:
      return "Failed";
    case ATTState::Timeout:
      return "Timeout";
    case ATTState::NotInitialized:
      break;
  }
  return "NotInitialized";
}

void Tracking::TryRequestTrackingSafe() {
  if (isATTProcessing) {
    engine::Log::Warning("[ATT_Tracking] ATT请求正在进行中，忽略重复请求");
    return;
  }
  engine::Log::Info("[ATT_Tracking] 非iOS平台，跳过ATT请求");
  currentATTState = ATTState::Completed;
  // The callback is raised before this method returns, so listeners must already be added.
  RaiseCallBack();
}

void Tracking::ForceCompleteATT() {
  if (!isATTProcessing) return;
  engine::Log::Warning("[ATT_Tracking] 强制完成ATT流程");
  // The timer is stopped before the callback, so no retry is left waiting once the flow is
  // reported as over.
  StopRetry();
  isATTProcessing = false;
  currentATTState = ATTState::Completed;
  retryCount = 0;
  RaiseCallBack();
}

// Unlike ForceCompleteATT, this raises no callback.
void Tracking::ResetATTState() {
  engine::Log::Info("[ATT_Tracking] 重置ATT状态");
  currentATTState = ATTState::NotInitialized;
  isATTProcessing = false;
  retryCount = 0;
  StopRetry();
}

void Tracking::OnRequestFailed() {
  engine::Log::Error("[ATT_Tracking] ATT请求失败");
  Retry(false);
}

void Tracking::OnRequestTimedOut() {
  engine::Log::Warning("[ATT_Tracking] ATT请求超时");
  Retry(true);
}

void Tracking::Retry(bool timedOut) {
  ++retryCount;
  // With a maximum of 3, the first and second failures each start a timer, and the third gives up
  // and reports the final state. Failures and timeouts share the one count.
  if (retryCount >= MAX_RETRY_COUNT) {
    engine::Log::Error(timedOut ? "[ATT_Tracking] ATT请求超时重试次数已达上限，标记为超时"
                                : "[ATT_Tracking] ATT请求重试次数已达上限，标记为失败");
    currentATTState = timedOut ? ATTState::Timeout : ATTState::Failed;
    isATTProcessing = false;
    retryCount = 0;
    RaiseCallBack();
    return;
  }
  engine::Log::Info(
      engine::Format(timedOut ? "[{0}] 超时后准备重试ATT请求 ({1}/{2})" : "[{0}] 准备重试ATT请求 ({1}/{2})",
                     TAG, retryCount, MAX_RETRY_COUNT));
  // Stopping the earlier timer first keeps at most one running, since only one handle is kept.
  StopRetry();
  retryRoutine = QVCoDelegator::Coroutine(RetryAfterDelay());
}

engine::Routine Tracking::RetryAfterDelay() {
  co_await engine::WaitForSeconds{RETRY_DELAY};
  engine::Log::Info("[ATT_Tracking] 开始重试ATT请求");
}

void Tracking::StopRetry() {
  if (!retryRoutine) return;
  QVCoDelegator::StopCoroutineEx(retryRoutine);
  // An empty handle marks that no timer is held and turns a repeated call into a no-op.
  retryRoutine = {};
}

void Tracking::RaiseCallBack() {
  engine::Log::Info("[ATT_Tracking] 调用ATT完成回调");
  try {
    // Listeners run one after another inside this try, so one that throws a standard exception
    // also ends the round for those behind it; the caller carries on.
    callBackEvent.Raise();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[ATT_Tracking] ATT回调执行异常: ") + e.what());
  }
}

int Tracking::CompareVersions(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  SplitVersion left = Split(a);
  SplitVersion right = Split(b);
  // Only with equal base texts does the suffix count: "1.2.0-beta3" is below "1.2.0" and below
  // "1.2.0-beta4". With different bases the numbers decide, so "1.2.0-beta1" is above "1.1.9".
  if (left.base == right.base) {
    if (left.beta && right.beta) {
      if (left.betaNumber == right.betaNumber) return 0;
      return left.betaNumber < right.betaNumber ? -1 : 1;
    }
    if (left.beta != right.beta) return left.beta ? -1 : 1;
  }
  return CompareParts(left.base, right.base);
}

}  // namespace Quenvar::Bundles
