# The drawing library's system dependencies: libpng (with zlib), FreeType and fontconfig.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KALVIX_GRAPHICS_DEPS REQUIRED IMPORTED_TARGET GLOBAL libpng zlib freetype2 fontconfig)
# The text finds the fonts that ship in the bundle through the bundle services.
target_link_libraries(kalvix_framework PUBLIC PkgConfig::KALVIX_GRAPHICS_DEPS kalvix_corefoundation ${CMAKE_DL_LIBS})
