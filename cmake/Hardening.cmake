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
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

# vantrel_buildflags(<var> <flag variable>): the value of one dpkg-buildflags
# variable, as a list, without the optimisation and debug options.
function(vantrel_buildflags out name)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${name}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(value UNIX_COMMAND "${value}")
  list(FILTER value EXCLUDE REGEX "^-g|^-O|^-ffile-prefix-map=")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

vantrel_buildflags(hardening_cppflags CPPFLAGS)
vantrel_buildflags(hardening_cxxflags CXXFLAGS)
vantrel_buildflags(hardening_ldflags LDFLAGS)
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
message(STATUS "Hardening: ${hardening_cppflags} ${hardening_cxxflags} ${hardening_ldflags} -pie")
