#!/usr/bin/env python3
"""Runs a command and fails when its peak resident memory exceeds a limit.

    max-rss.py LIMIT_MB COMMAND ARGS...

The command's own status is passed on; stdout and stderr go through.
"""
import resource
import subprocess
import sys

limit = int(sys.argv[1])
status = subprocess.run(sys.argv[2:]).returncode
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024
if peak > limit:
    sys.exit("max-rss: %s took %d MB, more than %d MB" % (sys.argv[2], peak, limit))
sys.exit(status)
