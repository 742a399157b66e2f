// Handles of the compiler's central records, for headers that pass them
// around without looking inside.
#ifndef QUELM_CORE_CORETYPES_H
#define QUELM_CORE_CORETYPES_H

struct tree_node;                 // tree/tree.h
using tree = tree_node *;

struct rtx_def;                   // rtl/rtl.h
using rtx = rtx_def *;

struct rtvec_def;                 // rtl/rtl.h
using rtvec = rtvec_def *;

#endif
