# Warnings for every target of this tree, set per target rather than for the whole directory
# tree. -Werror sits behind SUGAR_WERROR, which ./test.sh and CI turn on: a plain source build
# on a newer compiler, with warnings this one does not know, still builds.
# The environment's SUGAR_WERROR gives the default, so that CI turns it on for every build it
# makes (the browser, fuzz and soak builds too).
set(sugar_werror_default OFF)
if(DEFINED ENV{SUGAR_WERROR})
  set(sugar_werror_default $ENV{SUGAR_WERROR})
endif()
option(SUGAR_WERROR "Treat compiler warnings as errors" ${sugar_werror_default})
set(SUGAR_WARNINGS -Wall -Wextra -Wshadow)

function(sugar_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    sugar_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Runs once the whole tree is configured, so that every target added anywhere gets the same
# warnings without each CMakeLists having to ask for them.
function(sugar_apply_warnings)
  sugar_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_compile_options(${target} PRIVATE ${SUGAR_WARNINGS} $<$<BOOL:${SUGAR_WERROR}>:-Werror>)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL sugar_apply_warnings)
