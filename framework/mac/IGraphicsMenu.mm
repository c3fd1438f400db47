#import "CocoaClasses.h"

#include "IGraphics.h"

@implementation IGraphicsMenuRcvr
- (id)init
{
  self = [super init];
  if (self) mPicked = -1;
  return self;
}

- (void)onMenuSelection:(id)sender
{
  mPicked = static_cast<int>([sender tag]);
}

- (int)picked
{
  return mPicked;
}
@end

@implementation IGraphicsNSMenu
- (id)initWithPrompt:(const IPrompt*)prompt receiver:(IGraphicsMenuRcvr*)receiver
{
  self = [super initWithTitle:@""];
  if (!self) return nil;
  // The editor decides what each item means: nothing greys them out.
  [self setAutoenablesItems:NO];
  for (size_t i = 0; i < prompt->mItems.size(); ++i)
  {
    NSString* title = [NSString stringWithUTF8String:prompt->mItems[i].c_str()];
    NSMenuItem* item = [[NSMenuItem alloc] initWithTitle:(title ? title : @"")
                                                  action:@selector(onMenuSelection:)
                                           keyEquivalent:@""];
    [item setTarget:receiver];
    [item setTag:static_cast<NSInteger>(i)];
    [item setState:static_cast<int>(i) == prompt->mCheckedItem ? NSOnState : NSOffState];
    [self addItem:item];
    [item release];
  }
  return self;
}
@end
