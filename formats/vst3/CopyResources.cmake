# Copies what the bundle's Resources folder holds: the editor images, the fonts the editor draws
# its text with and their licence, and the project's licence and notices. Run at build time so
# new files are picked up.
file(MAKE_DIRECTORY "${DEST_DIR}")
file(GLOB files "${SOURCE_DIR}/resources/img/*.png" "${SOURCE_DIR}/resources/fonts/*")
list(APPEND files "${SOURCE_DIR}/LICENSE" "${SOURCE_DIR}/NOTICE")
foreach(file ${files})
  if(EXISTS "${file}")
    get_filename_component(name "${file}" NAME)
    configure_file("${file}" "${DEST_DIR}/${name}" COPYONLY)
  endif()
endforeach()
