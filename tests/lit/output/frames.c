// Call-frame information in ".eh_frame": under -fasynchronous-unwind-tables
// every function gets a frame description; the labels LFB/LFE bracket each
// function and an LCFI label follows each insn that changes the frame.
// Tabs of the output read "\t".
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -fasynchronous-unwind-tables t.c -o t.s
// RUN: sed 's/\t/\\t/g' t.s | FileCheck %s --match-full-lines
// RUN: i686-w64-mingw32-as --32 t.s -o t.o
// CHECK:      _f:
// CHECK-NEXT: LFB1:
// CHECK-NEXT: \tpushl\t%ebp
// CHECK-NEXT: LCFI0:
// CHECK-NEXT: \tmovl\t%esp, %ebp
// CHECK-NEXT: LCFI1:
// CHECK:      \tret
// CHECK-NEXT: LFE1:
// CHECK:      _g:
// CHECK-NEXT: LFB2:
// CHECK:      \tret
// CHECK-NEXT: LFE2:
// CHECK-NEXT: \t.section\t.eh_frame,"w"
// CHECK-NEXT: Lframe1:
// CHECK-NEXT: \t.long\tLECIE1-LSCIE1
// CHECK-NEXT: LSCIE1:
// CHECK-NEXT: \t.long\t0x0
// CHECK-NEXT: \t.byte\t0x1
// CHECK-NEXT: \t.ascii "\0"
// CHECK-NEXT: \t.uleb128 0x1
// CHECK-NEXT: \t.sleb128 -4
// CHECK-NEXT: \t.byte\t0x8
// CHECK-NEXT: \t.byte\t0xc
// CHECK-NEXT: \t.uleb128 0x5
// CHECK-NEXT: \t.uleb128 0x4
// CHECK-NEXT: \t.byte\t0x88
// CHECK-NEXT: \t.uleb128 0x1
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: LECIE1:
// CHECK-NEXT: LSFDE1:
// CHECK-NEXT: \t.long\tLEFDE1-LASFDE1
// CHECK-NEXT: LASFDE1:
// CHECK-NEXT: \t.long\tLASFDE1-Lframe1
// CHECK-NEXT: \t.long\tLFB1
// CHECK-NEXT: \t.long\tLFE1-LFB1
// CHECK-NEXT: \t.byte\t0x4
// CHECK-NEXT: \t.long\tLCFI0-LFB1
// CHECK-NEXT: \t.byte\t0xe
// CHECK-NEXT: \t.uleb128 0x8
// CHECK-NEXT: \t.byte\t0x84
// CHECK-NEXT: \t.uleb128 0x2
// CHECK-NEXT: \t.byte\t0x4
// CHECK-NEXT: \t.long\tLCFI1-LCFI0
// CHECK-NEXT: \t.byte\t0xd
// CHECK-NEXT: \t.uleb128 0x4
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: LEFDE1:
// CHECK-NEXT: LSFDE3:
// CHECK-NEXT: \t.long\tLEFDE3-LASFDE3
// CHECK-NEXT: LASFDE3:
// CHECK-NEXT: \t.long\tLASFDE3-Lframe1
// CHECK-NEXT: \t.long\tLFB2
// CHECK-NEXT: \t.long\tLFE2-LFB2
// CHECK:      \t.byte\t0x2e
// CHECK-NEXT: \t.uleb128 0xc
// CHECK-NEXT: \t.byte\t0x4
// CHECK-NEXT: \t.long\tLCFI7-LCFI6
// CHECK-NEXT: \t.byte\t0x2e
// CHECK-NEXT: \t.uleb128 0x10
// CHECK-NEXT: \t.byte\t0x4
// CHECK-NEXT: \t.long\tLCFI8-LCFI7
// CHECK-NEXT: \t.byte\t0x2e
// CHECK-NEXT: \t.uleb128 0x0
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: LEFDE3:
// CHECK-NOT:  {{.}}
//
// The object holds what was written.  The register columns are the
// debugger's numbering (the stack pointer 5, the frame pointer 4), which
// the disassembler names by the usual numbering.
// RUN: i686-w64-mingw32-objdump --dwarf=frames t.o | FileCheck %s --check-prefix=OBJ
// OBJ:      00000000 00000010 00000000 CIE
// OBJ-NEXT:   Version:               1
// OBJ-NEXT:   Augmentation:          ""
// OBJ-NEXT:   Code alignment factor: 1
// OBJ-NEXT:   Data alignment factor: -4
// OBJ-NEXT:   Return address column: 8
// OBJ-EMPTY:
// OBJ-NEXT:   DW_CFA_def_cfa: r5 (ebp) ofs 4
// OBJ-NEXT:   DW_CFA_offset: r8 (eip) at cfa-4
// OBJ:      00000014 00000014 00000018 FDE cie=00000000 pc=00000000..
// OBJ-NEXT:   DW_CFA_advance_loc: 1 to 00000001
// OBJ-NEXT:   DW_CFA_def_cfa_offset: 8
// OBJ-NEXT:   DW_CFA_offset: r4 (esp) at cfa-8
// OBJ-NEXT:   DW_CFA_advance_loc: 2 to 00000003
// OBJ-NEXT:   DW_CFA_def_cfa_register: r4 (esp)
// OBJ:        FDE cie=00000000
// OBJ:        DW_CFA_GNU_args_size: 12
// OBJ:        DW_CFA_GNU_args_size: 16
// OBJ:        DW_CFA_GNU_args_size: 0
//
// Under -dA every item carries its name, inside /APP and /NO_APP.
// RUN: %compiler -quiet -fasynchronous-unwind-tables -dA t.c -o a.s
// RUN: sed 's/\t/\\t/g' a.s | FileCheck %s --check-prefix=NAMES --match-full-lines
// RUN: i686-w64-mingw32-as --32 a.s -o a.o
// NAMES:      /APP
// NAMES-NEXT: \t.section\t.eh_frame,"w"
// NAMES-NEXT: Lframe1:
// NAMES-NEXT: \t.long\tLECIE1-LSCIE1\t # Length of Common Information Entry
// NAMES-NEXT: LSCIE1:
// NAMES-NEXT: \t.long\t0x0\t # CIE Identifier Tag
// NAMES-NEXT: \t.byte\t0x1\t # CIE Version
// NAMES-NEXT: \t.ascii "\0"\t # CIE Augmentation
// NAMES-NEXT: \t.uleb128 0x1\t # CIE Code Alignment Factor
// NAMES-NEXT: \t.sleb128 -4\t # CIE Data Alignment Factor
// NAMES-NEXT: \t.byte\t0x8\t # CIE RA Column
// NAMES-NEXT: \t.byte\t0xc\t # DW_CFA_def_cfa
// NAMES-NEXT: \t.uleb128 0x5
// NAMES-NEXT: \t.uleb128 0x4
// NAMES-NEXT: \t.byte\t0x88\t # DW_CFA_offset, column 0x8
// NAMES-NEXT: \t.uleb128 0x1
// NAMES-NEXT: \t.balign 4
// NAMES-NEXT: LECIE1:
// NAMES-NEXT: LSFDE1:
// NAMES-NEXT: \t.long\tLEFDE1-LASFDE1\t # FDE Length
// NAMES-NEXT: LASFDE1:
// NAMES-NEXT: \t.long\tLASFDE1-Lframe1\t # FDE CIE offset
// NAMES-NEXT: \t.long\tLFB1\t # FDE initial location
// NAMES-NEXT: \t.long\tLFE1-LFB1\t # FDE address range
// NAMES-NEXT: \t.byte\t0x4\t # DW_CFA_advance_loc4
// NAMES-NEXT: \t.long\tLCFI0-LFB1
// NAMES-NEXT: \t.byte\t0xe\t # DW_CFA_def_cfa_offset
// NAMES:      \t.byte\t0x2e\t # DW_CFA_ZEB_args_size
// NAMES:      LEFDE3:
// NAMES-NEXT: /NO_APP
//
// -fexceptions alone: functions that cannot throw need no description, so
// a unit of such functions has no ".eh_frame" (its ranges are still
// labelled); -funwind-tables likewise.
// RUN: %compiler -quiet -fexceptions t.c -o e.s
// RUN: FileCheck %s --check-prefix=NONE < e.s
// RUN: %compiler -quiet -funwind-tables t.c -o w.s
// RUN: FileCheck %s --check-prefix=NONE < w.s
// NONE:     LFB1:
// NONE:     LFE2:
// NONE-NOT: eh_frame
//
// Without any of them there is no label at all.
// RUN: %compiler -quiet t.c -o plain.s
// RUN: not grep -q 'LFB\|LCFI' plain.s

//--- t.c
int f(int x) { return x + 1; }
void g(void) { f(2); }
