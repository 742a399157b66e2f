// Lazy code motion: from what each block computes, keeps and kills of n
// expressions, the edges on which computations must be inserted and the
// blocks in which existing computations become redundant, insertions
// placed as late as possible; the mirrored problem for store motion; and
// mode switching, which places the settings of processor modes with it.
#ifndef QUELM_RTL_LCM_H
#define QUELM_RTL_LCM_H

#include "rtl/cfganal.h"
#include "rtl/fixed-bitset.h"

// The sets are vectors of bitsets of n bits, one per block (by index) or
// one per edge (by number in the returned edge index).  The caller owns
// the edge index and the two result vectors.
edge_index *lazy_code_motion(int n, fixed_bitset **transparent, fixed_bitset **local_available,
                             fixed_bitset **local_anticipatable, fixed_bitset **killed,
                             fixed_bitset ***insertions, fixed_bitset ***deletions);
edge_index *reverse_lazy_code_motion(int n, fixed_bitset **transparent, fixed_bitset **mirror_available,
                                     fixed_bitset **mirror_anticipatable, fixed_bitset **killed,
                                     fixed_bitset ***insertions, fixed_bitset ***deletions);
// The available expressions at the start and end of every block; the
// caller allocates the two result vectors.
void solve_available_expressions(fixed_bitset **local_available, fixed_bitset **killed,
                                 fixed_bitset **available_out, fixed_bitset **available_in);

// Places the mode settings the insns of the current function need; 1
// when any was placed (the life information is then recomputed), else 0.
int optimize_mode_switching();

#endif
