// Line maps: the reader numbers lines with one running counter over all
// its buffers (logical lines).  A map starts at every file change and
// translates the logical lines from its start on into a file, a source
// line, a system-header kind and the chain of including files.
#ifndef QUELM_CPP_LINE_MAP_H
#define QUELM_CPP_LINE_MAP_H

#include <cstdint>

// Why a map starts.
enum line_map_reason : unsigned char { LC_ENTER = 0, LC_LEAVE = 1, LC_RENAME = 2 };

struct line_map {
  const char *to_file;      // file name
  uint32_t to_line;         // source line at the map's start
  uint32_t from_line;       // logical line where the map starts
  int included_from;        // index of the includer's map, -1 for none
  unsigned char reason;     // line_map_reason
  unsigned char sysp;       // 0 user, 1 system header, 2 system header of the C kind
};

struct line_map_table {
  line_map *maps;
  unsigned int allocated;
  unsigned int used;
  int last_listed;          // index of the map whose includers were listed last
  unsigned int depth;       // include depth
  bool trace_includes;      // write each entered file to the error stream
};

void line_map_init(line_map_table *table);
// Adds a map starting at logical line from_line; to_file may be null
// (only for LC_LEAVE, which then takes the includer's name).  File names
// are not copied: they must outlive the table.  The maps live in one
// array that grows: a map pointer is valid until the next line_map_add,
// so keep indexes (map - table->maps) across file changes.
const line_map *line_map_add(line_map_table *table, line_map_reason reason, unsigned int sysp,
                             uint32_t from_line, const char *to_file, uint32_t to_line);
// The map that covers a logical line (the table must not be empty).
const line_map *line_map_lookup(const line_map_table *table, uint32_t line);
// Writes the "In file included from" trail of a map to the error stream,
// unless it was the last one written.
void line_map_print_includers(line_map_table *table, const line_map *map);
// Reports the files still entered and frees the maps.
void line_map_free(line_map_table *table);

// The source line of a logical line under its map.  Lines count in 32
// unsigned bits and stop at the largest: after "#line 4294967295" every
// line is 4294967295, never 0 or 1 again.
inline uint32_t source_line(const line_map *map, uint32_t line) {
  uint32_t offset = line - map->from_line;
  return offset > UINT32_MAX - map->to_line ? UINT32_MAX : map->to_line + offset;
}
inline const line_map *line_map_includer(const line_map_table *table, const line_map *map) {
  return map->included_from < 0 ? nullptr : &table->maps[map->included_from];
}
// The last source line of a map that is followed by another: for the map
// of an including file, the line of its #include.
inline uint32_t line_map_last_line(const line_map *map) {
  return source_line(map, map[1].from_line) - 1;
}

#endif
