# The stand-ins of this directory replace the seams of the target,
# recogniser, reload and expansion services in the libraries: the first
# definition of a symbol, the program's own, is the one used.
target_link_options(${tname} PRIVATE -Wl,--allow-multiple-definition)
