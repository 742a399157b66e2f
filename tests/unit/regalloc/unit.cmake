# The stand-ins of this directory (frame slots) take the place of seams of
# expansion that are not built yet: the first definition of a symbol, the
# program's own, is the one used.
target_link_options(${tname} PRIVATE -Wl,--allow-multiple-definition)
