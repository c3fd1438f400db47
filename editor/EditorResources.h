/*
 * Constants for building the editor window and loading its images: the window size in pixels and,
 * for each image, a resource id, a path and the number of frames stacked in the picture.
 */
#pragma once
// The editor's images: resource id, path (its last part names the file), frame count.
namespace EditorResources
{
constexpr int kEditorWidth = 480;
constexpr int kEditorHeight = 520;

// Each image has its own id, 100 to 106 in turn, and LoadIBitmap always receives an image's id and
// path together.
constexpr int kBackgroundId = 100;
constexpr const char* kBackgroundPath = "resources/img/bkg.png";
constexpr int kKnobId = 101;
constexpr const char* kKnobPath = "resources/img/knob.png";
constexpr int kKnobFrames = 128;
constexpr int kButtonId = 102;
constexpr const char* kButtonPath = "resources/img/button.png";
constexpr int kButtonFrames = 2;
constexpr int kFadeHandleId = 103;
constexpr const char* kFadeHandlePath = "resources/img/fade-handle.png";
constexpr int kFadeHandleFrames = 1;
constexpr int kSwitchId = 104;
constexpr const char* kSwitchPath = "resources/img/switch.png";
constexpr int kSwitchFrames = 2;
constexpr int kAutomationSelectId = 105;
constexpr const char* kAutomationSelectPath = "resources/img/automation-select.png";
constexpr int kAutomationSelectFrames = 3;
constexpr int kGateKnobId = 106;
constexpr const char* kGateKnobPath = "resources/img/gate-knob.png";
constexpr int kGateKnobFrames = 120;
} // namespace EditorResources
