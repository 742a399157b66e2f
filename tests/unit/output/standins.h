// The stand-ins of the output tests (standins.cc).
#ifndef QUELM_TESTS_UNIT_OUTPUT_STANDINS_H
#define QUELM_TESTS_UNIT_OUTPUT_STANDINS_H

// Whether jumps count as insns whose length depends on addresses.
extern int standin_jumps_vary;

#endif
