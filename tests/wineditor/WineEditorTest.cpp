// The Windows editor in a real window: the cross-built test host runs the Windows module under
// wine on a private X server; the mouse and the keys come from xdotool, what the window shows is
// read from the X server, and the host says what the plug-in made of it. The same gestures given
// to the editor built here in-process must leave the same values.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Bundle.h"
#include "CreatePluginInstance.h"
#include "HostObjects.h"
#include "IGraphics.h"
#include "KalvixLevrider.h"
#include "LocalPlug.h"
#include "ParameterIds.h"
#include "PluginHost.h"
#include "WineHost.h"
#include "XvfbServer.h"
#include "lice.h"

// Xlib last: its macros (None, Bool, Status, True, False) would reach the headers above.
#include "XEvents.h"

using namespace WineEditor;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kEditorW = 480, kEditorH = 520;
const IRECT kWholeEditor(0, 0, kEditorW, kEditorH);
constexpr int kSettleMs = 5000; // bounds a wait for what the window is already doing
// Windows takes two presses within half a second as a double click.
constexpr int kApartMs = 600;

// Places in the editor.
constexpr int kSwitchX = 174, kSwitchY = 27;             // "Reference source"
constexpr int kKnobX = 57, kKnobY = 80;                  // "Ref. Attack", above its caption
constexpr int kGateCaptionX = 324, kGateCaptionY = 27;   // "Gate Level" caption
constexpr int kAutomationY = 252;                        // "Automation" selector, areas of 66 pixels from 256
constexpr int kEmptyX = 300, kEmptyY = 160;              // background only

// How closely the window must show the surface: exactly. The reference is painted by the host
// program itself, with the same GDI text code under the same wine, so its glyphs carry the same
// antialiasing as the window's (text is never drawn into the window directly, only into the
// surface it shows); the picture then goes through wine's window surface to the X server's 24-bit
// visual, which keeps every colour. Any tolerance would only hide faults such as a swapped channel
// order, a stale area or a glyph drawn twice.
constexpr int kMaxChannelDelta = 0;
constexpr int kMaxOddPixels = 0;

// The architecture under test, from the command line.
WineSetup gSetup;

WineSetup SetupFor(const std::string& arch)
{
  WineSetup setup;
  setup.arch = arch;
  setup.script = KALVIX_WINE_SCRIPT;
  setup.prefix = arch == "x64" ? KALVIX_WINE_PREFIX_X64 : KALVIX_WINE_PREFIX_X86;
  setup.host = arch == "x64" ? KALVIX_WINE_EDITOR_HOST_X64 : KALVIX_WINE_EDITOR_HOST_X86;
  setup.bundle = arch == "x64" ? KALVIX_WINE_BUNDLE_X64 : KALVIX_WINE_BUNDLE_X86;
  return setup;
}

// Pixels whose colour differs by more than the tolerance, as text ("" when they match).
std::string Mismatch(const LICE_MemBitmap& shown, const LICE_MemBitmap& expected, const IRECT& area)
{
  int odd = 0, worst = 0;
  IRECT box(area.R, area.B, area.L, area.T);
  for (int y = area.T; y < area.B; ++y)
    for (int x = area.L; x < area.R; ++x)
    {
      const LICE_pixel a = shown.getPixel(x, y), b = expected.getPixel(x, y);
      const int delta = std::max({std::abs(LICE_GETR(a) - LICE_GETR(b)), std::abs(LICE_GETG(a) - LICE_GETG(b)),
                                  std::abs(LICE_GETB(a) - LICE_GETB(b))});
      if (delta == 0) continue;
      worst = std::max(worst, delta);
      ++odd;
      box = IRECT(std::min(box.L, x), std::min(box.T, y), std::max(box.R, x + 1), std::max(box.B, y + 1));
    }
  if (worst <= kMaxChannelDelta && odd <= kMaxOddPixels) return "";
  return std::to_string(odd) + " pixels differ, by up to " + std::to_string(worst) + ", within (" +
         std::to_string(box.L) + "," + std::to_string(box.T) + ")-(" + std::to_string(box.R) + "," +
         std::to_string(box.B) + ")";
}

std::string Arg(int value)
{
  return std::to_string(value);
}

// The prefix's server and programs run with this test's display while the tests run, and
// without a display again afterwards, for the Windows tests that need none.
class PrefixOnTestDisplay : public testing::Environment
{
public:
  void SetUp() override
  {
    if (UseTestXServer()) restarted = RunWineScript(gSetup, "restart", true) == 0;
  }
  void TearDown() override { RunWineScript(gSetup, "restart", false); }

  bool restarted = false;
};
PrefixOnTestDisplay* gPrefix = nullptr;

class WineEditorTest : public testing::Test
{
protected:
  void SetUp() override
  {
    if (!UseTestXServer()) return;
    ASSERT_TRUE(gPrefix && gPrefix->restarted) << "the wine prefix did not restart on the test's display";
    std::string why;
    ASSERT_TRUE(host.Start(gSetup, &why)) << why;
  }

  // Sends a command that must succeed; returns the words after "ok".
  std::vector<std::string> Ok(const std::string& command)
  {
    const std::string answer = host.Command(command);
    EXPECT_EQ(answer.substr(0, 2), "ok") << command << " -> \"" << answer << "\"";
    return WineHost::Words(answer);
  }
  std::string OkText(const std::string& command)
  {
    const std::vector<std::string> words = Ok(command);
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
  }
  double Number(const std::string& command)
  {
    const std::vector<std::string> words = Ok(command);
    return words.empty() ? -1e300 : std::stod(words[0]);
  }
  double Get(int id) { return Number("get " + Arg(id)); }
  double Plain(int id) { return Number("plain " + Arg(id)); }
  std::string Edits(int id) { return OkText("edits " + Arg(id)); }

  // Waits until the command answers as expected (the window is handling what it got).
  std::string WaitFor(const std::string& command, const std::string& expected, int limitMs = kSettleMs)
  {
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    std::string answer = host.Command(command);
    while (answer != expected && Clock::now() < deadline)
    {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      answer = host.Command(command);
    }
    return answer;
  }

  void Open()
  {
    const std::vector<std::string> words = Ok("open");
    ASSERT_FALSE(words.empty());
    Ok("sync");
  }

  // The mouse, through the X server, then enough time for wine to hand it on.
  void Xdotool(const std::vector<std::string>& args)
  {
    ASSERT_TRUE(Xdo(args));
    Ok("sync");
  }
  void Click(int x, int y, int button = 1)
  {
    Xdotool({"mousemove", Arg(x), Arg(y), "click", Arg(button)});
  }
  void Apart() { std::this_thread::sleep_for(std::chrono::milliseconds(kApartMs)); }

  LICE_MemBitmap Screen() { return XEvents::GrabScreen(kEditorW, kEditorH); }

  // The editor in the plug-in's current state, painted offscreen by the host program.
  LICE_MemBitmap Reference()
  {
    char dir[] = "/tmp/kalvix-wine-editor-XXXXXX";
    LICE_MemBitmap picture;
    if (!mkdtemp(dir)) return picture;
    const std::string path = std::string(dir) + "/reference.png";
    Ok("render " + WindowsPath(path));
    EXPECT_TRUE(LICE_LoadPNG(path.c_str(), &picture)) << path;
    unlink(path.c_str());
    rmdir(dir);
    return picture;
  }

  // What the screen shows once the window has caught up, against the picture.
  std::string ScreenMismatch(const LICE_MemBitmap& expected, const IRECT& area = kWholeEditor)
  {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kSettleMs);
    std::string mismatch = Mismatch(Screen(), expected, area);
    while (!mismatch.empty() && Clock::now() < deadline)
    {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      mismatch = Mismatch(Screen(), expected, area);
    }
    return mismatch;
  }

  // The same editor built here: the values the same gestures must leave.
  LocalPlug Local()
  {
    static TestHost::HostApplication localHost;
    // Its editor finds the images in the open bundle with its identifier: the built bundle.
    static const Bundles::BundleHolder bundle(Bundles::Open(TestHost::BundlePath().c_str()));
    LocalPlug plug(CreatePluginInstance());
    EXPECT_EQ(plug->initialize(&localHost), Steinberg::kResultOk);
    return plug;
  }

  WineHost host;
};

TEST_F(WineEditorTest, ViewFollowsTheAttachRules)
{
  EXPECT_EQ(host.Command("views"), "ok");
}

TEST_F(WineEditorTest, EditorIsAChildWindowOfTheHostShowingTheSurface)
{
  Open();
  EXPECT_EQ(OkText("window"), "IPlugWndClass 0 0 480 520 child=1 visible=1 parent=1");
  EXPECT_EQ(ScreenMismatch(Reference()), "");

  // A change from the host shows at the editor's next timer step.
  Ok("set " + Arg(kPeakRms) + " 1");
  const LICE_MemBitmap changed = Reference();
  EXPECT_EQ(ScreenMismatch(changed), "");
}

TEST_F(WineEditorTest, AHostThatNeverCallsInitDllStillGetsTheImages)
{
  // The module then finds its resources through its own handle.
  host.Stop();
  std::string why;
  ASSERT_TRUE(host.Start(gSetup, &why, false)) << why;
  Open();
  EXPECT_EQ(ScreenMismatch(Reference()), "");
}

TEST_F(WineEditorTest, ClicksSetTheParametersAsTheLayoutSays)
{
  Open();
  // The "Automation" selector: three click areas of 66 pixels from its left edge; the last two
  // pixels of the selector lie in none.
  struct Case
  {
    int x;
    int button;
    double expected;
    const char* what;
  };
  const Case cases[] = {
    {420, 1, 1., "third area: Write"},
    {289, 1, 0., "first area: Ignore"},
    {354, 1, .5, "second area: Read"},
    {455, 1, .5, "beside the areas"},
    {290, 3, .5, "the right button asks the host for its menu"},
  };
  for (const Case& c : cases)
  {
    Click(c.x, kAutomationY, c.button);
    EXPECT_EQ(Get(kAutomation), c.expected) << c.what;
  }
  // A press in no area is still a gesture, without a value; the right button is none at all.
  EXPECT_EQ(Edits(kAutomation), "bpebpebpebe");
  EXPECT_EQ(ScreenMismatch(Reference()), "") << "the selector shows the frame of its value";

  // A switch toggles with each click of its own.
  ASSERT_EQ(Get(kRefSource), 0.);
  Click(kSwitchX, kSwitchY);
  EXPECT_EQ(Get(kRefSource), 1.);
  EXPECT_EQ(ScreenMismatch(Reference()), "");
  Apart();
  Click(kSwitchX, kSwitchY);
  EXPECT_EQ(Get(kRefSource), 0.);
  EXPECT_EQ(Edits(kRefSource), "bpebpe");
}

TEST_F(WineEditorTest, KnobFollowsDragsTheWheelAndDoubleClicks)
{
  Open();
  LocalPlug local = Local();
  IGraphics* gui = local->GetGUI();
  const double start = Get(kRefAttack);
  ASSERT_EQ(start, local->getParamNormalized(kRefAttack));

  // Up by 32 pixels, plain, with Shift and with Control (both ten times finer).
  for (const char* key : {"", "shift", "ctrl"})
  {
    Xdotool(XEvents::XdotoolDrag(kKnobX, kKnobY, kKnobX, kKnobY - 32, key));
    const IMouseMod mod(true, false, std::string(key) == "shift", std::string(key) == "ctrl");
    gui->OnMouseDown(kKnobX, kKnobY, mod);
    gui->OnMouseDrag(kKnobX, kKnobY - 32, mod);
    gui->OnMouseUp(kKnobX, kKnobY - 32, mod);
    EXPECT_EQ(Get(kRefAttack), local->getParamNormalized(kRefAttack)) << "drag with " << key;
    Apart();
  }
  EXPECT_GT(Get(kRefAttack), start);

  // A drag goes on below the editor's window, where the knob reaches its lowest value.
  constexpr int kBelowWindowY = kEditorH + 150;
  Xdotool({"mousemove", Arg(kKnobX), Arg(kKnobY), "mousedown", "1", "mousemove", Arg(kKnobX), Arg(kBelowWindowY),
           "mouseup", "1"});
  gui->OnMouseDown(kKnobX, kKnobY, IMouseMod(true));
  gui->OnMouseDrag(kKnobX, kBelowWindowY, IMouseMod(true));
  gui->OnMouseUp(kKnobX, kBelowWindowY, IMouseMod(true));
  EXPECT_EQ(Get(kRefAttack), 0.);
  EXPECT_EQ(Get(kRefAttack), local->getParamNormalized(kRefAttack));
  Apart();

  // The wheel: a step up, one with Control, two down.
  Xdotool({"mousemove", Arg(kKnobX), Arg(kKnobY), "click", "4", "keydown", "ctrl", "click", "4", "keyup", "ctrl",
           "click", "5", "click", "5"});
  gui->OnMouseWheel(kKnobX, kKnobY, IMouseMod(), 1);
  gui->OnMouseWheel(kKnobX, kKnobY, IMouseMod(false, false, false, true), 1);
  gui->OnMouseWheel(kKnobX, kKnobY, IMouseMod(), -1);
  gui->OnMouseWheel(kKnobX, kKnobY, IMouseMod(), -1);
  EXPECT_EQ(Get(kRefAttack), local->getParamNormalized(kRefAttack)) << "wheel";

  // The right button leaves the knob alone; a double click returns it to its default.
  const std::string edits = Edits(kRefAttack);
  const double before = Get(kRefAttack);
  Click(kKnobX, kKnobY, 3);
  EXPECT_EQ(Get(kRefAttack), before);
  EXPECT_EQ(Edits(kRefAttack), edits);
  Apart();
  Xdotool({"mousemove", Arg(kKnobX), Arg(kKnobY), "click", "--repeat", "2", "--delay", "80", "1"});
  EXPECT_EQ(Get(kRefAttack), start);
  EXPECT_EQ(ScreenMismatch(Reference()), "");
}

TEST_F(WineEditorTest, GateCaptionOpensAnEditBoxThatCommits)
{
  Open();
  ASSERT_EQ(Plain(kGateLevel), -20.);
  // The gate follows the internal reference only; greyed, its caption ignores the mouse.
  Click(kGateCaptionX, kGateCaptionY);
  EXPECT_EQ(OkText("editbox"), "none");
  Click(kSwitchX, kSwitchY);
  ASSERT_EQ(Get(kRefSource), 1.);

  struct Case
  {
    const char* what;
    std::vector<std::string> keys;
    bool clickAway; // end with a press elsewhere in the editor
    double expected;
    const char* edits; // of the case, the opening click included
  };
  const Case cases[] = {
    {"Escape drops the edit", {"1", "2", "Escape"}, false, -20., "be"},
    // The box opens with the value selected: typing replaces it.
    {"Return commits what was typed", {"minus", "3", "5", "Return"}, false, -35., "bebpe"},
    {"a press elsewhere commits", {"End", "BackSpace", "2"}, true, -32., "bebpe"},
  };
  for (const Case& c : cases)
  {
    const std::string before = Edits(kGateLevel);
    Apart();
    Click(kGateCaptionX, kGateCaptionY);
    // A one-line box over the caption with the value, all of it selected, in the text-entry
    // colours, with the keys.
    const std::vector<std::string> box = Ok("editbox");
    ASSERT_EQ(box.size(), 7u) << c.what;
    const IRECT r(std::stoi(box[0]), std::stoi(box[1]), std::stoi(box[2]), std::stoi(box[3]));
    EXPECT_TRUE(r.Contains(kGateCaptionX, kGateCaptionY)) << c.what;
    EXPECT_EQ(box[6], std::to_string(static_cast<int>(Plain(kGateLevel)))) << c.what;
    EXPECT_EQ(box[4], "0") << c.what << ": the selection starts at the first character";
    EXPECT_EQ(box[5], std::to_string(box[6].size())) << c.what << ": and ends after the last";
    EXPECT_EQ(OkText("focus"), "Edit") << c.what;
    const LICE_MemBitmap shown = Screen();
    int white = 0, dark = 0;
    for (int y = r.T + 2; y < r.B - 2; ++y)
      for (int x = r.L + 2; x < r.R - 2; ++x)
      {
        const LICE_pixel p = shown.getPixel(x, y) & 0xFFFFFFu;
        if (p == 0xFFFFFFu) ++white;
        else if (LICE_GETR(p) < 96 && LICE_GETG(p) < 96 && LICE_GETB(p) < 96) ++dark;
      }
    EXPECT_GT(white, (r.W() - 4) * (r.H() - 4) / 2) << c.what << ": a white box";
    EXPECT_GT(dark, 4) << c.what << ": black text";

    std::vector<std::string> keys{"key", "--delay", "20"};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    Xdotool(keys);
    if (c.clickAway) Click(kEmptyX, kEmptyY);
    EXPECT_EQ(OkText("editbox"), "none") << c.what;
    EXPECT_EQ(Plain(kGateLevel), c.expected) << c.what;
    EXPECT_EQ(Edits(kGateLevel), before + c.edits) << c.what;
    EXPECT_EQ(OkText("focus"), "KalvixTestHost") << c.what << ": the keys go back to the host";
  }
  EXPECT_EQ(ScreenMismatch(Reference()), "") << "the caption shows the value";
}

TEST_F(WineEditorTest, MenuPromptPicksAnItemOrGoesAway)
{
  // A small editor whose caption prompts with a menu of its parameter's texts.
  ASSERT_FALSE(Ok("small open").empty());
  Ok("sync");
  constexpr int kModeX = 50, kModeY = 20;

  Click(kModeX, kModeY);
  std::vector<std::string> menu = Ok("menu");
  ASSERT_EQ(menu.size(), 2u + 3u * 4u) << "three items, the first checked";
  EXPECT_EQ(menu[0], "3");
  EXPECT_EQ(menu[1], "0");
  // Item 3 ("Write"): its middle on the screen.
  const int x = (std::stoi(menu[2 + 8]) + std::stoi(menu[2 + 10])) / 2;
  const int y = (std::stoi(menu[2 + 9]) + std::stoi(menu[2 + 11])) / 2;
  EXPECT_GE(std::stoi(menu[3]), 30 - 2) << "the menu opens below the caption";
  Click(x, y);
  EXPECT_EQ(OkText("menu"), "none");
  EXPECT_EQ(Number("small get 0"), 2.);
  EXPECT_EQ(OkText("small kinds 0"), "BEBIE");

  // Escape takes the menu away and changes nothing.
  Apart();
  Click(kModeX, kModeY);
  menu = Ok("menu");
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu[1], "2") << "the current text is checked";
  // A key that arrives before the menu's window is up on the X server goes elsewhere: pressed
  // until the menu goes.
  std::string answer;
  for (int attempt = 0; attempt < 5 && answer != "ok none"; ++attempt)
  {
    Xdotool({"key", "Escape"});
    answer = WaitFor("menu", "ok none", 1000);
  }
  EXPECT_EQ(answer, "ok none");
  EXPECT_EQ(Number("small get 0"), 2.);
  EXPECT_EQ(OkText("small kinds 0"), "BEBIEBE");

  // The host may close the editor while the menu runs its own loop.
  Apart();
  Click(kModeX, kModeY);
  ASSERT_NE(OkText("menu"), "none");
  Ok("small close");
  EXPECT_EQ(WaitFor("menu", "ok none"), "ok none");
  ASSERT_FALSE(Ok("small open").empty());
  Ok("sync");
  Click(150, 20);
  EXPECT_NE(OkText("editbox"), "none") << "the other caption prompts with an edit box";
}

TEST_F(WineEditorTest, OpensAndClosesRepeatedlyWhileAudioRuns)
{
  Ok("audio start");
  long long blocks = 0;
  for (int round = 0; round < 12; ++round)
  {
    Open();
    Ok("sync"); // the timer paints what the audio thread reports meanwhile
    EXPECT_EQ(Ok("close").size(), 0u) << "round " << round;
    const long long now = std::stoll(Ok("blocks").at(0));
    EXPECT_GT(now, blocks) << "round " << round << ": the audio thread went on";
    blocks = now;
  }
  EXPECT_EQ(OkText("classes"), "0") << "the window class goes with the last window";
  const std::vector<std::string> stopped = Ok("audio stop");
  ASSERT_EQ(stopped.size(), 2u);
  EXPECT_EQ(stopped[1], "0") << "process calls that failed";

  // Still the same editor: it opens and takes a click.
  Open();
  Click(kSwitchX, kSwitchY);
  EXPECT_EQ(Get(kRefSource), 1.);
}

} // namespace

// wine_editor_tests [gtest options] x64|x86
// Exits with 77 (skipped) when the machine lacks what the tests need: Xvfb, xdotool, wine for the
// architecture, or the architecture's Windows build.
int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  const std::string arch = argc > 1 ? argv[1] : "";
  if (arch != "x64" && arch != "x86")
  {
    std::fprintf(stderr, "usage: %s [gtest options] x64|x86\n", argv[0]);
    return 2;
  }
  gSetup = SetupFor(arch);
  for (const char* tool : {"Xvfb", "xdotool"})
    if (!OnPath(tool))
    {
      std::printf("skipped: %s is not installed (bash scripts/setup.sh installs it)\n", tool);
      return kWineMissing;
    }
  if (!IsFile(gSetup.host) || !IsFolder(gSetup.bundle))
  {
    std::printf("skipped: the Windows %s build is missing (%s, %s)\n", arch.c_str(), gSetup.host.c_str(),
                gSetup.bundle.c_str());
    return kWineMissing;
  }
  // Also ends whatever ran in the prefix without a display.
  if (RunWineScript(gSetup, "stop", false) == kWineMissing) return kWineMissing;
  gPrefix = static_cast<PrefixOnTestDisplay*>(testing::AddGlobalTestEnvironment(new PrefixOnTestDisplay));
  return RUN_ALL_TESTS();
}
