// Line maps.
#include "cpp/line-map.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/xmalloc.h"

// Maps are kept in logical-line order; anything else is a fault of the
// reader, which cannot go on with positions it no longer trusts.
[[noreturn]] static void line_map_internal_error(const char *message) {
  fprintf(stderr, "internal error: line-map: %s\n", message);
  exit(1);
}

void line_map_init(line_map_table *table) {
  table->maps = nullptr;
  table->allocated = 0;
  table->used = 0;
  // No map has index -1, so the first trail asked for is written.
  table->last_listed = -1;
  table->depth = 0;
  table->trace_includes = false;
}

void line_map_free(line_map_table *table) {
  // Every file still open but the main file.
  if (table->used) {
    // The walk goes from the innermost open file outwards and stops before the main file, whose
    // included_from is -1.
    const line_map *map = &table->maps[table->used - 1];
    for (; map->included_from >= 0; map = line_map_includer(table, map))
      fprintf(stderr, "line-map: file \"%s\" entered but not left\n", map->to_file);
  }
  free(table->maps);
  table->maps = nullptr;
  table->used = table->allocated = 0;
}

const line_map *line_map_add(line_map_table *table, line_map_reason reason, unsigned int sysp,
                             uint32_t from_line, const char *to_file, uint32_t to_line) {
  // Equal starts are allowed; line_map_lookup then picks the map added later.
  if (table->used && from_line < table->maps[table->used - 1].from_line)
    line_map_internal_error("maps added out of line order");
  if (table->used == table->allocated) {
    // Capacity goes 0, 256, 768, 1792.
    table->allocated = 2 * table->used + 256;
    table->maps =
        static_cast<line_map *>(xrealloc(table->maps, table->allocated * sizeof(line_map)));
  }
  line_map *map = &table->maps[table->used];

  // The first map is always an entry.
  if (table->depth == 0) reason = LC_ENTER;

  if (reason == LC_LEAVE) {
    const line_map *prev = &table->maps[table->used - 1];
    const line_map *from = line_map_includer(table, prev);
    if (!from) {
      // Nothing to return to: the map renames the current file.
      fprintf(stderr, "line-map: file \"%s\" left but not entered\n", to_file ? to_file : "");
      reason = LC_RENAME;
      if (!to_file) {
        to_file = prev->to_file;
        sysp = prev->sysp;
      }
    } else {
      // A name that differs from the includer's is dropped after the message, so the includer's
      // own name, kind and line are used below.
      if (to_file && strcmp(from->to_file, to_file) != 0) {
        fprintf(stderr, "line-map: file \"%s\" left but not entered\n", to_file);
        to_file = nullptr;
      }
      if (!to_file) {
        to_file = from->to_file;
        sysp = from->sysp;
        to_line = line_map_last_line(from) + 1;
      }
    }
  }

  map->reason = reason;
  map->sysp = static_cast<unsigned char>(sysp);
  map->from_line = from_line;
  map->to_file = to_file;
  map->to_line = to_line;

  if (reason == LC_ENTER) {
    table->depth++;
    // The includer is the map just before this one. line_map_last_line relies on that, since it
    // reads the start of the next map.
    map->included_from = table->used ? int(table->used) - 1 : -1;
    if (table->trace_includes) {
      for (unsigned int i = 1; i < table->depth; i++) putc('.', stderr);
      fprintf(stderr, " %s\n", to_file);
    }
  } else if (reason == LC_RENAME) {
    map->included_from = table->used ? table->maps[table->used - 1].included_from : -1;
  } else {
    table->depth--;
    // The new map continues the includer, so it takes the includer's own parent. With main at 0,
    // a.h at 1 (from 0) and b.h at 2 (from 1), leaving b.h gives 0. The index cannot be -1 here,
    // as that case became LC_RENAME above.
    map->included_from = table->maps[table->maps[table->used - 1].included_from].included_from;
  }
  table->used++;
  return map;
}

const line_map *line_map_lookup(const line_map_table *table, uint32_t line) {
  if (!table->used) line_map_internal_error("lookup in an empty table");
  unsigned int lo = 0, hi = table->used;
  // The last map whose from_line is not above line; the first map for a
  // line before any map.
  while (hi - lo > 1) {
    unsigned int mid = lo + (hi - lo) / 2;
    if (table->maps[mid].from_line <= line)
      lo = mid;
    else
      hi = mid;
  }
  return &table->maps[lo];
}

void line_map_print_includers(line_map_table *table, const line_map *map) {
  // The includer's index is compared, so maps entered from the same includer map share one trail.
  if (map->included_from < 0 || map->included_from == table->last_listed) return;
  table->last_listed = map->included_from;
  const line_map *from = line_map_includer(table, map);
  fprintf(stderr, "In file included from %s:%u", from->to_file, line_map_last_line(from));
  while ((from = line_map_includer(table, from)))
    fprintf(stderr, ",\n                 from %s:%u", from->to_file, line_map_last_line(from));
  fputs(":\n", stderr);
}
