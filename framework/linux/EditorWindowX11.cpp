#include "EditorWindowX11.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "IGraphics.h"
#include "IPlugBase.h"
#include "lice.h"

// Xlib last: its macros (None, Bool, Status, True, False) would otherwise reach our headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace
{
constexpr unsigned long kDoubleClickMs = 400;
constexpr int kDoubleClickSlop = 4;
constexpr size_t kMaxPromptChars = 32;

// X errors on our own connections must not end the host: the default handler exits the process,
// and a host may destroy its window (and ours with it) before it tells the view. Errors on our
// connections are counted; everything else goes to the handler that was there before.
constexpr int kMaxDisplays = 16;
std::atomic<Display*> gOurDisplays[kMaxDisplays];
std::atomic<int> gErrorCount{0};
XErrorHandler gPreviousHandler = nullptr;
int gHandlerUsers = 0; // user-interface thread only

int OnXError(Display* display, XErrorEvent* error)
{
  for (auto& ours : gOurDisplays)
    if (ours.load(std::memory_order_acquire) == display)
    {
      gErrorCount.fetch_add(1, std::memory_order_relaxed);
      return 0;
    }
  return gPreviousHandler ? gPreviousHandler(display, error) : 0;
}

void AddOurDisplay(Display* display)
{
  for (auto& ours : gOurDisplays)
  {
    Display* expected = nullptr;
    if (ours.compare_exchange_strong(expected, display)) break;
  }
  if (gHandlerUsers++ == 0) gPreviousHandler = XSetErrorHandler(OnXError);
}

void RemoveOurDisplay(Display* display)
{
  for (auto& ours : gOurDisplays)
  {
    Display* expected = display;
    if (ours.compare_exchange_strong(expected, nullptr)) break;
  }
  if (--gHandlerUsers == 0)
  {
    // Put the old handler back unless someone installed another one after ours.
    const XErrorHandler current = XSetErrorHandler(gPreviousHandler);
    if (current != OnXError) XSetErrorHandler(current);
    gPreviousHandler = nullptr;
  }
}

// How one 8-bit channel lands in a pixel of the visual.
struct ChannelLut
{
  unsigned long value[256];

  void Build(unsigned long mask)
  {
    int shift = 0, bits = 0;
    if (mask)
    {
      while (!((mask >> shift) & 1ul)) ++shift;
      while ((mask >> (shift + bits)) & 1ul) ++bits;
    }
    for (int c = 0; c < 256; ++c)
    {
      const unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(c) << (bits - 8)
                                             : static_cast<unsigned long>(c) >> (8 - bits);
      value[c] = bits ? (scaled << shift) & mask : 0;
    }
  }
};

IRECT Intersection(const IRECT& a, const IRECT& b)
{
  IRECT r(std::max(a.L, b.L), std::max(a.T, b.T), std::min(a.R, b.R), std::min(a.B, b.B));
  if (r.R <= r.L || r.B <= r.T) return IRECT();
  return r;
}

IRECT Union(const IRECT& a, const IRECT& b)
{
  return IRECT(std::min(a.L, b.L), std::min(a.T, b.T), std::max(a.R, b.R), std::max(a.B, b.B));
}

bool Overlaps(const IRECT& a, const IRECT& b)
{
  return a.L < b.R && b.L < a.R && a.T < b.B && b.T < a.B;
}

IMouseMod ModsOf(unsigned int state)
{
  IMouseMod mod;
  mod.S = (state & ShiftMask) != 0;
  mod.C = (state & ControlMask) != 0;
  mod.A = (state & Mod1Mask) != 0;
  return mod;
}
} // namespace

struct EditorWindowX11::Impl
{
  explicit Impl(IGraphics& graphics) : gui(graphics) {}

  bool Open(Window parent);
  void Close();
  void HandleEvents();
  void Tick();

  void Dispatch(XEvent& event);
  void OnButtonPress(const XButtonEvent& event);
  void OnButtonRelease(const XButtonEvent& event);
  void OnMotion(XEvent& event);
  void OnExpose(const XExposeEvent& event);
  void Show(IRECT area);
  void Bounds(IRECT* area) const;

  // The value prompt, drawn by us over the editor: an edit box or a list of the parameter's texts.
  enum PromptKind { kNoPrompt, kEditPrompt, kMenuPrompt };
  void OpenPromptIfAsked();
  void DrawPrompt();
  void ClosePrompt();
  bool PromptTakesPress(const XButtonEvent& event);
  void OnKeyPress(XKeyEvent& event);
  void CommitEdit();

  IGraphics& gui;
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  Colormap ownColormap = 0;
  bool windowAlive = false;
  bool shown = false; // something was put on the screen since the last round trip
  bool fastPixels = false;
  ChannelLut red{}, green{}, blue{};
  unsigned long opaqueBits = 0;

  unsigned int lastPressButton = 0;
  Time lastPressTime = 0;
  int lastPressX = 0, lastPressY = 0;

  bool exposePending = false;
  IRECT exposed;

  PromptKind prompt = kNoPrompt;
  bool tookFocus = false; // the edit box took the keyboard from previousFocus
  Window previousFocus = 0;
  int previousRevert = RevertToParent;
  IRECT promptRect;
  std::string editText;
  std::vector<IRECT> itemRects;
};

bool EditorWindowX11::Impl::Open(Window parent)
{
  display = XOpenDisplay(nullptr);
  if (!display) return false;
  AddOurDisplay(display);
  const int errorsBefore = gErrorCount.load();

  XWindowAttributes parentAttributes{};
  if (!parent || !XGetWindowAttributes(display, parent, &parentAttributes) || gErrorCount.load() != errorsBefore ||
      parentAttributes.c_class != InputOutput)
    return false;
  Visual* visual = parentAttributes.visual;
  if (!visual || (visual->c_class != TrueColor && visual->c_class != DirectColor) || !visual->red_mask ||
      !visual->green_mask || !visual->blue_mask)
    return false;
  const int depth = parentAttributes.depth;

  Colormap colormap = parentAttributes.colormap;
  if (!colormap) colormap = ownColormap = XCreateColormap(display, parent, visual, AllocNone);

  XSetWindowAttributes attributes{};
  attributes.colormap = colormap;
  attributes.border_pixel = 0;
  attributes.background_pixmap = None;
  attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | KeyPressMask |
                          StructureNotifyMask;
  window = XCreateWindow(display, parent, 0, 0, static_cast<unsigned>(gui.Width()),
                         static_cast<unsigned>(gui.Height()), 0, depth, InputOutput, visual,
                         CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
  gc = XCreateGC(display, window, 0, nullptr);

  const size_t bytes = static_cast<size_t>(gui.Width()) * static_cast<size_t>(gui.Height()) * 4;
  char* data = static_cast<char*>(std::calloc(bytes, 1)); // freed by XDestroyImage
  if (!data) return false;
  image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                       static_cast<unsigned>(gui.Width()), static_cast<unsigned>(gui.Height()), 32, 0);
  if (!image || static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height) > bytes)
  {
    if (image) XDestroyImage(image);
    else std::free(data);
    image = nullptr;
    return false;
  }
  red.Build(visual->red_mask);
  green.Build(visual->green_mask);
  blue.Build(visual->blue_mask);
  const unsigned long depthMask = depth >= 32 ? 0xFFFFFFFFul : ((1ul << depth) - 1ul);
  opaqueBits = depthMask & ~(visual->red_mask | visual->green_mask | visual->blue_mask);
  const bool littleEndian = [] {
    const uint16_t one = 1;
    return *reinterpret_cast<const unsigned char*>(&one) == 1;
  }();
  fastPixels = image->bits_per_pixel == 32 && image->byte_order == (littleEndian ? LSBFirst : MSBFirst);

  XMapWindow(display, window);
  XSync(display, False);
  if (gErrorCount.load() != errorsBefore) return false;
  windowAlive = true;

  gui.DrawAll();
  Show(IRECT(0, 0, gui.Width(), gui.Height()));
  XSync(display, False);
  return true;
}

void EditorWindowX11::Impl::Close()
{
  if (prompt != kNoPrompt || gui.HasPendingPrompt()) gui.CancelPrompt();
  prompt = kNoPrompt;
  tookFocus = false; // the server hands the focus back when the window goes
  if (!display) return;
  if (image) XDestroyImage(image);
  image = nullptr;
  if (gc) XFreeGC(display, gc);
  gc = nullptr;
  if (window) XDestroyWindow(display, window); // an error if the host destroyed it first: ours, ignored
  window = 0;
  windowAlive = false;
  if (ownColormap) XFreeColormap(display, ownColormap);
  ownColormap = 0;
  XSync(display, False);
  Display* closing = display;
  display = nullptr;
  XCloseDisplay(closing);
  RemoveOurDisplay(closing);
}

void EditorWindowX11::Impl::Bounds(IRECT* area) const
{
  *area = Intersection(*area, IRECT(0, 0, gui.Width(), gui.Height()));
}

void EditorWindowX11::Impl::Show(IRECT area)
{
  Bounds(&area);
  if (!windowAlive || !image || area.W() <= 0 || area.H() <= 0) return;
  const LICE_MemBitmap* surface = gui.GetDrawBitmap();
  if (surface->getWidth() < gui.Width() || surface->getHeight() < gui.Height()) return;
  const LICE_pixel* bits = surface->getBits();
  for (int y = area.T; y < area.B; ++y)
  {
    const LICE_pixel* src = bits + static_cast<size_t>(y) * static_cast<size_t>(surface->getWidth());
    if (fastPixels)
    {
      auto* dest = reinterpret_cast<uint32_t*>(image->data + static_cast<size_t>(y) * image->bytes_per_line);
      for (int x = area.L; x < area.R; ++x)
      {
        const LICE_pixel p = src[x];
        dest[x] = static_cast<uint32_t>(red.value[LICE_GETR(p)] | green.value[LICE_GETG(p)] |
                                        blue.value[LICE_GETB(p)] | opaqueBits);
      }
    }
    else
    {
      for (int x = area.L; x < area.R; ++x)
      {
        const LICE_pixel p = src[x];
        XPutPixel(image, x, y, red.value[LICE_GETR(p)] | green.value[LICE_GETG(p)] | blue.value[LICE_GETB(p)] |
                                 opaqueBits);
      }
    }
  }
  XPutImage(display, window, gc, image, area.L, area.T, area.L, area.T, static_cast<unsigned>(area.W()),
            static_cast<unsigned>(area.H()));
  shown = true;
}

void EditorWindowX11::Impl::HandleEvents()
{
  if (!display) return;
  // XPending reads whatever has arrived; events Xlib queued during our own round trips count too.
  while (display && XPending(display) > 0)
  {
    XEvent event;
    XNextEvent(display, &event);
    Dispatch(event);
  }
  if (!display) return;
  // What was painted is on the screen when the call returns.
  if (shown) XSync(display, False);
  else XFlush(display);
  shown = false;
}

void EditorWindowX11::Impl::Tick()
{
  if (!display) return;
  HandleEvents();
  if (!display) return;
  if (prompt != kNoPrompt && !gui.HasPendingPrompt()) ClosePrompt();
  OpenPromptIfAsked();
  IRECT area;
  if (gui.IsDirty(&area))
  {
    gui.Draw(area);
    if (prompt != kNoPrompt && Overlaps(area, promptRect))
    {
      DrawPrompt();
      area = Union(area, promptRect);
    }
    Show(area);
  }
  // The step's paint is on the screen when it returns.
  if (shown) XSync(display, False);
  shown = false;
}

void EditorWindowX11::Impl::Dispatch(XEvent& event)
{
  if (event.xany.window != window) return;
  switch (event.type)
  {
    case Expose: OnExpose(event.xexpose); break;
    case ButtonPress: OnButtonPress(event.xbutton); break;
    case ButtonRelease: OnButtonRelease(event.xbutton); break;
    case MotionNotify: OnMotion(event); break;
    case KeyPress: OnKeyPress(event.xkey); break;
    case DestroyNotify:
      if (event.xdestroywindow.window == window) windowAlive = false;
      break;
    default: break;
  }
}

void EditorWindowX11::Impl::OnExpose(const XExposeEvent& event)
{
  const IRECT area(event.x, event.y, event.x + event.width, event.y + event.height);
  exposed = exposePending ? Union(exposed, area) : area;
  exposePending = true;
  if (event.count > 0) return;
  exposePending = false;
  Show(exposed);
}

void EditorWindowX11::Impl::OnButtonPress(const XButtonEvent& event)
{
  if (prompt != kNoPrompt)
  {
    if (PromptTakesPress(event)) return;
  }
  IMouseMod mod = ModsOf(event.state);
  const int x = event.x, y = event.y;
  switch (event.button)
  {
    case Button4:
    case Button5: gui.OnMouseWheel(x, y, mod, event.button == Button4 ? 1 : -1); return;
    case Button1:
    case Button3: break;
    default: return;
  }
  mod.L = event.button == Button1;
  mod.R = event.button == Button3;
  const bool isDouble = event.button == lastPressButton && event.time - lastPressTime <= kDoubleClickMs &&
                        std::abs(x - lastPressX) <= kDoubleClickSlop && std::abs(y - lastPressY) <= kDoubleClickSlop;
  if (isDouble)
  {
    lastPressButton = 0; // a third press starts over
    gui.OnMouseDblClick(x, y, mod);
  }
  else
  {
    lastPressButton = event.button;
    lastPressTime = event.time;
    lastPressX = x;
    lastPressY = y;
    gui.OnMouseDown(x, y, mod);
  }
  OpenPromptIfAsked();
}

void EditorWindowX11::Impl::OnButtonRelease(const XButtonEvent& event)
{
  if (event.button != Button1 && event.button != Button3) return;
  IMouseMod mod = ModsOf(event.state);
  mod.L = event.button == Button1;
  mod.R = event.button == Button3;
  gui.OnMouseUp(event.x, event.y, mod);
  OpenPromptIfAsked();
}

void EditorWindowX11::Impl::OnMotion(XEvent& event)
{
  // Only the latest position of a run of motion events matters.
  XEvent next;
  while (XCheckTypedWindowEvent(display, window, MotionNotify, &next)) event = next;
  const XMotionEvent& motion = event.xmotion;
  if (!(motion.state & (Button1Mask | Button3Mask))) return;
  IMouseMod mod = ModsOf(motion.state);
  mod.L = (motion.state & Button1Mask) != 0;
  mod.R = (motion.state & Button3Mask) != 0;
  gui.OnMouseDrag(motion.x, motion.y, mod);
}

void EditorWindowX11::Impl::OpenPromptIfAsked()
{
  if (prompt != kNoPrompt || !gui.HasPendingPrompt()) return;
  const IPrompt& pending = gui.GetPendingPrompt();
  const IText& style = pending.mTextStyle;
  const IRECT editor(0, 0, gui.Width(), gui.Height());
  itemRects.clear();
  if (pending.mIsMenu)
  {
    prompt = kMenuPrompt;
    const int rowHeight = style.mSize + 6;
    int width = pending.mRECT.W();
    for (const std::string& item : pending.mItems)
    {
      IRECT box(0, 0, 0, 0);
      gui.DrawIText(style, item.c_str(), &box, true);
      width = std::max(width, box.W() + 20);
    }
    const int height = rowHeight * static_cast<int>(pending.mItems.size());
    const int left = std::max(0, std::min(pending.mRECT.L, editor.R - width));
    int top = pending.mRECT.B;
    if (top + height > editor.B) top = std::max(0, pending.mRECT.T - height);
    promptRect = IRECT(left, top, left + width, top + height);
    for (size_t i = 0; i < pending.mItems.size(); ++i)
    {
      const int rowTop = top + rowHeight * static_cast<int>(i);
      itemRects.emplace_back(left, rowTop, left + width, rowTop + rowHeight);
    }
  }
  else
  {
    prompt = kEditPrompt;
    editText = pending.mText;
    promptRect = gui.PromptEditRect();
    if (windowAlive)
    {
      XGetInputFocus(display, &previousFocus, &previousRevert);
      XSetInputFocus(display, window, RevertToParent, CurrentTime);
      tookFocus = true;
    }
  }
  DrawPrompt();
  Show(promptRect);
}

void EditorWindowX11::Impl::DrawPrompt()
{
  if (prompt == kNoPrompt || !gui.HasPendingPrompt()) return;
  const IPrompt& pending = gui.GetPendingPrompt();
  IText text = pending.mTextStyle;
  const IColor background = text.mTextEntryBGColor, foreground = text.mTextEntryFGColor;
  text.mColor = foreground;
  const IRECT& r = promptRect;
  gui.FillIRect(background, r);
  gui.DrawLine(foreground, r.L, r.T, r.R - 1, r.T);
  gui.DrawLine(foreground, r.L, r.B - 1, r.R - 1, r.B - 1);
  gui.DrawLine(foreground, r.L, r.T, r.L, r.B - 1);
  gui.DrawLine(foreground, r.R - 1, r.T, r.R - 1, r.B - 1);
  if (prompt == kEditPrompt)
  {
    IRECT textRect(r.L + 3, r.T, r.R - 3, r.B);
    gui.DrawIText(text, editText.c_str(), &textRect);
    IRECT box = textRect;
    gui.DrawIText(text, editText.c_str(), &box, true);
    const int caretX = std::min(editText.empty() ? (textRect.L + textRect.R) / 2 : box.R + 1, r.R - 3);
    gui.DrawLine(foreground, static_cast<float>(caretX), static_cast<float>(r.T + 2), static_cast<float>(caretX),
                 static_cast<float>(r.B - 3));
    return;
  }
  text.mAlign = IText::kAlignNear;
  for (size_t i = 0; i < itemRects.size() && i < pending.mItems.size(); ++i)
  {
    const IRECT& row = itemRects[i];
    IText rowText = text;
    if (static_cast<int>(i) == pending.mCheckedItem)
    {
      gui.FillIRect(foreground, IRECT(row.L + 1, row.T + 1, row.R - 1, row.B - 1));
      rowText.mColor = background;
    }
    IRECT textRect(row.L + 10, row.T, row.R - 4, row.B);
    gui.DrawIText(rowText, pending.mItems[i].c_str(), &textRect);
  }
}

void EditorWindowX11::Impl::ClosePrompt()
{
  if (prompt == kNoPrompt) return;
  prompt = kNoPrompt;
  itemRects.clear();
  // The keys go back to whoever had them, so the host's shortcuts work again.
  if (tookFocus && windowAlive) XSetInputFocus(display, previousFocus, previousRevert, CurrentTime);
  tookFocus = false;
  gui.Draw(promptRect);
  Show(promptRect);
}

bool EditorWindowX11::Impl::PromptTakesPress(const XButtonEvent& event)
{
  if (!gui.HasPendingPrompt())
  {
    ClosePrompt();
    return false;
  }
  const int x = event.x, y = event.y;
  if (prompt == kEditPrompt)
  {
    if (promptRect.Contains(x, y)) return true;
    CommitEdit(); // a press elsewhere ends the edit with what was typed
    return true;
  }
  const int paramIdx = gui.GetPendingPrompt().mParamIdx;
  for (size_t i = 0; i < itemRects.size(); ++i)
    if (itemRects[i].Contains(x, y))
    {
      IPlugBase* plug = gui.GetPlug();
      if (plug) plug->BeginInformHostOfParamChange(paramIdx);
      gui.AnswerPromptItem(static_cast<int>(i));
      if (plug) plug->EndInformHostOfParamChange(paramIdx);
      ClosePrompt();
      return true;
    }
  gui.CancelPrompt();
  ClosePrompt();
  return true;
}

void EditorWindowX11::Impl::CommitEdit()
{
  const int paramIdx = gui.GetPendingPrompt().mParamIdx;
  IPlugBase* plug = gui.GetPlug();
  if (plug) plug->BeginInformHostOfParamChange(paramIdx);
  gui.AnswerPrompt(editText.c_str());
  if (plug) plug->EndInformHostOfParamChange(paramIdx);
  ClosePrompt();
}

void EditorWindowX11::Impl::OnKeyPress(XKeyEvent& event)
{
  if (prompt != kEditPrompt) return;
  if (!gui.HasPendingPrompt())
  {
    ClosePrompt();
    return;
  }
  char typed[8] = {};
  KeySym key = 0;
  const int n = XLookupString(&event, typed, sizeof(typed) - 1, &key, nullptr);
  switch (key)
  {
    case XK_Return:
    case XK_KP_Enter: CommitEdit(); return;
    case XK_Escape:
      gui.CancelPrompt();
      ClosePrompt();
      return;
    case XK_BackSpace:
      if (!editText.empty()) editText.pop_back();
      break;
    default:
      if (n == 1 && typed[0] >= 0x20 && typed[0] < 0x7F && editText.size() < kMaxPromptChars)
        editText.push_back(typed[0]);
      else
        return;
  }
  DrawPrompt();
  Show(promptRect);
}

EditorWindowX11::EditorWindowX11(IGraphics& graphics) : mImpl(std::make_unique<Impl>(graphics)) {}

EditorWindowX11::~EditorWindowX11()
{
  Close();
}

bool EditorWindowX11::Open(unsigned long parentWindow)
{
  if (mImpl->display) return false;
  if (mImpl->Open(static_cast<Window>(parentWindow))) return true;
  mImpl->Close();
  return false;
}

void EditorWindowX11::Close()
{
  mImpl->Close();
}

bool EditorWindowX11::IsOpen() const
{
  return mImpl->display != nullptr;
}

int EditorWindowX11::ConnectionFd() const
{
  return mImpl->display ? ConnectionNumber(mImpl->display) : -1;
}

unsigned long EditorWindowX11::WindowId() const
{
  return mImpl->window;
}

void EditorWindowX11::HandleEvents()
{
  mImpl->HandleEvents();
}

void EditorWindowX11::Tick()
{
  mImpl->Tick();
}
