# Instruments the bake's library and its test program with ThreadSanitizer once every target of
# the project is defined (the rest of the build stays as it is). Used as CMAKE_PROJECT_INCLUDE.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL morv_tsan_bake)
function(morv_tsan_bake)
  foreach(t retopo_tools retopo_tools_tests)
    target_compile_options(${t} PRIVATE -fsanitize=thread -g)
  endforeach()
  target_link_options(retopo_tools_tests PRIVATE -fsanitize=thread)
endfunction()
