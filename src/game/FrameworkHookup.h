#pragma once

namespace rw {

// Points the framework's hooks at the managers above it that answer them.
void InstallFrameworkHooks();

}  // namespace rw
