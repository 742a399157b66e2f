// The identifier pool and the string pool.
//
// The pool's identifier table allocates its entries as identifier nodes:
// the entry the table knows lies directly after the node's common part,
// so the node of an entry is found by stepping back over that part.
#include "tree/stringpool.h"

#include <cstring>

#include "core/vgc.h"
#include "support/obstack.h"

identifier_table *identifier_pool = nullptr;

namespace {

obstack string_obstack;

const char empty_string[] = "";
const char digit_strings[10][2] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

identifier_entry *allocate_identifier(identifier_table *) {
  return identifier_entry_of(make_node(IDENTIFIER_NODE));
}

int mark_identifier(pp_reader *, identifier_entry *entry, void *) {
  gc_mark_tree(identifier_of_entry(entry));
  return 1;
}

// Every identifier of the table stays alive.
void mark_identifier_pool(void *) {
  if (identifier_pool) identifier_table_foreach(identifier_pool, mark_identifier, nullptr);
}

tree lookup(const char *text, unsigned length, identifier_lookup_mode mode) {
  identifier_entry *entry = identifier_table_lookup(
      identifier_pool, reinterpret_cast<const unsigned char *>(text), length, mode);
  return entry ? identifier_of_entry(entry) : nullptr;
}

}  // namespace

void init_identifier_pool() {
  // Identifiers last for the program; a second start-up keeps them.
  if (identifier_pool) return;
  identifier_pool = identifier_table_create(14);
  identifier_pool->alloc_node = allocate_identifier;
  obstack_init(&string_obstack);
  gc_register_root(&identifier_pool, 1, sizeof identifier_pool, mark_identifier_pool);
}

tree identifier_from_string(const char *text) {
  return lookup(text, unsigned(std::strlen(text)), identifier_lookup_insert);
}

tree identifier_from_string_with_length(const char *text, unsigned length) {
  return lookup(text, length, identifier_lookup_insert);
}

tree identifier_if_exists(const char *text) {
  return lookup(text, unsigned(std::strlen(text)), identifier_lookup_only);
}

const char *pool_copy_string(const char *text, int length) {
  if (length == -1) length = int(std::strlen(text));
  if (length == 0) return empty_string;
  if (length == 1 && text[0] >= '0' && text[0] <= '9') return digit_strings[text[0] - '0'];
  return static_cast<const char *>(obstack_copy0(&string_obstack, text, size_t(length)));
}

void print_identifier_pool_stats() { identifier_table_statistics(identifier_pool); }
