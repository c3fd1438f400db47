#include "XEvents.h"

#include <algorithm>

#include <X11/Xutil.h>

namespace XEvents
{
namespace
{
int ShiftOf(unsigned long mask)
{
  int shift = 0;
  while (mask && !((mask >> shift) & 1ul)) ++shift;
  return shift;
}
} // namespace

void SendButton(Display* display, Window window, int type, int x, int y, unsigned int button, unsigned int state,
                Time time)
{
  XEvent event{};
  event.xbutton.type = type;
  event.xbutton.display = display;
  event.xbutton.window = window;
  event.xbutton.root = DefaultRootWindow(display);
  event.xbutton.time = time;
  event.xbutton.x = x;
  event.xbutton.y = y;
  event.xbutton.x_root = x;
  event.xbutton.y_root = y;
  event.xbutton.state = state;
  event.xbutton.button = button;
  event.xbutton.same_screen = True;
  XSendEvent(display, window, False, NoEventMask, &event);
}

void SendMotion(Display* display, Window window, int x, int y, unsigned int state, Time time)
{
  XEvent event{};
  event.xmotion.type = MotionNotify;
  event.xmotion.display = display;
  event.xmotion.window = window;
  event.xmotion.root = DefaultRootWindow(display);
  event.xmotion.time = time;
  event.xmotion.x = x;
  event.xmotion.y = y;
  event.xmotion.state = state;
  event.xmotion.same_screen = True;
  XSendEvent(display, window, False, NoEventMask, &event);
}

void SendKey(Display* display, Window window, KeySym key, Time time)
{
  XEvent event{};
  event.xkey.type = KeyPress;
  event.xkey.display = display;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(display);
  event.xkey.time = time;
  event.xkey.keycode = XKeysymToKeycode(display, key);
  event.xkey.same_screen = True;
  XSendEvent(display, window, False, NoEventMask, &event);
}

LICE_MemBitmap Grab(Display* display, Window window, int w, int h)
{
  XSync(display, False);
  LICE_MemBitmap bitmap(w, h);
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                            ZPixmap);
  if (!image) return bitmap;
  const int rs = ShiftOf(image->red_mask), gs = ShiftOf(image->green_mask), bs = ShiftOf(image->blue_mask);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
    {
      const unsigned long p = XGetPixel(image, x, y);
      bitmap.getBits()[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
        LICE_RGBA(static_cast<int>((p & image->red_mask) >> rs), static_cast<int>((p & image->green_mask) >> gs),
                  static_cast<int>((p & image->blue_mask) >> bs), 255);
    }
  XDestroyImage(image);
  return bitmap;
}

LICE_MemBitmap GrabScreen(int w, int h)
{
  Display* display = XOpenDisplay(nullptr);
  if (!display) return LICE_MemBitmap(w, h);
  LICE_MemBitmap shot = Grab(display, DefaultRootWindow(display), w, h);
  XCloseDisplay(display);
  return shot;
}

std::string Differences(const LICE_MemBitmap& a, const LICE_MemBitmap& b, const IRECT& area)
{
  int n = 0;
  IRECT box(area.R, area.B, area.L, area.T);
  for (int y = area.T; y < area.B; ++y)
    for (int x = area.L; x < area.R; ++x)
      if ((a.getPixel(x, y) & 0xFFFFFFu) != (b.getPixel(x, y) & 0xFFFFFFu))
      {
        ++n;
        box = IRECT(std::min(box.L, x), std::min(box.T, y), std::max(box.R, x + 1), std::max(box.B, y + 1));
      }
  if (!n) return "";
  return std::to_string(n) + " pixels within (" + std::to_string(box.L) + "," + std::to_string(box.T) + ")-(" +
         std::to_string(box.R) + "," + std::to_string(box.B) + ")";
}

std::vector<std::string> XdotoolDrag(int x, int y, int toX, int toY, const std::string& heldKey)
{
  std::vector<std::string> args;
  if (!heldKey.empty()) args = {"keydown", heldKey};
  const std::vector<std::string> drag{"mousemove", std::to_string(x),   std::to_string(y),   "mousedown", "1",
                                      "mousemove", std::to_string(toX), std::to_string(toY), "mouseup",   "1"};
  args.insert(args.end(), drag.begin(), drag.end());
  if (!heldKey.empty()) args.insert(args.end(), {"keyup", heldKey});
  return args;
}
} // namespace XEvents
