set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# No fused multiply-add: the growth formulas must round exactly as the server does.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off
                    -fno-semantic-interposition)

set(KORVE_SANITIZE "" CACHE STRING "Sanitizers to build with, such as address,undefined")
if(KORVE_SANITIZE)
  add_compile_options(-fsanitize=${KORVE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${KORVE_SANITIZE})
endif()

find_program(KORVE_CCACHE ccache)
if(KORVE_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KORVE_CCACHE})
endif()

find_program(KORVE_MOLD mold)
if(KORVE_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Sets `variable` to every source file below the given folders.
function(korve_sources variable)
  list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# A static library of the given sources. A layer that has no sources yet still gets a target, so that what links it
# builds while the layer is being written.
function(korve_library target)
  if(NOT ARGN)
    set(placeholder ${CMAKE_BINARY_DIR}/generated/${target}_empty.cpp)
    file(WRITE ${placeholder} "// ${target} has no sources yet.\n")
    set(ARGN ${placeholder})
  endif()
  add_library(${target} STATIC ${ARGN})
endfunction()
