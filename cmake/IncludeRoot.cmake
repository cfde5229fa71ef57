# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# vantrel_include_root(<target> <PUBLIC|PRIVATE> <folder>)
#
# Headers are included by their path from the top of the tree ("shell/text/Mnemonics.h"),
# but the top of the tree is nobody's include folder: it would let every target find
# every header. Each library instead gets a folder of its own in the build tree that
# holds a single link, <folder> -> the sources of <folder>, and exposes that folder to
# whoever links it. A shell file then finds "core/..." and "shell/...", and "ui/..."
# not at all. What a path like "../ui/Faces.h" still reaches, .ci/check-layers.sh
# finds in the build's dependencies.
function(vantrel_include_root target scope folder)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()
