#!/usr/bin/env python3
"""Runs every fuzz target of build-fuzz/ for a while and prints, per target, the executions, the edges
covered and the findings (crashes, sanitizer reports, leaks, timeouts, out-of-memory).

The seed corpora and dictionaries live in tests/fuzz/; what a run adds to a corpus goes to the build
folder, so the source tree is never written. Exits non-zero when any target found anything.

Usage: run_fuzz.py --build build-fuzz [--seconds 600] [--targets ini_fuzz,...]
"""

import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
TARGETS = ["ini_fuzz", "number_fuzz", "event_entry_fuzz", "work_plan_fuzz"]
# The number rule's second oracle reads texts of up to 200 bytes; longer inputs only cost time there.
MAX_LEN = {"number_fuzz": 256}
FINDING_PREFIXES = ("crash-", "leak-", "timeout-", "oom-", "slow-unit-")


def run_target(build, target, seconds):
    binary = build / target
    corpus = build / "corpus" / target
    findings = build / "findings" / target
    corpus.mkdir(parents=True, exist_ok=True)
    if findings.exists():
        shutil.rmtree(findings)
    findings.mkdir(parents=True)
    seeds = HERE / "corpus" / target
    command = [str(binary), "-max_total_time=%d" % seconds, "-print_final_stats=1", "-timeout=10",
               "-rss_limit_mb=2048", "-artifact_prefix=%s/" % findings]
    if target in MAX_LEN:
        command.append("-max_len=%d" % MAX_LEN[target])
    dictionary = HERE / (target.replace("_fuzz", "") + ".dict")
    if dictionary.exists():
        command.append("-dict=%s" % dictionary)
    command.append(str(corpus))
    if seeds.is_dir():
        command.append(str(seeds))
    log_path = build / ("%s.log" % target)
    with open(log_path, "wb") as log:
        result = subprocess.run(command, stdout=log, stderr=subprocess.STDOUT, timeout=seconds + 300)
    log_text = log_path.read_text(errors="replace")
    executions = re.findall(r"stat::number_of_executed_units:\s*(\d+)", log_text)
    edges = re.findall(r"\bcov: (\d+)", log_text)
    found = sorted(p.name for p in findings.iterdir() if p.name.startswith(FINDING_PREFIXES))
    reports = len(re.findall(r"^==\d+==ERROR|runtime error:|^SUMMARY: ", log_text, re.M))
    return {
        "target": target,
        "executions": int(executions[-1]) if executions else 0,
        "edges": int(edges[-1]) if edges else 0,
        "corpus": sum(1 for _ in corpus.iterdir()),
        "findings": found,
        "reports": reports,
        "exit": result.returncode,
        "log": log_path,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-fuzz")
    parser.add_argument("--seconds", type=int, default=int(os.environ.get("FUZZ_SECONDS", "600")))
    parser.add_argument("--targets", default=",".join(TARGETS))
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()

    failed = False
    rows = []
    for target in args.targets.split(","):
        print("fuzzing %s for %d s ..." % (target, args.seconds), flush=True)
        row = run_target(build, target, args.seconds)
        rows.append(row)
        bad = row["exit"] != 0 or row["findings"] or row["reports"]
        failed = failed or bool(bad)
        if bad:
            print("  FOUND: exit %d, %s; see %s" % (row["exit"], ", ".join(row["findings"]) or "no artifact",
                                                    row["log"]), flush=True)

    print()
    print("%-18s %12s %8s %8s %9s" % ("target", "executions", "edges", "corpus", "findings"))
    for row in rows:
        count = len(row["findings"]) or (1 if row["exit"] != 0 or row["reports"] else 0)
        print("%-18s %12d %8d %8d %9d" % (row["target"], row["executions"], row["edges"], row["corpus"], count))
    print("fuzz: %s" % ("FINDINGS, see the logs in %s" % build if failed else "no findings"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
