// Inlining at the RTL level: the test whether a function may be inlined,
// the saving of its record and insns, the integration of a saved function
// into a call site, and the output of a saved function on its own.
//
// Integration copies the saved body insn by insn with every pseudo
// register, label, frame area and argument renamed.  It refuses (answers
// inline_failed_rtx before emitting anything) whatever it cannot copy
// faithfully: a structure argument whose size or alignment is not the
// parameter's, an argument whose mode is not the parameter's passed mode,
// and results other than a register (or a pair of registers) of the
// call's mode or of a wider integer mode, a block in a register, or a
// structure returned in memory.  docs/design.md says why each is refused.
// The exception regions of the body become regions of the caller,
// numbered after its own, inside the region open at the call.

#include "expand/integrate.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "c-family/c-convert.h"
#include "c-family/c-decl.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/params.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "core/vgc.h"
#include "expand/except.h"
#include "expand/explow.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/stmt.h"
#include "output/debug.h"
#include "output/varasm.h"
#include "regalloc/local-alloc.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tree/tree.h"

tree decl_being_integrated;
function_context *record_being_integrated;

namespace {

constexpr uint32_t age_forever = 0xffffffffu;

[[noreturn]] void integrate_abort(int line, const char *function) {
  report_internal_abort("integrate.c", line, function);
}

void record_known_value(inline_copy_map *map, int regno, rtx value, uint32_t age);
rtx known_value_of(inline_copy_map *map, int regno);

bool function_value_reg_p(rtx x) { return x && code_of(x) == REG && reg_function_value_p(x); }

// A virtual register, or one plus a constant: the address of a place in a
// frame area, which stays the same throughout the function.
bool virtual_plus_constant_p(rtx x) {
  if (code_of(x) == PLUS && code_of(rtx_op(x, 1)) == CONST_INT) x = rtx_op(x, 0);
  return code_of(x) == REG && reg_number(x) >= virtual_incoming_args_regnum && reg_number(x) <= last_virtual_register;
}

// The frame-area or argument-area virtual register.
bool frame_area_register_p(rtx x) {
  return code_of(x) == REG &&
         (reg_number(x) == virtual_incoming_args_regnum || reg_number(x) == virtual_stack_vars_regnum);
}

// A constant a register may stand for: not the placeholder of
// __builtin_constant_p, which CSE decides.
bool known_constant_p(rtx x) { return constant_p(x) && code_of(x) != CONSTANT_P_RTX; }

// Whether a register may keep value as its known value: a constant, or a
// place in a frame or argument area.
bool knowable_value_p(rtx value) { return known_constant_p(value) || virtual_plus_constant_p(value); }

}  // namespace

// ---------------------------------------------------------------------
// Inlinability.

const char *reason_function_cannot_inline(tree fndecl) {
  function_context *f = current_function;
  // Without insns there is nothing to inline.
  if (!f || !current_emit_status) return "function cannot be inline";
  int nparms = 0;
  for (tree p = decl_arguments(fndecl); p; p = p->chain) nparms++;
  int insn_limit = as_decl(fndecl)->inline_flag ? param_value(PARAM_MAX_INLINE_INSNS) + 8 * nparms
                   : opt_size                   ? (3 * nparms) / 2 + 1
                                                : 8 * nparms + 64;

  if (as_decl(fndecl)->uninlinable) return "function cannot be inline";
  tree arg_types = fndecl->type ? type_arg_types(fndecl->type) : nullptr;
  if (arg_types && list_value(chain_last(arg_types)) != std_void_type) return "varargs function cannot be inline";
  if (f->old_style_varargs) return "varargs function cannot be inline";
  if (f->has_alloca_call) return "function using alloca cannot be inline";
  if (f->has_setjmp_call) return "function using setjmp cannot be inline";
  if (f->has_eh_return) return "function uses __builtin_eh_return";
  if (f->has_nested_functions) return "function with nested functions cannot be inline";
  if (function_forced_labels()) return "function with label addresses used in initializers cannot inline";
  if (f->inline_veto) return f->inline_veto;
  int next_uid = insn_uid_limit();
  if (next_uid > 3 * insn_limit) return "function too large to be inline";
  tree result = decl_result(fndecl);
  if (result && result->type && result->type->code != VOID_TYPE &&
      (!type_size(result->type) || type_size(result->type)->code != INTEGER_CST))
    return "function with varying-size return value cannot be inline";
  for (tree p = decl_arguments(fndecl); p; p = p->chain) {
    if (!p->type || !type_size(p->type) || type_size(p->type)->code != INTEGER_CST)
      return "function with varying-size parameter cannot be inline";
    if (p->type->code == UNION_TYPE && as_type(p->type)->transparent_union_flag)
      return "function with transparent unit parameter cannot be inline";
  }
  if (next_uid > insn_limit) {
    int count = 0;
    for (rtx insn = first_body_insn(); insn; insn = insn_next(insn))
      if (insn_p(insn) && ++count >= insn_limit) return "function too large to be inline";
  }
  if (f->uses_computed_goto) return "function with computed jump cannot inline";
  if (f->makes_nested_goto) return "function with nonlocal goto cannot be inline";
  if (result && decl_rtl(result) && code_of(decl_rtl(result)) == PARALLEL)
    return "inline functions not supported for this return value type";
  if (!target_attributes_allow_inline_p(fndecl)) return "function with target specific attribute(s) cannot be inlined";
  return nullptr;
}

// A function that carries an attribute of the target's table, on the
// declaration or on its type (where the calling conventions go), may be
// inlined only when the target says so.
int target_attributes_allow_inline_p(tree fndecl) {
  for (tree list : {decl_attributes(fndecl), fndecl->type ? type_attributes(fndecl->type) : nullptr})
    for (tree a = list; a; a = a->chain)
      for (const attribute_spec *spec = target_hooks.attribute_table; spec && spec->name; spec++)
        if (is_attribute_p(spec->name, list_purpose(a))) return target_hooks.function_attribute_inlinable_p(fndecl);
  return 1;
}

// ---------------------------------------------------------------------
// Saving.  Runs on the current function right after its expansion; leaves
// the record attached to the declaration with its insns untouched except
// for the basic-block notes, and the unmodified marks of the parameters
// set.

namespace {

// Clears the unmodified mark of the parameter whose home pseudo a store
// of the body writes.
struct parm_store_scan {
  tree *parm_by_reg;
  int count;
};

void note_parm_store(rtx dest, rtx, void *data) {
  auto *scan = static_cast<parm_store_scan *>(data);
  while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SIGN_EXTRACT)
    dest = rtx_op(dest, 0);
  if (code_of(dest) != REG) return;
  int regno = reg_number(dest);
  if (regno >= first_pseudo_register && regno < scan->count && scan->parm_by_reg[regno])
    scan->parm_by_reg[regno]->readonly_flag = 0;
}

void scan_parm_stores(rtx insns, rtx body_start, bool *past_setup, parm_store_scan *scan) {
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (insn == body_start) *past_setup = true;
    if (!insn_p(insn) || !*past_setup) continue;
    if (code_of(insn_pattern(insn)) == CALL_PLACEHOLDER) {
      for (int i = 0; i < 3; i++)
        if (rtx seq = rtx_op(insn_pattern(insn), i)) scan_parm_stores(seq, nullptr, past_setup, scan);
      continue;
    }
    walk_pattern_stores(insn_pattern(insn), note_parm_store, scan);
  }
}

}  // namespace

void save_for_inline(tree fndecl) {
  function_context *f = current_function;
  if (!f || !current_emit_status || !chain_first_insn()) return;
  parm_store_scan scan{nullptr, 0};
  if (!flag_no_inline) {
    // Every pseudo of the function, so that no parameter home escapes the
    // store scan.
    scan.count = current_emit_status->next_regno;
    scan.parm_by_reg = static_cast<tree *>(xcalloc(size_t(scan.count > 0 ? scan.count : 1), sizeof(tree)));
  }
  if (!f->exit_label) {
    f->exit_label = new_code_label();
    emit_label(f->exit_label);
  }
  rtvec arg_vector = nullptr;
  if (!flag_no_inline) {
    int n = 0;
    for (tree p = decl_arguments(fndecl); p; p = p->chain) n++;
    arg_vector = new_rtvec(n);
    int i = 0;
    for (tree p = decl_arguments(fndecl); p; p = p->chain, i++) {
      rtx loc = decl_rtl(p);
      if (loc && code_of(loc) == MEM && code_of(mem_address(loc)) == ADDRESSOF &&
          code_of(addressof_reg(mem_address(loc))) == MEM)
        loc = addressof_reg(mem_address(loc));
      rtvec_elt(arg_vector, i) = loc;
      if (loc && code_of(loc) == REG && reg_number(loc) < scan.count) scan.parm_by_reg[reg_number(loc)] = p;
      if (loc && code_of(loc) == CONCAT)
        for (int k = 0; k < 2; k++)
          if (code_of(rtx_op(loc, k)) == REG && reg_number(rtx_op(loc, k)) < scan.count)
            scan.parm_by_reg[reg_number(rtx_op(loc, k))] = p;
      p->readonly_flag = 1;
    }
  }
  for (rtx insn = chain_first_insn(); insn;) {
    rtx next = insn_next(insn);
    if (code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_BASIC_BLOCK) remove_insn(insn);
    insn = next;
  }
  rtx first = chain_first_insn();
  if (!first || code_of(first) != NOTE) integrate_abort(433, "save_for_inline");
  if (!flag_no_inline) {
    bool past_setup = false;
    rtx body_start = first_body_insn();
    if (body_start == first) past_setup = true;
    scan_parm_stores(insn_next(first), body_start, &past_setup, &scan);
    f->inline_label_limit = label_number_limit();
    f->inline_arg_vector = arg_vector;
    f->inline_last_parm_insn = f->parm_setup_end;
  }
  f->inline_block_tree = decl_initial(fndecl);
  f->no_debug_info = debug_format == DEBUG_FORMAT_NONE;
  decl_saved_insns(fndecl) = f;
  std::free(scan.parm_by_reg);
}

// A declaration of an inlined body as the caller's: parameters and the
// result become variables; anything else is copied whole.
tree duplicate_decl_for_inlining(tree decl, tree from_fn, tree to_fn) {
  tree copy;
  if (decl->code == PARM_DECL || decl->code == RESULT_DECL) {
    copy = build_decl_node(VAR_DECL, decl_name(decl), decl->type);
    copy->addressable_flag = decl->addressable_flag;
    copy->readonly_flag = decl->readonly_flag;
    copy->volatile_flag = decl->volatile_flag;
  } else {
    size_t size = tree_size(decl);
    copy = static_cast<tree>(gc_alloc_object(size));
    std::memcpy(static_cast<void *>(copy), static_cast<const void *>(decl), size);
    if (lang_decl *lang = as_decl(decl)->lang_specific) {
      as_decl(copy)->lang_specific = static_cast<lang_decl *>(gc_alloc_object(sizeof(lang_decl)));
      *as_decl(copy)->lang_specific = *lang;
    }
    if (copy->code == LABEL_DECL) copy->addressable_flag = 0;
  }
  as_decl(copy)->abstract_origin = as_decl(decl)->abstract_origin ? as_decl(decl)->abstract_origin : decl;
  copy->used_flag = 1;
  decl_rtl(copy) = nullptr;
  if (decl_context(decl) == from_fn && !decl->static_flag) decl_context(copy) = to_fn;
  return copy;
}

// ---------------------------------------------------------------------
// The remap record and the copy of one rtx.

rtx label_map_lookup_or_create(inline_copy_map *map, int n) {
  int i = n - map->first_label;
  if (i < 0 || i >= map->label_limit - map->first_label) integrate_abort(2180, "get_label_from_map");
  if (!map->label_renames[i]) map->label_renames[i] = new_code_label();
  return map->label_renames[i];
}

rtx inline_map_copied_insn(inline_copy_map *map, rtx insn) {
  if (!map || !insn) return nullptr;
  int uid = insn_uid(insn);
  return uid >= 0 && uid < map->insn_copies_length ? map->insn_copies[uid] : nullptr;
}

namespace {

// A pseudo that holds the address of a new frame area; set up after the
// anchor so that it precedes every integrated insn.  The address it holds
// is its known value for the whole copy.
rtx make_area_register(inline_copy_map *map, int32_t size, int32_t align_bits, int32_t offset) {
  if (size < 4) size = 4;
  rtx area = allocate_frame_slot(BLK, size, align_bits);
  rtx reg = gen_reg_rtx(pointer_mode);
  mark_reg_pointer(reg, 32);
  push_insn_sequence();
  rtx address = rtx_add_constant(mem_address(area), offset);
  rtx value = reduce_to_simple_operand(address, reg);
  if (value != reg) emit_move_insn(reg, value);
  rtx seq = chain_first_insn();
  pop_insn_sequence();
  emit_insns_after(seq, map->setup_anchor_insn);
  if (virtual_plus_constant_p(address)) record_known_value(map, reg_number(reg), address, age_forever);
  return reg;
}

rtx copy_pseudo(rtx x, inline_copy_map *map) {
  int regno = reg_number(x);
  if (regno >= map->register_limit) integrate_abort(2250, "copy_rtx_and_substitute");
  if (rtx mapped = map->register_renames[regno]) return mapped;
  rtx reg = gen_reg_rtx(mode_of(x));
  if (reg_user_var_p(x)) mark_user_reg(reg);
  set_in_struct_flag(reg, in_struct_flag(x));
  set_unchanging_flag(reg, unchanging_flag(x));
  if (reg_pointer_p(x)) {
    unsigned align = regno < map->source_pointer_align_length ? map->source_pointer_align[regno] : 0;
    mark_reg_pointer(reg, align);
  }
  map->register_renames[regno] = reg;
  return reg;
}

rtx copy_register(rtx x, inline_copy_map *map) {
  int regno = reg_number(x);
  function_context *s = map->saved;
  bool arg_base = map->is_integration && s && s->arg_base_pointer && code_of(s->arg_base_pointer) == REG &&
                  reg_number(s->arg_base_pointer) == regno;
  if (regno > last_virtual_register && !arg_base) return copy_pseudo(x, map);
  if (regno == virtual_stack_vars_regnum && s) {
    if (!map->register_renames[regno]) {
      int32_t size = int32_t(0u - uint32_t(s->frame_bottom_offset));
      int32_t align = s->needed_stack_alignment > 0 ? s->needed_stack_alignment / 8 : 4;
      if (align < 4) align = 4;
      size = (size + align - 1) / align * align;
      map->register_renames[regno] = make_area_register(map, size, align * 8, size);
    }
    return map->register_renames[regno];
  }
  if ((regno == virtual_incoming_args_regnum || arg_base) && s) {
    if (!map->register_renames[virtual_incoming_args_regnum])
      map->register_renames[virtual_incoming_args_regnum] =
          make_area_register(map, s->incoming_args_bytes, 32, 0);
    rtx reg = map->register_renames[virtual_incoming_args_regnum];
    if (arg_base && regno > last_virtual_register) map->register_renames[regno] = reg;
    return reg;
  }
  if (reg_function_value_p(x)) {
    if (!map->result_target) return compare_function_value_regs ? gen_rtx_REG(mode_of(x), regno) : x;
    if (mode_of(map->result_target) == BLK) return map->result_target;
    if (mode_of(x) != mode_of(map->result_target)) return gen_lowpart(mode_of(x), map->result_target);
    return map->result_target;
  }
  return x;
}

rtx copy_label_ref(rtx x, inline_copy_map *map) {
  rtx label = label_ref_label(x);
  if (code_of(label) != CODE_LABEL && !(code_of(label) == NOTE && note_line(label) == NOTE_INSN_DELETED_LABEL))
    return x;
  rtx copy = shallow_copy_rtx(x);
  label_ref_label(copy) = label_map_lookup_or_create(map, label_number(label));
  rtx_op(copy, 1) = nullptr;
  rtx_op(copy, 2) = nullptr;
  return copy;
}

// The constant by which the register standing for the frame or argument
// area register `area` in the copy exceeds it: the constant part of that
// register's known place (0 when the register stands for itself).  With
// `strict`, the place must be the area register or it plus a constant.
int32_t area_register_excess(rtx area, inline_copy_map *map, bool strict) {
  rtx mapped = copy_rtx_and_substitute(area, map, 1);  // makes the area on first use
  if (mapped == area || (code_of(mapped) == REG && reg_number(mapped) == reg_number(area))) return 0;
  rtx place = code_of(mapped) == REG ? known_value_of(map, reg_number(mapped)) : nullptr;
  if (!place) integrate_abort(1480, "copy_rtx_and_substitute");
  if (code_of(place) == PLUS && code_of(rtx_op(place, 1)) == CONST_INT) {
    if (strict && !rtx_equal_p(rtx_op(place, 0), area)) integrate_abort(1530, "copy_insn_list");
    return int32_t(int_value(rtx_op(place, 1)));
  }
  if (strict && !rtx_equal_p(place, area)) integrate_abort(1530, "copy_insn_list");
  return 0;
}

// The copy of a set of the frame or argument area register itself (a
// restore at the receiver of a non-local jump): the value restored is the
// copy's area, which lies at a constant from the register's own.
rtx copy_area_register_set(rtx x, inline_copy_map *map, bool strict) {
  rtx area = set_dest(x);
  int32_t excess = area_register_excess(area, map, strict);
  rtx src = copy_rtx_and_substitute(set_src(x), map, 0);
  rtx value = reduce_to_simple_operand(rtx_add_constant(src, -excess), nullptr);
  return gen_rtx_fmt_ee(SET, VOID, area, value);
}

}  // namespace

// What must hold: x belongs to the saved record's body (or to its pool);
// map is the record of the integration in progress.  The result shares
// only constants, hard registers and symbols with x.
rtx copy_rtx_and_substitute(rtx x, inline_copy_map *map, int for_lvalue) {
  if (!x) return nullptr;
  rtx_code code = code_of(x);
  switch (code) {
    case REG:
      return copy_register(x, map);
    case CODE_LABEL:
      return label_map_lookup_or_create(map, label_number(x));
    case LABEL_REF:
      return copy_label_ref(x, map);
    case CONST_INT:
    case CONST_VECTOR:
    case PC:
    case CC0:
    case CONSTANT_P_RTX:
      return x;
    case CONST_DOUBLE: {
      // The shared zeros and ones stay shared (predicates compare them by
      // identity); any other is rebuilt outside the saved function's chain
      // of memory constants.
      for (int k = 0; k < 3; k++)
        if (mode_constants[k][mode_of(x)] == x) return x;
      rtx copy = copy_node_words(x);
      const_double_chain(copy) = nullptr;
      return copy;
    }
    case SYMBOL_REF:
      if (symbol_pool_p(x) && map->saved) {
        rtx constant = pool_constant_of_address_in(map->saved, x);
        machine_mode mode = pool_mode_of_address_in(map->saved, x);
        if (!constant) return x;
        rtx copy = copy_rtx_and_substitute(constant, map, 0);
        rtx mem = place_constant_in_pool(mode, copy);
        current_function->has_pool_constants = 1;
        return mem_address(mem);
      }
      return x;
    case CONST:
      if (integrated_flag(x)) integrate_abort(2290, "copy_rtx_and_substitute");
      break;
    case SUBREG: {
      rtx inner = copy_rtx_and_substitute(subreg_inner(x), map, for_lvalue);
      rtx s = simplify_gen_subreg(mode_of(x), inner, mode_of(subreg_inner(x)), subreg_byte(x));
      if (!s) integrate_abort(2300, "copy_rtx_and_substitute");
      return s;
    }
    case ADDRESSOF: {
      rtx copy = copy_node_words(x);
      rtx reg = copy_rtx_and_substitute(addressof_reg(x), map, 0);
      addressof_reg(copy) = reg;
      if (code_of(reg) == REG) addressof_regno(copy) = reg_number(reg);
      return copy;
    }
    case MEM: {
      rtx copy = copy_node_words(x);
      mem_address(copy) = copy_rtx_and_substitute(mem_address(x), map, 0);
      if (map->is_integration) set_unchanging_flag(copy, false);
      return copy;
    }
    case SET: {
      if (frame_area_register_p(set_dest(x))) return copy_area_register_set(x, map, false);
      rtx src = copy_rtx_and_substitute(set_src(x), map, 0);
      rtx dest = copy_rtx_and_substitute(set_dest(x), map, 1);
      rtx copy = copy_node_words(x);
      set_dest(copy) = dest;
      set_src(copy) = src;
      return copy;
    }
    case USE:
    case CLOBBER: {
      rtx op = copy_rtx_and_substitute(rtx_op(x, 0), map, code == CLOBBER);
      if (code_of(rtx_op(x, 0)) == REG && code_of(op) == SUBREG) op = subreg_inner(op);
      rtx copy = copy_node_words(x);
      rtx_op(copy, 0) = op;
      return copy;
    }
    case ASM_OPERANDS:
      if (asm_inputs(x) && asm_inputs(x) == map->asm_inputs_from) {
        rtx copy = copy_node_words(x);
        asm_inputs(copy) = map->asm_inputs_to;
        asm_input_constraints(copy) = map->asm_constraints_to;
        return copy;
      }
      break;
    default:
      break;
  }

  rtx copy = copy_node_words(x);
  const char *format = rtx_format(code);
  for (int i = 0; format[i]; i++) {
    switch (format[i]) {
      case 'e':
        rtx_op(copy, i) = copy_rtx_and_substitute(rtx_op(x, i), map, 0);
        break;
      case 'u':
        rtx_op(copy, i) = rtx_op(x, i) ? inline_map_copied_insn(map, rtx_op(x, i)) : nullptr;
        break;
      case 'E':
      case 'V':
        if (rtx_vec(x, i)) {
          int n = rtx_vec_len(x, i);
          rtvec v = new_rtvec(n);
          for (int k = 0; k < n; k++) rtvec_elt(v, k) = copy_rtx_and_substitute(rtx_vec_elt(x, i, k), map, 0);
          rtx_vec(copy, i) = v;
        }
        break;
      default:
        break;
    }
  }
  if (code == ASM_OPERANDS) {
    map->asm_inputs_from = asm_inputs(x);
    map->asm_inputs_to = asm_inputs(copy);
    map->asm_constraints_from = asm_input_constraints(x);
    map->asm_constraints_to = asm_input_constraints(copy);
  }
  return copy;
}

// ---------------------------------------------------------------------
// Known constants.  A register set to a constant (of any mode), to a
// place in the frame or argument area (one of those virtual registers,
// or one plus a constant), or, for condition codes, to a compare of two
// constants keeps it as its known value until the next label (the age)
// or the next store into it or into a register it overlaps; a hard
// register's value is known only in the mode it was stored in.  The
// registers that hold the addresses of the copy's frame areas, and
// parameters bound to a constant or such a place, keep theirs for ever.
// Values are used only in straight-line code after the set, so every
// path to a use passes through the set.  Each copied insn first gets the
// known values in its memory addresses, then everywhere, and what became
// constant is folded by the simplifiers; either step is kept only when
// the insn still matches.

namespace {

rtx known_value_of(inline_copy_map *map, int regno) {
  if (regno < 0 || regno >= map->known_values_length) return nullptr;
  known_value_entry &e = map->known_values[regno];
  if (!e.equivalent || e.age < map->value_age) return nullptr;
  return e.equivalent;
}

void grow_known_values(inline_copy_map *map, int regno) {
  if (regno < map->known_values_length) return;
  int n = map->known_values_length ? map->known_values_length : 16;
  while (n <= regno) n *= 2;
  map->known_values = static_cast<known_value_entry *>(xrealloc(map->known_values, size_t(n) * sizeof(known_value_entry)));
  std::memset(map->known_values + map->known_values_length, 0,
              size_t(n - map->known_values_length) * sizeof(known_value_entry));
  map->known_values_length = n;
}

// The value a register read as x holds, when known.  A hard register's
// value was stored in one mode and is known only when read in that mode
// (a part of a wider value, or a wider read of a narrow store, is another
// value); a hard register that is a user's variable is never replaced.
rtx known_value_for_read(inline_copy_map *map, rtx x) {
  int regno = reg_number(x);
  if (hard_regno_p(regno) && reg_user_var_p(x)) return nullptr;
  rtx v = known_value_of(map, regno);
  if (!v) return nullptr;
  machine_mode stored = map->known_values[regno].mode;
  if (stored != VOID ? stored != mode_of(x) : hard_regno_p(regno)) return nullptr;
  return v;
}

void record_known_value(inline_copy_map *map, int regno, rtx value, uint32_t age) {
  grow_known_values(map, regno);
  map->known_values[regno] = known_value_entry{value, age, VOID};
}

void record_known_value_in_mode(inline_copy_map *map, rtx reg, rtx value, uint32_t age) {
  grow_known_values(map, reg_number(reg));
  map->known_values[reg_number(reg)] = known_value_entry{value, age, mode_of(reg)};
}

// A store into dest forgets what was known of the register and of every
// hard register it spans, and the value of a lower hard register stored
// in a mode that spans one of them (a double word whose high half
// changes).  The frame and argument virtual registers keep their places:
// a set of them restores the frame.
void forget_store(rtx dest, rtx, void *data) {
  auto *map = static_cast<inline_copy_map *>(data);
  while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SIGN_EXTRACT)
    dest = rtx_op(dest, 0);
  if (code_of(dest) != REG) return;
  if (frame_area_register_p(dest)) return;
  int regno = reg_number(dest);
  int end = hard_regno_p(regno) ? regno + hard_regno_nregs(regno, mode_of(dest)) : regno + 1;
  for (int r = regno; r < end; r++)
    if (r < map->known_values_length) map->known_values[r].equivalent = nullptr;
  if (!hard_regno_p(regno)) return;
  for (int r = 0; r < regno && r < map->known_values_length; r++) {
    known_value_entry &e = map->known_values[r];
    if (e.equivalent && e.mode != VOID && r + hard_regno_nregs(r, e.mode) > regno) e.equivalent = nullptr;
  }
}

// The values the insn stores, collected while it is looked at: a set
// whose value is now known.
void add_pending_value(inline_copy_map *map, rtx dest, rtx value) {
  if (map->pending_value_count >= inline_copy_map::max_pending_values) return;
  map->pending_values[map->pending_value_count][0] = dest;
  map->pending_values[map->pending_value_count][1] = value;
  map->pending_value_count++;
}

// Whether a set's source, once known values are in, is worth recording
// for its destination: a constant, or a place in the frame or argument
// area (such a virtual register, or one plus a constant).
bool recordable_value_p(rtx src) {
  if (known_constant_p(src) || frame_area_register_p(src)) return true;
  return code_of(src) == PLUS && frame_area_register_p(rtx_op(src, 0)) && constant_p(rtx_op(src, 1));
}

// An integer constant of no mode: a word, or a double word.
bool int_constant_operand_p(rtx x) {
  return code_of(x) == CONST_INT || (code_of(x) == CONST_DOUBLE && mode_of(x) == VOID);
}

// The set x of insn: known values go into its source and the addresses
// (and extraction operands) of its destination, never into the
// destination register itself; then a source that became a constant, a
// frame place or a compare of integer constants in condition codes is
// collected for the destination, and a set of pc for known_jump_value.
void subst_in_set(rtx x, rtx insn, inline_copy_map *map, bool memory_only) {
  rtx *dest_loc = &set_dest(x);
  rtx dest = *dest_loc;
  machine_mode compare_mode = VOID;
  if (code_of(set_src(x)) == COMPARE && mode_class_of(mode_of(set_src(x))) == MODE_CC) {
    rtx src = set_src(x);
    compare_mode = mode_of(rtx_op(src, 0)) != VOID ? mode_of(rtx_op(src, 0)) : mode_of(rtx_op(src, 1));
  }
  subst_constants(&set_src(x), insn, map, memory_only);
  rtx src = set_src(x);
  while (code_of(*dest_loc) == ZERO_EXTRACT || code_of(*dest_loc) == SUBREG || code_of(*dest_loc) == STRICT_LOW_PART) {
    if (code_of(*dest_loc) == ZERO_EXTRACT) {
      subst_constants(&rtx_op(*dest_loc, 1), insn, map, memory_only);
      subst_constants(&rtx_op(*dest_loc, 2), insn, map, memory_only);
    }
    dest_loc = &rtx_op(*dest_loc, 0);
  }
  if (code_of(*dest_loc) == MEM) subst_constants(dest_loc, insn, map, memory_only);
  // A word-or-narrower subreg at least as wide as its integer register
  // sets the whole register to the source's low part.
  if (code_of(dest) == SUBREG && code_of(subreg_inner(dest)) == REG) {
    machine_mode inner = mode_of(subreg_inner(dest));
    if (mode_class_of(inner) == MODE_INT && mode_size(mode_of(dest)) <= 4 && mode_size(inner) <= mode_size(mode_of(dest)) &&
        int_constant_operand_p(src))
      if (rtx low = gen_lowpart_common(inner, src); low && code_of(low) == CONST_INT) {
        src = low;
        dest = subreg_inner(dest);
      }
  }
  if (code_of(src) == ASM_OPERANDS || volatile_refs_p(src)) return;
  if (dest == pc_expr) {
    if (src == pc_expr || code_of(src) == RETURN || code_of(src) == LABEL_REF) add_pending_value(map, dest, copy_rtx(src));
    return;
  }
  if (code_of(dest) != REG) return;
  if (recordable_value_p(src)) {
    add_pending_value(map, dest, copy_rtx(src));
  } else if (mode_class_of(compare_mode) == MODE_INT && code_of(src) == COMPARE && known_constant_p(rtx_op(src, 0)) &&
             known_constant_p(rtx_op(src, 1))) {
    // Only a compare of constants: one of registers would stand for
    // their values at the compare, not where the flags are read.  Nor
    // one of reals: the tests of flags that a compare of reals set are
    // the unsigned tests of integers, which mean otherwise for reals.
    rtx copy = copy_rtx(src);
    add_pending_value(map, dest, copy);
    map->known_compare_source = copy;
    map->known_compare_mode = compare_mode;
  }
}

// A comparison whose first operand is the known compare read from the
// condition codes, decided in the mode the compare was made in; null when
// it is not one or cannot be decided.
rtx decide_known_compare(rtx x, inline_copy_map *map) {
  rtx op0 = rtx_op(x, 0);
  if (code_of(op0) != COMPARE) return nullptr;
  if (rtx_op(x, 1) != const_int_0 || !map->known_compare_source || !rtx_equal_p(op0, map->known_compare_source))
    return nullptr;
  return simplify_relational_operation(code_of(x), map->known_compare_mode, rtx_op(op0, 0), rtx_op(op0, 1));
}

// Whether a jump's pattern is a conditional jump and nothing else: a set
// of pc from an if_then_else, alone or with clobbers beside it.
bool only_conditional_jump_p(rtx pattern) {
  if (code_of(pattern) == PARALLEL) {
    for (int i = 1; i < rtx_vec_len(pattern, 0); i++)
      if (code_of(rtx_vec_elt(pattern, 0, i)) != CLOBBER) return false;
    pattern = rtx_vec_elt(pattern, 0, 0);
  }
  return code_of(pattern) == SET && set_dest(pattern) == pc_expr && code_of(set_src(pattern)) == IF_THEN_ELSE;
}

}  // namespace

// What must hold: *loc is (part of) insn's pattern, or of a note or a
// declaration's home when insn is null; the known values describe the
// state right before insn.  Queues the changes in the change group (the
// caller applies it): registers with a valid known value are replaced
// (memory addresses always, elsewhere unless memory_only), and each
// operation whose operands became constants is replaced by what the
// simplifiers make of it.  A memory reference whose address stops being
// valid gets its old address back.  The sets of the pattern whose values
// became known are collected in pending_values.
void subst_constants(rtx *loc, rtx insn, inline_copy_map *map, int memory_only) {
  rtx x = *loc;
  if (!x) return;
  rtx_code code = code_of(x);
  int changes_before = pending_change_count();
  switch (code) {
    case PC:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case SYMBOL_REF:
    case CONST:
    case LABEL_REF:
    case ADDRESS:
    case CONSTANT_P_RTX:
      return;
    // The register of an addressof or of an automatic increment stays a
    // register.
    case ADDRESSOF:
    case PRE_DEC:
    case PRE_INC:
    case POST_DEC:
    case POST_INC:
    case PRE_MODIFY:
    case POST_MODIFY:
      return;
    case USE:
    case CLOBBER:
      // Only the address of a memory reference in it may change.
      if (code_of(rtx_op(x, 0)) == MEM) subst_constants(&rtx_op(x, 0), insn, map, memory_only);
      return;
    case REG:
      if (!memory_only)
        if (rtx v = known_value_for_read(map, x)) validate_change(insn, loc, copy_rtx(v), true);
      return;
    case SUBREG:
      // A constant in place of the inner register would not be a valid
      // subreg: the part of the constant takes the subreg's place.
      if (code_of(subreg_inner(x)) == REG) {
        if (memory_only) return;
        rtx v = known_value_for_read(map, subreg_inner(x));
        if (v && constant_p(v))
          if (rtx part = simplify_subreg(mode_of(x), v, mode_of(subreg_inner(x)), subreg_byte(x)); part && constant_p(part))
            validate_change(insn, loc, part, true);
        return;
      }
      break;
    case MEM:
      subst_constants(&mem_address(x), insn, map, false);
      if (pending_change_count() != changes_before && !valid_address_for_mode(mode_of(x), mem_address(x)))
        cancel_pending_changes(changes_before);
      return;
    case SET:
      subst_in_set(x, insn, map, memory_only);
      return;
    default:
      break;
  }

  const char *format = rtx_format(code);
  machine_mode op0_mode = format[0] == 'e' && rtx_op(x, 0) ? mode_of(rtx_op(x, 0)) : VOID;
  machine_mode op1_mode = format[0] == 'e' && format[1] == 'e' && rtx_op(x, 1) ? mode_of(rtx_op(x, 1)) : VOID;
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      if (rtx_op(x, i)) subst_constants(&rtx_op(x, i), insn, map, memory_only);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int k = 0; k < rtx_vec_len(x, i); k++) subst_constants(&rtx_vec_elt(x, i, k), insn, map, memory_only);
    }
  }
  if (memory_only) return;
  char cls = rtx_class(code);
  // A constant goes second in a commutative operation.
  if ((cls == 'c' || code == EQ || code == NE) && constant_p(rtx_op(x, 0)) && code_of(rtx_op(x, 1)) != CONST_INT) {
    rtx first = rtx_op(x, 0);
    validate_change(insn, &rtx_op(x, 0), rtx_op(x, 1), true);
    validate_change(insn, &rtx_op(x, 1), first, true);
  }
  rtx folded = nullptr;
  switch (cls) {
    case '1':
      if (op0_mode != VOID)
        folded = simplify_unary_operation(code, mode_of(x), rtx_op(x, 0), op0_mode);
      break;
    case '<': {
      folded = decide_known_compare(x, map);
      if (!folded && code_of(rtx_op(x, 0)) != COMPARE) {
        machine_mode op_mode = mode_of(rtx_op(x, 0)) != VOID ? mode_of(rtx_op(x, 0)) : mode_of(rtx_op(x, 1));
        if (op_mode == VOID) op_mode = op0_mode != VOID ? op0_mode : op1_mode;
        if (mode_class_of(op_mode) != MODE_CC)
          folded = simplify_relational_operation(code, op_mode, rtx_op(x, 0), rtx_op(x, 1));
      }
      break;
    }
    case '2':
    case 'c':
      folded = simplify_binary_operation(code, mode_of(x), rtx_op(x, 0), rtx_op(x, 1));
      break;
    case 'b':
    case '3':
      folded = simplify_ternary_operation(code, mode_of(x), op0_mode, rtx_op(x, 0), rtx_op(x, 1), rtx_op(x, 2));
      break;
    default:
      break;
  }
  if (folded) validate_change(insn, loc, folded, true);
}

// What must hold: insn is a copy just emitted; the known values describe
// the state right before it.  Leaves them describing the state after it.
// First the known values go into the memory addresses alone (a machine
// may take a store of a constant at a known place, though not a constant
// source), then into the whole pattern, each time all or nothing as the
// insn must still match; a call's usage list gets the addresses too.
// What the insn stores is forgotten, and then the values it stores that
// are known are recorded.
void substitute_known_constants(rtx insn, inline_copy_map *map) {
  map->known_jump_value = nullptr;
  map->pending_value_count = 0;
  bool conditional_jump = code_of(insn) == JUMP_INSN && only_conditional_jump_p(insn_pattern(insn));
  subst_constants(&insn_pattern(insn), insn, map, true);
  apply_pending_changes();
  map->pending_value_count = 0;
  subst_constants(&insn_pattern(insn), insn, map, false);
  apply_pending_changes();
  if (code_of(insn) == CALL_INSN && call_usage(insn)) {
    int count = map->pending_value_count;
    subst_constants(&call_usage(insn), insn, map, true);
    apply_pending_changes();
    map->pending_value_count = count;
  }
  walk_pattern_stores(insn_pattern(insn), forget_store, map);
  for (int i = 0; i < map->pending_value_count; i++) {
    rtx dest = map->pending_values[i][0], value = map->pending_values[i][1];
    if (dest == pc_expr) {
      // Only the way of a conditional jump is news.
      if (conditional_jump) map->known_jump_value = value;
      continue;
    }
    rtx old = known_value_of(map, reg_number(dest));
    if (!old || !rtx_equal_p(old, value) || map->known_values[reg_number(dest)].mode != mode_of(dest))
      record_known_value_in_mode(map, dest, value, map->value_age);
  }
}

// ---------------------------------------------------------------------
// Copying the body.

namespace {

void mark_copy(rtx copy, rtx insn, inline_copy_map *map) {
  if (!copy) return;
  set_integrated_flag(copy);
  int uid = insn_uid(insn);
  if (uid >= 0 && uid < map->insn_copies_length) map->insn_copies[uid] = copy;
}

bool keep_note_kind(reg_note_kind kind) {
  switch (kind) {
    case REG_EQUAL:
    case REG_NONNEG:
    case REG_BR_PROB:
    case REG_BR_PRED:
    case REG_EXEC_COUNT:
    case REG_NOALIAS:
    case REG_NORETURN:
    case REG_ALWAYS_RETURN:
    case REG_EH_REGION:
      return true;
    default:
      return false;
  }
}

// What must hold: every insn of the saved body from `from` on is one of
// the kinds the prescan accepted.  Emits the copies at the end of the
// current chain and leaves insn_copies filled.  With a static chain
// value (the callee is a nested function), the body's load of the
// incoming chain register from its chain slot is dropped and the first
// copy out of that register takes the value instead; later uses of the
// register (arguments of calls) are copied as they stand.
void copy_insn_list(rtx from, inline_copy_map *map, rtx &static_chain_value) {
  for (rtx insn = from; insn; insn = insn_next(insn)) {
    rtx copy = nullptr;
    rtx pattern = insn_pattern(insn);
    begin_insn_copy(map);
    switch (code_of(insn)) {
      case INSN: {
        if (code_of(pattern) == USE && function_value_reg_p(rtx_op(pattern, 0))) break;
        if (static_chain_value && code_of(pattern) == SET) {
          if (rtx_equal_p(set_dest(pattern), static_chain_incoming_reg)) break;
          if (rtx_equal_p(set_src(pattern), static_chain_incoming_reg)) {
            rtx dest = copy_rtx_and_substitute(set_dest(pattern), map, 1);
            copy = emit_move_insn(dest, static_chain_value);
            static_chain_value = nullptr;
            mark_copy(copy, insn, map);
            substitute_known_constants(copy, map);
            break;
          }
        }
        // A frame restore: the frame register is set to the caller's
        // frame of which the copy's area is a part.
        if (rtx set = insn_single_set(insn);
            set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == virtual_stack_vars_regnum) {
          copy = emit_insn(copy_area_register_set(set, map, true));
          mark_copy(copy, insn, map);
          substitute_known_constants(copy, map);
          break;
        }
        if (!map->result_target) {
          if (code_of(pattern) == CLOBBER && function_value_reg_p(rtx_op(pattern, 0))) break;
          // A set of the function-value register, or of a part of it (a
          // complex value is returned a part at a time).
          rtx dest = code_of(pattern) == SET ? set_dest(pattern) : nullptr;
          if (dest && function_value_reg_p(code_of(dest) == SUBREG ? subreg_inner(dest) : dest)) {
            if (!volatile_refs_p(set_src(pattern))) break;
            rtx src = copy_rtx_and_substitute(set_src(pattern), map, 0);
            copy = emit_insn(gen_rtx_fmt_ee(SET, VOID, gen_reg_rtx(mode_of(dest)), src));
            mark_copy(copy, insn, map);
            substitute_known_constants(copy, map);
            break;
          }
        }
        copy = emit_insn(copy_rtx_and_substitute(pattern, map, 0));
        mark_copy(copy, insn, map);
        substitute_known_constants(copy, map);
        break;
      }
      case JUMP_INSN: {
        if (map->is_integration && code_of(pattern) == RETURN) {
          if (!map->inlined_return_label) map->inlined_return_label = new_code_label();
          copy = emit_jump_insn(gen_rtx_fmt_ee(SET, VOID, pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, map->inlined_return_label)));
          mark_copy(copy, insn, map);
          emit_barrier();
          break;
        }
        copy = emit_jump_insn(copy_rtx_and_substitute(pattern, map, 0));
        mark_copy(copy, insn, map);
        substitute_known_constants(copy, map);
        if (rtx arm = map->known_jump_value) {
          if (arm == pc_expr) {
            remove_insn(copy);
            map->insn_copies[insn_uid(insn)] = nullptr;
          } else {
            insn_pattern(copy) = gen_rtx_fmt_ee(SET, VOID, pc_expr, arm);
            insn_icode(copy) = -1;
            emit_barrier();
          }
        }
        break;
      }
      case CALL_INSN: {
        // Of a call placeholder only the normal call is copied: the sibling
        // call and the tail recursion were built for the saved function's
        // own frame and return.
        if (code_of(pattern) == CALL_PLACEHOLDER) {
          copy_insn_list(rtx_op(pattern, 0), map, static_chain_value);
          break;
        }
        copy = emit_call_insn(copy_rtx_and_substitute(pattern, map, 0));
        mark_copy(copy, insn, map);
        set_jump_flag(copy, jump_flag(insn));
        set_unchanging_flag(copy, unchanging_flag(insn));
        call_usage(copy) = copy_rtx_and_substitute(call_usage(insn), map, 0);
        substitute_known_constants(copy, map);
        // A call changes the hard registers, the condition codes among them.
        for (int r = 0; r < first_pseudo_register && r < map->known_values_length; r++)
          map->known_values[r].equivalent = nullptr;
        break;
      }
      case BARRIER:
        emit_barrier();
        break;
      case CODE_LABEL: {
        rtx label = label_map_lookup_or_create(map, label_number(insn));
        copy = emit_label(label);
        if (label_name(insn)) label_name(label) = label_name(insn);
        mark_copy(copy, insn, map);
        map->value_age++;
        break;
      }
      case NOTE: {
        int kind = note_line(insn);
        if (kind == NOTE_INSN_DELETED_LABEL) {
          copy = emit_label(label_map_lookup_or_create(map, note_label_number(insn)));
          mark_copy(copy, insn, map);
          map->value_age++;
          break;
        }
        if (kind > 0) {
          copy = emit_note(note_file(insn), kind);
        } else if (kind == NOTE_INSN_LOOP_BEG || kind == NOTE_INSN_LOOP_END || kind == NOTE_INSN_LOOP_CONT ||
                   kind == NOTE_INSN_LOOP_VTOP || kind == NOTE_INSN_LOOP_END_TOP_COND ||
                   kind == NOTE_INSN_REPEATED_LINE_NUMBER) {
          copy = emit_note(nullptr, kind);
        } else if (kind == NOTE_INSN_EXPECTED_VALUE) {
          copy = emit_note(nullptr, kind);
          if (copy) note_expr(copy) = copy_rtx_and_substitute(note_expr(insn), map, 0);
        } else if (kind == NOTE_INSN_BLOCK_BEG || kind == NOTE_INSN_BLOCK_END) {
          // The prescan saw every block of the body's notes in the saved
          // tree, so each has its copy.
          tree block = find_block_by_origin(map, note_block(insn));
          if (!block) integrate_abort(1600, "copy_insn_list");
          copy = emit_note(nullptr, kind);
          note_block(copy) = block;
        }
        // Function begin and end, deleted insns and the rest mean nothing
        // inside the caller.
        mark_copy(copy, insn, map);
        break;
      }
      default:
        integrate_abort(1620, "copy_insn_list");
    }
  }
}

// The region that the saved body's region note `number` stands for: a
// region removed before the body was saved handed its insns to its
// enclosing region, or, when it had none, to the function's caller (0),
// which inside the copy is the call site's own region.
int saved_region_number(inline_copy_map *map, int number) {
  eh_status *e = map->saved ? map->saved->eh_part : nullptr;
  if (!e || !e->regions_by_number || number > e->region_count) return number;
  eh_region_record *r = e->regions_by_number[number];
  return r ? r->number : 0;
}

// The register notes of the copies: those that stay true of the copied
// insn alone, an equivalence simplified with the values known for the
// whole copy (the age moves on first, so no value learnt inside the body
// is used).  Notes that tie insns together (libcall blocks), describe
// lifetimes or claim function-wide equivalences are left to the passes
// that make them.
void copy_inline_insn_notes(rtx from, inline_copy_map *map, int eh_offset) {
  map->value_age++;
  for (rtx insn = from; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    if (code_of(insn) == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER) {
      copy_inline_insn_notes(rtx_op(insn_pattern(insn), 0), map, eh_offset);
      continue;
    }
    rtx copy = inline_map_copied_insn(map, insn);
    if (!copy) continue;
    rtx notes = nullptr;
    for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
      reg_note_kind kind = note_kind(note);
      if (!keep_note_kind(kind)) continue;
      rtx datum = note_datum(note);
      if (kind == REG_EH_REGION) {
        if (datum && code_of(datum) == CONST_INT && int_value(datum) > 0) {
          int number = saved_region_number(map, int32_t(int_value(datum)));
          if (!number) continue;  // the call site's region takes the insn
          datum = int_rtx(number + eh_offset);
        }
      } else if (code_of(note) == EXPR_LIST) {
        datum = copy_rtx_and_substitute(datum, map, 0);
        // An equivalence is simplified with the values that hold
        // throughout the copy.
        if (kind == REG_EQUAL) {
          subst_constants(&datum, nullptr, map, false);
          apply_pending_changes();
        }
      } else {
        datum = inline_map_copied_insn(map, datum);
        if (!datum) continue;
      }
      rtx n = shallow_copy_rtx(note);
      note_datum(n) = datum;
      note_next(n) = notes;
      notes = n;
    }
    insn_reg_notes(copy) = notes;
    if (code_of(copy) == JUMP_INSN && code_of(insn_pattern(copy)) == RESX) rtx_int(insn_pattern(copy), 0) += eh_offset;
  }
}

// Whether x contains something the copy cannot rename faithfully.
bool uncopyable_rtx_p(rtx x) {
  if (!x) return false;
  rtx_code code = code_of(x);
  switch (code) {
    case CONST:
      if (integrated_flag(x)) return true;
      break;
    case ADDRESSOF:
      return code_of(addressof_reg(x)) != REG;
    case LABEL_REF:
      if (volatile_flag(x)) return true;  // non-local
      break;
    case REG:
      return reg_number(x) == virtual_cfa_regnum;
    default:
      break;
  }
  const char *format = rtx_format(code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && uncopyable_rtx_p(rtx_op(x, i))) return true;
    if ((format[i] == 'E' || format[i] == 'V') && rtx_vec(x, i))
      for (int k = 0; k < rtx_vec_len(x, i); k++)
        if (uncopyable_rtx_p(rtx_vec_elt(x, i, k))) return true;
  }
  return false;
}

// Whether the pattern stores into a function-value register other than
// as a plain set or clobber (which the copy could not drop whole).
bool stores_function_value_inside_p(rtx pattern) {
  if (code_of(pattern) != PARALLEL) return false;
  for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
    rtx e = rtx_vec_elt(pattern, 0, i);
    if ((code_of(e) == SET || code_of(e) == CLOBBER) && function_value_reg_p(rtx_op(e, 0))) return true;
  }
  return false;
}

bool body_copyable_p(rtx from, function_context *s) {
  for (rtx insn = from; insn; insn = insn_next(insn)) {
    if (insn_uid(insn) < 0 || insn_uid(insn) >= s->emit_part->next_uid) return false;
    if (code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_DELETED_LABEL &&
        (note_label_number(insn) < s->emit_part->first_label || note_label_number(insn) >= s->inline_label_limit))
      return false;
    if (code_of(insn) == CODE_LABEL &&
        (label_number(insn) < s->emit_part->first_label || label_number(insn) >= s->inline_label_limit))
      return false;
    if (!insn_p(insn)) continue;
    if (code_of(insn) == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER) {
      if (!body_copyable_p(rtx_op(insn_pattern(insn), 0), s)) return false;
      continue;
    }
    if (uncopyable_rtx_p(insn_pattern(insn)) || stores_function_value_inside_p(insn_pattern(insn))) return false;
    if (code_of(insn) == CALL_INSN && uncopyable_rtx_p(call_usage(insn))) return false;
    for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
      if (note_kind(note) == REG_NON_LOCAL_GOTO || note_kind(note) == REG_SETJMP) return false;
    }
  }
  return true;
}

// Labels referred to anywhere must lie in the saved range, or the map
// would not know them.
bool labels_in_range_p(rtx x, function_context *s) {
  if (!x) return true;
  if (code_of(x) == LABEL_REF) {
    rtx l = label_ref_label(x);
    int n = code_of(l) == CODE_LABEL ? label_number(l)
            : code_of(l) == NOTE && note_line(l) == NOTE_INSN_DELETED_LABEL ? note_label_number(l)
                                                                            : -1;
    return n >= s->emit_part->first_label && n < s->inline_label_limit;
  }
  if (code_of(x) == CODE_LABEL) return false;
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && !labels_in_range_p(rtx_op(x, i), s)) return false;
    if ((format[i] == 'E' || format[i] == 'V') && rtx_vec(x, i))
      for (int k = 0; k < rtx_vec_len(x, i); k++)
        if (!labels_in_range_p(rtx_vec_elt(x, i, k), s)) return false;
  }
  return true;
}

bool body_labels_in_range_p(rtx from, function_context *s) {
  for (rtx insn = from; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    if (code_of(insn) == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER) {
      if (!body_labels_in_range_p(rtx_op(insn_pattern(insn), 0), s)) return false;
      continue;
    }
    if (!labels_in_range_p(insn_pattern(insn), s)) return false;
  }
  return true;
}

bool pseudo_pair_p(rtx x) {
  return code_of(rtx_op(x, 0)) == REG && code_of(rtx_op(x, 1)) == REG &&
         reg_number(rtx_op(x, 0)) > last_virtual_register && reg_number(rtx_op(x, 1)) > last_virtual_register;
}

// A parameter home in memory through a pseudo that holds its address: an
// object passed by invisible reference.  The register of the incoming
// arguments' base is no such pseudo.
bool invisible_reference_home_p(rtx loc, function_context *s) {
  if (code_of(loc) != MEM || code_of(mem_address(loc)) != REG) return false;
  int r = reg_number(mem_address(loc));
  return r > last_virtual_register &&
         !(s->arg_base_pointer && code_of(s->arg_base_pointer) == REG && r == reg_number(s->arg_base_pointer));
}

// A parameter home the integration can bind: a pseudo of a non-BLK mode,
// a pair of pseudos (a complex value), a stack slot at a constant offset
// in the incoming arguments, a memory reference at an ADDRESSOF of a
// pseudo (a parameter whose address is taken), or an object passed by
// invisible reference.
bool bindable_parm_location_p(rtx loc, function_context *s) {
  if (!loc) return false;
  if (code_of(loc) == REG) return reg_number(loc) > last_virtual_register && mode_of(loc) != BLK;
  if (code_of(loc) == CONCAT) return pseudo_pair_p(loc);
  if (code_of(loc) != MEM || volatile_flag(loc)) return false;
  if (invisible_reference_home_p(loc, s)) return true;
  rtx a = mem_address(loc);
  if (code_of(a) == ADDRESSOF)
    return mode_of(loc) != BLK && code_of(addressof_reg(a)) == REG &&
           reg_number(addressof_reg(a)) > last_virtual_register;
  if (code_of(a) == PLUS && code_of(rtx_op(a, 1)) == CONST_INT) a = rtx_op(a, 0);
  if (code_of(a) != REG) return false;
  int r = reg_number(a);
  return r == virtual_incoming_args_regnum ||
         (s->arg_base_pointer && code_of(s->arg_base_pointer) == REG && r == reg_number(s->arg_base_pointer));
}

}  // namespace

// ---------------------------------------------------------------------
// The scope blocks and declarations of the copy.  They are made after the
// parameter homes and the result are bound and before the body is copied,
// so that a declaration's home is the register or frame place the body's
// copy uses.  The parameter list and the saved block tree are left alone.

int compare_block_origins(const void *a, const void *b) {
  auto x = reinterpret_cast<uintptr_t>(as_block(*static_cast<const tree *>(a))->abstract_origin);
  auto y = reinterpret_cast<uintptr_t>(as_block(*static_cast<const tree *>(b))->abstract_origin);
  return x < y ? -1 : x > y ? 1 : 0;
}

// What must hold: copied_blocks is sorted by compare_block_origins.
tree find_block_by_origin(inline_copy_map *map, tree origin) {
  virtual_array *blocks = map->copied_blocks;
  if (!blocks || !origin) return nullptr;
  auto key = reinterpret_cast<uintptr_t>(origin);
  int low = 0, high = blocks->elements_used;
  while (low < high) {
    int middle = low + (high - low) / 2;
    tree block = virtual_array_at<tree>(blocks, middle);
    auto at = reinterpret_cast<uintptr_t>(as_block(block)->abstract_origin);
    if (at == key) return block;
    if (at < key) low = middle + 1;
    else high = middle;
  }
  return nullptr;
}

namespace {

// The function the saved declarations belong to.
tree saved_function_tree(inline_copy_map *map) {
  return map->saved && map->saved->function_tree ? map->saved->function_tree : map->inlined_decl;
}

// A declaration's home in the copy: the saved home copied, with the
// known values that hold throughout the copy put into its memory
// addresses (a frame or argument area register becomes the place it
// holds).  The home then names the caller's frame once the virtual
// registers are instantiated, as the debugging output needs.
rtx copy_decl_home(rtx home, inline_copy_map *map) {
  rtx copy = copy_rtx_and_substitute(home, map, 1);
  if (!copy) return copy;
  subst_constants(&copy, nullptr, map, true);
  apply_pending_changes();
  return copy;
}

void append_copied_block(inline_copy_map *map, tree block) {
  virtual_array *blocks = map->copied_blocks;
  if (blocks->elements_used == blocks->capacity)
    map->copied_blocks = blocks = virtual_array_grow(blocks, 2 * blocks->capacity);
  virtual_array_at<tree>(blocks, blocks->elements_used++) = block;
}

// The blocks of the saved tree below its outermost one (whose copy takes
// the function as its origin), as a sorted array of addresses.
void list_inner_blocks(tree block, uintptr_t **list, int *count, int *capacity) {
  for (; block; block = block->chain) {
    if (*count == *capacity) {
      *capacity = *capacity ? 2 * *capacity : 16;
      *list = static_cast<uintptr_t *>(xrealloc(*list, size_t(*capacity) * sizeof(uintptr_t)));
    }
    (*list)[(*count)++] = reinterpret_cast<uintptr_t>(block);
    list_inner_blocks(as_block(block)->subblocks, list, count, capacity);
  }
}

int compare_addresses(const void *a, const void *b) {
  uintptr_t x = *static_cast<const uintptr_t *>(a), y = *static_cast<const uintptr_t *>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

bool block_notes_known_p(rtx from, const uintptr_t *list, int count) {
  for (rtx insn = from; insn; insn = insn_next(insn)) {
    if (code_of(insn) == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER) {
      if (!block_notes_known_p(rtx_op(insn_pattern(insn), 0), list, count)) return false;
      continue;
    }
    if (code_of(insn) != NOTE || (note_line(insn) != NOTE_INSN_BLOCK_BEG && note_line(insn) != NOTE_INSN_BLOCK_END))
      continue;
    auto key = reinterpret_cast<uintptr_t>(note_block(insn));
    if (!count || !std::bsearch(&key, list, size_t(count), sizeof(uintptr_t), compare_addresses)) return false;
  }
  return true;
}

// Whether every block note of the body names a block of the saved tree
// below its outermost one: the copy can give each note its copied block.
// A block made for a goto fixup hangs outside the tree and is not copied.
bool body_block_notes_known_p(rtx from, function_context *s) {
  tree outermost = s->inline_block_tree;
  uintptr_t *list = nullptr;
  int count = 0, capacity = 0;
  if (outermost && outermost->code == BLOCK) list_inner_blocks(as_block(outermost)->subblocks, &list, &count, &capacity);
  if (count) std::qsort(list, size_t(count), sizeof(uintptr_t), compare_addresses);
  bool known = block_notes_known_p(from, list, count);
  std::free(list);
  return known;
}

}  // namespace

void integrate_parameter_decls(tree parms, inline_copy_map *map, rtvec arg_vector) {
  tree from_fn = saved_function_tree(map);
  int i = 0;
  for (tree p = parms; p && i < rtvec_len(arg_vector); p = p->chain, i++) {
    tree copy = duplicate_decl_for_inlining(p, from_fn, current_function_tree);
    decl_rtl(copy) = copy_decl_home(rtvec_elt(arg_vector, i), map);
  }
}

// What must hold: block is a block of the saved tree; the parameter homes
// are bound.  Labels declared in a block keep no home: the copy of a label
// is made only for the labels the body's insns name.
tree integrate_block_tree(tree block, inline_copy_map *map) {
  tree from_fn = saved_function_tree(map);
  tree copy = make_node(BLOCK);
  append_copied_block(map, copy);
  tree *next = &as_block(copy)->vars;
  for (tree var = as_block(block)->vars; var; var = var->chain) {
    tree d = duplicate_decl_for_inlining(var, from_fn, current_function_tree);
    if (decl_rtl(var) && var->code != LABEL_DECL) {
      rtx home = copy_decl_home(decl_rtl(var), map);
      decl_rtl(d) = home;
      if (code_of(home) == REG && reg_number(home) > last_virtual_register) {
        set_reg_decl(home, d);
      } else if (code_of(home) == CONCAT) {
        for (int k = 0; k < 2; k++)
          if (code_of(rtx_op(home, k)) == REG && reg_number(rtx_op(home, k)) > last_virtual_register)
            set_reg_decl(rtx_op(home, k), d);
      }
    }
    *next = d;
    next = &d->chain;
  }
  *next = nullptr;
  tree *sub = &as_block(copy)->subblocks;
  for (tree inner = as_block(block)->subblocks; inner; inner = inner->chain) {
    tree inner_copy = integrate_block_tree(inner, map);
    as_block(inner_copy)->supercontext = copy;
    *sub = inner_copy;
    sub = &inner_copy->chain;
  }
  *sub = nullptr;
  copy->used_flag = block->used_flag;
  as_block(copy)->abstract_origin = block;
  return copy;
}

rtx inline_failed_rtx() { return const_int_m1; }

// The saved parameter register loc stands for copy in the copied body; a
// copy that is not a register of the caller's own (or that would lose the
// mark of a user variable) goes into a new register first.
void map_register_parameter(inline_copy_map *map, rtx loc, rtx copy) {
  if (code_of(copy) != REG || (reg_user_var_p(loc) && !reg_user_var_p(copy)) ||
      reg_number(copy) <= last_virtual_register) {
    rtx reg = gen_reg_rtx(mode_of(loc));
    if (reg_user_var_p(loc)) mark_user_reg(reg);
    emit_move_insn(reg, copy);
    if (knowable_value_p(copy))
      record_known_value(map, reg_number(reg), copy_rtx(copy), age_forever);
    copy = reg;
  }
  map->register_renames[reg_number(loc)] = copy;
}

// Integrates a call of fndecl.  What must hold: fndecl's saved record has
// passed reason_function_cannot_inline and save_for_inline; the caller is
// in the middle of expanding a call expression.  Every test that can fail
// runs before anything is emitted, so a refusal leaves the insn chain as
// it was.  On success the copy stands at the end of the chain and the
// value comes back in target (or in a new register, or in memory at the
// structure value address).
//
// The steps: check the arguments against the saved parameter homes;
// expand the arguments and bind each home (a pseudo is renamed to the
// argument's register, a stack slot of the incoming area or a home at an
// ADDRESSOF receives a store, the pointer to an object passed by
// invisible reference is renamed to the address of a temporary holding
// the argument); route the result to the target; copy the body with labels,
// pseudos and frame areas renamed, dropping the moves into and uses of the
// function-value register when the result goes elsewhere; copy the notes.
rtx expand_inline_function(tree fndecl, tree parms, rtx target, int ignore, tree type, rtx structure_value_address) {
  function_context *s = decl_saved_insns(fndecl);
  if (!s || !s->inlinable || !s->emit_part || !s->inline_arg_vector) return inline_failed_rtx();
  rtx first = s->inline_last_parm_insn ? insn_next(s->inline_last_parm_insn) : s->emit_part->first_insn;
  if (s->emit_part->next_regno < first_pseudo_register) integrate_abort(640, "expand_inline_function");
  tree fn = s->function_tree ? s->function_tree : fndecl;

  // What the inlinability test refuses (alloca aside: its stack level is
  // saved around the copy) is never integrated, whatever marked the
  // record inlinable.
  if (s->has_nested_functions || s->receives_nested_goto || s->makes_nested_goto || s->uses_computed_goto ||
      s->has_setjmp_call || s->has_eh_return || s->old_style_varargs || s->variadic_prototype)
    return inline_failed_rtx();
  tree result = decl_result(fn);
  machine_mode call_mode = type ? type_mode(type) : VOID;
  rtx result_rtl = result ? decl_rtl(result) : nullptr;
  bool value_wanted = call_mode != VOID && !ignore;
  if (call_mode != VOID) {
    if (s->returns_in_memory) {
      if (!structure_value_address || !result_rtl || code_of(result_rtl) != MEM ||
          code_of(mem_address(result_rtl)) != REG || reg_number(mem_address(result_rtl)) <= last_virtual_register)
        return inline_failed_rtx();
    } else if (result_rtl && code_of(result_rtl) == CONCAT) {
      // A complex value: a pair of pseudos, each mapped to its part of
      // the result.
      if (mode_of(result_rtl) != call_mode || !pseudo_pair_p(result_rtl)) return inline_failed_rtx();
    } else {
      // A register of the call's mode, or of a wider integer mode (a
      // narrow result promoted on its way back); a block returned in
      // registers comes in a register of an integer mode wide enough.
      if (!result_rtl || code_of(result_rtl) != REG || mode_of(result_rtl) == BLK) return inline_failed_rtx();
      machine_mode arriving = mode_of(result_rtl);
      if (call_mode != BLK && arriving != call_mode &&
          (mode_class_of(arriving) != MODE_INT || mode_class_of(call_mode) != MODE_INT ||
           mode_size(arriving) <= mode_size(call_mode)))
        return inline_failed_rtx();
      if (reg_number(result_rtl) <= last_virtual_register && !reg_function_value_p(result_rtl))
        return inline_failed_rtx();
    }
  }

  int nparms = 0;
  for (tree p = decl_arguments(fn); p; p = p->chain) nparms++;
  if (rtvec_len(s->inline_arg_vector) != nparms) return inline_failed_rtx();
  {
    tree actual = parms;
    int i = 0;
    for (tree p = decl_arguments(fn); p; p = p->chain, i++, actual = actual->chain) {
      if (!actual) return inline_failed_rtx();
      tree arg = list_value(actual);
      if (!arg || arg == error_mark_tree || !arg->type || arg->type == error_mark_tree) return inline_failed_rtx();
      tree passed = decl_arg_type(p) ? decl_arg_type(p) : p->type;
      if (type_mode(arg->type) != type_mode(passed)) return inline_failed_rtx();
      // A block is stored into the parameter's slot whole: it must have
      // the slot's alignment, and its size, or the store would spill past
      // the slot.
      if (type_mode(arg->type) == BLK &&
          (type_align(arg->type) != type_align(passed) || !type_size(arg->type) || !type_size(passed) ||
           !int_cst_equal_p(type_size(arg->type), type_size(passed))))
        return inline_failed_rtx();
      rtx loc = rtvec_elt(s->inline_arg_vector, i);
      if (!bindable_parm_location_p(loc, s)) return inline_failed_rtx();
      if (code_of(loc) == REG && mode_of(loc) != type_mode(p->type) && mode_of(loc) != type_mode(passed))
        return inline_failed_rtx();
    }
  }
  if (!body_copyable_p(first, s) || !body_labels_in_range_p(first, s) || !body_block_notes_known_p(first, s))
    return inline_failed_rtx();

  // Expand the arguments (surplus ones for their side effects).  A block
  // argument is stored into its slot once the slots exist.
  rtx *values = static_cast<rtx *>(xcalloc(size_t(nparms > 0 ? nparms : 1), sizeof(rtx)));
  tree *block_args = static_cast<tree *>(xcalloc(size_t(nparms > 0 ? nparms : 1), sizeof(tree)));
  {
    tree actual = parms;
    int i = 0;
    for (tree p = decl_arguments(fn); p; p = p->chain, i++, actual = actual->chain) {
      tree arg = convert_to_type(p->type, list_value(actual));
      rtx loc = rtvec_elt(s->inline_arg_vector, i);
      if (invisible_reference_home_p(loc, s)) {
        // Passed by invisible reference: the copy reaches the object
        // through the address of a temporary of the caller's holding it.
        rtx temp = assign_temp_for_type_or_decl(arg->type, 1, 1, 1);
        store_expr_value(arg, temp, 0);
        values[i] = mem_address(temp);
        continue;
      }
      if (code_of(loc) == MEM && mode_of(loc) == BLK) {
        block_args[i] = arg;
        continue;
      }
      rtx value = expand_expr(arg, nullptr, VOID, MODIFIER_NORMAL);
      value = queue_protected_rtx(value, 0);
      machine_mode vmode = mode_of(value) != VOID ? mode_of(value) : mode_of(loc);
      if (vmode != mode_of(loc)) value = convert_rtx_between_modes(mode_of(loc), vmode, value, p->type->unsigned_flag);
      bool overlaps = target && (code_of(value) == REG || code_of(value) == SUBREG || code_of(value) == MEM) &&
                      reg_overlap_mentioned_p(target, value);
      // A variable's register may still move to memory (its address taken
      // later) where the body could change it: only a temporary of the
      // caller stands for an unmodified parameter.
      // The parts of a complex parameter become the parts of a new pair
      // of registers.
      if (!p->readonly_flag || overlaps || code_of(loc) == CONCAT || code_of(value) == SUBREG || code_of(value) == MEM ||
          (code_of(value) == REG && (reg_number(value) <= last_virtual_register || reg_user_var_p(value))))
        value = copy_to_mode_reg(mode_of(loc), value);
      if (code_of(value) == REG && p->type->code == POINTER_TYPE && p->type->type)
        mark_reg_pointer(value, type_align(p->type->type));
      values[i] = value;
    }
    for (; actual; actual = actual->chain) expand_expr(list_value(actual), const_int_0, VOID, MODIFIER_NORMAL);
  }
  flush_increment_queue();
  flush_pending_stack_adjust();

  // The remap record.
  inline_copy_map *map = static_cast<inline_copy_map *>(xcalloc(1, sizeof(inline_copy_map)));
  map->is_integration = 1;
  map->inlined_decl = fndecl;
  map->saved = s;
  map->register_limit = s->emit_part->next_regno + 3;
  map->register_renames = static_cast<rtx *>(xcalloc(size_t(map->register_limit), sizeof(rtx)));
  map->first_label = s->emit_part->first_label;
  map->label_limit = s->inline_label_limit > map->first_label ? s->inline_label_limit : map->first_label;
  map->label_renames = static_cast<rtx *>(xcalloc(size_t(map->label_limit - map->first_label + 1), sizeof(rtx)));
  map->insn_copies_length = s->emit_part->next_uid + 1;
  map->insn_copies = static_cast<rtx *>(xcalloc(size_t(map->insn_copies_length), sizeof(rtx)));
  map->known_values_length = pseudo_reg_limit() + (map->register_limit - first_pseudo_register) + 15 * nparms + 10;
  map->known_values = static_cast<known_value_entry *>(xcalloc(size_t(map->known_values_length), sizeof(known_value_entry)));
  map->source_pointer_align = s->emit_part->reg_pointer_align;
  map->source_pointer_align_length = s->emit_part->reg_array_length;
  map->setup_anchor_insn = chain_last_insn();
  if (!map->setup_anchor_insn) map->setup_anchor_insn = emit_note(nullptr, NOTE_INSN_DELETED);
  if (current_function->outgoing_args_bytes < s->outgoing_args_bytes)
    current_function->outgoing_args_bytes = s->outgoing_args_bytes;
  if (current_function->wanted_stack_boundary < s->wanted_stack_boundary)
    current_function->wanted_stack_boundary = s->wanted_stack_boundary;
  if (s->needs_pic_register) current_function->needs_pic_register = 1;
  rtx static_chain_value = s->needs_static_chain ? lookup_static_chain(fndecl) : nullptr;
  // The instrumentation calls of the copy pass the callee's address: a
  // nested function is written at the end of its scope only when its
  // address is taken.
  if (s->instrumented && decl_context(fndecl) && decl_context(fndecl)->code == FUNCTION_DECL)
    fndecl->addressable_flag = 1;

  function_context *saved_record = record_being_integrated;
  record_being_integrated = s;

  // Bind the parameter homes: pseudos are renamed to the values, stack
  // slots of the incoming area receive them.
  for (int i = 0; i < nparms; i++) {
    rtx loc = rtvec_elt(s->inline_arg_vector, i);
    rtx value = values[i];
    if (invisible_reference_home_p(loc, s)) {
      // The pseudo that held the object's address holds the temporary's,
      // a place in a frame known for ever.
      map_register_parameter(map, mem_address(loc), value);
    } else if (code_of(loc) == REG) {
      map_register_parameter(map, loc, value);
    } else if (code_of(loc) == CONCAT) {
      rtx real = rtx_op(loc, 0), imag = rtx_op(loc, 1);
      bool pair = code_of(value) == CONCAT;
      map_register_parameter(map, real, pair ? rtx_op(value, 0) : gen_realpart(mode_of(real), value));
      map_register_parameter(map, imag, pair ? rtx_op(value, 1) : gen_imagpart(mode_of(imag), value));
    }
  }
  {
    int i = 0;
    for (tree p = decl_arguments(fn); p; p = p->chain, i++) {
      rtx loc = rtvec_elt(s->inline_arg_vector, i);
      if (code_of(loc) != MEM || invisible_reference_home_p(loc, s)) continue;
      if (rtx note = emit_note(decl_file(p), decl_line(p))) set_integrated_flag(note);
      rtx slot = copy_rtx_and_substitute(loc, map, 1);
      subst_constants(&slot, nullptr, map, true);
      apply_pending_changes();
      rtx address = make_valid_memory_address(mode_of(slot), mem_address(slot));
      if (address != mem_address(slot)) slot = replace_mem_address(slot, address);
      if (block_args[i]) store_expr_value(block_args[i], slot, 0);
      else emit_move_insn(slot, values[i]);
    }
  }
  std::free(values);
  std::free(block_args);

  // The result.
  rtx result_reg = nullptr;
  if (call_mode != VOID) {
    if (s->returns_in_memory) {
      rtx address = structure_value_address;
      if (code_of(address) != REG || reg_number(address) <= last_virtual_register)
        address = copy_to_mode_reg(pointer_mode, address);
      map->register_renames[reg_number(mem_address(result_rtl))] = address;
    } else if (value_wanted) {
      // The body sets its result before it ends (and calls may follow):
      // it gets a register of its own, copied to the target at the end.
      if (code_of(result_rtl) == CONCAT) {
        machine_mode part = mode_of(rtx_op(result_rtl, 0));
        result_reg = gen_rtx_fmt_ee(CONCAT, call_mode, gen_reg_rtx(part), gen_reg_rtx(part));
        for (int k = 0; k < 2; k++) map->register_renames[reg_number(rtx_op(result_rtl, k))] = rtx_op(result_reg, k);
      } else {
        // A result promoted to a wider mode is set through a paradoxical
        // subreg of the call's register, or, wider than a word, in a
        // register of its own whose low part is the call's value.  A block
        // comes back in a register of the result's own mode.
        machine_mode arriving = mode_of(result_rtl);
        result_reg = gen_reg_rtx(call_mode == BLK ? arriving : call_mode);
        rtx reg_to_map = result_reg;
        if (call_mode != BLK && arriving != call_mode) {
          if (mode_bitsize(arriving) > 32) {
            reg_to_map = gen_reg_rtx(arriving);
            result_reg = gen_lowpart(call_mode, reg_to_map);
          } else {
            reg_to_map = gen_rtx_SUBREG(arriving, result_reg, 0);
          }
        }
        if (reg_function_value_p(result_rtl)) map->result_target = reg_to_map;
        else map->register_renames[reg_number(result_rtl)] = reg_to_map;
      }
    }
  }
  // The declarations of the copy, in a new block tree whose outermost
  // block stands for the function, and a binding contour for it.
  map->copied_blocks = virtual_array_create(10, sizeof(tree), "block_map");
  decl_being_integrated = fndecl;
  integrate_parameter_decls(decl_arguments(fn), map, s->inline_arg_vector);
  tree block;
  if (s->inline_block_tree && s->inline_block_tree->code == BLOCK) {
    block = integrate_block_tree(s->inline_block_tree, map);
  } else {
    block = make_node(BLOCK);
    block->used_flag = 1;
    append_copied_block(map, block);
  }
  as_block(block)->abstract_origin = as_decl(fndecl)->abstract_origin ? as_decl(fndecl)->abstract_origin : fndecl;
  decl_being_integrated = nullptr;
  expand_start_bindings_and_block(0, block);
  std::qsort(virtual_array_elements<tree>(map->copied_blocks), size_t(map->copied_blocks->elements_used),
             sizeof(tree), compare_block_origins);
  flush_increment_queue();
  flush_pending_stack_adjust();

  // A body that allocates on the stack gives the space back at its end.
  rtx stack_level = nullptr;
  if (s->has_alloca_call) emit_stack_save(SAVE_BLOCK, &stack_level, nullptr);

  copy_initial_values_into_caller(s, map);

  copy_insn_list(first, map, static_chain_value);
  int eh_offset = copy_eh_regions_for_inlining(s, map);
  copy_inline_insn_notes(first, map, eh_offset);
  if (map->inlined_return_label) emit_label(map->inlined_return_label);
  if (s->has_alloca_call) restore_stack_level(SAVE_BLOCK, stack_level, nullptr);

  // The new block goes into the current function's tree (rebuilt from
  // the notes before the passes run), and its contour closes.
  if (current_function->block_tree_from_front_end) {
    tree outermost = decl_initial(current_function_tree);
    if (outermost && outermost->code == BLOCK) {
      block->chain = as_block(outermost)->subblocks;
      as_block(outermost)->subblocks = block;
    }
  } else {
    scope_insert_block(block);
  }
  close_binding_contour(nullptr, 1, 0);
  if (flag_test_coverage) emit_note(nullptr, NOTE_INSN_REPEATED_LINE_NUMBER);
  emit_line_note(current_input_name, current_line);

  rtx value;
  if (call_mode == VOID || ignore) value = const_int_0;
  else if (s->returns_in_memory) {
    value = gen_rtx_MEM(call_mode, make_valid_memory_address(call_mode, structure_value_address));
    set_mem_attributes(value, type, true);
  } else if (call_mode == BLK) {
    value = copy_block_value_from_reg(nullptr, result_reg, type);
  } else if (target && mode_of(target) == call_mode &&
             ((code_of(target) == REG && reg_number(target) > last_virtual_register) ||
              (code_of(target) == CONCAT && pseudo_pair_p(target)))) {
    emit_move_insn(target, result_reg);
    value = target;
  } else {
    value = result_reg;
  }

  std::free(map->register_renames);
  std::free(map->label_renames);
  std::free(map->insn_copies);
  std::free(map->known_values);
  std::free(map->copied_blocks);
  std::free(map);
  record_being_integrated = saved_record;
  return value;
}

// ---------------------------------------------------------------------
// Output of a saved function on its own, at the end of the unit.  The
// record becomes current for the pass driver's output path and the
// previous state is put back afterwards.

void compile_deferred_inline_function(tree fndecl) {
  function_context *saved_function = current_function;
  tree saved_tree = current_function_tree;
  int saved_format = debug_format;
  const debug_hook_table *saved_hooks = current_debug_hooks;
  emit_status *saved_emit = current_emit_status;

  // The per-function state outside the record starts as it does for a
  // function just expanded; whether it can throw was decided then.
  function_context *f = decl_saved_insns(fndecl);
  current_function_tree = fndecl;
  current_function = f;
  restore_emit_status(f->emit_part);
  register_renumbering = nullptr;
  virtual_regs_replaced = 0;
  caller_saves_needed = 0;
  need_frame_pointer = 0;
  stack_pointer_unchanging = 0;
  current_function_leaf = 0;
  current_function_cannot_throw = fndecl->nothrow_flag;
  set_last_label_number(f->inline_label_limit);
  as_decl(fndecl)->defer_output = 0;
  if (f->no_debug_info) {
    debug_format = DEBUG_FORMAT_NONE;
    current_debug_hooks = &null_debug_hooks;
  }

  rest_of_compilation(fndecl);

  as_decl(fndecl)->inline_flag = 0;
  current_function = saved_function;
  current_function_tree = saved_function ? saved_function->function_tree : saved_tree;
  if (!saved_function) current_function_tree = nullptr;
  debug_format = saved_format;
  current_debug_hooks = saved_hooks;
  current_emit_status = saved_emit;
}
