// The editor window's own value prompt on a small editor: the list of a parameter's texts and
// the edit box, drawn over the editor and answered with the mouse and the keys.
#include <gtest/gtest.h>

#include <memory>
#include <poll.h>
#include <string>
#include <vector>

#include "EditorWindowX11.h"
#include "IBitmap.h"
#include "IGraphics.h"
#include "PromptPlug.h"
#include "XvfbServer.h"
#include "lice.h"

// Xlib last: its macros (None, Bool, Status, True, False) would reach the headers above.
#include "XEvents.h"
#include <X11/keysym.h>

namespace
{
constexpr int kW = PromptPlug::kW, kH = PromptPlug::kH;
const IRECT kModeCaption = PromptPlug::kModeCaption;
const IRECT kTimeCaption = PromptPlug::kTimeCaption;
constexpr int kMenuRow = 12 + 6; // text size + 6
const LICE_pixel kBackground = PromptPlug::kBackground;

class EditorWindowPromptTest : public testing::Test
{
protected:
  void SetUp() override
  {
    if (!UseTestXServer()) return;
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kW, kH, 0, 0, 0xFF00FFul);
    XMapWindow(display, parent);
    XSync(display, False);
    plug = std::make_unique<PromptPlug>();
    window = std::make_unique<EditorWindowX11>(*plug->GetGUI());
    ASSERT_TRUE(window->Open(parent));
  }

  void TearDown() override
  {
    window.reset();
    plug.reset();
    if (display)
    {
      XDestroyWindow(display, parent);
      XCloseDisplay(display);
    }
  }

  void Deliver()
  {
    XSync(display, False);
    pollfd fd{window->ConnectionFd(), POLLIN, 0};
    EXPECT_EQ(poll(&fd, 1, 5000), 1) << "the window's connection received nothing";
    window->HandleEvents();
  }

  void Click(int x, int y)
  {
    time += 1000; // never a double click
    XEvents::SendButton(display, window->WindowId(), ButtonPress, x, y, Button1, 0, time);
    XEvents::SendButton(display, window->WindowId(), ButtonRelease, x, y, Button1, Button1Mask, time + 10);
    Deliver();
  }

  void Type(const std::vector<KeySym>& keys)
  {
    for (KeySym key : keys) XEvents::SendKey(display, window->WindowId(), key, ++time);
    Deliver();
  }

  LICE_MemBitmap Shown() { return XEvents::Grab(display, window->WindowId(), kW, kH); }
  LICE_pixel ShownAt(int x, int y) { return Shown().getPixel(x, y) & 0xFFFFFFu; }
  double Value(int paramIdx) { return plug->GetParam(paramIdx)->Value(); }

  Display* display = nullptr;
  Window parent = 0;
  std::unique_ptr<PromptPlug> plug;
  std::unique_ptr<EditorWindowX11> window;
  Time time = 1000;
};

constexpr LICE_pixel kWhite = 0xFFFFFFu, kBlack = 0u;

TEST_F(EditorWindowPromptTest, ListOfTextsPicksOneOrGoesAway)
{
  Click(50, 20);
  // Under the caption, one row per text; the current one ("Ignore") inverted.
  const int rowLeft = kModeCaption.L + 2, firstRow = kModeCaption.B + 2;
  EXPECT_EQ(ShownAt(rowLeft, firstRow), kBlack);
  EXPECT_EQ(ShownAt(rowLeft, firstRow + kMenuRow), kWhite);
  EXPECT_EQ(ShownAt(rowLeft, firstRow + 2 * kMenuRow), kWhite);

  Click(rowLeft, firstRow + 2 * kMenuRow + 4); // "Write"
  EXPECT_EQ(Value(PromptPlug::kMode), 2.);
  EXPECT_EQ(plug->Kinds(PromptPlug::kMode), "BEBIE");
  EXPECT_FALSE(plug->GetGUI()->HasPendingPrompt());
  window->Tick();
  const LICE_MemBitmap closed = Shown();
  EXPECT_EQ(closed.getPixel(rowLeft, firstRow + kMenuRow) & 0xFFFFFFu, kBackground & 0xFFFFFFu);
  EXPECT_EQ(XEvents::Differences(closed, *plug->GetGUI()->GetDrawBitmap(), IRECT(0, 0, kW, kH)), "");

  // A press elsewhere closes the list and goes no further.
  Click(50, 20);
  EXPECT_EQ(ShownAt(rowLeft, firstRow + kMenuRow), kWhite);
  Click(150, 20);
  EXPECT_FALSE(plug->GetGUI()->HasPendingPrompt());
  EXPECT_EQ(Value(PromptPlug::kMode), 2.);
  EXPECT_EQ(plug->Kinds(PromptPlug::kMode), "BEBIEBE");
  EXPECT_EQ(plug->Kinds(PromptPlug::kTime), "");
  EXPECT_EQ(ShownAt(rowLeft, firstRow + kMenuRow), kBackground & 0xFFFFFFu);
}

TEST_F(EditorWindowPromptTest, EditBoxTakesTypedValues)
{
  struct Case
  {
    const char* what;
    std::vector<KeySym> keys;
    bool clickAway; // end with a press outside the box
    double expected;
    const char* kinds; // of the whole case, the opening click included
  };
  const Case cases[] = {
    {"Escape drops the edit", {XK_BackSpace, XK_1, XK_2, XK_Escape}, false, 500., "BE"},
    {"Return commits", {XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_7, XK_5, XK_0, XK_Return}, false, 750., "BEBIE"},
    {"a press elsewhere commits", {XK_BackSpace, XK_BackSpace, XK_1, XK_2}, true, 712., "BEBIE"},
    {"text that is no number changes nothing", {XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_x, XK_Return}, false,
     712., "BEBE"},
    {"values beyond the range are limited", {XK_9, XK_9, XK_9, XK_9, XK_Return}, false, 3000., "BEBIE"},
  };
  for (const Case& c : cases)
  {
    const std::string before = plug->Kinds(PromptPlug::kTime);
    Click(150, 20);
    ASSERT_TRUE(plug->GetGUI()->HasPendingPrompt()) << c.what;
    EXPECT_EQ(ShownAt(kTimeCaption.L + 2, kTimeCaption.T + 2), kWhite) << c.what;
    Type(c.keys);
    if (c.clickAway) Click(150, 100);
    EXPECT_FALSE(plug->GetGUI()->HasPendingPrompt()) << c.what;
    EXPECT_EQ(Value(PromptPlug::kTime), c.expected) << c.what;
    EXPECT_EQ(plug->Kinds(PromptPlug::kTime), before + c.kinds) << c.what;
    window->Tick();
    EXPECT_EQ(XEvents::Differences(Shown(), *plug->GetGUI()->GetDrawBitmap(), IRECT(0, 0, kW, kH)), "") << c.what;
  }
}

TEST_F(EditorWindowPromptTest, ClosingTheWindowDropsAnOpenPrompt)
{
  Click(150, 20);
  ASSERT_TRUE(plug->GetGUI()->HasPendingPrompt());
  window->Close();
  EXPECT_FALSE(window->IsOpen());
  EXPECT_FALSE(plug->GetGUI()->HasPendingPrompt());
  EXPECT_EQ(Value(PromptPlug::kTime), 500.);
  ASSERT_TRUE(window->Open(parent));
  Click(150, 20);
  EXPECT_TRUE(plug->GetGUI()->HasPendingPrompt());
}
} // namespace
