// Assembler output of everything that is not an insn: sections, the RTL
// and names of declarations, function headers, variables and their
// initialisers, data directives, constants in memory and the constant
// pool of each function, weak and alias declarations.

#include "output/varasm.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "c-family/c-common.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/hashtable.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/stmt.h"
#include "output/debug.h"
#include "output/final.h"
#include "regalloc/regclass.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "support/hashtab.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"
#include "target-i386/i386-frame.h"
#include "target-i386/i386.h"
#include "target-i386/winnt.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

[[noreturn]] void varasm_abort(int line, const char *function) {
  report_internal_abort("varasm.c", line, function);
}

bool function_decl_p(tree decl) { return decl->code == FUNCTION_DECL; }
bool variable_decl_p(tree decl) { return decl->code == VAR_DECL; }
bool decl_external(tree decl) { return as_decl(decl)->external_flag; }
bool decl_weak(tree decl) { return as_decl(decl)->weak_flag; }
// Link-once output is never asked for by C.  (The comdat flag of compound
// literals only says that they need not be written unless referenced; in
// a link-once section the private data of two units would be merged.)
bool decl_one_only(tree) { return false; }
bool decl_common(tree decl) { return as_decl(decl)->common_flag; }
tree decl_section_name(tree decl) { return as_decl(decl)->section_name; }
// An initial value that is no value: none, or the error node.
bool no_initial_value_p(tree value) { return !value || value == error_mark_tree; }

// The lowest set bit of (a | b): the alignment known at an offset b from
// something aligned to a.
unsigned min_align(unsigned a, uint64_t b) {
  uint64_t x = a | b;
  return unsigned(x & (~x + 1));
}

// The symbol of a declaration's RTL: the address of its mem, or the
// address of that address for an imported object.
rtx decl_symbol(tree decl) {
  rtx x = decl_rtl(decl);
  if (!x || code_of(x) != MEM) varasm_abort(101, "decl_symbol");
  x = mem_address(x);
  if (code_of(x) == MEM) x = mem_address(x);
  if (code_of(x) != SYMBOL_REF) varasm_abort(102, "decl_symbol");
  return x;
}

const char *decl_symbol_name(tree decl) { return symbol_name(decl_symbol(decl)); }

// The deferred-string mark of a constant's symbol.
bool deferred_string_mark_p(rtx symbol) { return frame_related_flag(symbol); }
void set_deferred_string_mark(rtx symbol, bool on) { set_frame_related_flag(symbol, on); }

// The internal name "*PREFIX%d".
const char *internal_label_name(const char *prefix, int number) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "*%s%d", prefix, number);
  return pool_copy_string(buffer, -1);
}

}  // namespace

// ---------------------------------------------------------------------
// Sections.

int current_section_kind = SECTION_NONE;
const char *current_named_section = nullptr;

namespace {

struct section_flags_entry {
  const char *name;  // in the string pool
  unsigned flags;    // of the first use of the name
  unsigned char declared_once;
};

htab_t section_flags_table;

hashval_t section_entry_hash(const void *entry) {
  return htab_hash_string(static_cast<const section_flags_entry *>(entry)->name);
}

int section_entry_equal(const void *entry, const void *name) {
  return std::strcmp(static_cast<const section_flags_entry *>(entry)->name,
                     static_cast<const char *>(name)) == 0;
}

void free_section_entry(void *entry) { std::free(entry); }

void make_section_flags_table() {
  if (!section_flags_table)
    section_flags_table = htab_create(31, section_entry_hash, section_entry_equal, free_section_entry);
}

section_flags_entry *find_section_entry(const char *name) {
  make_section_flags_table();
  return static_cast<section_flags_entry *>(htab_find_with_hash(section_flags_table, name, htab_hash_string(name)));
}

// Writes a fixed section's directive unless it is in force.
void switch_to_fixed_section(int kind, const char *directive) {
  if (current_section_kind == kind) return;
  std::fputs(directive, asm_output);
  current_section_kind = kind;
}

}  // namespace

void switch_to_text_section() { switch_to_fixed_section(SECTION_TEXT, "\t.text\n"); }
void switch_to_data_section() { switch_to_fixed_section(SECTION_DATA, "\t.data\n"); }
void switch_to_bss_section() { switch_to_fixed_section(SECTION_BSS, "\t.bss\n"); }
void switch_to_drectve_section() { switch_to_fixed_section(SECTION_DRECTVE, "\t.section .drectve\n\n"); }
// The target keeps read-only data in the data section.
void switch_to_readonly_data_section() { switch_to_data_section(); }
int in_text_section_p() { return current_section_kind == SECTION_TEXT; }

unsigned lookup_section_flags(const char *name) {
  section_flags_entry *entry = find_section_entry(name);
  return entry ? entry->flags : 0;
}

int record_section_flags(const char *name, unsigned flags) {
  make_section_flags_table();
  void **slot = htab_find_slot_with_hash(section_flags_table, name, htab_hash_string(name), INSERT);
  if (*slot) return static_cast<section_flags_entry *>(*slot)->flags == flags;
  section_flags_entry *entry = static_cast<section_flags_entry *>(xcalloc(1, sizeof(section_flags_entry)));
  entry->name = pool_copy_string(name, -1);
  entry->flags = flags;
  *slot = entry;
  return 1;
}

void named_section_flags(const char *name, unsigned flags) {
  if (current_section_kind == SECTION_NAMED && std::strcmp(name, current_named_section) == 0) return;
  if (!record_section_flags(name, flags)) varasm_abort(120, "named_section_flags");
  target_hooks.named_section(name, flags);
  if (flags & sf_forget) {
    current_section_kind = SECTION_NONE;
  } else {
    current_named_section = find_section_entry(name)->name;
    current_section_kind = SECTION_NAMED;
  }
}

void named_section(tree decl, const char *name, int reloc) {
  if (decl && !tree_is_decl(decl)) varasm_abort(130, "named_section");
  if (!name) name = string_pointer(decl_section_name(decl));
  unsigned flags = target_hooks.section_type_flags(decl, name, reloc);
  if (decl && !record_section_flags(name, flags)) {
    flags = lookup_section_flags(name);
    if (!(flags & sf_override)) diag_error_for_decl(decl, "%s causes a section type conflict");
  }
  named_section_flags(name, flags);
}

void switch_to_function_section(tree decl) {
  if (decl && decl_section_name(decl))
    named_section(decl, nullptr, 0);
  else
    switch_to_text_section();
}

int decl_readonly_data_p(tree decl, int reloc) {
  if (!variable_decl_p(decl) || !decl->readonly_flag || decl->volatile_flag) return 0;
  tree init = decl_initial(decl);
  if (!init || (init != error_mark_tree && !init->constant_flag)) return 0;
  return reloc == 0 || (!pic_level && !decl_one_only(decl));
}

void switch_to_variable_section(tree decl, int reloc) {
  if ((function_decl_p(decl) || variable_decl_p(decl)) && decl_section_name(decl))
    named_section(decl, nullptr, reloc);
  else if (decl_readonly_data_p(decl, reloc))
    switch_to_readonly_data_section();
  else
    switch_to_data_section();
}

void assign_unique_section(tree decl, int reloc, int per_object_section) {
  if (decl_section_name(decl)) return;
  if (per_object_section || (decl_one_only(decl) && target_hooks.have_named_sections))
    i386_pe_unique_section(decl, reloc);
}

void exception_table_section() { named_section(nullptr, ".vrax_except_table", 0); }

namespace {

// An entry of the constructor (".ctors") or destructor (".dtors") list.
void output_structor_entry(const char *base, rtx symbol, int priority) {
  char name[32];
  if (priority == 65535)
    std::snprintf(name, sizeof name, "%s", base);
  else
    std::snprintf(name, sizeof name, "%s.%.5u", base, unsigned(65535 - priority));
  named_section_flags(name, sf_write);
  output_align_directive(32);
  assemble_integer(symbol, 4, 32, 1);
}

}  // namespace

void output_constructor_entry(rtx symbol, int priority) { output_structor_entry(".ctors", symbol, priority); }
void output_destructor_entry(rtx symbol, int priority) { output_structor_entry(".dtors", symbol, priority); }

// ---------------------------------------------------------------------
// Declaration RTL, register names and symbol names.

int private_label_counter = 0;

namespace {

// The register names that the numbered names do not give: the 32-bit and
// 64-bit names of the general registers, their byte names and the MMX
// registers by their stack numbers.
struct extra_register_name {
  const char *name;
  int number;
};
constexpr extra_register_name extra_register_names[] = {
    {"eax", 0}, {"edx", 1}, {"ecx", 2}, {"ebx", 3}, {"esi", 4}, {"edi", 5}, {"ebp", 6}, {"esp", 7},
    {"rax", 0}, {"rdx", 1}, {"rcx", 2}, {"rbx", 3}, {"rsi", 4}, {"rdi", 5}, {"rbp", 6}, {"rsp", 7},
    {"al", 0},  {"dl", 1},  {"cl", 2},  {"bl", 3},  {"ah", 0},  {"dh", 1},  {"ch", 2},  {"bh", 3},
    {"mm0", 8}, {"mm1", 9}, {"mm2", 10}, {"mm3", 11}, {"mm4", 12}, {"mm5", 13}, {"mm6", 14}, {"mm7", 15},
};
static_assert(sizeof extra_register_names / sizeof extra_register_names[0] == 32);

}  // namespace

const char *strip_register_prefix(const char *name) {
  return name[0] == '%' || name[0] == '#' ? name + 1 : name;
}

int decode_register_name(const char *asm_spec) {
  if (!asm_spec) return -1;
  const char *name = strip_register_prefix(asm_spec);
  if (name[0]) {
    // A number: any count of digits, without overflowing.
    int value = 0;
    const char *p = name;
    while (ISDIGIT(*p)) {
      if (value < first_pseudo_register) value = value * 10 + (*p - '0');
      p++;
    }
    if (!*p) return value < first_pseudo_register ? value : -2;
  }
  for (int i = 0; i < HARD_REGISTER_COUNT; i++) {
    const char *reg = strip_register_prefix(hard_register_name_table[i]);
    if (reg[0] && std::strcmp(name, reg) == 0) return i;
  }
  for (const extra_register_name &extra : extra_register_names)
    if (std::strcmp(name, extra.name) == 0) return extra.number;
  if (std::strcmp(name, "memory") == 0) return -4;
  if (std::strcmp(name, "cc") == 0) return -3;
  return -2;
}

const char *plain_symbol_name(const char *name, unsigned *length) {
  if (name[0] == '@' && name[1] && name[2]) {
    name += 3;
    if (name[0] == '*' || name[0] == '+') name++;
  } else if (name[0] == '*' || name[0] == '+') {
    name++;
  }
  const char *at = std::strchr(name, '@');
  *length = unsigned(at ? at - name : std::strlen(name));
  return name;
}

namespace {

// A permanent copy of the plain name.
const char *copy_plain_symbol_name(const char *name) {
  unsigned length;
  const char *plain = plain_symbol_name(name, &length);
  return pool_copy_string(plain, int(length));
}

// The text after the dll prefix of a name starting with '@', and whether a
// '+' followed the prefix.
const char *after_encoding_prefix(const char *name, bool *fastcall) {
  const char *rest = name + 1;
  for (int i = 0; i < 2 && *rest; i++) rest++;
  *fastcall = *rest == '+';
  return *rest == '*' || *rest == '+' ? rest + 1 : rest;
}

}  // namespace

void output_symbol_name(FILE *stream, const char *name) {
  unsigned length;
  const char *plain = plain_symbol_name(name, &length);
  if (identifier_pool) {
    if (identifier_entry *entry = identifier_table_lookup(
            identifier_pool, reinterpret_cast<const unsigned char *>(plain), length, identifier_lookup_only))
      mark_identifier_referenced(identifier_of_entry(entry));
  }
  // One thread writes the assembler file: no lock per name.
  bool fastcall = false;
  if (name[0] == '*') {
    fputs_unlocked(name + 1, stream);
  } else if (std::strncmp(name, "@i.", 3) == 0) {
    const char *rest = after_encoding_prefix(name, &fastcall);
    fputs_unlocked(fastcall ? "__imp_@" : "__imp__", stream);
    fputs_unlocked(rest, stream);
  } else if (name[0] == '+') {
    putc_unlocked('@', stream);
    fputs_unlocked(name + 1, stream);
  } else if (name[0] == '@') {
    const char *rest = after_encoding_prefix(name, &fastcall);
    fputs_unlocked(fastcall ? "@" : user_label_prefix, stream);
    fputs_unlocked(rest, stream);
  } else {
    fputs_unlocked(user_label_prefix, stream);
    fputs_unlocked(name, stream);
  }
}

void output_globalize_directive(tree decl) {
  std::fputs(".globl ", asm_output);
  output_symbol_name(asm_output, decl_symbol_name(decl));
  std::fputs("\n", asm_output);
}

void output_toplevel_asm(tree string) {
  enter_asm_text_mode();
  if (string->code == ADDR_EXPR) string = tree_operand(string, 0);
  std::fprintf(asm_output, "\t%s\n", string_pointer(string));
}

void make_decl_rtl(tree decl, const char *asm_spec) {
  bool is_function = function_decl_p(decl);
  if (!is_function &&
      !(variable_decl_p(decl) &&
        (decl->static_flag || decl->public_flag || decl_external(decl) || as_decl(decl)->regdecl_flag)))
    varasm_abort(200, "make_decl_rtl");

  if (rtx rtl = decl_rtl(decl)) {
    if (code_of(rtl) == MEM && mode_of(rtl) != decl_mode(decl))
      decl_rtl(decl) = offset_mem_address(rtl, decl_mode(decl), 0, false, true);
    i386_pe_encode_decl_info(decl);
    return;
  }

  if (!decl_assembler_name(decl)) (decl_assembler_name_hook ? decl_assembler_name_hook : set_decl_assembler_name)(decl);
  const char *name = identifier_text(decl_assembler_name(decl));
  int reg = decode_register_name(asm_spec);
  const char *new_name = name;
  char *made_name = nullptr;  // freed once the identifier holds it
  if (reg == -2) new_name = made_name = concat("*", asm_spec, nullptr);

  if (!is_function && as_decl(decl)->regdecl_flag) {
    machine_mode mode = type_mode(decl->type);
    if (reg == -1) {
      diag_error_for_decl(decl, "register name not specified for `%s'");
    } else if (reg < 0) {
      diag_error_for_decl(decl, "invalid register name for `%s'");
    } else if (mode == BLK) {
      diag_error_for_decl(decl, "data type of `%s' isn't suitable for a register");
    } else if (!hard_reg_mode_valid_p(reg, mode)) {
      diag_error_for_decl(decl, "register specified for `%s' isn't suitable for data type");
    } else {
      if (decl->static_flag && decl_initial(decl)) {
        decl_initial(decl) = nullptr;
        diag_error_for_decl(decl, "global register variable has initial value");
      }
      if (decl->volatile_flag)
        diag_warning_for_decl(decl, "volatile register variables don't work as you might wish");
      rtx x = gen_raw_REG(decl_mode(decl), reg);
      mark_user_reg(x);
      decl_rtl(decl) = x;
      if (decl->static_flag) {
        for (int i = hard_register_count(reg, decl_mode(decl)) - 1; i >= 0; i--)
          make_global_register(reg + i);
      }
      std::free(made_name);
      return;
    }
  }

  if (reg >= 0 || reg == -3) diag_error_for_decl(decl, "register name given for non-register variable `%s'");

  if (variable_decl_p(decl) && decl_section_name(decl) && !decl_initial(decl)) as_decl(decl)->common_flag = 0;

  tree context = decl_context(decl);
  if (context && !decl->public_flag && !tree_is_type(context) && !asm_spec &&
      decl_assembler_name(decl) == decl_name(decl)) {
    std::free(made_name);
    new_name = made_name = xasprintf("%s.%d", name, private_label_counter);
    private_label_counter++;
  }

  if (std::strcmp(new_name, name) != 0) {
    decl_assembler_name(decl) = identifier_from_string(new_name);
    name = identifier_text(decl_assembler_name(decl));
  }
  std::free(made_name);

  if (variable_decl_p(decl) && ((flag_volatile_global && decl->public_flag) ||
                                (flag_volatile_static && (decl->static_flag || decl->public_flag))))
    decl->side_effects_flag = 1;

  rtx symbol = gen_rtx_fmt_s(SYMBOL_REF, SI, name);
  set_integrated_flag(symbol, decl_weak(decl));
  rtx rtl = gen_rtx_MEM(decl_mode(decl), symbol);
  if (variable_decl_p(decl)) set_mem_attributes(rtl, decl, true);
  decl_rtl(decl) = rtl;
  i386_pe_encode_decl_info(decl);
}

void make_var_volatile(tree decl) {
  if (!decl_rtl(decl)) make_decl_rtl(decl, nullptr);
  if (code_of(decl_rtl(decl)) != MEM) varasm_abort(210, "make_var_volatile");
  set_volatile_flag(decl_rtl(decl));
}

void assemble_external(tree decl) {
  if (!asm_output) varasm_abort(220, "assemble_external");
  if (!decl_external(decl) || !decl->public_flag) return;
  if (!decl_rtl(decl)) make_decl_rtl(decl, nullptr);
  rtx rtl = decl_rtl(decl);
  if (code_of(rtl) != MEM || code_of(mem_address(rtl)) != SYMBOL_REF) return;
  rtx symbol = mem_address(rtl);
  if (used_flag(symbol)) return;
  set_used_flag(symbol);
  if (function_decl_p(decl)) i386_pe_record_external_function(symbol_name(symbol));
}

void declare_external_libcall(rtx symbol) {
  if (used_flag(symbol)) return;
  set_used_flag(symbol);
  // A routine that this file has defined already (the instrumentation
  // hooks, a memcpy of its own) is no external: after its COFF function
  // records a second record of its name does not assemble.
  const char *name = symbol_name(symbol);
  if (identifier_pool) {
    if (identifier_entry *entry =
            identifier_table_lookup(identifier_pool, reinterpret_cast<const unsigned char *>(name),
                                    unsigned(std::strlen(name)), identifier_lookup_only))
      if (identifier_of_entry(entry)->asm_written_flag) return;
  }
  i386_pe_output_def_directive(asm_output, name, 1);
}

// ---------------------------------------------------------------------
// Function headers, variables and data directives.

const char *unit_first_global_name = nullptr;
const char *unit_weak_global_name = nullptr;
tree last_defined_variable = nullptr;

namespace {

// "\t.balign N" for an alignment of `bytes`, rounded down to a power of
// two; nothing for 1 byte and for 32 bytes.
void output_alignment_bytes(uint64_t bytes) {
  int log = log2_floor(bytes);
  if (log > 0 && log != 5) std::fprintf(asm_output, "\t.balign %d\n", 1 << log);
}

// The alignment of local and common data: 16 halved while it exceeds the
// size.
void output_local_data_alignment(uint64_t size) {
  unsigned align = 16;
  while (align > size) align /= 2;
  if (align > 1) std::fprintf(asm_output, "\t.balign %u\n", align);
}

void output_label_definition(const char *name) {
  output_symbol_name(asm_output, name);
  std::fputs(":\n", asm_output);
}

void output_space(uint64_t size) { std::fprintf(asm_output, "\t.space %" PRIu64 "\n", size); }

// Records an exported name of data.
void record_data_export(const char *name) {
  if (i386_pe_dllexport_name_p(name)) i386_pe_record_export(name, 1);
}

// The largest alignment an object file records, in bits.
constexpr unsigned max_object_file_alignment = 128;

}  // namespace

void output_align_directive(unsigned align) {
  if (align > 8) output_alignment_bytes(align / 8);
}

void output_zero_bytes(uint64_t count) {
  if (count > 0 && !flag_syntax_only) output_space(count);
}

void output_ascii_string(const char *bytes, uint64_t count) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes);
  while (count > 0) {
    uint64_t chunk = count < 2000 ? count : 2000;
    std::fputs("\t.ascii \"", asm_output);
    for (uint64_t i = 0; i < chunk; i++) {
      unsigned char c = p[i];
      if (c == '"' || c == '\\') {
        std::fputc('\\', asm_output);
        std::fputc(c, asm_output);
      } else if (ISPRINT(c)) {
        std::fputc(c, asm_output);
      } else {
        std::fprintf(asm_output, "\\%o", c);
        // A digit after an octal escape would extend it.
        if (i + 1 < chunk && ISDIGIT(p[i + 1])) std::fputs("\"\n\t.ascii \"", asm_output);
      }
    }
    std::fputs("\"\n", asm_output);
    p += chunk;
    count -= chunk;
  }
}

void assemble_function_start(tree decl, const char *name) {
  leave_asm_text_mode();
  output_constant_pool(name, decl);
  assign_unique_section(decl, 0, flag_function_sections);
  switch_to_function_section(decl);
  output_align_directive(16);
  if (function_alignment_log > 1)
    std::fprintf(asm_output, "\t.p2align %d,,%d\n", function_alignment_log, function_alignment - 1);
  current_debug_hooks->begin_function(decl);
  if (decl->public_flag) {
    if (!unit_first_global_name) {
      const char *plain = copy_plain_symbol_name(name);
      if (decl_weak(decl) || decl_one_only(decl))
        unit_weak_global_name = plain;
      else
        unit_first_global_name = plain;
    }
    output_globalize_directive(decl);
  }
  if (i386_pe_dllexport_name_p(name)) i386_pe_record_export(name, 0);
  if (debug_format != DEBUG_FORMAT_COFF) i386_pe_output_def_directive(asm_output, name, decl->public_flag);
  // Defined here, the function is no external: a call written before this
  // definition recorded it, and the end of the file must not declare it
  // again (a second record after its COFF function records does not
  // assemble).
  identifier_from_string(name)->asm_written_flag = 1;
  output_label_definition(name);
}

void output_aligned_bss(FILE *stream, tree decl, const char *name, uint64_t size, unsigned align) {
  std::fputs(".globl ", stream);
  output_symbol_name(stream, name);
  std::fputs("\n", stream);
  switch_to_bss_section();
  output_align_directive(align);
  last_defined_variable = decl;
  record_data_export(name);
  output_label_definition(name);
  output_space(size ? size : 1);
}

void asm_emit_uninitialised(tree decl, const char *name, uint64_t size, uint64_t) {
  bool bss = decl->public_flag && !decl_common(decl);
  if (bss) output_globalize_directive(decl);
  assign_unique_section(decl, 0, flag_data_sections);
  if (bss) {
    output_aligned_bss(asm_output, decl, name, size, decl_align(decl));
    return;
  }
  if (decl->public_flag) {
    std::fputs(".globl ", asm_output);
    output_symbol_name(asm_output, name);
    std::fputs("\n", asm_output);
    record_data_export(name);
  }
  std::fputs("\t.data\n", asm_output);
  output_local_data_alignment(size);
  output_label_definition(name);
  output_space(size);
  current_section_kind = SECTION_NONE;
}

void assemble_variable_decl(tree decl, int, int, int no_data) {
  last_defined_variable = nullptr;
  if (decl_external(decl) || function_decl_p(decl)) return;
  if (decl_rtl(decl) && code_of(decl_rtl(decl)) == REG) {
    decl->asm_written_flag = 1;
    return;
  }
  if (!decl_size(decl)) layout_decl(decl, 0);
  if (!no_data && !decl_size(decl)) {
    diag_error_for_decl(decl, "storage size of `%s' isn't known");
    decl->asm_written_flag = 1;
    return;
  }
  if (decl->asm_written_flag) return;
  // A use before this definition may have given the variable the RTL of
  // an import, which the definition's own marks take back (it exports the
  // name, or drops the mark): the name is encoded again.  A variable that
  // the encoding makes an import is defined elsewhere.
  rtx rtl = decl_rtl(decl);
  if (!rtl || (code_of(rtl) == MEM && code_of(mem_address(rtl)) == MEM)) make_decl_rtl(decl, nullptr);
  decl->asm_written_flag = 1;
  if (decl_external(decl) || flag_syntax_only) return;

  leave_asm_text_mode();
  uint64_t size = 0;
  if (!no_data) {
    tree size_unit = decl_size_unit(decl);
    if (!size_unit || size_unit->code != INTEGER_CST || !fits_host_word_p(size_unit, 1)) {
      diag_error_for_decl(decl, "size of variable `%s' is too large");
      return;
    }
    size = tree_low_cst(size_unit, 1);
  }

  const char *name = decl_symbol_name(decl);
  tree init = decl_initial(decl);
  if (decl->public_flag && decl_name(decl) && !unit_first_global_name &&
      !(decl_common(decl) && no_initial_value_p(init)) && !decl_weak(decl) && !decl_one_only(decl))
    unit_first_global_name = copy_plain_symbol_name(name);

  unsigned align = decl_align(decl);
  if (no_data && !decl_size(decl) && decl->type->code == ARRAY_TYPE && type_align(decl->type->type) > align)
    align = type_align(decl->type->type);
  if (align > max_object_file_alignment) {
    diag_warning_for_decl(decl,
                          "alignment of `%s' is greater than maximum object file alignment. Using %d",
                          max_object_file_alignment / 8);
    align = max_object_file_alignment;
  }
  if (!as_decl(decl)->user_align) {
    align = unsigned(ix86_data_alignment(decl->type, int(align)));
    if (!no_initial_value_p(init)) align = unsigned(ix86_constant_alignment(init, int(align)));
    // The target raises large aggregates to 32 bytes, which no directive
    // can give: record what the object file holds, so that no access
    // counts on more.
    if (align > max_object_file_alignment) align = max_object_file_alignment;
  }
  set_decl_align(decl, align);
  if (code_of(decl_rtl(decl)) == MEM) set_mem_align(decl_rtl(decl), align);

  if (no_initial_value_p(init) && !decl_section_name(decl) && !no_data) {
    uint64_t counted = size ? size : 1;
    asm_emit_uninitialised(decl, name, size, (counted + 15) / 16 * 16);
    return;
  }

  if (decl->public_flag && decl_name(decl)) output_globalize_directive(decl);
  int reloc = 0;
  if (init == error_mark_tree)
    reloc = type_contains_pointers_p(decl->type) ? 3 : 0;
  else if (init)
    reloc = constant_relocation_kind(init);
  assign_unique_section(decl, reloc, flag_data_sections);
  switch_to_variable_section(decl, reloc);

  output_align_directive(align);
  last_defined_variable = decl;
  record_data_export(name);
  output_label_definition(name);
  if (no_data) return;
  if (no_initial_value_p(init))
    output_zero_bytes(size);
  else
    output_constant(init, size, align);
}

int type_contains_pointers_p(tree type) {
  switch (type->code) {
    case POINTER_TYPE:
    case OFFSET_TYPE:
    case REFERENCE_TYPE:
      return 1;
    case ARRAY_TYPE:
      return type_contains_pointers_p(type->type);
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      for (tree field = type_fields(type); field; field = field->chain)
        if (field->code == FIELD_DECL && type_contains_pointers_p(field->type)) return 1;
      return 0;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------
// Integers and reals.

const char *integer_directive_for_size(unsigned size, int aligned) {
  const char *const *ops = aligned ? target_hooks.aligned_ops : target_hooks.unaligned_ops;
  switch (size) {
    case 1: return target_hooks.byte_op;
    case 2: return ops[0];
    case 4: return ops[1];
    case 8: return ops[2];
    case 16: return ops[3];
    default: return nullptr;
  }
}

void output_integer_data_item(const char *directive, rtx x) {
  std::fputs(directive, asm_output);
  print_address_constant(asm_output, x);
  std::fputs("\n", asm_output);
}

int default_integer_output(rtx x, unsigned size, int aligned) {
  const char *directive = integer_directive_for_size(size, aligned);
  if (!directive) return 0;
  output_integer_data_item(directive, x);
  return 1;
}

int assemble_integer(rtx x, unsigned size, unsigned align, int force) {
  unsigned size_bits = size * 8 < 128 ? size * 8 : 128;
  if (target_hooks.integer_output(x, size, align >= size_bits)) return 1;

  // Split into bytes or words.
  if (size > 1) {
    unsigned piece = size <= 4 ? 1 : 4;
    machine_mode whole = mode_of_bit_size(size * 8, MODE_INT, 0);
    machine_mode part_mode = mode_of_bit_size(piece * 8, MODE_INT, 0);
    unsigned piece_align = align < piece * 8 ? align : piece * 8;
    unsigned written = 0;
    for (; written < size; written += piece) {
      rtx part = whole != BLK ? simplify_subreg(part_mode, x, whole, int(written)) : nullptr;
      if (!part || !assemble_integer(part, piece, piece_align, 0)) break;
    }
    if (written == size) return 1;
    if (written > 0) varasm_abort(300, "assemble_integer");
  }
  if (force) varasm_abort(301, "assemble_integer");
  return 0;
}

void assemble_real(const real_value &value, machine_mode mode, unsigned align) {
  uint32_t words[4] = {0, 0, 0, 0};
  int count;
  switch (mode) {
    case SF:
      words[0] = real_to_target_sf_word(value);
      count = 1;
      break;
    case DF:
      real_to_target_df_words(value, words);
      count = 2;
      break;
    case XF:
    case TF:
      if (target_flag_p(MASK_128BIT_LONG_DOUBLE))
        real_to_target_tf_words(value, words);
      else
        real_to_target_xf_words(value, words);
      count = mode == XF ? 3 : 4;
      break;
    default:
      varasm_abort(310, "assemble_real");
  }
  for (int i = 0; i < count; i++)
    assemble_integer(gen_rtx_CONST_INT(VOID, int32_t(words[i])), 4, i == 0 ? align : min_align(align, 32), 1);
}

// ---------------------------------------------------------------------
// Shared two-word and real constants.

namespace {

// The current function's chain of const_doubles, or null outside functions.
rtx *const_double_chain_head();

// The const_double of the current function's chain with this mode and
// these words (all five when `whole`, else the low and high word), the most
// recent when several match, or null.  The chain is indexed by two hash
// tables that mirror it, so that finding a constant does not walk it.
rtx find_const_double(machine_mode mode, const int32_t *words, bool whole);

// Adds X, just put at the head of the chain, to the chain's indexes.
void index_const_double(rtx x);

// Builds a const_double with words 0 and 1 set to LOW and HIGH, the
// others 0; inside a function it goes on the chain once WORDS (when given)
// have filled its five words.
rtx new_const_double(machine_mode mode, int32_t low, int32_t high, const int32_t *words = nullptr) {
  rtx x = gen_rtx_CONST_DOUBLE(mode, low, high);
  if (words)
    for (int i = 0; i < 5; i++) const_double_word(x, i) = words[i];
  rtx *head = const_double_chain_head();
  if (head && current_function_tree) {
    const_double_chain(x) = *head;
    *head = x;
    index_const_double(x);
  }
  return x;
}

}  // namespace

rtx immed_double_const(uint32_t low, int32_t high, machine_mode mode) {
  mode_class cls = mode_class_of(mode);
  if (cls == MODE_INT || cls == MODE_PARTIAL_INT || mode == VOID) {
    // A mode wider than two words holds the double word sign-extended.
    unsigned width = mode_bitsize(mode);
    if (cls != MODE_RANDOM) {
      if (width < 32) {
        uint32_t from_sign = ~uint32_t(0) << (width - 1);
        if ((low & from_sign) != from_sign) {
          low &= (uint32_t(1) << width) - 1;
          high = 0;
        }
      } else if (width == 32 && !(high == -1 && int32_t(low) < 0)) {
        high = 0;
      }
      if (width < 32 && (low & (uint32_t(1) << (width - 1)))) low |= ~uint32_t(0) << (width - 1);
      if (width <= 32) high = int32_t(low) < 0 ? -1 : 0;
    }
    // A value of one word is a const_int.
    if ((high == 0 && int32_t(low) >= 0) || (high == -1 && int32_t(low) < 0))
      return gen_rtx_CONST_INT(VOID, int32_t(low));
    mode = VOID;
  }
  const int32_t pair[2] = {int32_t(low), high};
  if (rtx x = find_const_double(mode, pair, false)) return x;
  return new_const_double(mode, int32_t(low), high);
}

rtx const_double_from_real(const real_value &value, machine_mode mode) {
  static const real_value zero{};
  if (!real_is_nan(value)) {
    int shared = -1;
    if (std::memcmp(&value, &zero, sizeof value) == 0) {
      shared = 0;
    } else {
      real_value one{}, two{};
      ltoe(1, one.ext);
      ltoe(2, two.ext);
      if (real_compare_values(value, one) == 0)
        shared = 1;
      else if (real_compare_values(value, two) == 0)
        shared = 2;
    }
    if (shared >= 0 && mode_constants[shared][mode]) return mode_constants[shared][mode];
  }
  int32_t words[5];
  static_assert(sizeof words == sizeof(real_value));
  std::memcpy(words, &value, sizeof words);
  if (rtx x = find_const_double(mode, words, true)) return x;
  return new_const_double(mode, 0, 0, words);
}

rtx const_double_from_real_cst(tree real_cst) {
  return const_double_from_real(real_cst_value(real_cst), type_mode(real_cst->type));
}

// ---------------------------------------------------------------------
// Tree constants in memory.

int constant_label_counter = 0;
int32_t constant_alias_set = 0;
int constant_deferral_level = 0;

namespace {

constexpr int constant_hash_size = 1009;

// One constant of the unit under its label.  The description is the byte
// image that tells constants apart.
struct constant_descriptor {
  const char *label;
  rtx rtl;
  hashval_t hash;
  size_t length;
  unsigned char bytes[];
};

// The constants of the unit by their descriptions.  The table grows with
// them, so finding one takes constant time however many the unit has.
htab_t constant_table;

// A description looked for in the table.
struct description_key {
  const unsigned char *bytes;
  size_t length;
  hashval_t hash;
};

hashval_t description_hash(const unsigned char *bytes, size_t length) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < length; i++) h = (h ^ bytes[i]) * 16777619u;
  return h;
}

hashval_t constant_entry_hash(const void *entry) { return static_cast<const constant_descriptor *>(entry)->hash; }

int constant_entry_equal(const void *entry, const void *key) {
  const constant_descriptor *d = static_cast<const constant_descriptor *>(entry);
  const description_key *k = static_cast<const description_key *>(key);
  return d->length == k->length && std::memcmp(d->bytes, k->bytes, k->length) == 0;
}

void make_constant_table() {
  if (!constant_table) constant_table = htab_create(1009, constant_entry_hash, constant_entry_equal, nullptr);
}

// A string constant whose output waits until an insn is written that
// still refers to it.
struct deferred_string_entry {
  const char *label;  // the descriptor's label, compared by identity
  tree constant;
  int label_number;
};
htab_t deferred_string_table;

hashval_t deferred_string_hash(const void *entry) {
  return hashval_t(reinterpret_cast<uintptr_t>(static_cast<const deferred_string_entry *>(entry)->label) >> 3);
}
hashval_t label_address_hash(const char *label) { return hashval_t(reinterpret_cast<uintptr_t>(label) >> 3); }
int deferred_string_equal(const void *entry, const void *label) {
  return static_cast<const deferred_string_entry *>(entry)->label == label;
}

void free_deferred_string(void *entry) { std::free(entry); }

void make_deferred_string_table() {
  if (!deferred_string_table)
    deferred_string_table = htab_create(128, deferred_string_hash, deferred_string_equal, free_deferred_string);
}

deferred_string_entry *find_deferred_string(const char *label) {
  if (!deferred_string_table) return nullptr;
  return static_cast<deferred_string_entry *>(htab_find_with_hash(deferred_string_table, label, label_address_hash(label)));
}

// The key is the label, not an entry: the search needs the label's hash
// (the table's own hash function reads an entry).
void remove_deferred_string(const char *label) {
  void **slot = htab_find_slot_with_hash(deferred_string_table, label, label_address_hash(label), NO_INSERT);
  if (slot) htab_clear_slot(deferred_string_table, slot);
}

// The constants waiting for the deferral level to drop to 0.
struct deferred_constant {
  deferred_constant *next;
  tree constant;
  int reloc;
  int label_number;
};
deferred_constant *deferred_constant_queue;

// Numbers the string constants under -fwritable-strings, each of which
// is a constant of its own.
uint64_t writable_string_serial;

// The growing byte image of a constant.
struct description {
  unsigned char *bytes = nullptr;
  size_t length = 0;
  size_t capacity = 0;

  void add(const void *data, size_t n) {
    if (length + n > capacity) {
      capacity = (length + n) * 2 + 64;
      bytes = static_cast<unsigned char *>(xrealloc(bytes, capacity));
    }
    std::memcpy(bytes + length, data, n);
    length += n;
  }
  void add_byte(unsigned value) {
    unsigned char byte = static_cast<unsigned char>(value);
    add(&byte, 1);
  }
  void add_word(uint32_t value) { add(&value, sizeof value); }
  // An object's identity: its address, pointer-wide.
  void add_identity(const void *object) { add(&object, sizeof object); }
};

void describe_constant(description &d, tree exp);

void describe_address_constant(description &d, tree exp) {
  address_constant value;
  decode_addr_const(exp, &value);
  d.add(&value.offset, sizeof value.offset);
  if (code_of(value.base) == LABEL_REF)
    d.add_identity(label_ref_label(value.base));
  else if (code_of(value.base) == SYMBOL_REF)
    d.add(symbol_name(value.base), std::strlen(symbol_name(value.base)) + 1);
  else
    varasm_abort(400, "record_constant_1");
}

void describe_constructor(description &d, tree exp) {
  tree type = exp->type;
  if (type->code == SET_TYPE) {
    int64_t bytes = type_size_in_bytes(type);
    d.add_word(uint32_t(bytes));
    unsigned char *buffer = static_cast<unsigned char *>(xcalloc(size_t(bytes > 0 ? bytes : 1), 1));
    set_constructor_to_bytes(exp, buffer, int(bytes));
    d.add(buffer, size_t(bytes > 0 ? bytes : 0));
    std::free(buffer);
    return;
  }
  tree elements = constructor_elements(exp);
  d.add_word(uint32_t(chain_length(elements)));
  if (type->code == RECORD_TYPE)
    d.add_identity(type);
  else
    d.add_identity(nullptr);
  if (type->code == ARRAY_TYPE) d.add_word(type_mode(type));
  bool have_purpose = false;
  for (tree link = elements; link; link = link->chain)
    if (list_purpose(link)) have_purpose = true;
  d.add_word(have_purpose);
  if (type->code == ARRAY_TYPE) d.add_word(uint32_t(type_size_in_bytes(type)));
  for (tree link = elements; link; link = link->chain) {
    if (list_value(link))
      describe_constant(d, list_value(link));
    else
      d.add_word(0);
    if (tree purpose = list_purpose(link)) {
      if (purpose->code == FIELD_DECL)
        d.add_identity(purpose);
      else
        describe_constant(d, purpose);
    } else if (have_purpose) {
      d.add_word(0);
    }
  }
}

void describe_constant(description &d, tree exp) {
  d.add_byte(exp->code);
  switch (exp->code) {
    case INTEGER_CST:
      d.add_byte(type_precision(exp->type));
      d.add_word(int_cst_low(exp));
      d.add_word(uint32_t(int_cst_high(exp)));
      return;
    case REAL_CST:
      d.add_byte(type_precision(exp->type));
      d.add(&real_cst_value(exp), sizeof(real_value));
      return;
    case STRING_CST: {
      if (flag_writable_strings) {
        // Writable strings are never shared: nor is anything holding one.
        uint64_t serial = ++writable_string_serial;
        d.add(&serial, sizeof serial);
        return;
      }
      d.add_byte(type_mode(exp->type));
      // A narrow and a wide string of equal bytes differ in alignment.
      tree element = exp->type->code == ARRAY_TYPE ? exp->type->type : exp->type;
      d.add_word(type_align(element));
      d.add_word(uint32_t(string_length(exp)));
      d.add(string_pointer(exp), size_t(string_length(exp)));
      return;
    }
    case COMPLEX_CST:
      describe_constant(d, complex_real(exp));
      describe_constant(d, complex_imag(exp));
      return;
    case PLUS_EXPR:
    case MINUS_EXPR:
    case RANGE_EXPR:
      describe_constant(d, tree_operand(exp, 0));
      describe_constant(d, tree_operand(exp, 1));
      return;
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
      describe_constant(d, tree_operand(exp, 0));
      return;
    case CONSTRUCTOR:
      describe_constructor(d, exp);
      return;
    case ADDR_EXPR:
      describe_address_constant(d, exp);
      return;
    default: {
      tree expanded = language_hooks.expand_constant(exp);
      if (expanded != exp) describe_constant(d, expanded);
      return;
    }
  }
}

// 32-bit arithmetic of the hash: the low 30 bits, modulo the table size.
int reduce_hash(uint32_t h) { return int((h & 0x3fffffff) % constant_hash_size); }

int hash_bytes(const void *data, size_t length) {
  const signed char *p = static_cast<const signed char *>(data);
  uint32_t h = uint32_t(length);
  for (size_t i = 0; i < length; i++) h = h * 613 + uint32_t(int32_t(p[i]));
  return reduce_hash(h);
}

}  // namespace

void decode_addr_const(tree exp, address_constant *value) {
  tree target = tree_operand(exp, 0);
  int64_t offset = 0;
  for (;;) {
    if (target->code == COMPONENT_REF) {
      tree field = tree_operand(target, 1);
      if (field_byte_position(field)->code != INTEGER_CST) break;
      offset += field_byte_position_int(field);
      target = tree_operand(target, 0);
    } else if (target->code == ARRAY_REF || target->code == ARRAY_RANGE_REF) {
      tree index = tree_operand(target, 1);
      offset += type_size_in_bytes(target->type) * int64_t(int32_t(int_cst_low(index)));
      target = tree_operand(target, 0);
    } else {
      break;
    }
  }
  rtx x;
  switch (target->code) {
    case INTEGER_CST:
    case REAL_CST:
    case COMPLEX_CST:
    case STRING_CST:
    case CONSTRUCTOR:
      x = tree_constant_to_mem(target, 1);
      break;
    case FUNCTION_DECL:
    case VAR_DECL:
      if (!decl_rtl(target)) make_decl_rtl(target, nullptr);
      x = decl_rtl(target);
      break;
    case LABEL_DECL:
      x = gen_rtx_MEM(QI, gen_rtx_fmt_u00(LABEL_REF, VOID, label_rtx(target)));
      break;
    default:
      varasm_abort(410, "decode_addr_const");
  }
  if (!x || code_of(x) != MEM) varasm_abort(411, "decode_addr_const");
  value->base = mem_address(x);
  value->offset = offset;
}

int const_hash(tree exp) {
  switch (exp->code) {
    case INTEGER_CST: {
      uint32_t words[2] = {int_cst_low(exp), uint32_t(int_cst_high(exp))};
      return hash_bytes(words, sizeof words);
    }
    case REAL_CST:
      return hash_bytes(&real_cst_value(exp), sizeof(real_value));
    case STRING_CST:
      return hash_bytes(string_pointer(exp), size_t(string_length(exp)));
    case COMPLEX_CST:
      return int(uint32_t(const_hash(complex_real(exp))) * 5 + uint32_t(const_hash(complex_imag(exp))));
    case PLUS_EXPR:
    case MINUS_EXPR:
      return int(uint32_t(const_hash(tree_operand(exp, 0))) * 9 + uint32_t(const_hash(tree_operand(exp, 1))));
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
      return int(uint32_t(const_hash(tree_operand(exp, 0))) * 7 + 2);
    case CONSTRUCTOR: {
      tree type = exp->type;
      if (type->code == SET_TYPE) {
        int64_t bytes = type_size_in_bytes(type);
        unsigned char *buffer = static_cast<unsigned char *>(xcalloc(size_t(bytes > 0 ? bytes : 1), 1));
        set_constructor_to_bytes(exp, buffer, int(bytes));
        int h = hash_bytes(buffer, size_t(bytes > 0 ? bytes : 0));
        std::free(buffer);
        return h;
      }
      // A record type hashes by its number, which stands for its identity.
      uint32_t h = type->code == RECORD_TYPE ? uint32_t(reduce_hash(as_type(type)->uid))
                                             : uint32_t(reduce_hash(uint32_t(type_size_in_bytes(type) + 5)));
      for (tree link = constructor_elements(exp); link; link = link->chain)
        if (list_value(link))
          h = (h * 603 + uint32_t(const_hash(list_value(link)))) % constant_hash_size;
      return int(h);
    }
    case ADDR_EXPR:
    case FDESC_EXPR: {
      address_constant value;
      decode_addr_const(exp, &value);
      uint32_t h;
      if (code_of(value.base) == SYMBOL_REF) {
        h = uint32_t(value.offset);
        for (const char *p = symbol_name(value.base); *p; p++) h = h * 613 + uint32_t(int32_t(*p));
      } else if (code_of(value.base) == LABEL_REF) {
        h = uint32_t(label_number(label_ref_label(value.base))) * 13 + uint32_t(value.offset);
      } else {
        varasm_abort(420, "const_hash");
      }
      return reduce_hash(h);
    }
    default:
      return exp->code % constant_hash_size;
  }
}

tree copy_constant(tree exp) {
  switch (exp->code) {
    case ADDR_EXPR:
      if (tree_class(tree_operand(exp, 0)) == 'c')
        return build_unary_expr(ADDR_EXPR, exp->type, copy_constant(tree_operand(exp, 0)));
      return copy_tree_node(exp);
    case INTEGER_CST:
    case REAL_CST:
    case STRING_CST:
      return copy_tree_node(exp);
    case COMPLEX_CST:
      return make_complex_cst(exp->type, copy_constant(complex_real(exp)), copy_constant(complex_imag(exp)));
    case PLUS_EXPR:
    case MINUS_EXPR:
      return build(exp->code, exp->type, copy_constant(tree_operand(exp, 0)), copy_constant(tree_operand(exp, 1)));
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
      return build_unary_expr(exp->code, exp->type, copy_constant(tree_operand(exp, 0)));
    case CONSTRUCTOR: {
      tree copy = copy_tree_node(exp);
      tree list = copy_node_chain(constructor_elements(exp));
      constructor_elements(copy) = list;
      for (tree link = list; link; link = link->chain) {
        if (list_value(link)) list_value(link) = copy_constant(list_value(link));
        if (exp->type->code == SET_TYPE && list_purpose(link))
          list_purpose(link) = copy_constant(list_purpose(link));
      }
      return copy;
    }
    default:
      varasm_abort(430, "copy_constant");
  }
}

void output_tree_constant_body(tree exp, int reloc, int label_number) {
  unsigned align = unsigned(ix86_constant_alignment(exp, int(type_align(exp->type))));
  if ((exp->code == STRING_CST && flag_writable_strings) || (reloc && pic_level))
    switch_to_data_section();
  else
    switch_to_readonly_data_section();
  output_align_directive(align);
  std::fprintf(asm_output, "LC%d:\n", label_number);
  int64_t size = type_size_in_bytes(exp->type);
  if (exp->code == STRING_CST && string_length(exp) > size) size = string_length(exp);
  output_constant(exp, uint64_t(size > 0 ? size : 0), align);
}

int constant_relocation_kind(tree exp) {
  exp = language_hooks.expand_constant(exp);
  switch (exp->code) {
    case CONSTRUCTOR: {
      int reloc = 0;
      for (tree link = constructor_elements(exp); link; link = link->chain)
        if (list_value(link)) reloc |= constant_relocation_kind(list_value(link));
      return reloc;
    }
    case PLUS_EXPR:
    case MINUS_EXPR:
      return constant_relocation_kind(tree_operand(exp, 0)) | constant_relocation_kind(tree_operand(exp, 1));
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
      return constant_relocation_kind(tree_operand(exp, 0));
    case ADDR_EXPR:
    case FDESC_EXPR: {
      tree target = tree_operand(exp, 0);
      while (target->code == COMPONENT_REF || target->code == ARRAY_REF || target->code == ARRAY_RANGE_REF)
        target = tree_operand(target, 0);
      if (tree_class(target) == 'c' || target->code == CONSTRUCTOR) tree_constant_to_mem(target, 0);
      return target->public_flag ? 2 : 1;
    }
    default:
      return 0;
  }
}

rtx tree_constant_to_mem(tree exp, int defer) {
  bool integer = exp->code == INTEGER_CST;
  if (!integer && constant_rtl(exp)) {
    rtx known = constant_rtl(exp);
    if (defer || !deferred_string_mark_p(mem_address(known))) return known;
  }

  int reloc = constant_relocation_kind(exp);

  description d;
  describe_constant(d, exp);
  description_key key = {d.bytes, d.length, description_hash(d.bytes, d.length)};
  make_constant_table();
  void **slot = htab_find_slot_with_hash(constant_table, &key, key.hash, INSERT);
  constant_descriptor *desc = static_cast<constant_descriptor *>(*slot);

  bool found = desc != nullptr;
  int label_number = 0;
  rtx rtl;
  if (found) {
    rtl = desc->rtl;
  } else {
    label_number = constant_label_counter++;
    desc = static_cast<constant_descriptor *>(permanent_obstack_alloc(sizeof(constant_descriptor) + d.length));
    desc->length = d.length;
    desc->hash = key.hash;
    std::memcpy(desc->bytes, d.bytes, d.length);
    *slot = desc;
    desc->label = internal_label_name("LC", label_number);
    rtl = gen_rtx_MEM(type_mode(exp->type), gen_rtx_fmt_s(SYMBOL_REF, SI, desc->label));
    set_mem_attributes(rtl, exp, true);
    set_mem_alias_set(rtl, 0);
    set_mem_alias_set(rtl, constant_alias_set);
    desc->rtl = rtl;
  }
  std::free(d.bytes);
  if (!integer) constant_rtl(exp) = rtl;

  rtx symbol = mem_address(rtl);
  if (found) {
    if (!deferred_string_mark_p(symbol) || (defer && constant_deferral_level == 0)) return rtl;
    deferred_string_entry *entry = find_deferred_string(symbol_name(symbol));
    if (!entry) return rtl;
    label_number = entry->label_number;
    set_deferred_string_mark(symbol, false);
    remove_deferred_string(symbol_name(symbol));
  }

  if (!integer) {
    i386_pe_encode_decl_info(exp);
    desc->rtl = rtl;
    desc->label = symbol_name(mem_address(rtl));
  }

  if (constant_deferral_level) {
    deferred_constant *queued = static_cast<deferred_constant *>(xmalloc(sizeof(deferred_constant)));
    *queued = {deferred_constant_queue, copy_constant(exp), reloc, label_number};
    deferred_constant_queue = queued;
  } else if (!flag_syntax_only) {
    if (exp->code == STRING_CST && defer && !flag_writable_strings) {
      make_deferred_string_table();
      deferred_string_entry *entry = static_cast<deferred_string_entry *>(xmalloc(sizeof(deferred_string_entry)));
      *entry = {desc->label, copy_constant(exp), label_number};
      void **slot = htab_find_slot_with_hash(deferred_string_table, desc->label, label_address_hash(desc->label), INSERT);
      *slot = entry;
      set_deferred_string_mark(mem_address(rtl), true);
    } else {
      output_tree_constant_body(exp, reloc, label_number);
    }
  }
  return rtl;
}

void begin_constant_deferral() { constant_deferral_level++; }

void flush_deferred_constants() {
  if (--constant_deferral_level > 0) return;
  deferred_constant *queued = deferred_constant_queue;
  deferred_constant_queue = nullptr;
  while (queued) {
    deferred_constant *next = queued->next;
    output_tree_constant_body(queued->constant, queued->reloc, queued->label_number);
    std::free(queued);
    queued = next;
  }
}

// This target queues no constants to follow a function.
void output_deferred_function_constants(tree, const char *) {}

// ---------------------------------------------------------------------
// The constant pool of each function.

namespace {

struct pool_descriptor {
  rtx rtl;  // the mem of the entry
  rtx_constant_key key;
};

}  // namespace

struct pool_constant {
  pool_descriptor *desc;
  pool_constant *next;         // in pool order
  rtx constant;
  machine_mode mode;
  int label_number;
  unsigned align;              // bits
  int offset;                  // in the pool
  int used;
};

struct varasm_status {
  htab_t descriptors;             // pool_descriptor by key (null: no constant yet)
  htab_t entries;                 // pool_constant by the label of its symbol (with it)
  pool_constant *first;
  pool_constant *last;
  int pool_offset;
  rtx const_doubles;              // the function's chain of const_doubles
  htab_t whole_doubles;           // its entries by mode and all five words
  htab_t pair_doubles;            // by mode and words 0 and 1, the newest
};

namespace {

rtx *const_double_chain_head() {
  if (!current_function || !current_function->varasm_part) return nullptr;
  return &current_function->varasm_part->const_doubles;
}

struct const_double_key {
  machine_mode mode;
  int words;                      // how many of `word` count: 5 or 2
  int32_t word[5];
};

const_double_key key_of_const_double(rtx x, bool whole) {
  const_double_key key{mode_of(x), whole ? 5 : 2, {}};
  for (int i = 0; i < key.words; i++) key.word[i] = const_double_word(x, i);
  return key;
}

hashval_t const_double_key_hash(const const_double_key &key) {
  hashval_t h = hashval_t(key.mode) * 0x9e3779b1u;
  for (int i = 0; i < key.words; i++) h = (h ^ hashval_t(key.word[i])) * 0x01000193u;
  return h;
}
hashval_t whole_double_hash(const void *entry) {
  return const_double_key_hash(key_of_const_double(rtx(const_cast<void *>(entry)), true));
}
hashval_t pair_double_hash(const void *entry) {
  return const_double_key_hash(key_of_const_double(rtx(const_cast<void *>(entry)), false));
}
int const_double_equal(const void *entry, const void *key_ptr) {
  rtx x = rtx(const_cast<void *>(entry));
  auto *key = static_cast<const const_double_key *>(key_ptr);
  if (mode_of(x) != key->mode) return 0;
  for (int i = 0; i < key->words; i++)
    if (const_double_word(x, i) != key->word[i]) return 0;
  return 1;
}

htab_t &const_double_index(varasm_status *status, bool whole) {
  htab_t &table = whole ? status->whole_doubles : status->pair_doubles;
  if (!table) table = htab_create(31, whole ? whole_double_hash : pair_double_hash, const_double_equal, nullptr);
  return table;
}

rtx find_const_double(machine_mode mode, const int32_t *words, bool whole) {
  if (!const_double_chain_head()) return nullptr;
  const_double_key key{mode, whole ? 5 : 2, {}};
  for (int i = 0; i < key.words; i++) key.word[i] = words[i];
  htab_t table = const_double_index(current_function->varasm_part, whole);
  void **slot = htab_find_slot_with_hash(table, &key, const_double_key_hash(key), NO_INSERT);
  return slot ? rtx(*slot) : nullptr;
}

void index_const_double(rtx x) {
  varasm_status *status = current_function->varasm_part;
  for (int pass = 0; pass < 2; pass++) {
    bool whole = pass == 0;
    const_double_key key = key_of_const_double(x, whole);
    // The newest entry of a key replaces an older one, as the chain's head
    // comes first in a walk of it.
    *htab_find_slot_with_hash(const_double_index(status, whole), &key, const_double_key_hash(key), INSERT) = x;
  }
}

hashval_t pool_key_hash(const rtx_constant_key &key) {
  return description_hash(reinterpret_cast<const unsigned char *>(&key), sizeof key);
}
hashval_t pool_descriptor_hash(const void *entry) {
  return pool_key_hash(static_cast<const pool_descriptor *>(entry)->key);
}
int pool_descriptor_equal(const void *entry, const void *key) {
  return std::memcmp(&static_cast<const pool_descriptor *>(entry)->key, key, sizeof(rtx_constant_key)) == 0;
}

const char *pool_entry_label(const pool_constant *entry) { return symbol_name(mem_address(entry->desc->rtl)); }
hashval_t pool_label_hash(const char *label) { return htab_hash_pointer(label); }
hashval_t pool_entry_hash(const void *entry) {
  return pool_label_hash(pool_entry_label(static_cast<const pool_constant *>(entry)));
}
int pool_entry_equal(const void *entry, const void *label) {
  return pool_entry_label(static_cast<const pool_constant *>(entry)) == label;
}

void free_pool_record(void *record) { std::free(record); }

int mark_pool_entry(void **slot, void *) {
  const pool_constant *entry = static_cast<const pool_constant *>(*slot);
  gc_mark_rtx_node(entry->constant);
  gc_mark_rtx_node(entry->desc->rtl);
  return 1;
}

// The words of a real value in a key.
void put_real_in_key(rtx_constant_key *key, int word, const real_value &value) {
  std::memcpy(&key->words[word], &value, sizeof value);
}
constexpr int words_per_real = int((sizeof(real_value) + sizeof(uintptr_t) - 1) / sizeof(uintptr_t));

// The pool's constant as a tree, for the target's alignment of constants
// (only real constants are aligned beyond their mode).
unsigned pool_constant_alignment(machine_mode mode, rtx x, unsigned align) {
  if (code_of(x) != CONST_DOUBLE || mode_class_of(mode) != MODE_FLOAT) return align;
  tree type = c_type_for_mode(mode, 0);
  if (!type) return align;
  return unsigned(ix86_constant_alignment(make_real_cst(type, const_double_real_value(x)), int(align)));
}

void mark_pool_symbol(rtx symbol);

}  // namespace

void decode_rtx_const(machine_mode mode, rtx x, rtx_constant_key *key) {
  *key = {};
  key->kind = 2;
  key->mode = mode;
  rtx base = nullptr;
  int64_t offset = 0;
  switch (code_of(x)) {
    case CONST_INT:
      offset = int_value(x);
      break;
    case CONST_DOUBLE:
      key->kind = 1;
      if (mode_of(x) != VOID) {
        key->mode = mode_of(x);
        put_real_in_key(key, 0, const_double_real_value(x));
      } else {
        key->words[0] = uintptr_t(uint32_t(const_double_high(x)));
        key->words[1] = uintptr_t(uint32_t(const_double_low(x)));
      }
      return;
    case CONST_VECTOR: {
      key->kind = 3;
      int units = rtx_vec_len(x, 0);
      mode_class cls = mode_class_of(mode);
      for (int i = 0; i < units; i++) {
        rtx element = rtx_vec_elt(x, 0, i);
        if (cls == MODE_VECTOR_INT) {
          if (i >= 16) varasm_abort(500, "decode_rtx_const");
          key->words[i] = uintptr_t(code_of(element) == CONST_INT ? uint32_t(int_value(element))
                                                                   : uint32_t(const_double_low(element)));
        } else if (cls == MODE_VECTOR_FLOAT) {
          if ((i + 1) * words_per_real > 16) varasm_abort(501, "decode_rtx_const");
          put_real_in_key(key, i * words_per_real, const_double_real_value(element));
        } else {
          varasm_abort(502, "decode_rtx_const");
        }
      }
      return;
    }
    case SYMBOL_REF:
    case LABEL_REF:
    case PC:
      base = x;
      break;
    case CONST: {
      rtx inner = rtx_op(x, 0);
      if (code_of(inner) == PLUS && code_of(rtx_op(inner, 1)) == CONST_INT) {
        base = rtx_op(inner, 0);
        offset = int_value(rtx_op(inner, 1));
      } else if (code_of(inner) == MINUS && code_of(rtx_op(inner, 1)) == CONST_INT) {
        base = rtx_op(inner, 0);
        offset = -int64_t(int_value(rtx_op(inner, 1)));
      } else {
        base = inner;
      }
      break;
    }
    default:
      key->kind = 0;
      return;
  }
  if (base && code_of(base) == UNSPEC && rtx_vec_len(base, 0) == 1) {
    key->kind = uint16_t(4 + rtx_int(base, 1));
    base = rtx_vec_elt(base, 0, 0);
  }
  // Labels by their code label, symbols by their name object.
  if (base && code_of(base) == LABEL_REF)
    key->words[0] = reinterpret_cast<uintptr_t>(label_ref_label(base));
  else if (base && code_of(base) == SYMBOL_REF)
    key->words[0] = reinterpret_cast<uintptr_t>(symbol_name(base));
  else
    key->words[0] = reinterpret_cast<uintptr_t>(base);
  key->words[1] = uintptr_t(uint64_t(offset));
}

rtx simplify_constant_subtraction(rtx x) {
  rtx_constant_key a, b;
  decode_rtx_const(VOID, rtx_op(x, 0), &a);
  decode_rtx_const(VOID, rtx_op(x, 1), &b);
  if (a.kind >= 2 && a.kind == b.kind && a.words[0] == b.words[0])
    return gen_rtx_CONST_INT(VOID, int32_t(uint32_t(a.words[1] - b.words[1])));
  return x;
}

// The two pool tables are made with the pool's first constant: most
// functions have none.
void init_varasm_function_status(function_context *function) {
  varasm_status *status = static_cast<varasm_status *>(xcalloc(1, sizeof(varasm_status)));
  function->varasm_part = status;
}

void free_varasm_function_status(function_context *function) {
  varasm_status *status = function->varasm_part;
  if (!status) return;
  // Every entry, written or not, stays in its table until now.  The entries
  // go first: their labels are read through their descriptors.
  if (status->entries) htab_delete(status->entries);
  if (status->descriptors) htab_delete(status->descriptors);
  if (status->whole_doubles) htab_delete(status->whole_doubles);
  if (status->pair_doubles) htab_delete(status->pair_doubles);
  std::free(status);
  function->varasm_part = nullptr;
}

void mark_varasm_function_status(varasm_status *status) {
  if (!status) return;
  if (status->entries) htab_traverse(status->entries, mark_pool_entry, nullptr);
  // The chain is linked through "0" slots, which the marker does not
  // follow.
  for (rtx x = status->const_doubles; x; x = const_double_chain(x)) gc_mark_rtx_node(x);
}

void clear_const_double_chain() {
  rtx *head = const_double_chain_head();
  if (!head) return;
  for (rtx x = *head; x;) {
    rtx next = const_double_chain(x);
    const_double_chain(x) = nullptr;
    x = next;
  }
  *head = nullptr;
  varasm_status *status = current_function->varasm_part;
  if (status->whole_doubles) htab_empty(status->whole_doubles);
  if (status->pair_doubles) htab_empty(status->pair_doubles);
}

rtx place_constant_in_pool(machine_mode mode, rtx x) {
  varasm_status *status = current_function ? current_function->varasm_part : nullptr;
  if (!status) varasm_abort(510, "place_constant_in_pool");
  if (!status->descriptors) {
    status->descriptors = htab_create(61, pool_descriptor_hash, pool_descriptor_equal, free_pool_record);
    status->entries = htab_create(61, pool_entry_hash, pool_entry_equal, free_pool_record);
  }
  rtx_constant_key key;
  decode_rtx_const(mode, x, &key);
  void **desc_slot = htab_find_slot_with_hash(status->descriptors, &key, pool_key_hash(key), INSERT);
  if (*desc_slot) return static_cast<pool_descriptor *>(*desc_slot)->rtl;

  pool_descriptor *desc = static_cast<pool_descriptor *>(xcalloc(1, sizeof(pool_descriptor)));
  desc->key = key;
  *desc_slot = desc;

  unsigned align = mode_alignment(mode == VOID ? word_mode : mode);
  align = pool_constant_alignment(mode, x, align);
  unsigned align_bytes = align / 8 ? align / 8 : 1;
  status->pool_offset = int((unsigned(status->pool_offset) + align_bytes - 1) / align_bytes * align_bytes);

  if (code_of(x) == LABEL_REF) set_in_struct_flag(label_ref_label(x));

  pool_constant *entry = static_cast<pool_constant *>(xcalloc(1, sizeof(pool_constant)));
  *entry = {desc, nullptr, x, mode, constant_label_counter, align, status->pool_offset, 1};
  if (status->last)
    status->last->next = entry;
  else
    status->first = entry;
  status->last = entry;
  status->pool_offset += int(mode_size(mode));

  const char *label = internal_label_name("LC", constant_label_counter);
  constant_label_counter++;
  rtx symbol = gen_rtx_fmt_s(SYMBOL_REF, SI, label);
  rtx rtl = gen_rtx_MEM(mode, symbol);
  set_mem_alias_set(rtl, constant_alias_set);
  if (tree type = c_type_for_mode(mode, 0)) set_mem_attributes(rtl, type, false);
  set_unchanging_flag(rtl);
  desc->rtl = rtl;

  *htab_find_slot_with_hash(status->entries, label, pool_label_hash(label), INSERT) = entry;
  set_unchanging_flag(symbol);
  current_function->has_pool_constants = 1;
  return rtl;
}

pool_constant *find_pool_constant(function_context *function, rtx symbol) {
  const char *label = symbol_name(symbol);
  varasm_status *status = function ? function->varasm_part : nullptr;
  if (status && status->entries) {
    if (void *entry = htab_find_with_hash(status->entries, label, pool_label_hash(label)))
      return static_cast<pool_constant *>(entry);
  }
  varasm_abort(520, "find_pool_constant");
}

rtx pool_constant_of_address(rtx symbol) { return find_pool_constant(current_function, symbol)->constant; }
rtx pool_constant_of_address_in(function_context *function, rtx symbol) {
  return find_pool_constant(function, symbol)->constant;
}
machine_mode pool_mode_of_address(rtx symbol) { return find_pool_constant(current_function, symbol)->mode; }
machine_mode pool_mode_of_address_in(function_context *function, rtx symbol) {
  return find_pool_constant(function, symbol)->mode;
}

namespace {

void mark_pool_symbol(rtx symbol) {
  if (symbol_pool_p(symbol)) {
    pool_constant *entry = find_pool_constant(current_function, symbol);
    if (entry->used) return;
    entry->used = 1;
    mark_constants(entry->constant);
  } else if (deferred_string_mark_p(symbol)) {
    deferred_string_entry *entry = find_deferred_string(symbol_name(symbol));
    if (!entry) return;
    set_deferred_string_mark(symbol, false);
    output_tree_constant_body(entry->constant, 0, entry->label_number);
    remove_deferred_string(symbol_name(symbol));
  }
}

bool deleted_label_p(rtx label) {
  return insn_deleted_p(label) || (code_of(label) == NOTE && note_line(label) == NOTE_INSN_DELETED);
}

}  // namespace

namespace {

// Whether mark_constants has anything to do with an rtx of each code: a
// symbol to mark, an insn to enter, a subexpression to walk, or a slot it
// does not know (and stops on).  The walk calls itself only on codes
// marked here; a leaf such as a register or a constant integer is passed
// over where it is found.
constexpr bool constant_walk_needed(rtx_code c) {
  if (c == SYMBOL_REF || insn_code_p(c)) return true;
  for (const char *format = rtx_format(c); *format; format++)
    switch (*format) {
      case '0': case 'S': case 'i': case 'n': case 's': case 'u': case 'w':
        break;
      default:
        return true;
    }
  return false;
}

// Whether a code has a slot of a letter mark_constants does not know.
constexpr bool constant_walk_unknown(rtx_code c) {
  for (const char *format = rtx_format(c); *format; format++)
    switch (*format) {
      case '0': case 'S': case 'i': case 'n': case 's': case 'u': case 'w': case 'e': case 'E':
        break;
      default:
        return true;
    }
  return false;
}

struct constant_walk_table {
  bool needed[NUM_RTX_CODE] = {};
  bool unknown[NUM_RTX_CODE] = {};
  constexpr constant_walk_table() {
    for (int c = 0; c < NUM_RTX_CODE; c++) {
      needed[c] = constant_walk_needed(rtx_code(c));
      unknown[c] = constant_walk_unknown(rtx_code(c));
    }
  }
};

constexpr constant_walk_table constant_walks;

inline bool constant_walk_worth(rtx x) { return x && constant_walks.needed[code_of(x)]; }

}  // namespace

// The slots in order, read from the slot masks.
void mark_constants(rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == SYMBOL_REF) {
    mark_pool_symbol(x);
    return;
  }
  if (insn_code_p(code)) {
    mark_constants(insn_pattern(x));
    return;
  }
  if (constant_walks.unknown[code]) varasm_abort(530, "mark_constants");
  uint32_t vectors = rtx_slot_masks.vector[code];
  for (uint32_t slots = rtx_slot_masks.expression[code] | vectors; slots; slots &= slots - 1) {
    int i = __builtin_ctz(slots);
    if (!((vectors >> i) & 1)) {
      if (constant_walk_worth(rtx_op(x, i))) mark_constants(rtx_op(x, i));
    } else if (rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (constant_walk_worth(rtx_vec_elt(x, i, j))) mark_constants(rtx_vec_elt(x, i, j));
    }
  }
}

void mark_used_pool_constants() {
  varasm_status *status = current_function ? current_function->varasm_part : nullptr;
  bool pool_empty = !status || !status->first;
  if (pool_empty && (!deferred_string_table || htab_elements(deferred_string_table) == 0)) return;
  if (status)
    for (pool_constant *entry = status->first; entry; entry = entry->next) entry->used = 0;
  for (rtx insn = current_emit_status ? chain_first_insn() : nullptr; insn; insn = insn_next(insn))
    if (insn_p(insn)) mark_constants(insn_pattern(insn));
  if (current_function)
    for (rtx link = current_function->epilogue_delay_list; link; link = rtx_op(link, 1))
      if (insn_p(rtx_op(link, 0))) mark_constants(insn_pattern(rtx_op(link, 0)));
}

void output_constant_pool(const char *, tree) {
  mark_used_pool_constants();
  varasm_status *status = current_function ? current_function->varasm_part : nullptr;
  if (!status) return;
  for (pool_constant *entry = status->first; entry; entry = entry->next) {
    if (!entry->used) continue;
    rtx x = entry->constant;
    rtx label = nullptr;
    if (code_of(x) == LABEL_REF)
      label = label_ref_label(x);
    else if (code_of(x) == CONST && code_of(rtx_op(x, 0)) == PLUS && code_of(rtx_op(rtx_op(x, 0), 0)) == LABEL_REF)
      label = label_ref_label(rtx_op(rtx_op(x, 0), 0));
    if (label && deleted_label_p(label)) varasm_abort(540, "output_constant_pool");

    switch_to_readonly_data_section();
    output_align_directive(entry->align);
    std::fprintf(asm_output, "LC%d:\n", entry->label_number);
    machine_mode mode = entry->mode;
    switch (mode_class_of(mode)) {
      case MODE_INT:
      case MODE_PARTIAL_INT:
        assemble_integer(x, mode_size(mode), entry->align, 1);
        break;
      case MODE_FLOAT:
        if (code_of(x) != CONST_DOUBLE) varasm_abort(541, "output_constant_pool");
        assemble_real(const_double_real_value(x), mode, entry->align);
        break;
      case MODE_VECTOR_INT:
      case MODE_VECTOR_FLOAT:
        if (code_of(x) != CONST_VECTOR) varasm_abort(542, "output_constant_pool");
        for (int i = 0; i < rtx_vec_len(x, 0); i++) {
          rtx element = rtx_vec_elt(x, 0, i);
          if (mode_class_of(mode) == MODE_VECTOR_INT)
            assemble_integer(element, mode_unit_size(mode), entry->align, 1);
          else
            assemble_real(const_double_real_value(element), mode_inner(mode), entry->align);
        }
        break;
      default:
        varasm_abort(543, "output_constant_pool");
    }
  }
  status->first = status->last = nullptr;
}

// ---------------------------------------------------------------------
// Weak and alias declarations; set-up.

tree weak_declarations = nullptr;

void mark_weak_symbol(tree decl) {
  as_decl(decl)->weak_flag = 1;
  rtx rtl = decl_rtl(decl);
  if (rtl && code_of(rtl) == MEM && code_of(mem_address(rtl)) == SYMBOL_REF)
    set_integrated_flag(mem_address(rtl));
}

void merge_weak_attribute(tree new_decl, tree old_decl) {
  if (decl_weak(new_decl) == decl_weak(old_decl)) return;
  if (decl_weak(new_decl)) {
    if (old_decl->asm_written_flag) {
      diag_error_for_decl(new_decl, "weak declaration of `%s' must precede definition");
    } else if (old_decl->used_flag && decl_assembler_name(old_decl) &&
               identifier_referenced_p(decl_assembler_name(old_decl))) {
      diag_warning_for_decl(new_decl, "weak declaration of `%s' after first use results in unspecified behavior");
    }
    mark_weak_symbol(old_decl);
  } else {
    mark_weak_symbol(new_decl);
  }
}

void mark_decl_weak(tree decl) {
  if (!decl->public_flag)
    diag_error_for_decl(decl, "weak declaration of `%s' must be public");
  else if (function_decl_p(decl) && decl->asm_written_flag)
    diag_error_for_decl(decl, "weak declaration of `%s' must precede definition");
  else
    diag_warning_for_decl(decl, "weak declaration of `%s' not supported");
  mark_weak_symbol(decl);
}

void finish_weak_decls() {
  for (tree link = weak_declarations; link; link = link->chain) {
    tree decl = list_value(link);
    if (!decl_assembler_name(decl)) (decl_assembler_name_hook ? decl_assembler_name_hook : set_decl_assembler_name)(decl);
  }
}

void output_alias_definition(tree decl, tree target) {
  if (!decl_rtl(decl)) make_decl_rtl(decl, nullptr);
  if (decl->public_flag) output_globalize_directive(decl);
  std::fputs("\t.set\t", asm_output);
  output_symbol_name(asm_output, decl_symbol_name(decl));
  std::fputs(",", asm_output);
  output_symbol_name(asm_output, identifier_text(target));
  std::fputs("\n", asm_output);
  decl->used_flag = 1;
  decl->asm_written_flag = 1;
  decl_assembler_name(decl)->asm_written_flag = 1;
}

namespace {

int keep_constant_entry(const void *) { return 1; }
void mark_constant_entry(const void *entry) { gc_mark_rtx_node(static_cast<const constant_descriptor *>(entry)->rtl); }

int keep_deferred_string(const void *) { return 1; }
void mark_deferred_string(const void *entry) {
  gc_mark_tree(static_cast<const deferred_string_entry *>(entry)->constant);
}

}  // namespace

void init_varasm_tables() {
  static bool made;
  if (made) return;
  made = true;
  make_deferred_string_table();
  make_section_flags_table();
  make_constant_table();
  gc_register_hash_root(constant_table, keep_constant_entry, mark_constant_entry);
  gc_register_hash_root(deferred_string_table, keep_deferred_string, mark_deferred_string);
  gc_register_tree_root(&weak_declarations, 1);
  constant_alias_set = new_alias_set();
}

void varasm_reset() {
  current_section_kind = SECTION_NONE;
  current_named_section = nullptr;
  if (section_flags_table) htab_empty(section_flags_table);
  if (constant_table) htab_empty(constant_table);
  if (deferred_string_table) htab_empty(deferred_string_table);
  while (deferred_constant *queued = deferred_constant_queue) {
    deferred_constant_queue = queued->next;
    std::free(queued);
  }
  constant_deferral_level = 0;
  constant_label_counter = 0;
  private_label_counter = 0;
  unit_first_global_name = unit_weak_global_name = nullptr;
  last_defined_variable = nullptr;
}

// ---------------------------------------------------------------------
// Static initialisers.

namespace {

int64_t int_cst_value(tree t) {
  return int64_t((uint64_t(uint32_t(int_cst_high(t))) << 32) | int_cst_low(t));
}

tree strip_conversions(tree exp) {
  while (exp->code == NOP_EXPR || exp->code == CONVERT_EXPR || exp->code == NON_LVALUE_EXPR ||
         exp->code == VIEW_CONVERT_EXPR)
    exp = tree_operand(exp, 0);
  return exp;
}

bool integer_like_type_p(tree type) {
  switch (type->code) {
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE:
    case POINTER_TYPE:
    case REFERENCE_TYPE:
      return true;
    default:
      return false;
  }
}

// The lower bound of an array type's index domain, 0 when unknown.
int64_t array_lower_bound(tree type) {
  tree domain = type->code == ARRAY_TYPE ? type_domain(type) : nullptr;
  tree low = domain ? type_min_value(domain) : nullptr;
  return low && low->code == INTEGER_CST ? int_cst_value(low) : 0;
}

uint64_t element_byte_size(tree type) {
  int64_t size = type_size_in_bytes(type->type);
  return size > 0 ? uint64_t(size) : 0;
}

// The state of one aggregate being written: the bytes written and the
// byte that bit-fields are being collected in.
struct aggregate_output {
  uint64_t total_bytes = 0;
  uint32_t byte = 0;
  bool byte_pending = false;

  void flush_byte() {
    if (!byte_pending) return;
    assemble_integer(gen_rtx_CONST_INT(VOID, int32_t(byte)), 1, 8, 1);
    total_bytes++;
    byte_pending = false;
  }
  void pad_to(uint64_t position) {
    if (total_bytes < position) {
      output_zero_bytes(position - total_bytes);
      total_bytes = position;
    }
  }
};

void output_bit_field(aggregate_output &out, tree field, tree value) {
  int64_t next_offset = field_bit_position_int(field);
  int64_t end_offset = next_offset + int64_t(tree_low_cst(decl_size(field), 1));
  uint32_t low = value ? int_cst_low(value) : 0;
  int32_t high = value ? int_cst_high(value) : 0;

  if (uint64_t(next_offset / 8) != out.total_bytes) {
    out.flush_byte();
    out.pad_to(uint64_t(next_offset / 8));
    out.total_bytes = uint64_t(next_offset / 8);
  }
  if (!out.byte_pending) out.byte = 0;
  while (next_offset < end_offset) {
    while (uint64_t(next_offset / 8) != out.total_bytes) {
      assemble_integer(gen_rtx_CONST_INT(VOID, int32_t(out.byte)), 1, 8, 1);
      out.byte = 0;
      out.total_bytes++;
    }
    int64_t this_time = end_offset - next_offset;
    if (this_time > 8 - next_offset % 8) this_time = 8 - next_offset % 8;
    int64_t shift = next_offset - field_bit_position_int(field);
    int64_t word;
    if (shift < 32) {
      if (shift + this_time > 32) this_time = 32 - shift;
      word = int64_t(int32_t(low)) >> shift;
    } else if (shift < 64) {
      word = int64_t(high) >> (shift - 32);
    } else {
      varasm_abort(600, "output_constructor");
    }
    uint32_t mask = uint32_t((uint64_t(2) << (this_time - 1)) - 1);
    out.byte |= (uint32_t(word) & mask) << (next_offset % 8);
    next_offset += this_time;
    out.byte_pending = true;
  }
}

}  // namespace

uint64_t constructor_array_size(tree value) {
  if (value->code == STRING_CST) return uint64_t(string_length(value));
  tree highest = nullptr;
  for (tree link = constructor_elements(value); link; link = link->chain) {
    tree index = list_purpose(link);
    if (!index) continue;
    if (index->code == RANGE_EXPR) index = tree_operand(index, 1);
    if (index->code == INTEGER_CST && (!highest || int_cst_value(index) > int_cst_value(highest))) highest = index;
  }
  if (!highest) return 0;
  return uint64_t(int_cst_value(highest) - array_lower_bound(value->type) + 1) * element_byte_size(value->type);
}

void output_constructor(tree exp, uint64_t size, unsigned align) {
  tree type = exp->type;
  bool record_like = type->code == RECORD_TYPE || type->code == UNION_TYPE || type->code == QUAL_UNION_TYPE;
  tree field = type->code == RECORD_TYPE ? type_fields(type) : nullptr;
  int64_t low_bound = array_lower_bound(type);
  aggregate_output out;

  for (tree link = constructor_elements(exp); link; link = link->chain) {
    tree value = list_value(link);
    tree index = nullptr;
    if (value) value = strip_same_mode_conversions(value);
    if (record_like && list_purpose(link))
      field = list_purpose(link);
    else if (type->code == ARRAY_TYPE)
      index = list_purpose(link);

    if (index && index->code == RANGE_EXPR) {
      uint64_t element_size = element_byte_size(type);
      int64_t low = int_cst_value(tree_operand(index, 0));
      int64_t high = int_cst_value(tree_operand(index, 1));
      out.pad_to(uint64_t(low - low_bound) * element_size);
      unsigned element_align = min_align(align, element_size * 8);
      for (int64_t i = low; i <= high; i++) {
        if (value)
          output_constant(value, element_size, element_align);
        else
          output_zero_bytes(element_size);
        out.total_bytes += element_size;
      }
    } else if (!field || !as_decl(field)->bit_field_flag) {
      uint64_t position = 0;
      if (field)
        position = uint64_t(field_byte_position_int(field));
      else if (index)
        position = element_byte_size(type) * uint64_t(int_cst_value(index) - low_bound);
      out.flush_byte();
      if (field || index) out.pad_to(position);

      uint64_t element_size;
      if (field && field->type->code == ARRAY_TYPE && type_domain(field->type) &&
          !type_max_value(type_domain(field->type))) {
        element_size = value ? constructor_array_size(value) : 0;
        if (element_size && field->chain) varasm_abort(601, "output_constructor");
      } else if (field) {
        tree unit = decl_size_unit(field);
        element_size = unit && unit->code == INTEGER_CST && fits_host_word_p(unit, 1) ? tree_low_cst(unit, 1) : 0;
      } else {
        element_size = element_byte_size(type);
      }
      if (value)
        output_constant(value, element_size, min_align(align, position * 8));
      else
        output_zero_bytes(element_size);
      out.total_bytes += element_size;
    } else if (value && value->code != INTEGER_CST) {
      diag_error_for_decl(field, "invalid initial value for member `%s'");
    } else {
      output_bit_field(out, field, value);
    }
    if (field) field = field->chain;
  }
  out.flush_byte();
  out.pad_to(size);
}

void output_constant(tree exp, uint64_t size, unsigned align) {
  exp = language_hooks.expand_constant(exp);
  if (size == 0 || flag_syntax_only) return;
  exp = strip_conversions(exp);
  tree type = exp->type;
  int64_t type_size = type_size_in_bytes(type);
  uint64_t thissize = type_size > 0 ? uint64_t(type_size) : 0;

  if (exp->code == CONSTRUCTOR && !constructor_elements(exp)) {
    output_zero_bytes(size);
    return;
  }
  if (exp->code == FDESC_EXPR) varasm_abort(610, "output_constant");
  if (type == error_mark_tree) return;
  if (thissize > size) thissize = size;

  if (integer_like_type_p(type)) {
    rtx x = expand_expr(exp, nullptr, VOID, MODIFIER_STATIC_INIT);
    if (!x || !assemble_integer(x, unsigned(thissize), align, 0))
      diag_error("initializer for integer value is too complicated");
  } else if (type->code == REAL_TYPE) {
    machine_mode mode = mode_of_bit_size(unsigned(thissize * 8), MODE_FLOAT, 0);
    if (exp->code != REAL_CST) {
      diag_error("initializer for floating value is not a floating constant");
      if (mode != BLK) assemble_real(real_value{}, mode, align);
    } else {
      assemble_real(real_cst_value(exp), mode, align);
    }
  } else if (type->code == COMPLEX_TYPE) {
    if (exp->code != COMPLEX_CST) varasm_abort(611, "output_constant");
    uint64_t half = thissize / 2;
    output_constant(complex_real(exp), half, align);
    output_constant(complex_imag(exp), half, min_align(align, half * 8));
  } else if (type->code == ARRAY_TYPE || type->code == VECTOR_TYPE) {
    if (exp->code == CONSTRUCTOR) {
      output_constructor(exp, size, align);
      return;
    }
    if (exp->code == STRING_CST) {
      thissize = uint64_t(string_length(exp)) < size ? uint64_t(string_length(exp)) : size;
      output_ascii_string(string_pointer(exp), thissize);
    } else {
      varasm_abort(612, "output_constant");
    }
  } else if (type->code == SET_TYPE) {
    if (exp->code == INTEGER_CST) {
      assemble_integer(expand_expr(exp, nullptr, VOID, MODIFIER_STATIC_INIT), unsigned(thissize), align, 1);
    } else if (exp->code == CONSTRUCTOR) {
      unsigned char *buffer = static_cast<unsigned char *>(xcalloc(size_t(thissize ? thissize : 1), 1));
      if (set_constructor_to_bytes(exp, buffer, int(thissize))) varasm_abort(613, "output_constant");
      output_ascii_string(reinterpret_cast<const char *>(buffer), thissize);
      std::free(buffer);
    } else {
      diag_error("unknown set constructor type");
    }
    return;
  } else if (type->code == RECORD_TYPE || type->code == UNION_TYPE) {
    if (exp->code != CONSTRUCTOR) varasm_abort(614, "output_constant");
    output_constructor(exp, size, align);
    return;
  } else {
    varasm_abort(615, "output_constant");
  }
  if (size > thissize) output_zero_bytes(size - thissize);
}

// ---------------------------------------------------------------------
// Load-time constants.

namespace {

bool integral_type_p(tree type) {
  return type->code == INTEGER_TYPE || type->code == ENUMERAL_TYPE ||
         type->code == BOOLEAN_TYPE || type->code == CHAR_TYPE;
}

bool pointer_like_p(tree type) {
  return type->code == POINTER_TYPE || type->code == REFERENCE_TYPE;
}

bool real_like_p(tree type) {
  return type->code == REAL_TYPE ||
         (type->code == COMPLEX_TYPE && type->type->code == REAL_TYPE);
}

// Whether a conversion keeps or narrows an integer-like width, so that a
// difference of label addresses may be looked through it.
bool narrowing_integer_conversion_p(tree t) {
  if (t->code != NOP_EXPR && t->code != CONVERT_EXPR && t->code != NON_LVALUE_EXPR) return false;
  tree inner = tree_operand(t, 0);
  if (inner == error_mark_tree) return false;
  machine_mode inner_mode = type_mode(inner->type);
  mode_class cls = mode_class_of(inner_mode);
  if (cls != MODE_INT && cls != MODE_PARTIAL_INT && cls != MODE_COMPLEX_INT &&
      cls != MODE_VECTOR_INT)
    return false;
  return mode_bitsize(inner_mode) >= mode_bitsize(type_mode(t->type));
}

tree strip_narrowing_integer_conversions(tree t) {
  while (narrowing_integer_conversion_p(t)) t = tree_operand(t, 0);
  return t;
}

bool narrow_integral_p(tree type) {
  return integral_type_p(type) && type_precision(type) < 32;
}

}  // namespace

tree initializer_constant_valid(tree value, tree endtype) {
  value = language_hooks.expand_constant(value);
  switch (value->code) {
    case INTEGER_CST:
    case REAL_CST:
    case COMPLEX_CST:
    case VECTOR_CST:
    case STRING_CST:
      return null_pointer_cst;

    case CONSTRUCTOR:
      if ((value->type->code == RECORD_TYPE || value->type->code == UNION_TYPE) &&
          value->constant_flag && constructor_elements(value))
        return initializer_constant_valid(list_value(constructor_elements(value)), endtype);
      return value->static_flag ? null_pointer_cst : nullptr;

    case ADDR_EXPR:
    case FDESC_EXPR:
      return static_address_p(tree_operand(value, 0)) ? tree_operand(value, 0) : nullptr;

    case NON_LVALUE_EXPR:
    case VIEW_CONVERT_EXPR:
      return initializer_constant_valid(tree_operand(value, 0), endtype);

    case NOP_EXPR:
    case CONVERT_EXPR: {
      tree operand = tree_operand(value, 0);
      tree from = operand->type, to = value->type;
      if (pointer_like_p(from) && pointer_like_p(to))
        return initializer_constant_valid(operand, endtype);
      if (real_like_p(from) && real_like_p(to)) return initializer_constant_valid(operand, endtype);
      if (integral_type_p(from) && integral_type_p(to)) {
        if (type_precision(from) == type_precision(to))
          return initializer_constant_valid(operand, endtype);
        tree inner = initializer_constant_valid(operand, endtype);
        return inner == null_pointer_cst ? inner : nullptr;
      }
      if (pointer_like_p(from) && integral_type_p(to) &&
          type_precision(to) >= type_precision(from))
        return initializer_constant_valid(operand, endtype);
      if (integral_type_p(from) && pointer_like_p(to)) {
        if (integer_zero_cst_p(operand)) return null_pointer_cst;
        if (type_precision(from) >= type_precision(to))
          return initializer_constant_valid(operand, endtype);
        return nullptr;
      }
      if (to->code == UNION_TYPE) return initializer_constant_valid(operand, endtype);
      return nullptr;
    }

    case PLUS_EXPR: {
      if (narrow_integral_p(endtype)) return nullptr;
      tree first = initializer_constant_valid(tree_operand(value, 0), endtype);
      tree second = initializer_constant_valid(tree_operand(value, 1), endtype);
      if (first == null_pointer_cst) return second;
      if (second == null_pointer_cst) return first;
      return nullptr;
    }

    case MINUS_EXPR: {
      if (!narrow_integral_p(endtype)) {
        tree first = initializer_constant_valid(tree_operand(value, 0), endtype);
        tree second = initializer_constant_valid(tree_operand(value, 1), endtype);
        if (second == null_pointer_cst) return first;
        if (first && first == second) return null_pointer_cst;
        if (first && second && first->code == STRING_CST && second->code == STRING_CST &&
            string_pointer(first) == string_pointer(second))
          return null_pointer_cst;
      }
      if (integral_type_p(endtype)) {
        tree first = strip_narrowing_integer_conversions(tree_operand(value, 0));
        tree second = strip_narrowing_integer_conversions(tree_operand(value, 1));
        if (first->code == ADDR_EXPR && tree_operand(first, 0)->code == LABEL_DECL &&
            second->code == ADDR_EXPR && tree_operand(second, 0)->code == LABEL_DECL)
          return null_pointer_cst;
      }
      return nullptr;
    }

    default:
      return nullptr;
  }
}
