# Draws the editor images afresh and checks that the committed ones are what the generator makes.
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND "${TOOL}" "${OUT_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the artwork generator failed: ${result}")
endif()
foreach(name bkg knob switch button fade-handle automation-select gate-knob)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${name}.png" "${REF_DIR}/${name}.png"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name}.png differs from what the generator draws; run kalvix_make_artwork resources/img")
  endif()
endforeach()
