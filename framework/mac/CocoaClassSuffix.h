#pragma once
// The framework's Cocoa classes under this build's names (CocoaClassNames.h): the plain names in
// the code stand for the suffixed ones, so that the runtime registers "IGraphicsCocoa" + suffix.
#ifndef KALVIX_COCOA_CLASS_TOKEN
#error "KALVIX_COCOA_CLASS_TOKEN is this build's class suffix as a token (see framework/mac/CMakeLists.txt)"
#endif

#define KALVIX_COCOA_JOIN_(a, b) a##b
#define KALVIX_COCOA_JOIN(a, b) KALVIX_COCOA_JOIN_(a, b)

#define IGraphicsCocoa KALVIX_COCOA_JOIN(IGraphicsCocoa, KALVIX_COCOA_CLASS_TOKEN)
#define IGraphicsMenuRcvr KALVIX_COCOA_JOIN(IGraphicsMenuRcvr, KALVIX_COCOA_CLASS_TOKEN)
#define IGraphicsNSMenu KALVIX_COCOA_JOIN(IGraphicsNSMenu, KALVIX_COCOA_CLASS_TOKEN)
#define CocoaFormatter KALVIX_COCOA_JOIN(CocoaFormatter, KALVIX_COCOA_CLASS_TOKEN)
#define CustomCocoaWindow KALVIX_COCOA_JOIN(CustomCocoaWindow, KALVIX_COCOA_CLASS_TOKEN)
