#include "BundleEntry.h"

#include <mutex>
#include <vector>

#include "ModuleHooks.h"

namespace
{
struct EntryState
{
  std::mutex lock;
  int entries = 0;
  std::vector<Bundles::BundleRef> retained;
  Bundles::BundleRef bundle = nullptr;
  std::string bundlePath;
};

EntryState& State()
{
  static EntryState state;
  return state;
}
} // namespace

extern "C" {

SMTG_EXPORT_SYMBOL bool bundleEntry(Bundles::BundleRef bundle)
{
  try
  {
    Bundles::BundleHolder ownBundle;
    if (bundle && !Bundles::IsOpen(bundle))
    {
      ownBundle.reset(Bundles::Open(Bundles::BundlePathOfCode(reinterpret_cast<const void*>(&bundleEntry)).c_str()));
      bundle = ownBundle.get();
    }
    std::string path = Bundles::Path(bundle);
    EntryState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (bundle) state.retained.reserve(state.retained.size() + 1); // may throw: before anything changes
    if (++state.entries == 1)
    {
      state.bundle = bundle;
      state.bundlePath.swap(path);
    }
    if (bundle) state.retained.push_back(Bundles::Retain(bundle));
  }
  catch (...)
  {
    return false;
  }
  try
  {
    return ModuleInitHook();
  }
  catch (...)
  {
    return false;
  }
}

SMTG_EXPORT_SYMBOL bool bundleExit()
{
  try
  {
    if (!ModuleExitHook()) return false;
  }
  catch (...)
  {
    return false;
  }
  std::vector<Bundles::BundleRef> release;
  {
    EntryState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.entries == 0) return false;
    if (--state.entries > 0) return true;
    release.swap(state.retained);
    state.bundle = nullptr;
    state.bundlePath.clear();
  }
  for (Bundles::BundleRef bundle : release) Bundles::Release(bundle);
  return true;
}

} // extern "C"

Bundles::BundleRef ModuleBundle()
{
  EntryState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.bundle;
}

std::string ModuleBundlePath()
{
  EntryState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.bundlePath;
}

std::string ModuleResourceDirectory()
{
  const std::string path = ModuleBundlePath();
  return path.empty() ? path : path + "/Contents/Resources";
}
