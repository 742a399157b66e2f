# The stand-ins of this directory (global allocation and the assembler
# output's external declarations, in toplev_test.cc) replace the libraries'
# definitions: the first definition of a symbol, the program's own, is the
# one used.
target_link_options(${tname} PRIVATE -Wl,--allow-multiple-definition)
