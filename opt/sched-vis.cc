// Stand-in: the visualisation is being built.
#include "opt/haifa-sched.h"

uint32_t target_units_mask{};
void print_insn_units(rtx) {  }
void collect_target_units() {  }
int visual_table_length() { return {}; }
void visual_table_alloc() {  }
void visual_table_free() {  }
void reset_block_visualization() {  }
void visual_note_no_unit(rtx) {  }
void visual_record_cycle(int) {  }
void visual_record_stall(int) {  }
void flush_visualization_table(const char *) {  }
char * format_insn_text(char *, rtx) { return nullptr; }
char * format_rtx_pattern(char *, rtx) { return nullptr; }
char * format_rtx_value(char *, rtx) { return nullptr; }
char * format_rtx_operation(char *, rtx) { return nullptr; }
int bounded_append(char *, int, const char *) { return {}; }
