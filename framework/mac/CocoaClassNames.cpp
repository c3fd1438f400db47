#include "CocoaClassNames.h"

#include <mutex>

#include "CocoaClassRegistry.h"

#ifndef KALVIX_COCOA_CLASS_SUFFIX
#error "KALVIX_COCOA_CLASS_SUFFIX names this build's Cocoa classes (see framework/mac/CMakeLists.txt)"
#endif

namespace CocoaClassNames
{
const char* Suffix()
{
  return KALVIX_COCOA_CLASS_SUFFIX;
}

std::string Of(const char* baseName)
{
  return std::string(baseName) + Suffix();
}
} // namespace CocoaClassNames

void RegisterCocoaClasses()
{
  static std::once_flag once;
  std::call_once(once, [] {
    for (const char* base : CocoaClassNames::kBaseNames) CocoaClasses::Register(CocoaClassNames::Of(base));
  });
}
