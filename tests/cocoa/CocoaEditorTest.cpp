// The editor's Cocoa view as a macOS host sees it, through GNUstep's AppKit: the test bundle's
// module loaded with dlopen, its view attached to the content view of an NSWindow on a private X
// server, the host's run loop run here, the mouse and the keys sent with xdotool, what the window
// shows read from the X server. The same editor built in this process gives the picture the window
// must show and the values the same gestures must leave.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Bundle.h"
#include "CocoaClassNames.h"
#include "CreatePluginInstance.h"
#include "EditorViewCocoa.h"
#include "HostFrame.h"
#include "HostObjects.h"
#include "IGraphics.h"
#include "KalvixLevrider.h"
#include "LocalPlug.h"
#include "ObjcHost.h"
#include "ParameterIds.h"
#include "PluginHost.h"
#include "PromptPlug.h"
#include "WineHost.h"
#include "XvfbServer.h"
#include "lice.h"
#include "lice_text.h"

// Xlib last: its macros (None, Bool, Status, True, False) would reach the headers above.
#include "XEvents.h"

using namespace TestHost;
using ObjcHost::Id;
using WineEditor::Xdo;

namespace
{
constexpr int kEditorW = 480, kEditorH = 520;
const IRECT kWholeEditor(0, 0, kEditorW, kEditorH);
constexpr int kSettleMs = 5000; // bounds a wait for what the window is already doing
constexpr int kStepMs = 150;    // the run loop after a gesture: a few of the editor's timer periods
constexpr int kApartMs = 600;   // presses further apart than a double click

// Places in the editor.
constexpr int kSwitchX = 174, kSwitchY = 27;           // "Reference source"
constexpr int kKnobX = 57, kKnobY = 80;                // "Ref. Attack", above its caption
const IRECT kRefKnobs(25, 69, 89, 133);                // that knob
constexpr int kGateCaptionX = 324, kGateCaptionY = 27; // "Gate Level" caption
constexpr int kEmptyX = 300, kEmptyY = 160;            // background only

std::string Arg(int value)
{
  return std::to_string(value);
}


// The same editor built in this process, with the test bundle's images and fonts.
LocalPlug Local()
{
  static HostApplication localHost;
  static const Bundles::BundleHolder bundle(Bundles::Open(KALVIX_COCOA_BUNDLE));
  LICE_Font::SetDirectory(KALVIX_COCOA_BUNDLE "/Contents/Resources");
  LocalPlug plug(CreatePluginInstance());
  EXPECT_EQ(plug->initialize(&localHost), kResultOk);
  return plug;
}

// AppKit's application object, made once the test's X server runs.
class ApplicationEnvironment : public testing::Environment
{
public:
  void SetUp() override
  {
    std::string why;
    bool missing = false;
    if (!TestXServerReady(&why, &missing)) return;
    notifications = std::make_unique<ObjcHost::NotificationServer>();
    if (!notifications->Start(&error)) return;
    started = ObjcHost::StartApplication();
    if (!started) error = "AppKit did not start on the test's display";
  }
  void TearDown() override { notifications.reset(); }

  std::unique_ptr<ObjcHost::NotificationServer> notifications;
  bool started = false;
  std::string error;
};
ApplicationEnvironment* gApplication = nullptr;

class CocoaEditorTest : public testing::Test
{
protected:
  void SetUp() override
  {
    if (!UseTestXServer()) return;
    ASSERT_TRUE(gApplication && gApplication->started) << (gApplication ? gApplication->error : "");
    instance = std::make_unique<Instance>(&hostApp);
    ASSERT_TRUE(instance->Ok());
    ASSERT_EQ(instance->controller->setComponentHandler(&handler), kResultTrue);
  }

  void TearDown() override
  {
    Close();
    instance.reset();
  }

  // The view in a fresh window, drawn.
  void Open()
  {
    view = instance->controller->createView(ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setFrame(&frame), kResultTrue);
    window = ObjcHost::MakeWindow(kEditorW, kEditorH);
    ASSERT_NE(window, nullptr);
    ObjcHost::Pool pool;
    ASSERT_EQ(view->attached(ObjcHost::ContentView(window), kPlatformTypeNSView), kResultTrue);
    ObjcHost::Pump(kStepMs);
  }

  void Close()
  {
    if (view)
    {
      ObjcHost::Pool pool;
      view->removed();
      view->setFrame(nullptr);
      view->release();
    }
    view = nullptr;
    ObjcHost::CloseWindow(window);
    window = nullptr;
  }

  Id Content() { return ObjcHost::ContentView(window); }
  Id EditorView() { return ObjcHost::SubviewCount(Content()) == 1 ? ObjcHost::Subview(Content(), 0) : nullptr; }
  // The value prompt's text field, or null.
  Id EditField()
  {
    Id editor = EditorView();
    for (int i = 0; editor && i < ObjcHost::SubviewCount(editor); ++i)
    {
      Id sub = ObjcHost::Subview(editor, i);
      if (ObjcHost::IsKindOf(sub, "NSTextField")) return sub;
    }
    return nullptr;
  }

  // xdotool, then the host's run loop long enough for the view to hand everything on.
  void Xdotool(const std::vector<std::string>& args)
  {
    ASSERT_TRUE(Xdo(args)) << "xdotool failed";
    ObjcHost::Pump(kStepMs);
  }
  void Click(int x, int y, int button = 1) { Xdotool({"mousemove", Arg(x), Arg(y), "click", Arg(button)}); }
  void Apart() { ObjcHost::Pump(kApartMs); }

  LICE_MemBitmap Screen() { return XEvents::GrabScreen(kEditorW, kEditorH); }

  // The editor in the plug-in's current state, painted offscreen.
  LICE_MemBitmap Reference()
  {
    if (!reference) reference = Local();
    MemoryStream state;
    EXPECT_EQ(instance->controller->getState(&state), kResultOk);
    state.Rewind();
    EXPECT_EQ(static_cast<IEditController*>(reference.get())->setState(&state), kResultOk);
    reference->GetGUI()->DrawAll();
    return *reference->GetGUI()->GetDrawBitmap();
  }

  // What the screen shows once the window has caught up, against the picture.
  std::string ScreenMismatch(const LICE_MemBitmap& expected, const IRECT& area = kWholeEditor)
  {
    std::string mismatch = XEvents::Differences(Screen(), expected, area);
    for (int waited = 0; !mismatch.empty() && waited < kSettleMs; waited += kStepMs)
    {
      ObjcHost::Pump(kStepMs);
      mismatch = XEvents::Differences(Screen(), expected, area);
    }
    return mismatch;
  }

  std::string Edits(ParamID id)
  {
    std::string kinds;
    for (const Edit& edit : handler.Edits())
      if (edit.id == id) kinds += edit.kind;
    return kinds;
  }

  HostApplication hostApp;
  ComponentHandler handler;
  HostFrame frame{false};
  std::unique_ptr<Instance> instance;
  IPlugView* view = nullptr;
  Id window = nullptr;
  LocalPlug reference;
};

TEST_F(CocoaEditorTest, ClassesCarryTheBuildsSuffixInTheRuntime)
{
  ASSERT_TRUE(SharedModule().Loaded()) << SharedModule().Error();
  struct Case
  {
    const char* base;
    const char* superclass;
  };
  const Case cases[] = {{"IGraphicsCocoa", "NSView"},
                        {"IGraphicsMenuRcvr", "NSObject"},
                        {"IGraphicsNSMenu", "NSMenu"},
                        {"CocoaFormatter", "NSFormatter"},
                        {"CustomCocoaWindow", "NSWindow"}};
  ASSERT_EQ(std::size(cases), std::size(CocoaClassNames::kBaseNames));
  for (const Case& c : cases)
  {
    const std::string name = std::string(c.base) + "_vKalvixLevrider_vst3";
    Id cls = ObjcHost::Class(name.c_str());
    ASSERT_NE(cls, nullptr) << name;
    const unsigned char inherits =
      ObjcHost::Send<unsigned char, Id>(cls, "isSubclassOfClass:", ObjcHost::Class(c.superclass));
    EXPECT_TRUE(inherits) << name << " on " << c.superclass;
    EXPECT_EQ(ObjcHost::Class(c.base), nullptr) << "the plain name " << c.base << " is taken";
  }
}

TEST_F(CocoaEditorTest, ViewAttachesOnlyToAnNSViewAndShowsTheSurface)
{
  view = instance->controller->createView(ViewType::kEditor);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeNSView), kResultTrue);
  for (const char* other : {kPlatformTypeX11EmbedWindowID, kPlatformTypeHWND, kPlatformTypeUIView, ""})
    EXPECT_EQ(view->isPlatformTypeSupported(other), kResultFalse) << other;
  view->release();
  view = nullptr;

  Open();
  ASSERT_NE(EditorView(), nullptr) << "the content view holds the editor's view, and only it";
  EXPECT_EQ(ObjcHost::ClassName(EditorView()), "IGraphicsCocoa_vKalvixLevrider_vst3");
  const ObjcHost::Rect frameRect = ObjcHost::Frame(EditorView());
  EXPECT_EQ(frameRect.w, kEditorW);
  EXPECT_EQ(frameRect.h, kEditorH);
  EXPECT_EQ(view->attached(ObjcHost::ContentView(window), kPlatformTypeNSView), kResultFalse) << "attached twice";
  EXPECT_EQ(ScreenMismatch(Reference()), "");

  // A change from the host shows at the editor's next timer step.
  instance->controller->setParamNormalized(kPeakRms, 1.);
  EXPECT_EQ(ScreenMismatch(Reference()), "");
}

TEST_F(CocoaEditorTest, InternalReferenceGreysTheReferenceKnobs)
{
  Open();
  const LICE_MemBitmap external = Screen();
  Click(kSwitchX, kSwitchY);
  ASSERT_EQ(instance->Get(kRefSource), 1.);
  EXPECT_EQ(Edits(kRefSource), "bpe");
  const LICE_MemBitmap internal = Reference();
  EXPECT_EQ(ScreenMismatch(internal), "");
  EXPECT_NE(XEvents::Differences(external, internal, kRefKnobs), "") << "the knob looks the same greyed";

  // A greyed knob ignores the mouse.
  const double attack = instance->Get(kRefAttack);
  Xdotool({"mousemove", Arg(kKnobX), Arg(kKnobY), "mousedown", "1", "mousemove", Arg(kKnobX), Arg(kKnobY - 30),
           "mouseup", "1"});
  EXPECT_EQ(instance->Get(kRefAttack), attack);
}

TEST_F(CocoaEditorTest, KnobFollowsDragsAndTheWheel)
{
  Open();
  LocalPlug local = Local();
  IGraphics* gui = local->GetGUI();
  const double start = instance->Get(kRefAttack);
  ASSERT_EQ(start, local->getParamNormalized(kRefAttack));

  // Up by 32 pixels, plain and with Shift (ten times finer).
  for (const char* key : {"", "shift"})
  {
    Xdotool(XEvents::XdotoolDrag(kKnobX, kKnobY, kKnobX, kKnobY - 32, key));
    const IMouseMod mod(true, false, *key != 0);
    gui->OnMouseDown(kKnobX, kKnobY, mod);
    gui->OnMouseDrag(kKnobX, kKnobY - 32, mod);
    gui->OnMouseUp(kKnobX, kKnobY - 32, mod);
    EXPECT_EQ(instance->Get(kRefAttack), local->getParamNormalized(kRefAttack)) << "drag with '" << key << "'";
    Apart();
  }
  EXPECT_GT(instance->Get(kRefAttack), start);
  EXPECT_EQ(Edits(kRefAttack).substr(0, 3), "bpp") << "a drag is one gesture of changes";

  // The wheel: two steps up, one down.
  const double beforeWheel = instance->Get(kRefAttack);
  Xdotool({"mousemove", Arg(kKnobX), Arg(kKnobY), "click", "4", "click", "4", "click", "5"});
  for (int steps : {1, 1, -1}) gui->OnMouseWheel(kKnobX, kKnobY, IMouseMod(), steps);
  EXPECT_GT(instance->Get(kRefAttack), beforeWheel);
  EXPECT_EQ(instance->Get(kRefAttack), local->getParamNormalized(kRefAttack)) << "wheel";
  EXPECT_EQ(ScreenMismatch(Reference()), "");
}

TEST_F(CocoaEditorTest, GateCaptionPromptTakesTypedText)
{
  Open();
  ASSERT_EQ(instance->Plain(kGateLevel), -20.);
  Click(kSwitchX, kSwitchY); // the gate is live with the internal reference only
  ASSERT_EQ(instance->Get(kRefSource), 1.);

  struct Case
  {
    const char* what;
    std::vector<std::string> keys;
    bool clickAway; // end with a press elsewhere in the editor
    double expected;
    const char* edits; // of the case, the opening click's gesture included
  };
  const Case cases[] = {
    {"Escape drops the edit", {"BackSpace", "1", "2", "Escape"}, false, -20., "be"},
    {"Return commits", {"BackSpace", "BackSpace", "BackSpace", "minus", "3", "5", "Return"}, false, -35., "bebpe"},
    {"a press elsewhere commits", {"BackSpace", "2"}, true, -32., "bebpe"},
  };
  for (const Case& c : cases)
  {
    const std::string before = Edits(kGateLevel);
    Apart();
    Click(kGateCaptionX, kGateCaptionY);
    Id field = EditField();
    ASSERT_NE(field, nullptr) << c.what << ": no text field";
    const ObjcHost::Rect r = ObjcHost::Frame(field);
    EXPECT_TRUE(r.x <= kGateCaptionX && kGateCaptionX < r.x + r.w && r.y <= kGateCaptionY &&
                kGateCaptionY < r.y + r.h)
      << c.what << ": the field lies over the caption";

    std::vector<std::string> keys{"key", "--delay", "30"};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    Xdotool(keys);
    if (c.clickAway) Click(kEmptyX, kEmptyY);
    EXPECT_EQ(EditField(), nullptr) << c.what << ": the field stays";
    EXPECT_EQ(instance->Plain(kGateLevel), c.expected) << c.what;
    EXPECT_EQ(Edits(kGateLevel), before + c.edits) << c.what;
  }
  EXPECT_EQ(ScreenMismatch(Reference()), "") << "the caption shows the value";
}

TEST_F(CocoaEditorTest, RemovedLeavesNothingBehindAndTheEditorOpensAgain)
{
  for (int round = 0; round < 3; ++round)
  {
    Open();
    Id editor = ObjcHost::Retain(EditorView());
    ASSERT_NE(editor, nullptr) << "round " << round;
    {
      ObjcHost::Pool pool;
      EXPECT_EQ(view->removed(), kResultOk);
    }
    EXPECT_EQ(ObjcHost::SubviewCount(Content()), 0) << "round " << round;
    view->setFrame(nullptr);
    view->release();
    view = nullptr;
    ObjcHost::Pump(kStepMs);
    // Neither the window, nor the editor's timer, nor a pool holds it any longer.
    EXPECT_EQ(ObjcHost::RetainCount(editor), 1ul) << "round " << round;
    ObjcHost::Release(editor);
    Close();
  }

  // Still the same editor: it opens, shows itself and takes a click.
  Open();
  Click(kSwitchX, kSwitchY);
  EXPECT_EQ(instance->Get(kRefSource), 1.);
  EXPECT_EQ(ScreenMismatch(Reference()), "");
}

// Runs a command and returns its output.
std::string Output(const std::string& command)
{
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r"))
  {
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// A value of xdotool's "KEY=value" lines.
int ShellValue(const std::string& shell, const char* key)
{
  const std::string text = "\n" + shell, tag = std::string("\n") + key + "=";
  const size_t at = text.find(tag);
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + tag.size());
}

// The colour of one pixel of the screen.
LICE_pixel PixelAt(int x, int y)
{
  return XEvents::GrabScreen(x + 1, y + 1).getPixel(x, y) & 0xFFFFFFu;
}

// The ids of the windows the screen shows.
std::set<std::string> VisibleWindows()
{
  std::istringstream ids(Output("xdotool search --onlyvisible --name '' 2>/dev/null"));
  std::set<std::string> result;
  for (std::string id; ids >> id;) result.insert(id);
  return result;
}

// A prompt's menu runs a loop of its own on the main thread, from the press that opens it. This
// helper makes the gesture meanwhile: it presses at a place, waits for the menu's window, moves to
// the middle of an item (the rows are a title and the items, of equal height), or beside the menu
// for none, and releases there.
class MenuGesture
{
public:
  MenuGesture(int pressX, int pressY, int item, int items) : mBefore(VisibleWindows())
  {
    mThread = std::thread([=] {
      Xdo({"mousemove", Arg(pressX), Arg(pressY), "mousedown", "1"});
      MoveToItem(item, items);
      Xdo({"mouseup", "1"});
      mDone = true;
    });
  }
  ~MenuGesture() { mThread.join(); }
  MenuGesture(const MenuGesture&) = delete;
  MenuGesture& operator=(const MenuGesture&) = delete;
  bool Done() const { return mDone; }

private:
  void MoveToItem(int item, int items)
  {
    for (int waited = 0; waited < kSettleMs; waited += 50)
    {
      for (const std::string& id : VisibleWindows())
        if (!mBefore.count(id))
        {
          const std::string shell = Output("xdotool getwindowgeometry --shell " + id);
          const int x = ShellValue(shell, "X"), y = ShellValue(shell, "Y");
          const int w = ShellValue(shell, "WIDTH"), h = ShellValue(shell, "HEIGHT");
          const double row = static_cast<double>(h) / (items + 1);
          const int atX = item < 0 ? x + w + 40 : x + w / 2;
          const int atY = item < 0 ? y + h / 2 : y + static_cast<int>(row * (item + 1.5));
          const LICE_pixel unlit = PixelAt(x + 4, atY);
          Xdo({"mousemove", Arg(atX), Arg(atY)});
          // Released once the menu shows the item lit: the menu has seen the pointer there.
          for (int lit = 0; item >= 0 && PixelAt(x + 4, atY) == unlit && lit < kSettleMs; lit += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          return;
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  std::set<std::string> mBefore;
  std::atomic<bool> mDone{false};
  std::thread mThread;
};

// A small editor whose caption prompts with a menu of its parameter's texts, shown by the Cocoa
// layer built into this host under another plug-in's names.
TEST_F(CocoaEditorTest, MenuPromptPicksAnItemOrGoesAway)
{
  // The menu of a prompt: the texts, the current one checked, each item telling the receiver.
  {
    ObjcHost::Pool pool;
    IPrompt prompt;
    prompt.mIsMenu = true;
    prompt.mItems = {"Ignore", "Read", "Write"};
    prompt.mCheckedItem = 1;
    Id receiver =
      ObjcHost::Send(ObjcHost::Send(ObjcHost::Class("IGraphicsMenuRcvr_vPromptPlug_test"), "alloc"), "init");
    Id menu = ObjcHost::Send<Id, const IPrompt*, Id>(
      ObjcHost::Send(ObjcHost::Class("IGraphicsNSMenu_vPromptPlug_test"), "alloc"), "initWithPrompt:receiver:", &prompt,
      receiver);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(ObjcHost::Send<long>(menu, "numberOfItems"), 3);
    for (long i = 0; i < 3; ++i)
    {
      Id item = ObjcHost::Send<Id, long>(menu, "itemAtIndex:", i);
      EXPECT_EQ(ObjcHost::Send<const char*>(ObjcHost::Send(item, "title"), "UTF8String"), prompt.mItems[i]);
      EXPECT_EQ(ObjcHost::Send<long>(item, "state"), i == 1 ? 1 : 0) << "item " << i;
    }
    EXPECT_EQ(ObjcHost::Send<int>(receiver, "picked"), -1);
    ObjcHost::Send<void, long>(menu, "performActionForItemAtIndex:", 2);
    EXPECT_EQ(ObjcHost::Send<int>(receiver, "picked"), 2);
    ObjcHost::Release(menu);
    ObjcHost::Release(receiver);
  }

  PromptPlug small;
  window = ObjcHost::MakeWindow(PromptPlug::kW, PromptPlug::kH);
  ASSERT_NE(window, nullptr);
  EditorViewCocoa editor(*small.GetGUI());
  {
    ObjcHost::Pool pool;
    ASSERT_TRUE(editor.Open(ObjcHost::ContentView(window)));
  }
  EXPECT_EQ(ObjcHost::ClassName(editor.View()), "IGraphicsCocoa_vPromptPlug_test");
  ObjcHost::Pump(kStepMs);
  const int modeX = (PromptPlug::kModeCaption.L + PromptPlug::kModeCaption.R) / 2;
  const int modeY = (PromptPlug::kModeCaption.T + PromptPlug::kModeCaption.B) / 2;
  struct Case
  {
    const char* what;
    int item; // -1: a click beside the menu
    double expected;
    const char* kinds; // of the case, the opening click's gesture included
  };
  const Case cases[] = {{"the third item", 2, 2., "BEBIE"}, {"a click beside the menu", -1, 2., "BE"}};
  for (const Case& c : cases)
  {
    const std::string before = small.Kinds(PromptPlug::kMode);
    Apart();
    {
      MenuGesture gesture(modeX, modeY, c.item, 3);
      for (int waited = 0; !gesture.Done() && waited < 3 * kSettleMs; waited += 50) ObjcHost::Pump(50);
    }
    ObjcHost::Pump(kStepMs);
    EXPECT_EQ(small.GetParam(PromptPlug::kMode)->Value(), c.expected) << c.what;
    EXPECT_EQ(small.Kinds(PromptPlug::kMode), before + c.kinds) << c.what;
    EXPECT_FALSE(small.GetGUI()->HasPendingPrompt()) << c.what;
  }
  ObjcHost::Pool pool;
  editor.Close();
}

} // namespace

// Exits with 77 (skipped) when the machine lacks Xvfb or xdotool.
int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  for (const char* tool : {"Xvfb", "xdotool"})
    if (!WineEditor::OnPath(tool))
    {
      std::printf("skipped: %s is not installed (bash scripts/setup.sh installs it)\n", tool);
      return 77;
    }
  // The module under test is the Cocoa test bundle's.
  setenv("KALVIX_VST3_MODULE", KALVIX_COCOA_BUNDLE, 1);
  // After the X server's environment: AppKit connects to the display it points at.
  gApplication = static_cast<ApplicationEnvironment*>(testing::AddGlobalTestEnvironment(new ApplicationEnvironment));
  return RUN_ALL_TESTS();
}
