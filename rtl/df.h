// The dataflow framework: every definition and use of a register in the
// function as a reference record, linked to its insn and its register;
// on request reaching definitions, reaching uses, live registers,
// def-use and use-def chains and per-register statistics.
//
// A client creates one state, analyses, marks the insns it changes or
// deletes, analyses again (only the marked blocks are rescanned), and
// destroys the state.
#ifndef QUELM_RTL_DF_H
#define QUELM_RTL_DF_H

#include "core/bitmap.h"
#include "rtl/cfg.h"

// What df_analyse computes.
enum : int {
  DF_RD = 1,            // reaching definitions
  DF_RU = 2,            // reaching (upward-exposed) uses
  DF_LR = 4,            // live registers
  DF_DU_CHAIN = 8,      // def-use chains
  DF_UD_CHAIN = 16,     // use-def chains
  DF_REG_INFO = 32,     // lifetimes and counts
  DF_RD_CHAIN = 64,     // register-def lists in definition order
  DF_RU_CHAIN = 128,    // register-use lists
  DF_HARD_REGS = 1024,  // also record hard registers
  DF_EQUIV_NOTES = 2048,  // also record the uses inside REG_EQUAL and REG_EQUIV notes
};

enum df_ref_type : int {
  DF_REF_REG_DEF = 0,
  DF_REF_REG_USE = 1,
  DF_REF_REG_MEM_LOAD = 2,   // inside the address of memory that is read
  DF_REF_REG_MEM_STORE = 3,  // inside the address of memory that is written
};

enum : int { DF_REF_READ_WRITE = 1 };  // reads and writes the register

struct df_reference;

struct df_link {
  df_link *next;
  df_reference *ref;
};

struct df_reference {
  rtx reg;   // a reg, or a subreg of one
  rtx insn;
  rtx *loc;  // where reg sits in the insn
  df_link *chain;  // a def's uses, a use's defs
  int type;
  unsigned id;     // index in defs or uses
  int flags;
};

// The register a reference is to, looking through a subreg.
inline int df_ref_regno(const df_reference *ref) {
  rtx reg = ref->reg;
  return reg_number(code_of(reg) == SUBREG ? subreg_inner(reg) : reg);
}

struct df_reg_info {
  df_link *defs;
  df_link *uses;
  int lifetime;  // insns the register is live across
  int n_defs;
  int n_uses;
};

struct df_insn_info {
  df_link *defs;
  df_link *uses;
  int luid;  // position within its block
};

struct df_block_info {
  bitmap def_kill, def_gen, def_in, def_out;      // def ids
  bitmap use_kill, use_gen, use_in, use_out;      // use ids
  bitmap live_def, live_use, live_in, live_out;   // register numbers
  int def_valid, use_valid, live_valid;
};

struct df_state {
  int flags;  // of the last analysis
  df_block_info *bbs;
  df_reference **defs;
  df_reference **uses;
  df_reference **reg_def_last;
  df_reg_info *regs;
  unsigned reg_count;
  df_insn_info *insns;
  unsigned insn_count;
  unsigned next_def_id;
  unsigned def_capacity;
  unsigned n_defs;
  unsigned next_use_id;
  unsigned use_capacity;
  unsigned n_uses;
  unsigned n_bbs;
  unsigned n_regs;
  unsigned saved_def_id, saved_use_id;
  bitmap insns_modified;
  bitmap bbs_modified;
  bitmap all_blocks;
  int *dfs_sequence, *completion_sequence, *topo_sequence;
  int *completion_position, *dfs_position, *topo_position;
};

// The block set argument that stands for the modified blocks.
inline bitmap_head df_modified_blocks_marker;
inline bitmap const df_modified_blocks = &df_modified_blocks_marker;

df_state *df_create();
void df_destroy(df_state *df);
void df_setup(df_state *df, int register_count);
void df_release_tables(df_state *df);
void df_grow_insn_table(df_state *df, unsigned size);
void df_grow_reg_table(df_state *df, unsigned size);

df_reference *df_new_reference(df_state *df, rtx reg, rtx *loc, rtx insn, int type, int flags);
df_link *df_new_link(df_reference *ref, df_link *next);
df_link *df_ref_unlink(df_link **list, df_reference *ref);
void df_unlink_def(df_state *df, df_reference *def);
void df_unlink_use(df_state *df, df_reference *use);

void df_ref_record(df_state *df, rtx x, rtx *loc, rtx insn, int type, int flags);
void df_record_set_destination(df_state *df, rtx x, rtx insn);
void df_record_defs(df_state *df, rtx pattern, rtx insn);
void df_uses_record(df_state *df, rtx *loc, int type, rtx insn, int flags);
void df_record_insn_refs(df_state *df, rtx insn);
void df_record_refs_in_blocks(df_state *df, bitmap blocks);
void df_mark_new_refs(df_state *df);
void df_link_new_refs(df_state *df);
void df_unlink_insn_refs(df_state *df, rtx insn);
int df_rescan_modified(df_state *df);

void df_mark_insn_modified(df_state *df, cfg_block *block, rtx insn);
rtx df_insn_delete(df_state *df, cfg_block *block, rtx insn);
bool df_blocks_modified_p(df_state *df, bitmap blocks);

// Brings the records up to date and computes what flags ask for; blocks
// is null for all blocks or df_modified_blocks.  Whether anything was
// computed.
bool df_analyse(df_state *df, bitmap blocks, int flags);
void df_analyse_blocks(df_state *df, bitmap blocks, int flags, bool update);
int df_number_insns(df_state *df, bitmap blocks);

// The solver: a worklist in priority order with a depth-first search from
// each block through the blocks in the direction of the problem; the
// confluence is union.
enum df_direction { DF_FORWARD, DF_BACKWARD };
using df_transfer_function = void (*)(int block, bool *changed, bitmap in, bitmap out, bitmap gen, bitmap kill,
                                      void *data);
void df_iterate_to_fixpoint(bitmap *in, bitmap *out, bitmap *gen, bitmap *kill, bitmap blocks,
                            df_direction direction, df_transfer_function transfer, int *priority, void *data);

#endif
