// Tree dumps: the tree form of a translation unit or of a function body
// written to a file, every node numbered from @1 and listed once with its
// fields.  The kinds are enabled by -f options (parse_tree_dump_option,
// called by the language's option decoder) and written by the front end.
//
// The C front end writes the translation unit at the end of the file and,
// for each function, its body as parsed (".original"), after the calls in
// it were inlined (".inlined") and as it goes to expansion (".optimized"),
// one listing per body appended to the kind's file.  The class hierarchy
// kind is accepted and enabled; C has nothing to write there.
#ifndef QUELM_TREE_TREE_DUMP_H
#define QUELM_TREE_TREE_DUMP_H

#include <cstdio>

#include "core/coretypes.h"
#include "support/splay-tree.h"

enum tree_dump_kind {
#define TREE_DUMP_KIND(sym, suffix, option) sym,
#include "tree/tree-dump.def"
#undef TREE_DUMP_KIND
  TREE_DUMP_KIND_COUNT
};
static_assert(TREE_DUMP_KIND_COUNT == 5, "five tree dump kinds");

// The flag words of the options.
enum tree_dump_flag {
  TREE_DUMP_ADDRESS = 1,   // "address": write an identity of each node
  TREE_DUMP_SLIM = 2,      // "slim": follow chains only from the root
  TREE_DUMP_ALL = ~0,      // "all"
};

// The state of a kind: 0 disabled, -1 enabled and not yet opened in this
// run, 1 opened before (later openings append).
int tree_dump_kind_state(tree_dump_kind kind);
const char *tree_dump_kind_option(tree_dump_kind kind);
int tree_dump_kind_flags(tree_dump_kind kind);

// `text` is an option without its "-f".  Returns 1 when it names a dump
// kind, which is then enabled with the flag words that follow its name
// ("dump-translation-unit-slim-address"); an unknown word is warned about
// and skipped.  0 when no kind matches.
int parse_tree_dump_option(const char *text);

// Opens the file of an enabled kind (the dump base and the kind's suffix):
// truncated the first time in the run, appended to afterwards.  Null when
// the kind is disabled or the file cannot be opened (an error).  The
// kind's flags come back through `flags` when it is not null.
FILE *begin_tree_dump(tree_dump_kind kind, int *flags);
void end_tree_dump(tree_dump_kind kind, FILE *stream);

// Writes `root` and every node reachable from it.
void dump_tree_nodes(tree root, int flags, FILE *stream);

// Puts every kind back to disabled (a fresh run).
void reset_tree_dumps();

// ---------------------------------------------------------------------
// The state of one dump, and the field writers that a language's
// dump_lang_node hook uses (its `dump_state` argument is a
// tree_dump_state *).

struct tree_dump_queue_cell {
  tree node;
  tree_dump_queue_cell *next;
};

struct tree_dump_state {
  FILE *stream;
  tree root;
  int flags;
  unsigned node_count;            // indexes handed out so far
  int column;                     // of the output line
  tree_dump_queue_cell *queue;    // nodes still to be written, first first
  tree_dump_queue_cell *queue_end;
  tree_dump_queue_cell *free_cells;
  splay_tree nodes;               // node -> its index
};

// A child: "FIELD: @INDEX", the node queued when it is new.  Nothing for a
// null node.
void dump_child_field(tree_dump_state *state, const char *field, tree node);
void dump_int_field(tree_dump_state *state, const char *field, int value);
void dump_string_field(tree_dump_state *state, const char *field, const char *text);
// A word standing alone ("unsigned", "extern" ...).
void dump_flag_word(tree_dump_state *state, const char *word);
// A host pointer, written as its printed identity (print-tree.h).
void dump_pointer_field(tree_dump_state *state, const char *field, const void *pointer);
// Whether the dump follows the chain of `node` ("slim" follows only the
// root's).
bool dump_follows_chain(const tree_dump_state *state, tree node);

#endif
