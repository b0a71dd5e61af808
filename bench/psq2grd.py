#!/usr/bin/env python3
"""Turns Gomocup game records (.psq) into Stonetrace records (.grd).

A .psq file holds a header line, one line "x,y,time_ms" per move (x the column counted from the
left, y the row counted from the top, both 1 ... 15), then free lines. The record keeps every
.psq line as a free line and adds the moves as a last line of tokens such as H8: column letter
A ... O for x = 1 ... 15 and row number 16 - y. Lines end in CR LF.

    psq2grd.py GAME.psq [RECORD.grd]     (default: GAME.grd beside the .psq file)
"""

import sys
from pathlib import Path


def moves(psq_text):
    """The move tokens of a .psq text, in playing order."""
    tokens = []
    for line in psq_text.splitlines()[1:]:
        fields = line.split(",")
        if len(fields) != 3 or not all(f.strip().lstrip("-").isdigit() for f in fields):
            break
        x, y = int(fields[0]), int(fields[1])
        tokens.append(f"{chr(ord('A') + x - 1)}{16 - y}")
    return tokens


def psq_to_record(psq, target):
    """Writes the record for the .psq file psq to target; returns the number of moves."""
    text = Path(psq).read_bytes().decode("ascii")
    tokens = moves(text)
    free = "".join(line + "\r\n" for line in text.splitlines() if line)
    Path(target).write_bytes((free + " ".join(tokens) + "\r\n").encode("ascii"))
    return len(tokens)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    psq = Path(argv[1])
    target = Path(argv[2]) if len(argv) == 3 else psq.with_suffix(".grd")
    count = psq_to_record(psq, target)
    print(f"{target}: {count} moves")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
