# The stand-ins of this directory replace the seams of the target,
# recogniser, the expansion services built by others, and assembler output in the libraries: the first
# definition of a symbol, the program's own, is the one used.
target_link_options(${tname} PRIVATE -Wl,--allow-multiple-definition)
