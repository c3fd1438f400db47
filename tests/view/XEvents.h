#pragma once
// What a user does to a window and what it shows, for tests against a real X server.
#include <string>
#include <vector>

#include "IPlugStructs.h"
#include "lice.h"

#include <X11/Xlib.h>

namespace XEvents
{
// Events sent straight to the client that made the window, stamped with the given time.
void SendButton(Display* display, Window window, int type, int x, int y, unsigned int button, unsigned int state,
                Time time);
void SendMotion(Display* display, Window window, int x, int y, unsigned int state, Time time);
void SendKey(Display* display, Window window, KeySym key, Time time);

// The window's w x h pixels as RGBA, once the server has handled everything sent so far.
LICE_MemBitmap Grab(Display* display, Window window, int w, int h);
// The top left w x h pixels of the screen of $DISPLAY, through a connection of its own (black
// where there is no display).
LICE_MemBitmap GrabScreen(int w, int h);
// Where two pictures differ in colour (alpha ignored) inside area: "" when nowhere.
std::string Differences(const LICE_MemBitmap& a, const LICE_MemBitmap& b, const IRECT& area);
// xdotool's arguments for a left-button drag from (x, y) to (toX, toY), with heldKey ("" for
// none, else an xdotool key name such as "shift") held down around it.
std::vector<std::string> XdotoolDrag(int x, int y, int toX, int toY, const std::string& heldKey);
} // namespace XEvents
