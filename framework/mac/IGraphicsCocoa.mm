#import "CocoaClasses.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "IGraphics.h"
#include "IPlugBase.h"
#include "lice.h"

namespace
{
constexpr NSUInteger kMaxPromptChars = 32;
constexpr LICE_pixel kOpaque = 0xFF000000u;

enum ModBits
{
  kShift = 1,
  kControl = 2,
  kAlt = 4
};

int ModBitsOf(NSEvent* event)
{
  const NSUInteger flags = [event modifierFlags];
  int bits = 0;
  if (flags & NSShiftKeyMask) bits |= kShift;
  // The Command key is the Mac's Control for fine adjustments.
  if (flags & (NSControlKeyMask | NSCommandKeyMask)) bits |= kControl;
  if (flags & NSAlternateKeyMask) bits |= kAlt;
  return bits;
}

IMouseMod ModOf(int bits, bool left, bool right)
{
  return IMouseMod(left, right, (bits & kShift) != 0, (bits & kControl) != 0, (bits & kAlt) != 0);
}

NSColor* ColorOf(const IColor& color)
{
  return [NSColor colorWithDeviceRed:color.R / 255.0 green:color.G / 255.0 blue:color.B / 255.0 alpha:color.A / 255.0];
}

NSTextAlignment AlignmentOf(int align)
{
  switch (align)
  {
    case IText::kAlignNear: return NSLeftTextAlignment;
    case IText::kAlignFar: return NSRightTextAlignment;
    default: return NSCenterTextAlignment;
  }
}

// Whether a responder can take the keys back: the window itself, or a view still in it.
bool StillIn(NSWindow* window, id responder)
{
  if (!responder || !window) return false;
  if (responder == window) return true;
  return [responder isKindOfClass:[NSView class]] && [static_cast<NSView*>(responder) window] == window;
}
} // namespace

@interface IGraphicsCocoa ()
- (void)pressWith:(NSEvent*)event right:(BOOL)right;
- (void)releaseWith:(NSEvent*)event right:(BOOL)right;
- (void)dragWith:(NSEvent*)event right:(BOOL)right;
- (void)endPress;
- (void)openPromptIfAsked;
- (void)runMenu;
- (void)openEdit;
- (void)onEditReturn:(id)sender;
- (void)commitEdit;
- (void)cancelEdit;
- (void)closeEdit;
@end

@implementation IGraphicsCocoa

- (id)initWithGraphics:(IGraphics*)graphics
{
  const NSRect frame = NSMakeRect(0, 0, graphics->Width(), graphics->Height());
  self = [super initWithFrame:frame];
  if (!self) return nil;
  const size_t pixels = static_cast<size_t>(graphics->Width()) * static_cast<size_t>(graphics->Height());
  mPixels = static_cast<uint32_t*>(std::calloc(pixels ? pixels : 1, sizeof(uint32_t)));
  if (!mPixels)
  {
    [self release];
    return nil;
  }
  mGraphics = graphics;
  mGraphics->DrawAll();
  return self;
}

- (void)dealloc
{
  [self closeEditor];
  std::free(mPixels);
  mPixels = nullptr;
  [super dealloc];
}

- (BOOL)isFlipped
{
  return YES;
}

- (BOOL)isOpaque
{
  return YES;
}

// The first click into a host window that is not in front reaches the editor.
- (BOOL)acceptsFirstMouse:(NSEvent*)event
{
  (void)event;
  return YES;
}

- (void)startTimer
{
  if (mTimer || !mGraphics) return;
  const NSTimeInterval interval = 1.0 / std::max(1, mGraphics->FPS());
  // The timer keeps the view until closeEditor invalidates it.
  mTimer = [[NSTimer timerWithTimeInterval:interval
                                    target:self
                                  selector:@selector(onTimer:)
                                  userInfo:nil
                                   repeats:YES] retain];
  // Also while the host runs a modal panel or tracks a menu or a drag (named one by one: GNUstep's
  // run loop does not take timers for NSRunLoopCommonModes).
  NSRunLoop* loop = [NSRunLoop currentRunLoop];
  NSString* const modes[] = {NSDefaultRunLoopMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode};
  for (NSString* mode : modes) [loop addTimer:mTimer forMode:mode];
}

- (void)closeEditor
{
  if (mTimer)
  {
    [mTimer invalidate];
    [mTimer release];
    mTimer = nil;
  }
  if (!mGraphics) return;
  [self closeEdit];
  if (mGraphics->HasPendingPrompt()) mGraphics->CancelPrompt();
  [self endPress];
  mGraphics = nullptr;
}

- (NSTextField*)editField
{
  return mEditField;
}

- (void)onTimer:(NSTimer*)timer
{
  (void)timer;
  if (!mGraphics) return;
  // A press whose release never came (GNUstep drops it after the click that makes a window key)
  // ends once its button is up.
  if (mPressed && !([NSEvent pressedMouseButtons] & (mPressRight ? 2u : 1u))) [self endPress];
  if (mEditField && !mGraphics->HasPendingPrompt()) [self closeEdit];
  [self openPromptIfAsked];
  IRECT area;
  if (!mGraphics || !mGraphics->IsDirty(&area)) return;
  mGraphics->Draw(area);
  [self setNeedsDisplayInRect:NSMakeRect(area.L, area.T, area.W(), area.H())];
}

- (void)drawRect:(NSRect)rect
{
  if (!mGraphics || !mPixels) return;
  const int w = mGraphics->Width(), h = mGraphics->Height();
  LICE_MemBitmap* surface = mGraphics->GetDrawBitmap();
  if (surface->getWidth() < w || surface->getHeight() < h) return;
  const int left = std::max(0, static_cast<int>(std::floor(NSMinX(rect))));
  const int top = std::max(0, static_cast<int>(std::floor(NSMinY(rect))));
  const int right = std::min(w, static_cast<int>(std::ceil(NSMaxX(rect))));
  const int bottom = std::min(h, static_cast<int>(std::ceil(NSMaxY(rect))));
  // The surface's pixels are R, G, B, A bytes in memory on a little-endian processor (every Mac),
  // as the image expects them; opaque, so that the host's window shows nothing through the editor.
  const LICE_pixel* bits = surface->getBits();
  for (int y = top; y < bottom; ++y)
  {
    const LICE_pixel* src = bits + static_cast<size_t>(y) * static_cast<size_t>(surface->getWidth());
    uint32_t* dest = mPixels + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = left; x < right; ++x) dest[x] = src[x] | kOpaque;
  }
  // A fresh image over the bytes each time, so that nothing shows a cached copy.
  unsigned char* planes[1] = {reinterpret_cast<unsigned char*>(mPixels)};
  NSBitmapImageRep* rep = [[NSBitmapImageRep alloc] initWithBitmapDataPlanes:planes
                                                                  pixelsWide:w
                                                                  pixelsHigh:h
                                                               bitsPerSample:8
                                                             samplesPerPixel:4
                                                                    hasAlpha:YES
                                                                    isPlanar:NO
                                                              colorSpaceName:NSDeviceRGBColorSpace
                                                                 bytesPerRow:w * 4
                                                                bitsPerPixel:32];
  NSImage* image = [[NSImage alloc] initWithSize:NSMakeSize(w, h)];
  [image addRepresentation:rep];
  [image drawInRect:NSMakeRect(0, 0, w, h)
           fromRect:NSZeroRect
          operation:NSCompositeCopy
           fraction:1.0
     respectFlipped:YES
              hints:nil];
  [image release];
  [rep release];
}

- (void)locationOf:(NSEvent*)event x:(int*)x y:(int*)y
{
  const NSPoint at = [self convertPoint:[event locationInWindow] fromView:nil];
  *x = static_cast<int>(std::floor(at.x));
  *y = static_cast<int>(std::floor(at.y));
}

- (void)pressWith:(NSEvent*)event right:(BOOL)right
{
  if (!mGraphics) return;
  // A press beside an open text field ends the edit with what was typed, and does nothing else.
  if (mEditField)
  {
    [self commitEdit];
    return;
  }
  // The first click into a window that was not key may bring no release: that press ends here.
  [self endPress];
  int x = 0, y = 0;
  [self locationOf:event x:&x y:&y];
  mPressed = YES;
  mPressRight = right;
  mLastX = x;
  mLastY = y;
  mLastMods = ModBitsOf(event);
  const IMouseMod mod = ModOf(mLastMods, !right, right);
  const NSInteger clicks = [event clickCount];
  if (clicks >= 2 && clicks % 2 == 0) mGraphics->OnMouseDblClick(x, y, mod);
  else mGraphics->OnMouseDown(x, y, mod);
  // A press that opens the prompt ends there: the prompt takes the mouse or the keys from now on.
  if (mGraphics && mGraphics->HasPendingPrompt())
  {
    [self endPress];
    [self openPromptIfAsked];
  }
}

- (void)releaseWith:(NSEvent*)event right:(BOOL)right
{
  if (!mGraphics || !mPressed || mPressRight != right) return;
  int x = 0, y = 0;
  [self locationOf:event x:&x y:&y];
  mPressed = NO;
  mGraphics->OnMouseUp(x, y, ModOf(ModBitsOf(event), !right, right));
  [self openPromptIfAsked];
}

- (void)dragWith:(NSEvent*)event right:(BOOL)right
{
  if (!mGraphics || !mPressed || mPressRight != right) return;
  int x = 0, y = 0;
  [self locationOf:event x:&x y:&y];
  mLastX = x;
  mLastY = y;
  mLastMods = ModBitsOf(event);
  mGraphics->OnMouseDrag(x, y, ModOf(mLastMods, !right, right));
}

- (void)endPress
{
  if (!mPressed) return;
  mPressed = NO;
  if (mGraphics) mGraphics->OnMouseUp(mLastX, mLastY, ModOf(mLastMods, !mPressRight, mPressRight));
}

- (void)mouseDown:(NSEvent*)event
{
  [self pressWith:event right:NO];
}

- (void)rightMouseDown:(NSEvent*)event
{
  [self pressWith:event right:YES];
}

- (void)mouseUp:(NSEvent*)event
{
  [self releaseWith:event right:NO];
}

- (void)rightMouseUp:(NSEvent*)event
{
  [self releaseWith:event right:YES];
}

- (void)mouseDragged:(NSEvent*)event
{
  [self dragWith:event right:NO];
}

- (void)rightMouseDragged:(NSEvent*)event
{
  [self dragWith:event right:YES];
}

- (void)scrollWheel:(NSEvent*)event
{
  if (!mGraphics || mEditField) return;
  // Fine-grained wheels and trackpads send parts of a step; they add up to whole steps.
  mWheelRest += [event deltaY];
  const int steps = static_cast<int>(mWheelRest);
  mWheelRest -= steps;
  if (!steps) return;
  int x = 0, y = 0;
  [self locationOf:event x:&x y:&y];
  mGraphics->OnMouseWheel(x, y, ModOf(ModBitsOf(event), false, false), steps);
  [self openPromptIfAsked];
}

- (void)viewWillMoveToWindow:(NSWindow*)window
{
  // Taken out of the host's window: a half-done gesture or edit ends with it.
  if (!window && mGraphics)
  {
    [self closeEdit];
    [self endPress];
  }
  [super viewWillMoveToWindow:window];
}

// The value prompt.

- (void)openPromptIfAsked
{
  if (!mGraphics || mEditField || mMenuOpen || !mGraphics->HasPendingPrompt()) return;
  if (mGraphics->GetPendingPrompt().mIsMenu) [self runMenu];
  else [self openEdit];
}

- (void)runMenu
{
  const IPrompt& pending = mGraphics->GetPendingPrompt();
  const int paramIdx = pending.mParamIdx;
  IGraphicsMenuRcvr* receiver = [[IGraphicsMenuRcvr alloc] init];
  IGraphicsNSMenu* menu = [[IGraphicsNSMenu alloc] initWithPrompt:&pending receiver:receiver];
  // The menu runs a loop of its own, in which the host may close the editor.
  [self retain];
  NSEvent* event = [NSApp currentEvent];
  mMenuOpen = YES;
  if (menu && event) [NSMenu popUpContextMenu:menu withEvent:event forView:self];
  mMenuOpen = NO;
  const int picked = [receiver picked];
  [menu release];
  [receiver release];
  if (mGraphics && mGraphics->HasPendingPrompt())
  {
    if (picked >= 0)
    {
      IPlugBase* plug = mGraphics->GetPlug();
      if (plug) plug->BeginInformHostOfParamChange(paramIdx);
      mGraphics->AnswerPromptItem(picked);
      if (plug) plug->EndInformHostOfParamChange(paramIdx);
    }
    else
    {
      mGraphics->CancelPrompt();
    }
  }
  [self release];
}

- (void)openEdit
{
  const IPrompt& pending = mGraphics->GetPendingPrompt();
  const IText& style = pending.mTextStyle;
  const IRECT r = mGraphics->PromptEditRect();
  NSTextField* field = [[NSTextField alloc] initWithFrame:NSMakeRect(r.L, r.T, r.W(), r.H())];
  if (!field)
  {
    mGraphics->CancelPrompt();
    return;
  }
  NSFont* font = [NSFont fontWithName:[NSString stringWithUTF8String:style.mFont] size:style.mSize];
  [field setFont:font ? font : [NSFont systemFontOfSize:style.mSize]];
  [field setBezeled:NO];
  [field setBordered:YES];
  [field setDrawsBackground:YES];
  [field setBackgroundColor:ColorOf(style.mTextEntryBGColor)];
  [field setTextColor:ColorOf(style.mTextEntryFGColor)];
  [field setAlignment:AlignmentOf(style.mAlign)];
  CocoaFormatter* formatter = [[CocoaFormatter alloc] initWithMaxLength:kMaxPromptChars];
  [field setFormatter:formatter];
  [formatter release];
  NSString* text = [NSString stringWithUTF8String:pending.mText.c_str()];
  [field setStringValue:text ? text : @""];
  // Return sends the action; Escape reaches the delegate.
  [field setTarget:self];
  [field setAction:@selector(onEditReturn:)];
  [field setDelegate:self];
  [self addSubview:field];
  mEditField = field;

  // The keys go to the field while it is open and back to whoever had them afterwards.
  NSWindow* window = [self window];
  mPreviousResponder = [window firstResponder];
  if (window && [window makeFirstResponder:field])
  {
    // The caret after the value, as in the other editor windows.
    NSText* editor = [field currentEditor];
    if (editor) [editor setSelectedRange:NSMakeRange([[field stringValue] length], 0)];
  }
}

- (void)onEditReturn:(id)sender
{
  (void)sender;
  [self commitEdit];
}

- (BOOL)control:(NSControl*)control textView:(NSTextView*)textView doCommandBySelector:(SEL)command
{
  (void)textView;
  if (control != mEditField) return NO;
  if (sel_isEqual(command, @selector(cancelOperation:)) || sel_isEqual(command, @selector(complete:)))
  {
    [self cancelEdit];
    return YES;
  }
  if (sel_isEqual(command, @selector(insertNewline:)))
  {
    [self commitEdit];
    return YES;
  }
  return NO;
}

- (void)commitEdit
{
  if (!mEditField || mClosingEdit) return;
  if (!mGraphics || !mGraphics->HasPendingPrompt())
  {
    [self closeEdit];
    return;
  }
  NSText* editor = [mEditField currentEditor];
  NSString* typed = editor ? [editor string] : [mEditField stringValue];
  const char* utf8 = typed ? [typed UTF8String] : "";
  const int paramIdx = mGraphics->GetPendingPrompt().mParamIdx;
  IPlugBase* plug = mGraphics->GetPlug();
  if (plug) plug->BeginInformHostOfParamChange(paramIdx);
  mGraphics->AnswerPrompt(utf8 ? utf8 : "");
  if (plug) plug->EndInformHostOfParamChange(paramIdx);
  [self closeEdit];
}

- (void)cancelEdit
{
  if (!mEditField || mClosingEdit) return;
  if (mGraphics) mGraphics->CancelPrompt();
  [self closeEdit];
}

- (void)closeEdit
{
  if (!mEditField || mClosingEdit) return;
  mClosingEdit = YES;
  NSTextField* field = mEditField;
  NSWindow* window = [self window];
  [field setDelegate:nil];
  [field setTarget:nil];
  [field abortEditing];
  if (window)
  {
    const BOOL giveBack = StillIn(window, mPreviousResponder) && mPreviousResponder != field;
    [window makeFirstResponder:giveBack ? mPreviousResponder : nil];
  }
  [field removeFromSuperview];
  [field release];
  mEditField = nil;
  mPreviousResponder = nil;
  mClosingEdit = NO;
  // What the field covered shows the editor again.
  [self setNeedsDisplay:YES];
}

@end
