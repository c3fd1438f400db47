#import "CocoaClasses.h"

@implementation CustomCocoaWindow
// A borderless window is neither key nor main by default, and the value prompt needs the keys.
- (BOOL)canBecomeKeyWindow
{
  return YES;
}

- (BOOL)canBecomeMainWindow
{
  return YES;
}
@end
