# Command-line tests of compiler and preprocessor.
#
# Substitutions: %compiler and %preprocessor are the programs under test,
# %run runs assembler text under wine;
# FileCheck, not, count and split-file come from the LLVM tools.
import os
import lit.formats

config.name = "quelm"
config.test_format = lit.formats.ShTest(execute_external=False)
config.suffixes = [".c", ".i", ".test"]
config.excludes = ["Inputs"]
config.test_source_root = os.path.dirname(__file__)
config.test_exec_root = os.path.join(os.path.dirname(config.quelm_bin), "tests", "lit-out")

config.environment["ASAN_OPTIONS"] = "detect_leaks=1"
config.environment["UBSAN_OPTIONS"] = "print_stacktrace=1"
config.environment["LC_ALL"] = "C"

config.substitutions.append(("%compiler", os.path.join(config.quelm_bin, "compiler")))
config.substitutions.append(("%preprocessor", os.path.join(config.quelm_bin, "preprocessor")))
# %mdgen is the machine-description generator, %insn-names its list of
# row names.
config.substitutions.append(("%mdgen", os.path.join(config.quelm_bin, "mdgen")))
config.substitutions.append(("%insn-names", os.path.join(config.quelm_source, "target-i386", "desc", "insn-names.list")))
# %insn-rows are the description's row files in their order, %insn-outputs
# the options that give the templates and attributes.
config.substitutions.append(("%insn-rows", " ".join(config.quelm_insn_rows)))
config.substitutions.append(("%insn-outputs", " ".join("--output-desc " + f for f in config.quelm_insn_outputs)))
# %run assembles, links and runs a program under wine (tests/run/run),
# which finds its wine prefix through these.
config.substitutions.append(("%run", "%s --rt %s" % (
    os.path.join(config.quelm_source, "tests", "run", "run"),
    os.path.join(os.path.dirname(config.quelm_bin), "tests", "run", "rt.o"))))
for name in ("HOME", "XDG_CACHE_HOME", "QUELM_WINEPREFIX"):
    if name in os.environ:
        config.environment[name] = os.environ[name]
# FileCheck, not, count and split-file are found on the path.
config.environment["PATH"] = os.pathsep.join(
    [config.llvm_bin, os.environ.get("PATH", "/usr/bin:/bin")])
