# The drawing library's system dependencies: libpng (with zlib), and for text FreeType and
# fontconfig, or GDI on Windows.
if(WIN32)
  target_link_libraries(kalvix_framework PUBLIC kalvix_libpng gdi32)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(KALVIX_GRAPHICS_DEPS REQUIRED IMPORTED_TARGET GLOBAL libpng zlib freetype2 fontconfig)
  # The text finds the fonts that ship in the bundle through the bundle services.
  target_link_libraries(kalvix_framework PUBLIC PkgConfig::KALVIX_GRAPHICS_DEPS kalvix_corefoundation ${CMAKE_DL_LIBS})
endif()
