// Dependency rules: -M and friends, targets, make quoting, line breaks.
// RUN: rm -rf %t && split-file %s %t && cd %t

// -M lists every file and writes no preprocessed text; -MM leaves out
// system headers.  The default target is the object file of the source.
// RUN: %preprocessor -M -isystem sys -Iinc -I'sp ace' 'my file.c' | FileCheck %s --check-prefix=M --match-full-lines
// M: my\ file.o: my\ file.c sp\ ace/q.h inc/x.h sys/s.h
// M-NOT: {{.}}
// RUN: %preprocessor -MM -isystem sys -Iinc -I'sp ace' 'my file.c' | FileCheck %s --check-prefix=MM --match-full-lines
// MM: my\ file.o: my\ file.c sp\ ace/q.h inc/x.h

// Targets as given (-MT) or quoted (-MQ: '$', '#', blanks); -MP adds an
// empty rule for every header.
// RUN: %preprocessor -M -MP -MT 'a$b#c d' -MQ 'a$b#c d' -MQ 'x\ y' -MT plain -isystem sys -Iinc -I'sp ace' 'my file.c' > targets.out
// RUN: diff targets.expected targets.out

// Long rules break after 72 columns.
// RUN: %preprocessor -M -Iinc long.c | diff long.expected -

// -MD and -MMD write the rule to their file beside the output; -MF names
// the file.  With -M the output name is the dependency file.
// RUN: %preprocessor -MD long.d -Iinc long.c | FileCheck %s --check-prefix=MD
// MD: # 1 "inc/long_header_name_number_1.h" 1
// RUN: diff long.expected long.d
// RUN: %preprocessor -MMD mmd.d -MF mf.d -Iinc -I'sp ace' -isystem sys 'my file.c' > /dev/null
// RUN: not test -e mmd.d
// RUN: FileCheck %s --check-prefix=MM --match-full-lines < mf.d
// RUN: %preprocessor -M -Iinc long.c long.out
// RUN: diff long.expected long.out

// Missing headers: errors, or with -MG dependencies when listed (a <>
// name then in the first -I directory); -MM only warns about <> names.
// RUN: %preprocessor -M -MG -Iinc gen.c | FileCheck %s --check-prefix=MG --match-full-lines
// MG: gen.o: gen.c gen.h inc/agen.h
// RUN: %preprocessor -MM -MG -Iinc gen.c 2> mmg.err | FileCheck %s --check-prefix=MMG --match-full-lines
// MMG: gen.o: gen.c gen.h
// RUN: FileCheck %s --check-prefix=MMG-WARN < mmg.err
// MMG-WARN: gen.c:2:18: warning: agen.h: No such file or directory
// RUN: not %preprocessor -M -Iinc gen.c 2>&1 | FileCheck %s --check-prefix=MISSING --implicit-check-not=gen.o
// MISSING: gen.c:1:17: gen.h: No such file or directory
// RUN: not %preprocessor -MF x.d gen.c 2>&1 | FileCheck %s --check-prefix=NEED-M
// NEED-M: preprocessor: you must additionally specify either -M or -MM

//--- my file.c
#include "q.h"
#include <x.h>
#include <s.h>
//--- sp ace/q.h
//--- inc/x.h
//--- sys/s.h
//--- targets.expected
a$b#c d a$$b\#c\ d x\\\ y plain: my\ file.c sp\ ace/q.h inc/x.h sys/s.h

sp\ ace/q.h:

inc/x.h:

sys/s.h:
//--- gen.c
#include "gen.h"
#include <agen.h>
//--- long.c
#include "long_header_name_number_1.h"
#include "long_header_name_number_2.h"
#include "long_header_name_number_3.h"
#include "long_header_name_number_4.h"
#include "long_header_name_number_5.h"
#include "long_header_name_number_6.h"
#include "long_header_name_number_7.h"
#include "long_header_name_number_8.h"
#include "long_header_name_number_9.h"
#include "long_header_name_number_10.h"
#include "long_header_name_number_11.h"
#include "long_header_name_number_12.h"
//--- long.expected
long.o: long.c inc/long_header_name_number_1.h \
  inc/long_header_name_number_2.h inc/long_header_name_number_3.h \
  inc/long_header_name_number_4.h inc/long_header_name_number_5.h \
  inc/long_header_name_number_6.h inc/long_header_name_number_7.h \
  inc/long_header_name_number_8.h inc/long_header_name_number_9.h \
  inc/long_header_name_number_10.h inc/long_header_name_number_11.h \
  inc/long_header_name_number_12.h
//--- inc/long_header_name_number_1.h
x
//--- inc/long_header_name_number_2.h
//--- inc/long_header_name_number_3.h
//--- inc/long_header_name_number_4.h
//--- inc/long_header_name_number_5.h
//--- inc/long_header_name_number_6.h
//--- inc/long_header_name_number_7.h
//--- inc/long_header_name_number_8.h
//--- inc/long_header_name_number_9.h
//--- inc/long_header_name_number_10.h
//--- inc/long_header_name_number_11.h
//--- inc/long_header_name_number_12.h
