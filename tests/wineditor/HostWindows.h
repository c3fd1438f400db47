#pragma once
// What the Windows test host needs of the window system: the host's own windows, the frame a view
// sits in, and facts about the windows the editor shows.
#include <windows.h>

#include <string>

#include "pluginterfaces/gui/iplugview.h"

namespace TestHost
{
using namespace Steinberg;

// A window of the given size at the screen's top left corner, in the host's active frame and on top
// of its other windows there, with the keyboard, in a colour the editor never shows.
HWND MakeHostWindow(int width, int height);

// The class name of a window, or "none".
std::string ClassOf(HWND window);

// The open pop-up menu: "none", or its item count, the checked item (-1 for none) and each item's
// rectangle on the screen as "left top right bottom".
std::string OpenMenuFacts();

// Whether the editor's window class is registered for the module.
bool WindowClassRegistered(HMODULE module);

// The host's side of an editor view on Windows: the view's size is fixed, so the frame never resizes.
class PlugFrame : public IPlugFrame
{
public:
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return ++mRefs; }
  uint32 PLUGIN_API release() override { return --mRefs; }
  tresult PLUGIN_API resizeView(IPlugView* /*view*/, ViewRect* /*newSize*/) override { return kResultFalse; }
  uint32 Refs() const { return mRefs; }

private:
  uint32 mRefs = 1;
};
} // namespace TestHost
