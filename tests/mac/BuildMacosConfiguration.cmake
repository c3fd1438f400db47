# Configures the macOS configuration on this machine and builds everything of it that needs
# neither Apple's headers nor Apple's linker: every library, the module's own objects and the
# bundle's layout. Then checks that layout.
#   cmake -DSOURCE_DIR=<project> -DBINARY_DIR=<scratch build folder> -P BuildMacosConfiguration.cmake
set(dist "${BINARY_DIR}/dist")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -DCMAKE_SYSTEM_NAME=Darwin
          -DCMAKE_BUILD_TYPE=Release -DKALVIX_BUILD_TESTS=OFF -DKALVIX_BUILD_BENCH=OFF "-DKALVIX_DIST_DIR=${dist}"
          # Apple's install_name_tool, which CMake asks for with Objective-C++, only acts on a link.
          -DCMAKE_INSTALL_NAME_TOOL=/bin/true
  RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "the macOS configuration does not configure")
endif()
# The Cocoa view compiles against GNUstep's AppKit headers where Apple's are missing.
find_program(gnustepConfig gnustep-config)
set(targets kalvix_vst3_module_objects KalvixLevrider_vst3_resources)
if(gnustepConfig)
  list(APPEND targets kalvix_vst3_cocoa_view kalvix_framework_cocoa_vst3)
else()
  message(STATUS "gnustep-config not found: the Cocoa view is not compiled here")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" -j2 --target ${targets}
  RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "the macOS configuration does not compile")
endif()

# The module's link, which needs Apple's linker: the view's objects and Apple's frameworks.
set(linkFile "${BINARY_DIR}/formats/vst3/CMakeFiles/KalvixLevrider_vst3.dir/link.txt")
if(gnustepConfig AND EXISTS "${linkFile}")
  file(READ "${linkFile}" link)
  foreach(part "-framework Cocoa" "-framework CoreFoundation" "Vst3EditorViewCocoa.cpp.o" "IGraphicsCocoa.mm.o"
               "EditorViewCocoa.mm.o" "IGraphicsMenu.mm.o" "CocoaFormatter.mm.o" "CustomCocoaWindow.mm.o")
    string(FIND "${link}" "${part}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the macOS module's link lacks ${part}: ${link}")
    endif()
  endforeach()
  foreach(part "Vst3EditorViewX11" "EditorWindowX11" "gnustep")
    string(FIND "${link}" "${part}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the macOS module's link holds ${part}: ${link}")
    endif()
  endforeach()
endif()

set(bundle "${dist}/macos/KalvixLevrider.vst3/Contents")
foreach(file Info.plist PkgInfo Resources/bkg.png Resources/knob.png Resources/switch.png Resources/button.png
             Resources/fade-handle.png Resources/automation-select.png Resources/gate-knob.png)
  if(NOT EXISTS "${bundle}/${file}")
    message(FATAL_ERROR "the macOS bundle lacks Contents/${file}")
  endif()
endforeach()
file(READ "${bundle}/Info.plist" plist)
foreach(entry "<key>CFBundleExecutable</key>\n\t<string>KalvixLevrider</string>"
              "<key>CFBundleIdentifier</key>\n\t<string>com.Kalvix.vst3.KalvixLevrider</string>"
              "<key>CFBundlePackageType</key>\n\t<string>BNDL</string>")
  string(FIND "${plist}" "${entry}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the macOS bundle's Info.plist lacks ${entry}")
  endif()
endforeach()
file(READ "${bundle}/PkgInfo" pkgInfo)
if(NOT pkgInfo STREQUAL "BNDL????")
  message(FATAL_ERROR "the macOS bundle's PkgInfo reads '${pkgInfo}'")
endif()
