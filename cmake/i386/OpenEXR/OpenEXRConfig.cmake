# OpenEXR for the i386 build: the i386 runtime libraries (libopenexr-3-1-30:i386) with the headers
# of the 64-bit development packages (Imath's with it), which are the same for both; the targets are named as in
# OpenEXR's own package, so the libraries link them the same way in both builds.
set(_morv_exr_lib /usr/lib/i386-linux-gnu)
set(_morv_exr_files
  /usr/include/OpenEXR/ImfRgbaFile.h
  /usr/include/Imath/ImathVec.h
  ${_morv_exr_lib}/libOpenEXR-3_1.so.30
  ${_morv_exr_lib}/libIex-3_1.so.30
  ${_morv_exr_lib}/libIlmThread-3_1.so.30
  ${_morv_exr_lib}/libOpenEXRCore-3_1.so.30
  ${_morv_exr_lib}/libImath-3_1.so.29)
foreach(_morv_file IN LISTS _morv_exr_files)
  if(NOT EXISTS "${_morv_file}")
    message(FATAL_ERROR "The i386 build needs ${_morv_file} (run scripts/setup --i386)")
  endif()
endforeach()

include(CMakeFindDependencyMacro)
find_dependency(Threads)
find_dependency(ZLIB)

if(NOT TARGET OpenEXR::OpenEXR)
  add_library(Imath::Imath SHARED IMPORTED)
  set_target_properties(Imath::Imath PROPERTIES
    IMPORTED_LOCATION "${_morv_exr_lib}/libImath-3_1.so.29"
    INTERFACE_INCLUDE_DIRECTORIES "/usr/include;/usr/include/Imath")
  foreach(_morv_name Iex IlmThread OpenEXRCore OpenEXR)
    add_library(OpenEXR::${_morv_name} SHARED IMPORTED)
    set_target_properties(OpenEXR::${_morv_name} PROPERTIES
      IMPORTED_LOCATION "${_morv_exr_lib}/lib${_morv_name}-3_1.so.30"
      INTERFACE_INCLUDE_DIRECTORIES "/usr/include;/usr/include/OpenEXR")
  endforeach()
  set_property(TARGET OpenEXR::IlmThread PROPERTY INTERFACE_LINK_LIBRARIES OpenEXR::Iex Threads::Threads)
  set_property(TARGET OpenEXR::OpenEXRCore PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
  set_property(TARGET OpenEXR::OpenEXR PROPERTY INTERFACE_LINK_LIBRARIES
               Imath::Imath OpenEXR::Iex OpenEXR::IlmThread OpenEXR::OpenEXRCore ZLIB::ZLIB)
endif()
set(OpenEXR_FOUND TRUE)
set(OpenEXR_VERSION 3.1.5)
unset(_morv_exr_lib)
unset(_morv_exr_files)
unset(_morv_file)
