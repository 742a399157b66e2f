// Stand-ins for loop-invariant code motion and the survey of a loop.
#include "opt/loop.h"

#include "rtl/cfgloop.h"
#include "rtl/rtl.h"

static loop_register_entry stand_in_entry;

void scan_loop(cfg_loop *, int) {}
void survey_loop_body(cfg_loop *) {}
int is_loop_invariant(cfg_loop *, rtx) { return 0; }
int consecutive_sets_invariant(cfg_loop *, rtx, int, rtx) { return 0; }
void scan_loop_registers(cfg_loop *, int) {}
void move_movables(cfg_loop *, movable_list *, int, int) {}
int count_variant_mem_reads(cfg_loop *, rtx) { return 0; }
void append_movable(movable_list *, movable_record *) {}
void free_movable_list(movable_list *) {}
int count_unmoved_movables(movable_list *) { return 0; }
int libcall_benefit(rtx) { return 0; }
loop_register_entry &loop_reg(cfg_loop *, int) { return stand_in_entry; }
rtx loop_reg_single_user(cfg_loop *, int) { return nullptr; }
