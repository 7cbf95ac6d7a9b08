# The device build (MORV_CUDA64): nvcc from the CUDA toolkit, device code for current graphics
# devices, and the toolkit's runtime library. Without nvcc the configuration stops with one message.

find_program(MORV_NVCC nvcc HINTS ENV CUDA_PATH PATH_SUFFIXES bin PATHS /usr/local/cuda/bin)
if(NOT CMAKE_CUDA_COMPILER AND NOT DEFINED ENV{CUDACXX})
  if(NOT MORV_NVCC)
    message(FATAL_ERROR "MORV_CUDA64 needs nvcc, the CUDA toolkit's compiler, and none was found on the PATH "
                        "or in /usr/local/cuda/bin: install the toolkit or name nvcc with -DCMAKE_CUDA_COMPILER=<path>.")
  endif()
  set(CMAKE_CUDA_COMPILER "${MORV_NVCC}" CACHE FILEPATH "The CUDA compiler")
endif()

# Machine code for Turing, Ampere and Ada devices, and PTX of the oldest of them, which the driver
# compiles for any newer one.
set(CMAKE_CUDA_ARCHITECTURES "75;86-real;89-real" CACHE STRING "Device architectures of morvane-cuda64")
set(CMAKE_CUDA_STANDARD 17)
set(CMAKE_CUDA_STANDARD_REQUIRED ON)
if(CCACHE_PROGRAM)
  set(CMAKE_CUDA_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()
enable_language(CUDA)
find_package(CUDAToolkit REQUIRED)
