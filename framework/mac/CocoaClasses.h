#pragma once
// The framework's Cocoa classes (Objective-C++ only; compiled without ARC, so every object here is
// retained and released by hand). Everything runs on the host's main thread.
#import <AppKit/AppKit.h>

#include "CocoaClassSuffix.h"

class IGraphics;
struct IPrompt;

// The editor as an NSView: paints the editor's surface, passes the mouse to the editor in editor
// pixels (the view is flipped: y grows downwards, as in the editor), repaints what the editor's
// timer finds dirty, and shows the value prompt as a text field over the control or as a menu.
@interface IGraphicsCocoa : NSView <NSTextFieldDelegate>
{
  IGraphics* mGraphics; // null once closed
  NSTimer* mTimer;
  uint32_t* mPixels; // the bytes the image of a paint reads: the surface, opaque
  BOOL mPressed;     // a press the editor is handling; its release ends it
  BOOL mPressRight;
  int mLastX, mLastY, mLastMods;
  double mWheelRest; // wheel movement short of a whole step
  NSTextField* mEditField;
  id mPreviousResponder; // not retained: compared only
  BOOL mClosingEdit;
  BOOL mMenuOpen; // a prompt's menu runs its own loop, in which the timer goes on
}
- (id)initWithGraphics:(IGraphics*)graphics;
// Starts the editor's timer; the view is in its parent's window by then.
- (void)startTimer;
// Ends a prompt or press that is open and stops the timer: the editor is not touched afterwards.
- (void)closeEditor;
- (void)onTimer:(NSTimer*)timer;
// The text field of the value prompt while it is open, else nil.
- (NSTextField*)editField;
@end

// Receives the pick of a prompt's menu.
@interface IGraphicsMenuRcvr : NSObject
{
  int mPicked;
}
- (void)onMenuSelection:(id)sender;
// The picked item's index, or -1.
- (int)picked;
@end

// A prompt's menu: the parameter's display texts with the current one checked, each sending
// onMenuSelection: to the receiver with its index as tag.
@interface IGraphicsNSMenu : NSMenu
- (id)initWithPrompt:(const IPrompt*)prompt receiver:(IGraphicsMenuRcvr*)receiver;
@end

// The formatter of the value prompt's text field: a single line of at most maxLength characters.
@interface CocoaFormatter : NSFormatter
{
  NSUInteger mMaxLength;
}
- (id)initWithMaxLength:(NSUInteger)maxLength;
@end

// A window that takes the keys even without a title bar, for an editor shown in a window of its own.
@interface CustomCocoaWindow : NSWindow
@end
