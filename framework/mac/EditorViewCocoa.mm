#import "CocoaClasses.h"

#include "EditorViewCocoa.h"
#include "IGraphics.h"

EditorViewCocoa::EditorViewCocoa(IGraphics& graphics) : mGraphics(graphics) {}

EditorViewCocoa::~EditorViewCocoa()
{
  Close();
}

bool EditorViewCocoa::Open(void* parentView)
{
  if (mView || !parentView) return false;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  // The host owns the application; the editor never starts one of its own.
  NSView* parent = static_cast<NSView*>(parentView);
  IGraphicsCocoa* view = nil;
  if (NSApp && [parent isKindOfClass:[NSView class]]) view = [[IGraphicsCocoa alloc] initWithGraphics:&mGraphics];
  if (view)
  {
    // At the parent's top left corner, whichever way up the parent counts.
    const NSRect bounds = [parent bounds];
    const CGFloat top = [parent isFlipped] ? NSMinY(bounds) : NSMaxY(bounds) - mGraphics.Height();
    [view setFrameOrigin:NSMakePoint(NSMinX(bounds), top)];
    [view setAutoresizingMask:[parent isFlipped] ? NSViewMaxYMargin : NSViewMinYMargin];
    [parent addSubview:view];
    [view startTimer];
    [view setNeedsDisplay:YES];
    mView = view;
  }
  [pool release];
  return mView != nullptr;
}

void EditorViewCocoa::Close()
{
  if (!mView) return;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  IGraphicsCocoa* view = static_cast<IGraphicsCocoa*>(mView);
  mView = nullptr;
  [view closeEditor];
  [view removeFromSuperview];
  [view release];
  [pool release];
}
