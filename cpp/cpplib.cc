// The reader's interface: access to its options, callbacks, line maps and
// identifiers.
#include "cpp/internal.h"

// Gives clients direct pointers into the reader's own options, callbacks and line maps, so that
// changes made through them count at once, and access to the reader's identifier table.
pp_options *pp_get_options(pp_reader *r) { return &r->opts; }
pp_callbacks *pp_get_callbacks(pp_reader *r) { return &r->cb; }
line_map_table *pp_get_line_maps(pp_reader *r) { return &r->line_maps; }
void pp_set_callbacks(pp_reader *r, const pp_callbacks *callbacks) { r->cb = *callbacks; }

pp_node *pp_lookup_identifier(pp_reader *r, const unsigned char *text, unsigned int len) {
  return pp_entry_node(identifier_table_lookup(r->hash_table, text, len, identifier_lookup_insert));
}

// Looks the name up without entering it in the table, which pp_lookup_identifier would do; a name
// not found there counts as undefined.
bool pp_defined_p(pp_reader *r, const unsigned char *text, unsigned int len) {
  identifier_entry *entry =
      identifier_table_lookup(r->hash_table, text, len, identifier_lookup_only);
  return entry && pp_entry_node(entry)->kind == NT_MACRO;
}

namespace {
struct forall_data {
  int (*callback)(pp_reader *, pp_node *, void *);
  void *data;
};
}  // namespace

// Adapts the client's callback to the table's signature; its return value passes through
// unchanged, so 0 ends the walk.
static int forall_entry(pp_reader *r, identifier_entry *entry, void *data) {
  auto *d = static_cast<forall_data *>(data);
  return d->callback(r, pp_entry_node(entry), d->data);
}

void pp_forall_identifiers(pp_reader *r, int (*callback)(pp_reader *, pp_node *, void *),
                           void *data) {
  forall_data d = {callback, data};
  identifier_table_foreach(r->hash_table, forall_entry, &d);
}
