/*
 * Holds the screen and device values as plain statics with desktop defaults, which the Reset
 * methods put back.
 */
#include "engine/device/Device.h"

#include <sys/utsname.h>

namespace engine {
namespace {

std::string DescribeOperatingSystem() {
  utsname info{};
  if (uname(&info) != 0) return "Linux";
  return std::string(info.sysname) + " " + info.release;
}

}  // namespace

int Screen::width = 1080;
int Screen::height = 1920;
int Screen::refreshRate = 60;
int Screen::sleepTimeout = 0;
int Screen::vSyncCount = 0;
int Screen::targetFrameRate = -1;

void Screen::Reset() {
  width = 1080;
  height = 1920;
  refreshRate = 60;
  sleepTimeout = 0;
  vSyncCount = 0;
  targetFrameRate = -1;
}

std::string Device::language = "English";
// Asked of the system once, during static initialisation.
std::string Device::operatingSystem = DescribeOperatingSystem();
std::vector<int> Device::haptics;
std::string Device::deviceUniqueIdentifier = "riverworks-desktop";

// The operating system text and the identifier keep their values here.
void Device::Reset() {
  language = "English";
  haptics.clear();
}

}  // namespace engine
