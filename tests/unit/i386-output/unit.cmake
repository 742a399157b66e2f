# The stand-ins of this directory replace the seams of the final pass and
# of the address and comparison services that are not built yet: the
# first definition of a symbol, the program's own, is the one used.
target_link_options(${tname} PRIVATE -Wl,--allow-multiple-definition)
