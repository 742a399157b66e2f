// DWARF 2 data directives: integer, LEB128 and string items with their
// optional comments, pointer encodings, and the indirect constants.

#include "output/dwarf2asm.h"

#include <cstdarg>
#include <cstring>
#include <map>
#include <string>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "output/final.h"
#include "output/varasm.h"
#include "rtl/rtl.h"
#include "support/safe-ctype.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Writes assembler data items through asm_output, one item to a line. The variadic entry points
// build an rtx or take a plain number, print the directive and operand, and leave the comment and
// the newline to finish_item. Encoded pointers add a layer: the encoding byte picks the size, an
// optional detour through an indirect word, and a pc-relative form. The words needed for that
// detour collect in a map keyed by symbol name, and dw2_output_indirect_constants has to run after
// the last request to write them out.
[[noreturn]] void dwarf2asm_abort(int line, const char *function) {
  report_internal_abort("dwarf2asm.c", line, function);
}

// Ends an item's line: its comment when -dA asks for comments.
void finish_item(const char *comment, va_list args) {
  // The newline is written whether or not a comment is, so each caller leaves its line open and
  // calls this exactly once. The format's arguments are consumed here, so the va_list cannot be
  // read again afterwards.
  if (annotate_asm_flag && comment) {
    std::fprintf(asm_output, "\t%s ", " #");
    std::vfprintf(asm_output, comment, args);
  }
  std::fputs("\n", asm_output);
}

rtx label_symbol(const char *label) { return gen_rtx_fmt_s(SYMBOL_REF, SI, label); }

rtx label_difference(const char *first, const char *second) {
  return gen_rtx_fmt_ee(MINUS, SI, label_symbol(first), label_symbol(second));
}

// One integer item of the address expression.
void output_address_item(int size, rtx value, const char *comment, va_list args) {
  dw2_output_integer_value(size, value);
  finish_item(comment, args);
}

// A LEB128 item of the address expression.
void output_leb128_item(const char *directive, rtx value, const char *comment, va_list args) {
  std::fputs(directive, asm_output);
  print_address_constant(asm_output, value);
  finish_item(comment, args);
}

// The bytes of a string item, octal escapes closing the string before a
// digit so that the escape cannot run into it.
void output_string_bytes(const unsigned char *bytes, size_t count) {
  // Opens the first .ascii string but leaves the last one open: the caller adds the closing quote,
  // which lets it append a terminating NUL first. The octal escapes are not padded to three
  // digits, so byte 1 followed by the character 2 becomes "\1" on one line and "2" on the next,
  // where "\12" would have been read as a single byte.
  std::fputs("\t.ascii \"", asm_output);
  for (size_t i = 0; i < count; i++) {
    unsigned c = bytes[i];
    if (c == '"' || c == '\\') {
      std::fputc('\\', asm_output);
      std::fputc(int(c), asm_output);
    } else if (ISPRINT(c)) {
      std::fputc(int(c), asm_output);
    } else {
      std::fprintf(asm_output, "\\%o", c);
      if (i + 1 < count && ISDIGIT(bytes[i + 1])) std::fputs("\"\n\t.ascii \"", asm_output);
    }
  }
}

// The indirect constants: by the plain name of the symbol, the pool
// declaration holding its address.  The declarations are kept alive by
// the collector root below.
std::map<std::string, tree> *indirect_constants;
// dw2_force_const_mem registers the address of this variable as a collector root, so the list has
// to stay in this same variable for the life of the process.
tree indirect_constant_decls;  // a tree_list of every pool declaration

// The symbol name without the target's encoding: a dll prefix with a
// following "*" or "+", else a leading "*" or "+", and an "@" suffix.
std::string indirect_constant_key(const char *name) {
  // A dll prefix is three characters long, the first being "@". For instance "@i.*foo@4" loses
  // "@i.", then "*", then "@4", and gives "foo", the same key as a plain "foo".
  if (name[0] == '@' && name[1] && name[2]) {
    name += 3;
    if (*name == '*' || *name == '+') name++;
  } else if (*name == '*' || *name == '+') {
    name++;
  }
  const char *end = std::strchr(name, '@');
  return end ? std::string(name, size_t(end - name)) : std::string(name);
}

}  // namespace

// ---------------------------------------------------------------------
// Integer items.

void dw2_output_integer_value(int size, rtx value) {
  const char *directive = integer_directive_for_size(unsigned(size), 0);
  // A size without a directive of its own is handed to assemble_integer with an alignment of 8
  // bits, so the item is not padded.
  if (!directive) {
    assemble_integer(value, unsigned(size), 8, 1);
    return;
  }
  std::fputs(directive, asm_output);
  // Constants print as the full 32-bit image whatever the size, so a narrower value must be masked
  // before it gets here, as dw2_asm_output_data does.
  if (code_of(value) == CONST_INT)
    std::fprintf(asm_output, "0x%x", uint32_t(int_value(value)));
  else
    print_address_constant(asm_output, value);
}

void dw2_asm_output_data(int size, uint32_t value, const char *comment, ...) {
  // Keeps just the bytes that fit the item: size 1 turns 0x1ff into 0xff. Size 4 and above skip
  // the mask because shifting a 32-bit value by 32 is undefined.
  if (size < 4) value &= (uint32_t(1) << (size * 8)) - 1;
  va_list args;
  va_start(args, comment);
  output_address_item(size, gen_rtx_CONST_INT(VOID, int32_t(value)), comment, args);
  va_end(args);
}

void dw2_asm_output_label_diff(int size, const char *first, const char *second, const char *comment, ...) {
  va_list args;
  va_start(args, comment);
  output_address_item(size, label_difference(first, second), comment, args);
  va_end(args);
}

void dw2_asm_output_label_offset(int size, const char *label, const char *comment, ...) {
  va_list args;
  va_start(args, comment);
  output_address_item(size, label_symbol(label), comment, args);
  va_end(args);
}

void dw2_asm_output_label_addr(int size, const char *label, const char *comment, ...) {
  va_list args;
  va_start(args, comment);
  output_address_item(size, label_symbol(label), comment, args);
  va_end(args);
}

void dw2_asm_output_label_pcrel(int size, const char *label, const char *comment, ...) {
  va_list args;
  va_start(args, comment);
  // The operand is the label minus the current position, so the stored number does not depend on
  // where the code is loaded.
  output_address_item(size, gen_rtx_fmt_ee(MINUS, SI, label_symbol(label), pc_expr), comment, args);
  va_end(args);
}

void dw2_asm_output_rtx_addr(int size, rtx address, const char *comment, ...) {
  va_list args;
  va_start(args, comment);
  output_address_item(size, address, comment, args);
  va_end(args);
}

// ---------------------------------------------------------------------
// LEB128 items.

void dw2_asm_output_data_uleb128(uint32_t value, const char *comment, ...) {
  va_list args;
  va_start(args, comment);
  std::fprintf(asm_output, "\t.uleb128 0x%x", value);
  finish_item(comment, args);
  va_end(args);
}

void dw2_asm_output_value_sleb128(int32_t value, const char *comment, ...) {
  va_list args;
  va_start(args, comment);
  std::fprintf(asm_output, "\t.sleb128 %d", value);
  finish_item(comment, args);
  va_end(args);
}

void dw2_asm_output_delta_uleb128(const char *first, const char *second, const char *comment, ...) {
  va_list args;
  va_start(args, comment);
  // The difference is left for the assembler to compute, since the distance between two labels is
  // not known while the text is being written.
  output_leb128_item("\t.uleb128 ", label_difference(first, second), comment, args);
  va_end(args);
}

void dw2_asm_output_diff_sleb128(const char *first, const char *second, const char *comment, ...) {
  va_list args;
  va_start(args, comment);
  output_leb128_item("\t.sleb128 ", label_difference(first, second), comment, args);
  va_end(args);
}

int dw2_uleb128_size(uint32_t value) {
  int size = 1;
  // Each byte carries seven bits: 127 takes one byte, while 128 and 300 take two. Zero still takes
  // one byte.
  while (value >= 128) {
    value >>= 7;
    size++;
  }
  return size;
}

int dw2_sleb128_size(int32_t value) {
  int size = 1;
  // An arithmetic shift done on the unsigned image.
  uint32_t bits = uint32_t(value);
  // One byte can hold -64 to 63, the two ranges tested here. 64 fails the test and shifts to 0,
  // giving 2 bytes; -65 is 0xffffffbf, shifts to 0xffffffff once the sign is put back, and also
  // gives 2.
  while (!(bits <= 63 || bits >= 0xffffffc0u)) {
    // The seven bits vacated at the top are filled with the sign by hand; without that a negative
    // value would shift down to a positive one and its size would come out wrong.
    bits = (bits >> 7) | (bits & 0x80000000u ? 0xfe000000u : 0);
    size++;
  }
  return size;
}

// ---------------------------------------------------------------------
// Strings.

void dw2_asm_output_string(const char *text, int length, const char *comment, ...) {
  va_list args;
  va_start(args, comment);
  size_t count = length < 0 ? std::strlen(text) : size_t(length);
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text);
  // In annotated output the NUL is spelled as a visible \0 before the closing quote, so that
  // string, terminator and comment share the last line. The other two branches write the same
  // bytes without a comment.
  if (annotate_asm_flag && comment) {
    output_string_bytes(bytes, count);
    std::fputs("\\0\"", asm_output);
    finish_item(comment, args);
  } else if (length < 0) {
    // The terminating NUL is the last byte of the string.
    output_string_bytes(bytes, count + 1);
    std::fputs("\"\n", asm_output);
  } else {
    // A counted string need not have a NUL after its last byte, so the terminator is written as a
    // separate one-byte integer and not read from the text.
    output_string_bytes(bytes, count);
    std::fputs("\"\n", asm_output);
    assemble_integer(const_int_0, 1, 8, 1);
  }
  va_end(args);
}

// ---------------------------------------------------------------------
// Pointer encodings.

int size_of_encoded_value(int encoding) {
  // The "omit" byte has to be tested before the mask, since its low three bits are 7 and would
  // reach the abort.
  if (encoding == 0xff) return 0;
  // The low three bits give the width and the signed bit is left out of the mask, so 0x03 and 0x0b
  // both give 4. The LEB128 formats have no fixed size and abort.
  switch (encoding & 0x07) {
    case 0x00: return 4;
    case 0x02: return 2;
    case 0x03: return 4;
    case 0x04: return 8;
    default: dwarf2asm_abort(502, "size_of_encoded_value");
  }
}

// Returns a pointer into a static table that is filled on the first call, so the text stays valid
// and the caller must not free it. The high bit means indirect, the next three bits the
// application and the low four the format: 0x1b gives "pcrel sdata4" and 0x9b gives "indirect
// pcrel sdata4".
const char *eh_data_format_name(int encoding) {
  static const char *const formats[16] = {"absolute", "uleb128", "udata2", "udata4", "udata8", nullptr, nullptr,
                                          nullptr,    nullptr,   "sleb128", "sdata2", "sdata4", "sdata8", nullptr,
                                          nullptr,    nullptr};
  static const char *const applications[5] = {nullptr, "pcrel", "textrel", "datarel", "funcrel"};
  // Every name a valid encoding can have, built once: "indirect ", the
  // application and the format.
  static std::string names[256];
  static bool valid[256];
  static bool built;
  if (!built) {
    built = true;
    for (int indirect = 0; indirect < 2; indirect++)
      for (int application = 0; application < 5; application++)
        for (int format = 0; format < 16; format++) {
          // Indirect without an application gets no name, so 0x80 to 0x8f stay invalid and asking
          // for one of them aborts.
          if (!formats[format] || (indirect && application == 0)) continue;
          int value = (indirect ? 0x80 : 0) | (application << 4) | format;
          std::string name = indirect ? "indirect " : "";
          if (application == 0)
            name += formats[format];
          else if (format == 0)
            name += applications[application];
          else
            name = name + applications[application] + " " + formats[format];
          names[value] = name;
          valid[value] = true;
        }
    // Application 5 lies outside the loops above, so this special value and "omit" are entered by
    // hand.
    names[0x50] = "aligned absolute";
    valid[0x50] = true;
    names[0xff] = "omit";
    valid[0xff] = true;
  }
  if (encoding < 0 || encoding > 0xff || !valid[encoding]) dwarf2asm_abort(545, "eh_data_format_name");
  return names[encoding].c_str();
}

void dw2_asm_output_encoded_addr_rtx(int encoding, rtx address, const char *comment, ...) {
  int size = size_of_encoded_value(encoding);
  // The aligned form returns before the va_list is started, and its comment is not written.
  if (encoding == 0x50) {
    output_align_directive(32);
    assemble_integer(address, unsigned(size), 32, 1);
    return;
  }
  va_list args;
  va_start(args, comment);
  // Compares against the shared constant nodes by pointer. The values 0 and 1 are written as they
  // are, even for an indirect or pc-relative encoding, because subtracting the position would turn
  // a null entry into something else.
  if (address == const_int_0 || address == const_int_1) {
    std::fprintf(asm_output, "%s%d", integer_directive_for_size(unsigned(size), 0), int_value(address));
  } else {
    // Indirection comes before the pc-relative step: the address becomes the symbol of the pool
    // word, which is again a SYMBOL_REF and so passes the check below. Clearing the bit ends the
    // loop after one round.
    while (encoding & 0x80) {
      address = dw2_force_const_mem(address);
      encoding &= ~0x80;
    }
    switch (encoding & 0x70) {
      case 0x00:
        break;
      case 0x10:
        if (code_of(address) != SYMBOL_REF) dwarf2asm_abort(590, "dw2_asm_output_encoded_addr_rtx");
        address = gen_rtx_fmt_ee(MINUS, SI, address, pc_expr);
        break;
      default:
        dwarf2asm_abort(594, "dw2_asm_output_encoded_addr_rtx");
    }
    dw2_output_integer_value(size, address);
  }
  finish_item(comment, args);
  va_end(args);
}

// ---------------------------------------------------------------------
// Indirect constants.

rtx dw2_force_const_mem(rtx symbol) {
  if (code_of(symbol) != SYMBOL_REF) dwarf2asm_abort(620, "dw2_force_const_mem");
  if (!indirect_constants) {
    indirect_constants = new std::map<std::string, tree>;
    static bool rooted;
    // The flag outlives dw2_reset, which drops the map, so the root is registered once however
    // often the map is made again.
    if (!rooted) {
      rooted = true;
      gc_register_tree_root(&indirect_constant_decls, 1);
    }
  }
  std::string key = indirect_constant_key(symbol_name(symbol));
  auto found = indirect_constants->find(key);
  tree decl;
  if (found != indirect_constants->end()) {
    decl = found->second;
  } else {
    char label[32];
    // The number comes from the shared constant_label_counter, so the label does not collide with
    // others drawn from the same counter.
    std::snprintf(label, sizeof label, "*%s%ld", "LC", long(constant_label_counter++));
    decl = build_decl_node(VAR_DECL, identifier_from_string(label), std_void_ptr_type);
    as_decl(decl)->artificial_flag = 1;
    decl->static_flag = 1;
    // The declaration serves as its own initializer, which makes the field non-null; the real
    // contents of the word are written by dw2_output_indirect_constants.
    decl_initial(decl) = decl;
    // The symbol may be used nowhere but in this pool word, so its identifier is marked as
    // referenced here, provided one exists.
    if (tree id = identifier_if_exists(key.c_str())) mark_identifier_referenced(id);
    indirect_constants->emplace(key, decl);
    // The map lives outside the collector's view, so each declaration is also put on the rooted
    // list; otherwise the map could be left pointing at a collected node.
    indirect_constant_decls = tree_list_cons(nullptr, decl, indirect_constant_decls);
  }
  if (!decl_rtl(decl)) make_decl_rtl(decl, nullptr);
  return mem_address(decl_rtl(decl));
}

void dw2_output_indirect_constants() {
  if (!indirect_constants) return;
  // The map iterates in name order, so the words come out in the same order whatever order they
  // were asked for.
  for (const auto &[key, decl] : *indirect_constants) {
    assemble_variable_decl(decl, 1, 1, 1);
    // The key is copied into the string pool because the rtx keeps a pointer to its text, and
    // dw2_reset destroys the map's own strings.
    assemble_integer(gen_rtx_fmt_s(SYMBOL_REF, SI, pool_copy_string(key.c_str(), -1)), 4, 32, 1);
  }
}

void dw2_reset() {
  delete indirect_constants;
  indirect_constants = nullptr;
  indirect_constant_decls = nullptr;
}
