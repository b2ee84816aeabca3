# Warnings and sanitizers for every target of the project, through one interface target.
add_library(velkor_warnings INTERFACE)
target_compile_options(velkor_warnings INTERFACE
  -Wall              # the usual suspects
  -Wextra            # unused parameters, sign/enum mismatches in comparisons
  -Wshadow           # a local hiding a field is a classic source of model bugs
  -Wnon-virtual-dtor # the object hierarchies are deleted through base pointers
  -Wimplicit-fallthrough # command decoders are switch-heavy
)

if(VELKOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Collects the sources of one layer folder (top level only; subfolders are other targets).
function(velkor_layer_library name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_src)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE velkor_warnings)
    if(ARGN)
      target_link_libraries(${name} PUBLIC ${ARGN})
    endif()
  else()
    # A layer that has no code yet still exists as a target, so that others can name it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARGN)
      target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
  endif()
endfunction()
