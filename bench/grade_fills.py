#!/usr/bin/env python3
"""Grades the words of fills: how many a constructor would call ordinary.

Each entry of a filled grid is graded, independently of the fill engine's
own scores, as one of
  ordinary      a lower-case word of scowl's English or American word lists
                of size 50 or below, or a WordNet multi-word entry with a tag
                count above 0 (WALK ON AIR, FIND OUT);
  name          a proper name (scowl's proper-name and upper-case lists);
  abbreviation  scowl's abbreviation lists;
  rare          anything else (larger sizes, words of no list, complete
                entries the maker typed).
Words are compared folded to A-Z as the engine folds them: accents
stripped, apostrophes, hyphens and blanks dropped.

  grade_fills.py run --tool PATH [--templates DIR] [--seeds N] [--seconds S]
                     [--only TEXT] [--save DIR] [--list-words] [-- ARGS...]
      fills every template with seeds 1..N by running tessary-fill (PATH)
      as a maker would, times each run whole, and grades the fills; ARGS
      are given to tessary-fill as they stand.
  grade_fills.py grade [--list-words] FILE...
      grades filled grids saved as text (one row a line), grouped by the
      template named before the first '-' of each file's name.

The report gives, per template group (std*, hard*, big*, free*, nofill*),
runs filled, median and slowest seconds, and the share of each grade.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time
import unicodedata

SCOWL = "/usr/share/dict/scowl"
WORDNET = "/usr/share/wordnet"
SPELLINGS = ("english", "american")
ORDINARY_SIZE = 50
GRADES = ("ordinary", "name", "abbreviation", "rare")


def fold(raw):
    text = unicodedata.normalize("NFKD", raw)
    out = []
    for ch in text:
        if unicodedata.combining(ch) or ch in "'-_ ":
            continue
        if "a" <= ch.lower() <= "z":
            out.append(ch.upper())
        else:
            return ""
    return "".join(out)


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("latin-1")
    return text.splitlines()


def load_grades():
    """Folded word -> its grade, the best grade any of its forms has."""
    ordinary, names, abbreviations = set(), set(), set()
    pattern = re.compile(r"^(%s)-(words|upper|proper-names|abbreviations)\.(\d+)$" % "|".join(SPELLINGS))
    for name in sorted(os.listdir(SCOWL)):
        match = pattern.match(name)
        if not match:
            continue
        kind, size = match.group(2), int(match.group(3))
        for line in read_lines(os.path.join(SCOWL, name)):
            word = line.strip()
            if not word or word.endswith("'s"):
                continue
            folded = fold(word)
            if not folded:
                continue
            if kind == "words" and size <= ORDINARY_SIZE and word[0].islower():
                ordinary.add(folded)
            elif kind == "abbreviations":
                abbreviations.add(folded)
            elif kind in ("upper", "proper-names") or word[0].isupper():
                names.add(folded)
    for pos in ("noun", "verb", "adj", "adv"):
        path = os.path.join(WORDNET, "index." + pos)
        if not os.path.exists(path):
            continue
        for line in read_lines(path):
            if line.startswith(" "):
                continue
            fields = line.split()
            lemma = fields[0]
            if "_" not in lemma:
                continue
            # lemma pos synset_cnt p_cnt ptr_symbol... sense_cnt tagsense_cnt
            pointers = int(fields[3])
            tagged = int(fields[5 + pointers])
            if tagged > 0 and lemma[0].islower():
                folded = fold(lemma)
                if folded:
                    ordinary.add(folded)
    return ordinary, names, abbreviations


class Grader:
    def __init__(self):
        self.ordinary, self.names, self.abbreviations = load_grades()

    def grade(self, word):
        if word in self.ordinary:
            return "ordinary"
        if word in self.names:
            return "name"
        if word in self.abbreviations:
            return "abbreviation"
        return "rare"


def entries(rows):
    """Every across and down run of two or more squares, as text."""
    n = len(rows)
    runs = []
    for lines in (rows, ["".join(row[c] for row in rows) for c in range(n)]):
        for line in lines:
            runs += [run for run in line.split("#") if len(run) >= 2]
    return runs


def group_of(template):
    for prefix in ("std", "hard", "big", "free", "nofill"):
        if template.startswith(prefix):
            return prefix
    return template


class Report:
    def __init__(self, grader, list_words):
        self.grader = grader
        self.list_words = list_words
        self.groups = {}

    def add(self, template, seed, seconds, rows):
        group = self.groups.setdefault(group_of(template), {"runs": 0, "filled": 0, "times": [], "grades": dict.fromkeys(GRADES, 0), "words": {g: {} for g in GRADES}})
        group["runs"] += 1
        if seconds is not None:
            group["times"].append(seconds)
        if rows is None:
            return
        group["filled"] += 1
        for word in entries(rows):
            g = self.grader.grade(word)
            group["grades"][g] += 1
            group["words"][g][word] = group["words"][g].get(word, 0) + 1

    def print(self, out=sys.stdout):
        out.write("| group | filled | median s | slowest s | ordinary | names | abbreviations | rare | entries |\n")
        out.write("|---|---|---|---|---|---|---|---|---|\n")
        for name in sorted(self.groups, key=lambda g: ("std", "hard", "big", "free", "nofill").index(g) if g in ("std", "hard", "big", "free", "nofill") else 9):
            group = self.groups[name]
            total = sum(group["grades"].values())
            share = lambda g: "%.1f %%" % (100.0 * group["grades"][g] / total) if total else "-"
            times = group["times"]
            out.write("| %s | %d of %d | %s | %s | %s | %s | %s | %s | %d |\n" % (
                name + "*", group["filled"], group["runs"],
                "%.3f" % statistics.median(times) if times else "-",
                "%.3f" % max(times) if times else "-",
                share("ordinary"), share("name"), share("abbreviation"), share("rare"), total))
        if self.list_words:
            for name, group in self.groups.items():
                for g in GRADES[1:]:
                    words = sorted(group["words"][g].items(), key=lambda item: (-item[1], item[0]))
                    if words:
                        out.write("%s* %s: %s\n" % (name, g, " ".join(w if c == 1 else "%s(%d)" % (w, c) for w, c in words)))


def read_grid(text):
    rows = [line.strip() for line in text.splitlines() if line.strip()]
    if not rows or any(len(row) != len(rows) for row in rows) or any("." in row for row in rows):
        return None
    return rows


def templates_in(folder):
    found = []
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".txt"):
                found.append((name[:-4], os.path.join(root, name)))
    return sorted(found)


def run(args, extra):
    grader = Grader()
    report = Report(grader, args.list_words)
    for template, path in templates_in(args.templates):
        if args.only and not any(template.startswith(o) for o in args.only.split(",")):
            continue
        line = "%-9s" % template
        for seed in range(1, args.seeds + 1):
            command = [args.tool, "--seed", str(seed), "--seconds", str(args.seconds)] + extra + [path]
            start = time.monotonic()
            done = subprocess.run(command, capture_output=True, text=True)
            seconds = time.monotonic() - start
            rows = read_grid(done.stdout) if done.returncode == 0 else None
            if args.save and rows:
                with open(os.path.join(args.save, "%s-s%d.txt" % (template, seed)), "w") as f:
                    f.write("\n".join(rows) + "\n")
            report.add(template, seed, seconds, rows)
            line += " %7.3f%s" % (seconds, " " if rows else "!")
        sys.stderr.write(line + "\n")
    report.print()


def grade(args):
    grader = Grader()
    report = Report(grader, args.list_words)
    for path in args.files:
        with open(path) as f:
            rows = read_grid(f.read())
        template = os.path.basename(path).split("-")[0].rsplit(".", 1)[0]
        report.add(template, None, None, rows)
    report.print()


def main():
    argv = sys.argv[1:]
    extra = []
    if "--" in argv:
        extra = argv[argv.index("--") + 1:]
        argv = argv[:argv.index("--")]
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    r = sub.add_parser("run")
    r.add_argument("--tool", required=True)
    here = os.path.dirname(os.path.abspath(__file__))
    # The templates beside the repository, or beside the folder of worktrees.
    folders = [os.path.join(here, *[".."] * up, "shared", "fill", "templates") for up in (2, 3)]
    r.add_argument("--templates", default=next((f for f in folders if os.path.isdir(f)), folders[0]))
    r.add_argument("--seeds", type=int, default=5)
    r.add_argument("--seconds", type=float, default=60)
    r.add_argument("--only", default="")
    r.add_argument("--save", default="")
    r.add_argument("--list-words", action="store_true")
    g = sub.add_parser("grade")
    g.add_argument("--list-words", action="store_true")
    g.add_argument("files", nargs="+")
    args = parser.parse_args(argv)
    if args.command == "run":
        run(args, extra)
    else:
        grade(args)


if __name__ == "__main__":
    main()
