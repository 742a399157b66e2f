# The stand-ins of this directory (frame slots) and the addition of a
# constant of the RTL tests take the place of seams of
# expansion that are not built yet: the first definition of a symbol, the
# program's own, is the one used.
target_link_options(${tname} PRIVATE -Wl,--allow-multiple-definition)
target_sources(${tname} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/rtl/add_constant_standin.cc)
