# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Debian's hardening flags, for the build that the package is made from.
# dpkg-buildflags with hardening=+all gives stack protection, fortified libc
# calls, format checks and a read-only, immediately bound relocation table;
# its -g and -O2 are left to the build type, and its -ffile-prefix-map to
# reproducible package builds (tests find their data by source path).
# Debian 12's dpkg has no switch yet for stack-clash protection and control
# flow protection, which later dpkg adds to hardening=+all: they are added
# here where the compiler knows them. Every executable is position
# independent (PIE).
# Off Debian, or where dpkg-buildflags fails, the build goes on without
# Debian's flags, saying so in one line; the rest still applies.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)

# vantrel_buildflags(<var> <flag variable>): the value of one dpkg-buildflags
# variable, as a list, without the optimisation and debug options; <var>
# is unset and vantrel_buildflags_error says why when it fails.
function(vantrel_buildflags out name)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${name}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE error ERROR_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    string(REGEX REPLACE "\n.*" "" error "${error}")
    if(error)
      set(error ": ${error}")
    endif()
    set(vantrel_buildflags_error "${DPKG_BUILDFLAGS} --get ${name} failed (${result})${error}" PARENT_SCOPE)
    unset(${out} PARENT_SCOPE)
    return()
  endif()
  separate_arguments(value UNIX_COMMAND "${value}")
  list(FILTER value EXCLUDE REGEX "^-g|^-O|^-ffile-prefix-map=")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

set(hardening_cppflags)
set(hardening_cxxflags)
set(hardening_ldflags)
set(vantrel_buildflags_error)
if(NOT DPKG_BUILDFLAGS)
  set(vantrel_buildflags_error "no dpkg-buildflags")
else()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    string(TOLOWER ${kind} lower)
    vantrel_buildflags(hardening_${lower} ${kind})
    if(vantrel_buildflags_error)
      break()
    endif()
  endforeach()
endif()
if(vantrel_buildflags_error)
  set(hardening_cppflags)
  set(hardening_cxxflags)
  set(hardening_ldflags)
endif()
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "have${flag}" have)
  check_cxx_compiler_flag(${flag} ${have})
  if(${have} AND NOT flag IN_LIST hardening_cxxflags)
    list(APPEND hardening_cxxflags ${flag})
  endif()
endforeach()

add_compile_options(${hardening_cppflags} ${hardening_cxxflags})
add_link_options(${hardening_ldflags})
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
list(JOIN hardening_cxxflags " " compiler_flags)
if(vantrel_buildflags_error)
  message(STATUS "Hardening: ${vantrel_buildflags_error}; built without Debian's flags (fortified calls, "
                 "stack protector, read-only relocations, immediate binding), with ${compiler_flags} -pie")
else()
  message(STATUS "Hardening: ${hardening_cppflags} ${hardening_cxxflags} ${hardening_ldflags} -pie")
endif()
