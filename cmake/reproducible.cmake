# The same commit builds to the same bytes in any folder: the linker writes
# no time into the file's header, and paths of the source and build folders
# (through __FILE__ or debug information) are written relative to them.
add_link_options(-Wl,--no-insert-timestamp)
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
