#include "CocoaClassRegistry.h"

#include <algorithm>
#include <mutex>

namespace CocoaClasses
{
namespace
{
struct Registry
{
  std::mutex lock;
  std::vector<std::string> names;
};

Registry& TheRegistry()
{
  static Registry registry;
  return registry;
}
} // namespace

bool Register(const std::string& name)
{
  if (name.empty()) return false;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  if (std::find(registry.names.begin(), registry.names.end(), name) != registry.names.end()) return false;
  registry.names.push_back(name);
  return true;
}

bool IsRegistered(const std::string& name)
{
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  return std::find(registry.names.begin(), registry.names.end(), name) != registry.names.end();
}

std::vector<std::string> Names()
{
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  return registry.names;
}
} // namespace CocoaClasses
