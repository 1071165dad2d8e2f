# One CMake target for each room of the source tree, named after its folder
# (a room inside another, win32/forms, as quill_win32_forms). A room links
# only the rooms below it; the adapters (posix, win32) are
# object libraries, so their definitions of the platform's free functions
# (crypto, letter case) reach every program that links them, whatever the
# order of the rooms on the link line.
function(quill_room name kind)
  add_library(quill_${name} ${kind} ${ARGN})
  quill_warnings(quill_${name})
  target_include_directories(quill_${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()
