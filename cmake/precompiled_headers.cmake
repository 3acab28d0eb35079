# Shared precompiled headers for every target of our own code.
#
# Most of what a file costs to compile is parsing the standard library and GoogleTest again, so
# each target that tc_warnings() marks compiles against one precompiled header, built once per
# tree and shared by every target that can use it (CMake's REUSE_FROM). A new file or a new
# target needs nothing: it takes part as soon as its target calls tc_warnings().
#
# A precompiled header serves only files compiled with the settings that decide what its
# headers mean: position-independent code or not, and the compile flags that external libraries
# bring (SDL2's -D_XOPEN_SOURCE=600, GoogleTest's -DGTEST_HAS_PTHREAD=1, ...). So the targets are
# grouped by those, and each group has a donor target of its own whose header the others reuse.
# Our own definitions (TC_ASSET_DIR and the like) never appear in these headers and do not
# matter. Should a file still end up compiled with settings its header does not fit, the
# compiler quietly parses the headers themselves instead (PCH_WARN_INVALID is off): slower,
# never wrong.
#
# What goes in: the standard headers most files include, and GoogleTest for test code. JSON is
# left out on purpose: three files in four never include it (node.h and the script driver declare
# it with json_fwd.hpp), and a header that large makes every other file slower to compile.
#
# The headers are included before a file's own includes, so a file that forgets one still
# compiles; configure with -DTC_PCH=OFF to check that every file includes what it uses.

option(TC_PCH "Compile with shared precompiled headers" ON)

# GCC 12 inlines differently when the library comes from a precompiled header, and then trips
# over its own known false alarms inside std::string (operator+ of a long literal reports a
# memcpy out of bounds). These two warnings are off for files compiled with a precompiled header
# in GCC builds; clang's bounds check still runs in the fuzz and browser builds, and the
# sanitizer build checks every access at run time.
set(TC_PCH_GCC_QUIET -Wno-array-bounds -Wno-stringop-overflow)

set(TC_PCH_CODE_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdlib> <filesystem> <fstream> <functional>
  <iostream> <map> <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map>
  <utility> <vector>)
set(TC_PCH_TEST_HEADERS ${TC_PCH_CODE_HEADERS} <gtest/gtest.h>)

# Strips a link item down to the target it names, if it names one whose usage requirements reach
# the compile line ($<LINK_ONLY:...> only links, so it is dropped).
function(_tc_pch_link_item item out)
  set(name "")
  if(item MATCHES "^\\$<LINK_LIBRARY:[^,>]+,(.+)>$")
    set(name "${CMAKE_MATCH_1}")
  elseif(NOT item MATCHES "^\\$<" AND NOT item MATCHES "^::@")
    set(name "${item}")
  endif()
  if(name AND TARGET "${name}")
    get_target_property(aliased "${name}" ALIASED_TARGET)
    if(aliased)
      set(name "${aliased}")
    endif()
  elseif(name MATCHES "::")
    # An imported target made in another folder without GLOBAL cannot be seen from here, so
    # the compile flags it brings would be missed.
    message(AUTHOR_WARNING "precompiled headers: ${name} is not visible from the top folder; "
                           "make it GLOBAL (pkg_check_modules(... IMPORTED_TARGET GLOBAL ...))")
    set(name "")
  else()
    set(name "")
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The targets whose usage requirements reach `target`'s compile line: what it links, and what
# those pass on through their interfaces.
function(_tc_pch_compile_closure target out)
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue "")
  endif()
  set(seen "")
  while(queue)
    list(POP_FRONT queue item)
    _tc_pch_link_item("${item}" name)
    if(NOT name OR name IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${name})
    get_target_property(next ${name} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND queue ${next})
    endif()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# Gives every marked target a shared precompiled header. Called once, after every target exists.
function(tc_use_precompiled_headers)
  if(NOT TC_PCH)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY TC_OWN_TARGETS)
  list(REMOVE_DUPLICATES targets)
  set(stub "${CMAKE_BINARY_DIR}/pch/stub.cpp")
  file(CONFIGURE OUTPUT "${stub}" CONTENT "// The donor of a shared precompiled header.\n")
  set(groups "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    if(type STREQUAL "INTERFACE_LIBRARY" OR NOT sources)
      continue()
    endif()
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    if(type MATCHES "^(SHARED|MODULE)_LIBRARY$" AND pic STREQUAL "pic-NOTFOUND")
      set(pic ON)
    endif()
    if(pic)
      set(pic ON)
    else()
      set(pic OFF)
    endif()

    # The group: position independence, test code or not, and the compile flags that external
    # libraries bring to this target.
    _tc_pch_compile_closure(${target} closure)
    set(flagged "")
    set(flags "")
    set(tests OFF)
    foreach(lib ${closure})
      get_target_property(imported ${lib} IMPORTED)
      if(NOT imported)
        continue()
      endif()
      if(lib MATCHES "^PkgConfig::GTEST")
        set(tests ON)
      endif()
      get_target_property(options ${lib} INTERFACE_COMPILE_OPTIONS)
      get_target_property(definitions ${lib} INTERFACE_COMPILE_DEFINITIONS)
      if(options OR definitions)
        list(APPEND flagged ${lib})
        foreach(f ${options} ${definitions})
          if(f)
            list(APPEND flags "${f}")
          endif()
        endforeach()
      endif()
    endforeach()
    list(REMOVE_DUPLICATES flags)
    list(SORT flags)
    string(REPLACE ";" " " flags "${flags}")
    set(key "pic=${pic} tests=${tests} flags=${flags}")
    string(MD5 id "${key}")
    string(SUBSTRING "${id}" 0 8 id)
    set(donor tc_pch_${id})

    if(NOT TARGET ${donor})
      add_library(${donor} OBJECT "${stub}")
      target_link_libraries(${donor} PRIVATE ${flagged})
      if(tests)
        target_link_libraries(${donor} PRIVATE GTest::gtest)
      endif()
      target_compile_options(${donor} PRIVATE ${TC_WARNINGS})
      set_target_properties(${donor} PROPERTIES PCH_WARN_INVALID OFF)
      set_target_properties(${donor} PROPERTIES POSITION_INDEPENDENT_CODE ${pic})
      if(tests)
        target_precompile_headers(${donor} PRIVATE ${TC_PCH_TEST_HEADERS})
      else()
        target_precompile_headers(${donor} PRIVATE ${TC_PCH_CODE_HEADERS})
      endif()
      list(APPEND groups "${donor}: ${key}")
    endif()
    if(NOT target STREQUAL donor)
      target_precompile_headers(${target} REUSE_FROM ${donor})
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE ${TC_PCH_GCC_QUIET})
      endif()
      set_target_properties(${target} PROPERTIES PCH_WARN_INVALID OFF)
    endif()
  endforeach()
  list(LENGTH groups n)
  message(STATUS "Precompiled headers: ${n} shared, one for each kind of compile line")
  foreach(g ${groups})
    message(VERBOSE "  ${g}")
  endforeach()
endfunction()
