#import "CocoaClasses.h"

@implementation CocoaFormatter
- (id)initWithMaxLength:(NSUInteger)maxLength
{
  self = [super init];
  if (self) mMaxLength = maxLength;
  return self;
}

- (NSString*)stringForObjectValue:(id)value
{
  return [value isKindOfClass:[NSString class]] ? value : [value description];
}

- (BOOL)getObjectValue:(id*)value forString:(NSString*)string errorDescription:(NSString**)error
{
  // The editor parses the text itself when it is committed.
  if (value) *value = string;
  if (error) *error = nil;
  return YES;
}

- (BOOL)isPartialStringValid:(NSString*)partial newEditingString:(NSString**)replacement
            errorDescription:(NSString**)error
{
  if (replacement) *replacement = nil;
  if (error) *error = nil;
  if ([partial length] > mMaxLength) return NO;
  const NSRange lineBreak = [partial rangeOfCharacterFromSet:[NSCharacterSet newlineCharacterSet]];
  return lineBreak.location == NSNotFound;
}
@end
