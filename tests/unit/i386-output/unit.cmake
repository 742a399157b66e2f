# The stand-ins of this directory replace the final pass's template, label,
# address and constant writers and reload's constraint services, so that
# the target's printer and output functions are tested on their own: the
# first definition of a symbol, the program's own, is the one used.
target_link_options(${tname} PRIVATE -Wl,--allow-multiple-definition)
