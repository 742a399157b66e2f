// Sibling calls.  Not built yet: the pass changes nothing; the
// replacement of a call placeholder, which the call expander uses, is
// complete.

#include "opt/sibcall.h"

#include "core/diagnostic.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"

void optimize_sibling_calls(rtx) {}

void replace_call_placeholder(rtx insn, int choice) {
  rtx placeholder = insn_pattern(insn);
  int slot;
  switch (choice) {
    case use_normal_call: slot = 0; break;
    case use_sibling_call: slot = 1; break;
    case use_tail_recursion: slot = 2; break;
    default: report_internal_abort("sibcall.c", 601, "replace_call_placeholder");
  }
  emit_insns_before(rtx_op(placeholder, slot), insn);
  if (rtx label = rtx_op(placeholder, 3)) set_in_struct_flag(label, false);
  remove_insn(insn);
}
