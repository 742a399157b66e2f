# The sampler takes the real services of every component but reload's
# constraint services, which it shares with the output tests: the first
# definition of a symbol, the program's own, is the one used.
target_sources(${tname} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/i386-output/reload_standins.cc)
target_link_options(${tname} PRIVATE -Wl,--allow-multiple-definition)
