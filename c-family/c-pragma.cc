// #pragma pack and declaration renaming.
//
// #pragma pack caps the alignment of structure fields: record layout
// reads the cap from maximum_field_alignment (bits, 0 = natural).  push
// and pop keep earlier caps on a stack, optionally named.
#include "c-family/c-pragma.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "c-family/c-common.h"
#include "c-family/c-lex.h"
#include "core/diagnostic.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "support/xmalloc.h"
#include "tree/stor-layout.h"
#include "tree/tree.h"

namespace {

struct align_stack_entry {
  unsigned alignment;    // bits
  int num_pushes;
  tree id;
  align_stack_entry *prev;
};

align_stack_entry *alignment_stack = nullptr;
// The cap before the first push, or the last one set without push.
unsigned default_alignment = 0;

void mark_alignment_stack(void *) {
  for (align_stack_entry *entry = alignment_stack; entry; entry = entry->prev) gc_mark_tree(entry->id);
}

void push_alignment(unsigned alignment, tree id) {
  if (alignment_stack && alignment_stack->alignment == alignment && !id) {
    alignment_stack->num_pushes++;
    return;
  }
  align_stack_entry *entry = static_cast<align_stack_entry *>(xmalloc(sizeof(align_stack_entry)));
  *entry = {alignment, 1, id, alignment_stack};
  // A cap set before the first push comes back after the last pop.
  if (!alignment_stack) default_alignment = maximum_field_alignment;
  alignment_stack = entry;
  maximum_field_alignment = alignment;
}

void pop_alignment(tree id) {
  if (!alignment_stack) {
    diag_warning("#pragma pack (pop) encountered without matching #pragma pack (push, <n>)");
    return;
  }
  // With a name, the entries above the named one go.
  if (id) {
    align_stack_entry *entry = alignment_stack;
    while (entry && entry->id != id) entry = entry->prev;
    if (entry) {
      while (alignment_stack != entry) {
        align_stack_entry *above = alignment_stack;
        alignment_stack = above->prev;
        std::free(above);
      }
      entry->num_pushes = 1;
    } else {
      diag_warning("#pragma pack(pop, %s) encountered without matching #pragma pack(push, %s, <n>)",
                   identifier_text(id), identifier_text(id));
    }
  }
  if (--alignment_stack->num_pushes == 0) {
    align_stack_entry *entry = alignment_stack;
    alignment_stack = entry->prev;
    maximum_field_alignment = alignment_stack ? alignment_stack->alignment : default_alignment;
    std::free(entry);
  }
}

// The alignment a number token gives: its value when it is an integer
// that fits an int, else -1 (never a valid alignment).
int alignment_value(tree x) {
  if (!x || x->code != INTEGER_CST) return -1;
  if (int_cst_high(x) != 0 || int_cst_low(x) > uint32_t(INT_MAX)) return -1;
  return int(int_cst_low(x));
}

bool integer_token_p(int token, tree x) { return token == CPP_NUMBER && x && x->code == INTEGER_CST; }

// The source line of the directive, which the reader does not report as
// a line change.
int pragma_line = 0;

void find_pragma_line(pp_reader *reader) {
  const pp_token *first = pp_next_token(reader);
  uint32_t logical = first->line;
  pp_backup_tokens(reader, 1);
  const line_map *map = line_map_lookup(pp_get_line_maps(reader), logical);
  pragma_line = c_line_number(map ? source_line(map, logical) : logical);
}

// The next token of the directive, with the messages placed on its line.
int pragma_lex(tree *value) {
  int token = c_lex(value);
  current_line = pragma_line;
  return token;
}

}  // namespace

void handle_pragma_pack(pp_reader *reader) {
  find_pragma_line(reader);
  enum { SET, PUSH, POP } action = SET;
  tree x;
  tree id = nullptr;
  int align = -1;

  if (pragma_lex(&x) != CPP_OPEN_PAREN) {
    diag_warning("missing '(' after '#pragma pack' - ignored");
    return;
  }
  int token = pragma_lex(&x);
  if (token == CPP_CLOSE_PAREN) {
    align = 0;
  } else if (integer_token_p(token, x)) {
    align = alignment_value(x);
    if (pragma_lex(&x) != CPP_CLOSE_PAREN) {
      diag_warning("malformed '#pragma pack' - ignored");
      return;
    }
  } else if (token == CPP_NAME) {
    const char *op = identifier_text(x);
    if (!std::strcmp(op, "push")) {
      action = PUSH;
    } else if (!std::strcmp(op, "pop")) {
      action = POP;
    } else {
      diag_warning("unknown action '%s' for '#pragma pack' - ignored", op);
      return;
    }
    bool malformed = false;
    token = pragma_lex(&x);
    if (token != CPP_COMMA && action == PUSH) malformed = true;
    if (!malformed && token == CPP_COMMA) {
      token = pragma_lex(&x);
      if (token == CPP_NAME) {
        id = x;
        if (action == PUSH && pragma_lex(&x) != CPP_COMMA) malformed = true;
        if (!malformed) token = pragma_lex(&x);
      }
      if (!malformed && action == PUSH) {
        if (integer_token_p(token, x)) {
          align = alignment_value(x);
          token = pragma_lex(&x);
        } else {
          malformed = true;
        }
      }
    }
    if (!malformed && token != CPP_CLOSE_PAREN) malformed = true;
    if (malformed) {
      if (action == PUSH)
        diag_warning("malformed '#pragma pack(push[, id], <n>)' - ignored");
      else
        diag_warning("malformed '#pragma pack(pop[, id])' - ignored");
      return;
    }
  } else {
    diag_warning("malformed '#pragma pack' - ignored");
    return;
  }

  if (pragma_lex(&x) != CPP_EOF) diag_warning("junk at end of '#pragma pack'");

  if (action != POP) {
    if (align != 0 && align != 1 && align != 2 && align != 4 && align != 8 && align != 16) {
      diag_warning("alignment must be a small power of two, not %d", align);
      return;
    }
    align *= 8;
  }
  switch (action) {
    case SET:
      maximum_field_alignment = default_alignment = unsigned(align);
      break;
    case PUSH:
      push_alignment(unsigned(align), id);
      break;
    case POP:
      pop_alignment(id);
      break;
  }
}

void init_pragma() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    gc_register_root(&alignment_stack, 1, sizeof alignment_stack, mark_alignment_stack);
  }
  pp_register_pragma(parse_in, nullptr, "pack", handle_pragma_pack);
}

void maybe_apply_pragma_weak(tree) {}

tree maybe_apply_renaming_pragma(tree decl, tree asm_name) {
  if (decl->code != FUNCTION_DECL &&
      (decl->code != VAR_DECL || !(decl->static_flag || as_decl(decl)->external_flag || decl->public_flag)))
    return asm_name;
  if (!decl_assembler_name(decl)) set_decl_assembler_name(decl);
  tree old_name = decl_assembler_name(decl);
  // A name beginning with `*' comes from the asm name of an earlier
  // declaration.
  if (old_name && identifier_text(old_name)[0] == '*') {
    const char *old_asm_name = identifier_text(old_name) + 1;
    if (asm_name && std::strcmp(string_pointer(asm_name), old_asm_name))
      diag_warning("asm declaration conficts with previous rename");
    asm_name = make_string_cst(int(std::strlen(old_asm_name)), old_asm_name);
  }
  return asm_name;
}

void reset_pragma_pack() {
  while (alignment_stack) {
    align_stack_entry *entry = alignment_stack;
    alignment_stack = entry->prev;
    std::free(entry);
  }
  default_alignment = 0;
  maximum_field_alignment = 0;
}
