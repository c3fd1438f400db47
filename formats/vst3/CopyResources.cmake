# Copies the editor images into the bundle; run at build time so new images are picked up.
file(MAKE_DIRECTORY "${DEST_DIR}")
file(GLOB images "${SOURCE_DIR}/*.png")
foreach(image ${images})
  get_filename_component(name "${image}" NAME)
  configure_file("${image}" "${DEST_DIR}/${name}" COPYONLY)
endforeach()
