# Configures the macOS configuration on this machine and builds everything of it that needs
# neither Apple's headers nor Apple's linker: every library, the module's own objects and the
# bundle's layout. Then checks that layout.
#   cmake -DSOURCE_DIR=<project> -DBINARY_DIR=<scratch build folder> -P BuildMacosConfiguration.cmake
set(dist "${BINARY_DIR}/dist")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -DCMAKE_SYSTEM_NAME=Darwin
          -DCMAKE_BUILD_TYPE=Release -DKALVIX_BUILD_TESTS=OFF -DKALVIX_BUILD_BENCH=OFF "-DKALVIX_DIST_DIR=${dist}"
  RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "the macOS configuration does not configure")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" -j2
          --target kalvix_vst3_module_objects KalvixLevrider_vst3_resources
  RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "the macOS configuration does not compile")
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
