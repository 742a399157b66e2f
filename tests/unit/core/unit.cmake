# The stand-ins of this directory (global allocation, in toplev_test.cc)
# replace their seams in the libraries: the first definition of a symbol,
# the program's own, is the one used.
target_link_options(${tname} PRIVATE -Wl,--allow-multiple-definition)
