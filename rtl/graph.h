// Graph (VCG) dumps of the insn chain: one file per pass under -dv, one
// graph per function, one sub-graph per basic block.
#ifndef QUELM_RTL_GRAPH_H
#define QUELM_RTL_GRAPH_H

#include "rtl/rtl.h"

// The file is dump base, suffix (".NN.pass") and ".vcg".
void clean_graph_dump_file(const char *base, const char *suffix);
void dump_insns_as_vcg_graph(const char *base, const char *suffix, rtx insns);
void finish_graph_dump_file(const char *base, const char *suffix);

#endif
