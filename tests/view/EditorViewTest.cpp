// The editor's view as an X11 host sees it: the bundle loaded with dlopen, the view attached to a
// window of a private X server, its run loop driven by the test, the mouse and keys sent as events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Bundle.h"
#include "BundleCopy.h"
#include "CreatePluginInstance.h"
#include "HostFrame.h"
#include "HostObjects.h"
#include "IBitmap.h"
#include "IGraphics.h"
#include "KalvixLevrider.h"
#include "LocalPlug.h"
#include "PluginHost.h"
#include "XvfbServer.h"
#include "lice.h"
#include "lice_text.h"

// Xlib last: its macros (None, Bool, Status, True, False) would reach the headers above.
#include "XEvents.h"
#include <X11/keysym.h>

using namespace TestHost;
using XEvents::Differences;

namespace
{
constexpr int kEditorW = 480, kEditorH = 520;
constexpr int kWaitMs = 5000; // bounds a wait for events that are already on their way
const IMouseMod kLeft(true);

// "Reference source" switch, "Ref. Attack" knob (outside its caption), "Gate Level" caption.
constexpr int kSwitchX = 174, kSwitchY = 27;
const IRECT kSwitchRect(162, 15, 186, 39);
constexpr int kKnobX = 57, kKnobY = 80;
const IRECT kKnobRect(25, 69, 89, 133);
constexpr int kGateCaptionX = 324, kGateCaptionY = 27;

using ReferencePlug = LocalPlug;

// The same editor built and initialised in this process, with the images and fonts the bundle
// ships: what the window must show.
ReferencePlug MakeReference()
{
  static HostApplication referenceHost;
  // Its editor finds the images in the open bundle with its identifier: the built bundle.
  static const Bundles::BundleHolder bundle(Bundles::Open(BundlePath().c_str()));
  LICE_Font::SetDirectory((BundlePath() + "/Contents/Resources").c_str());
  ReferencePlug plug(CreatePluginInstance());
  EXPECT_EQ(plug->initialize(&referenceHost), kResultOk);
  return plug;
}

LICE_MemBitmap Render(KalvixLevrider& plug)
{
  plug.GetGUI()->DrawAll();
  return *plug.GetGUI()->GetDrawBitmap();
}

const IRECT kWholeEditor(0, 0, kEditorW, kEditorH);

class EditorViewTest : public testing::Test
{
protected:
  void SetUp() override
  {
    if (!UseTestXServer()) return;
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no connection to the test's X server";
    // The host's window, in a colour the editor never shows.
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 600, 600, 0, 0, 0xFF00FFul);
    XSelectInput(display, parent, StructureNotifyMask);
    XMapWindow(display, parent);
    XEvent event;
    do
      XWindowEvent(display, parent, StructureNotifyMask, &event);
    while (event.type != MapNotify);

    instance = std::make_unique<Instance>(&hostApp, Factory());
    ASSERT_TRUE(instance->Ok());
    ASSERT_EQ(instance->controller->setComponentHandler(&handler), kResultTrue);
    view = instance->controller->createView(ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setFrame(&frame), kResultTrue);
  }

  void TearDown() override
  {
    if (view)
    {
      view->removed();
      view->setFrame(nullptr);
      view->release();
    }
    instance.reset();
    if (display)
    {
      XDestroyWindow(display, parent);
      XCloseDisplay(display);
    }
  }

  // The module the instance comes from: null for the built bundle.
  virtual IPluginFactory* Factory() { return nullptr; }

  tresult Attach(IPlugView* target = nullptr)
  {
    return (target ? target : view)->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID);
  }

  std::vector<Window> Children()
  {
    XSync(display, False);
    Window root = 0, parentOfParent = 0, *children = nullptr;
    unsigned int n = 0;
    std::vector<Window> result;
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &n))
    {
      result.assign(children, children + n);
      if (children) XFree(children);
    }
    return result;
  }

  Window EditorWindow()
  {
    const std::vector<Window> children = Children();
    return children.size() == 1 ? children[0] : 0;
  }

  Window Focus()
  {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
  }

  LICE_MemBitmap Grab(Window window) { return XEvents::Grab(display, window, kEditorW, kEditorH); }
  void SendButton(int type, int x, int y, unsigned int button, unsigned int state, Time time)
  {
    XEvents::SendButton(display, EditorWindow(), type, x, y, button, state, time);
  }
  void SendMotion(int x, int y, unsigned int state, Time time)
  {
    XEvents::SendMotion(display, EditorWindow(), x, y, state, time);
  }
  void SendKey(KeySym key, Time time) { XEvents::SendKey(display, EditorWindow(), key, time); }

  // Hands what was sent to the view through the host's run loop.
  void Deliver()
  {
    XSync(display, False);
    EXPECT_TRUE(frame.PumpEvents(kWaitMs)) << "the view's connection received nothing";
  }

  void Click(int x, int y, Time time, unsigned int button = Button1, unsigned int state = 0)
  {
    SendButton(ButtonPress, x, y, button, state, time);
    SendButton(ButtonRelease, x, y, button, state | (button == Button1 ? Button1Mask : Button3Mask), time + 50);
    Deliver();
  }

  std::string EditKinds(ParamID id)
  {
    std::string kinds;
    for (const Edit& edit : handler.Edits())
      if (edit.id == id) kinds += edit.kind;
    return kinds;
  }

  Display* display = nullptr;
  Window parent = 0;
  HostApplication hostApp;
  ComponentHandler handler;
  HostFrame frame;
  std::unique_ptr<Instance> instance;
  IPlugView* view = nullptr;
};

TEST_F(EditorViewTest, OnlyTheEditorViewIsOffered)
{
  for (const char* name : {"", "Editor", "editor2", "wrapper"})
  {
    IPlugView* other = instance->controller->createView(name);
    EXPECT_EQ(other, nullptr) << name;
    if (other) other->release();
  }
  EXPECT_EQ(instance->controller->createView(nullptr), nullptr);

  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
  for (const char* type : {kPlatformTypeHWND, kPlatformTypeNSView, kPlatformTypeHIView, "", "X11"})
    EXPECT_EQ(view->isPlatformTypeSupported(type), kResultFalse) << type;
  EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);
}

TEST_F(EditorViewTest, SizeIsFixedAtTheEditorsSize)
{
  ViewRect size;
  ASSERT_EQ(view->getSize(&size), kResultTrue);
  EXPECT_EQ(size.getWidth(), kEditorW);
  EXPECT_EQ(size.getHeight(), kEditorH);
  EXPECT_EQ(view->canResize(), kResultFalse);
  EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);

  struct Case
  {
    ViewRect asked;
    ViewRect expected;
  };
  const Case cases[] = {
    {ViewRect(0, 0, 100, 100), ViewRect(0, 0, kEditorW, kEditorH)},
    {ViewRect(10, 20, 2000, 2000), ViewRect(10, 20, 10 + kEditorW, 20 + kEditorH)},
    {ViewRect(0, 0, kEditorW, kEditorH), ViewRect(0, 0, kEditorW, kEditorH)},
    {ViewRect(5, 5, 0, 0), ViewRect(5, 5, 5 + kEditorW, 5 + kEditorH)},
  };
  for (const Case& c : cases)
  {
    ViewRect r = c.asked;
    EXPECT_EQ(view->checkSizeConstraint(&r), kResultTrue);
    EXPECT_TRUE(r.left == c.expected.left && r.top == c.expected.top && r.right == c.expected.right &&
                r.bottom == c.expected.bottom)
      << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);

  ViewRect other(0, 0, 300, 300);
  EXPECT_EQ(view->onSize(&other), kResultFalse);
  ASSERT_EQ(view->getSize(&size), kResultTrue);
  EXPECT_EQ(size.getWidth(), kEditorW);
  EXPECT_EQ(size.getHeight(), kEditorH);
}

TEST_F(EditorViewTest, AttachedViewIsAChildWindowShowingTheEditor)
{
  ASSERT_EQ(Attach(), kResultTrue);

  ASSERT_EQ(frame.EventHandlers().size(), 1u);
  EXPECT_GE(frame.EventHandlers()[0].fd, 0);
  ASSERT_EQ(frame.Timers().size(), 1u);
  EXPECT_EQ(frame.Timers()[0].milliseconds, 40u);

  const Window window = EditorWindow();
  ASSERT_NE(window, 0ul) << "the parent has " << Children().size() << " children";
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
  EXPECT_EQ(attributes.width, kEditorW);
  EXPECT_EQ(attributes.height, kEditorH);
  EXPECT_EQ(attributes.x, 0);
  EXPECT_EQ(attributes.y, 0);
  EXPECT_EQ(attributes.map_state, IsViewable);

  ReferencePlug reference = MakeReference();
  const LICE_MemBitmap expected = Render(*reference);
  EXPECT_EQ(Differences(Grab(window), expected, kWholeEditor), "");
}

TEST_F(EditorViewTest, ExposedWindowIsRepainted)
{
  ASSERT_EQ(Attach(), kResultTrue);
  const Window window = EditorWindow();
  ASSERT_NE(window, 0ul);
  ReferencePlug reference = MakeReference();
  const LICE_MemBitmap expected = Render(*reference);

  // Unmapped, the host's window paints its own colour there; mapped again, the window keeps that
  // until the editor answers the exposure.
  XUnmapWindow(display, window);
  XMapWindow(display, window);
  XSync(display, False);
  const LICE_MemBitmap beforeEvents = Grab(window);
  EXPECT_NE(Differences(beforeEvents, expected, kWholeEditor), "");
  Deliver();
  EXPECT_EQ(Differences(Grab(window), expected, kWholeEditor), "");
}

TEST_F(EditorViewTest, ClickOnTheReferenceSwitchTogglesItThroughTheHost)
{
  ASSERT_EQ(Attach(), kResultTrue);
  const Window window = EditorWindow();
  ASSERT_NE(window, 0ul);
  ASSERT_EQ(instance->Get(kRefSource), 0.);
  ReferencePlug reference = MakeReference();

  Click(kSwitchX, kSwitchY, 1000);
  EXPECT_EQ(instance->Get(kRefSource), 1.);
  EXPECT_EQ(EditKinds(kRefSource), "bpe");
  const std::vector<Edit> edits = handler.Edits();
  for (const Edit& edit : edits)
    if (edit.kind == 'p' && edit.id == kRefSource)
    {
      EXPECT_EQ(edit.value, 1.);
    }

  // The timer paints what changed; the switch then looks as the same click makes it look here.
  frame.FireTimers();
  reference->GetGUI()->OnMouseDown(kSwitchX, kSwitchY, kLeft);
  reference->GetGUI()->OnMouseUp(kSwitchX, kSwitchY, kLeft);
  const LICE_MemBitmap expected = Render(*reference);
  const LICE_MemBitmap shown = Grab(window);
  EXPECT_EQ(Differences(shown, expected, kSwitchRect), "");
  EXPECT_EQ(Differences(shown, expected, kWholeEditor), "");

  // A second click, well after the first, is a click of its own.
  Click(kSwitchX, kSwitchY, 3000);
  EXPECT_EQ(instance->Get(kRefSource), 0.);
  EXPECT_EQ(EditKinds(kRefSource), "bpebpe");
}

TEST_F(EditorViewTest, HostChangesShowAtTheNextTimerStep)
{
  ASSERT_EQ(Attach(), kResultTrue);
  const Window window = EditorWindow();
  ASSERT_NE(window, 0ul);
  ReferencePlug reference = MakeReference();
  const LICE_MemBitmap before = Render(*reference);

  ASSERT_EQ(instance->controller->setParamNormalized(kRefSource, 1.), kResultTrue);
  EXPECT_EQ(Differences(Grab(window), before, kWholeEditor), "") << "painted before the timer";

  frame.FireTimers();
  ASSERT_EQ(reference->setParamNormalized(kRefSource, 1.), kResultTrue);
  const LICE_MemBitmap after = Render(*reference);
  ASSERT_NE(Differences(before, after, kSwitchRect), "");
  EXPECT_EQ(Differences(Grab(window), after, kWholeEditor), "");
}

TEST_F(EditorViewTest, MouseGesturesReachTheKnob)
{
  ASSERT_EQ(Attach(), kResultTrue);
  ASSERT_NE(EditorWindow(), 0ul);
  // The same gestures given to the editor here directly must leave the same value.
  ReferencePlug reference = MakeReference();
  IGraphics* editor = reference->GetGUI();
  const ParamValue start = instance->Get(kRefAttack);
  ASSERT_EQ(reference->getParamNormalized(kRefAttack), start);

  // Drags up by 32 pixels, plain and with shift (ten times finer).
  Time time = 1000;
  ParamValue before = start;
  double plainChange = 0.;
  for (const unsigned int state : {0u, static_cast<unsigned int>(ShiftMask)})
  {
    const IMouseMod mod(true, false, state == ShiftMask);
    SendButton(ButtonPress, kKnobX, kKnobY, Button1, state, time);
    SendMotion(kKnobX, kKnobY - 32, state | Button1Mask, time + 10);
    SendButton(ButtonRelease, kKnobX, kKnobY - 32, Button1, state | Button1Mask, time + 20);
    Deliver();
    editor->OnMouseDown(kKnobX, kKnobY, mod);
    editor->OnMouseDrag(kKnobX, kKnobY - 32, mod);
    editor->OnMouseUp(kKnobX, kKnobY - 32, mod);
    const ParamValue after = instance->Get(kRefAttack);
    EXPECT_EQ(after, reference->getParamNormalized(kRefAttack)) << "state " << state;
    EXPECT_GT(after, before) << "state " << state;
    if (state == 0) plainChange = after - before;
    else EXPECT_LT(after - before, plainChange / 2);
    before = after;
    time += 2000;
  }
  const std::string kinds = EditKinds(kRefAttack);
  ASSERT_GE(kinds.size(), 6u);
  EXPECT_EQ(kinds.substr(0, 1), "b");
  EXPECT_EQ(kinds.substr(kinds.size() - 1), "e");

  // Wheel: a step up, then two down.
  SendButton(ButtonPress, kKnobX, kKnobY, Button4, 0, time);
  SendButton(ButtonRelease, kKnobX, kKnobY, Button4, 0, time + 1);
  Deliver();
  editor->OnMouseWheel(kKnobX, kKnobY, IMouseMod(), 1);
  EXPECT_EQ(instance->Get(kRefAttack), reference->getParamNormalized(kRefAttack));
  EXPECT_GT(instance->Get(kRefAttack), before);
  SendButton(ButtonPress, kKnobX, kKnobY, Button5, 0, time + 100);
  SendButton(ButtonPress, kKnobX, kKnobY, Button5, 0, time + 200);
  Deliver();
  editor->OnMouseWheel(kKnobX, kKnobY, IMouseMod(), -1);
  editor->OnMouseWheel(kKnobX, kKnobY, IMouseMod(), -1);
  EXPECT_EQ(instance->Get(kRefAttack), reference->getParamNormalized(kRefAttack));
  EXPECT_LT(instance->Get(kRefAttack), before);

  // Two quick presses in one place are a double click: back to the declared default.
  Click(kKnobX, kKnobY, time + 5000);
  Click(kKnobX, kKnobY, time + 5100);
  EXPECT_DOUBLE_EQ(instance->Get(kRefAttack), start);
}

TEST_F(EditorViewTest, PressesFarApartInTimeOrPlaceAreSingleClicks)
{
  ASSERT_EQ(Attach(), kResultTrue);
  ASSERT_NE(EditorWindow(), 0ul);
  // Each single click toggles the switch once with a gesture of its own; a double click would
  // toggle it without one.
  struct Case
  {
    Time secondAt;
    int dx;
  };
  for (const Case& c : {Case{1000 + 600, 0}, Case{1000 + 100, 10}})
  {
    const std::string before = EditKinds(kRefSource);
    Click(kSwitchX, kSwitchY, 1000);
    Click(kSwitchX + c.dx, kSwitchY, c.secondAt);
    EXPECT_EQ(EditKinds(kRefSource), before + "bpebpe") << c.secondAt << " " << c.dx;
    EXPECT_EQ(instance->Get(kRefSource), 0.);
    Click(kSwitchX, kSwitchY, 90000); // far from every other press: ends any double-click run
    Click(kSwitchX, kSwitchY, 180000);
  }
}

TEST_F(EditorViewTest, GateCaptionOpensAnEditBoxInTheWindow)
{
  ASSERT_EQ(Attach(), kResultTrue);
  const Window window = EditorWindow();
  ASSERT_NE(window, 0ul);
  ASSERT_DOUBLE_EQ(instance->Plain(kGateLevel), -20.);

  // The gate follows the internal reference only; greyed, its caption ignores the mouse.
  Click(kGateCaptionX, kGateCaptionY, 500);
  EXPECT_EQ(EditKinds(kGateLevel), "");
  Click(kSwitchX, kSwitchY, 700);
  frame.FireTimers();
  XSetInputFocus(display, parent, RevertToParent, CurrentTime);
  Click(kGateCaptionX, kGateCaptionY, 1000);
  // A white box with the value, over the caption, and the keyboard while it is open.
  const LICE_MemBitmap open = Grab(window);
  EXPECT_EQ(open.getPixel(kGateCaptionX - 24, kGateCaptionY - 6) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(Focus(), window);

  Time time = 2000;
  for (int i = 0; i < 4; ++i) SendKey(XK_BackSpace, time++);
  for (KeySym key : {XK_minus, XK_3, XK_5, XK_Return}) SendKey(key, time++);
  Deliver();
  EXPECT_DOUBLE_EQ(instance->Plain(kGateLevel), -35.);
  EXPECT_EQ(EditKinds(kGateLevel), "bebpe");
  EXPECT_EQ(Focus(), parent) << "the keyboard stays with the editor";

  // Closed again: the caption shows the new value, as it does here for the same value.
  frame.FireTimers();
  ReferencePlug reference = MakeReference();
  reference->GetGUI()->OnMouseDown(kSwitchX, kSwitchY, kLeft);
  reference->GetGUI()->OnMouseUp(kSwitchX, kSwitchY, kLeft);
  ASSERT_EQ(reference->setParamNormalized(kGateLevel, instance->Get(kGateLevel)), kResultTrue);
  EXPECT_EQ(Differences(Grab(window), Render(*reference), kWholeEditor), "");
}

TEST_F(EditorViewTest, RemovedDestroysTheWindowAndTheViewAttachesAgain)
{
  for (int round = 0; round < 2; ++round)
  {
    ASSERT_EQ(Attach(), kResultTrue) << "round " << round;
    ASSERT_NE(EditorWindow(), 0ul);
    EXPECT_EQ(Attach(), kResultFalse) << "attached twice";
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(frame.EventHandlers().empty());
    EXPECT_TRUE(frame.Timers().empty());
    EXPECT_EQ(frame.Refs(), 1u) << "the view keeps a reference to the run loop";
  }
  EXPECT_EQ(view->removed(), kResultOk) << "a second removal is harmless";

  // The editor stays usable in a window of a new view.
  view->setFrame(nullptr);
  view->release();
  view = instance->controller->createView(ViewType::kEditor);
  ASSERT_NE(view, nullptr);
  view->setFrame(&frame);
  ASSERT_EQ(Attach(), kResultTrue);
  Click(kSwitchX, kSwitchY, 1000);
  EXPECT_EQ(instance->Get(kRefSource), 1.);
}

TEST_F(EditorViewTest, AttachWithoutWhatItNeedsIsRefused)
{
  HostFrame withoutRunLoop(false);
  struct Case
  {
    const char* what;
    IPlugFrame* frame;
    void* parent;
    const char* type;
  };
  const Case cases[] = {
    {"a frame without a run loop", &withoutRunLoop, reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID},
    {"no frame", nullptr, reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID},
    {"another platform", &frame, reinterpret_cast<void*>(parent), kPlatformTypeHWND},
    {"no type", &frame, reinterpret_cast<void*>(parent), nullptr},
    {"no parent", &frame, nullptr, kPlatformTypeX11EmbedWindowID},
    {"a parent that is no window", &frame, reinterpret_cast<void*>(0x3FFFFFFul), kPlatformTypeX11EmbedWindowID},
  };
  for (const Case& c : cases)
  {
    view->setFrame(c.frame);
    EXPECT_EQ(view->attached(c.parent, c.type), kResultFalse) << c.what;
    EXPECT_TRUE(Children().empty()) << c.what;
    EXPECT_TRUE(frame.EventHandlers().empty()) << c.what;
    EXPECT_TRUE(frame.Timers().empty()) << c.what;
    EXPECT_EQ(withoutRunLoop.Refs(), 1u) << c.what;
    EXPECT_EQ(view->removed(), kResultOk) << c.what;
  }

  // One editor shows in one window at a time: a second view waits until the first is removed.
  view->setFrame(&frame);
  ASSERT_EQ(Attach(), kResultTrue);
  IPlugView* second = instance->controller->createView(ViewType::kEditor);
  ASSERT_NE(second, nullptr);
  HostFrame secondFrame;
  second->setFrame(&secondFrame);
  EXPECT_EQ(Attach(second), kResultFalse);
  EXPECT_EQ(Children().size(), 1u);
  view->removed();
  EXPECT_EQ(Attach(second), kResultTrue);
  EXPECT_EQ(Children().size(), 1u);
  second->removed();
  second->release();
}

// The bundle copied to another folder under another name, with some of its images left out: the
// instance and its view come from the copy's module.
class BundleCopyViewTest : public EditorViewTest
{
protected:
  virtual std::vector<std::string> LeftOut() const { return {}; }

  void SetUp() override
  {
    ASSERT_FALSE(scratch.Path().empty());
    const std::string copy = CopyBundle(BundlePath(), scratch.Path(), "Moved Rider.vst3", LeftOut());
    ASSERT_FALSE(copy.empty());
    module = std::make_unique<PluginModule>(copy);
    ASSERT_TRUE(module->Loaded()) << module->Error();
    ASSERT_TRUE(LICE_LoadPNG((BundlePath() + "/Contents/Resources/bkg.png").c_str(), &background));
    EditorViewTest::SetUp();
  }

  void TearDown() override
  {
    EditorViewTest::TearDown();
    module.reset();
  }

  IPluginFactory* Factory() override { return module ? module->Factory() : nullptr; }

  ScratchFolder scratch;
  std::unique_ptr<PluginModule> module;
  LICE_MemBitmap background;
};

// Left of the knobs no control lies: the background image shows.
const IRECT kLeftMargin(0, 0, 20, kEditorH);

TEST_F(BundleCopyViewTest, FindsItsImagesByItsIdentifierWhereverItLies)
{
  ASSERT_EQ(Attach(), kResultTrue);
  const Window window = EditorWindow();
  ASSERT_NE(window, 0ul);
  const LICE_MemBitmap shown = Grab(window);
  EXPECT_EQ(Differences(shown, background, kLeftMargin), "");
  ReferencePlug reference = MakeReference();
  EXPECT_EQ(Differences(shown, Render(*reference), kWholeEditor), "");
}

class BundleWithoutKnobImageViewTest : public BundleCopyViewTest
{
protected:
  std::vector<std::string> LeftOut() const override { return {"knob.png"}; }
};

TEST_F(BundleWithoutKnobImageViewTest, OpensItsEditorWithTheBackgroundWhereTheKnobsWere)
{
  ASSERT_EQ(Attach(), kResultTrue);
  const Window window = EditorWindow();
  ASSERT_NE(window, 0ul);
  const LICE_MemBitmap shown = Grab(window);
  EXPECT_EQ(Differences(shown, background, kKnobRect), "") << "a knob or its caption is drawn";
  ReferencePlug reference = MakeReference();
  EXPECT_EQ(Differences(shown, Render(*reference), kSwitchRect), "");

  // Where the knob was, a click does nothing; the rest of the editor works.
  Click(kKnobX, kKnobY, 1000);
  EXPECT_EQ(EditKinds(kRefAttack), "");
  Click(kSwitchX, kSwitchY, 3000);
  EXPECT_EQ(instance->Get(kRefSource), 1.);
}
} // namespace
