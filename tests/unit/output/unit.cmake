# The stand-ins of this directory (standins.cc) replace the target's operand
# printer, its jump-table entries and its length attributes: the first
# definition of a symbol, the program's own, is the one used.
target_link_options(${tname} PRIVATE -Wl,--allow-multiple-definition)
