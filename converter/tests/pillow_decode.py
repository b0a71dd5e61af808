#!/usr/bin/python3
"""Converts bitmaps of 1, 4 and 8 bits with odd widths with the real b2g and checks, with
Pillow reading both files, that the GIF shows exactly the bitmap's pixels and colours.

Usage: pillow_decode.py PATH-TO-B2G
"""
import os
import random
import struct
import subprocess
import sys
import tempfile

from PIL import Image


def make_bmp(path, width, height, bits, pixels, palette, top_down=False, header_size=40):
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(height):
        row = bytearray(stride)
        for x in range(width):
            bit = x * bits
            row[bit // 8] |= pixels[y * width + x] << (8 - bits - bit % 8)
        rows.append(bytes(row))
    if not top_down:
        rows.reverse()
    data = b"".join(rows)
    offset = 14 + header_size + 4 * len(palette)
    info = struct.pack("<IiiHHIIiiII", header_size, width, -height if top_down else height, 1,
                       bits, 0, len(data), 2835, 2835, len(palette), 0)
    info += bytes(header_size - 40)
    head = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    pal = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    with open(path, "wb") as f:
        f.write(head + info + pal + data)


def rgb_bytes(image):
    return image.convert("RGB").tobytes()


def check(b2g, work, width, height, bits, rng, runs, top_down=False, header_size=40, option=None):
    colours = 1 << bits
    palette = [(rng.randrange(256), rng.randrange(256), rng.randrange(256)) for _ in range(colours)]
    # Distinct entries, so that colours stand for indices.
    palette = [(r, (g + i) % 256 if (r, g, b) in palette[:i] else g, b)
               for i, (r, g, b) in enumerate(palette)]
    pixels = []
    current = 0
    for _ in range(width * height):
        if not runs or rng.randrange(50) == 0:
            current = rng.randrange(colours)
        pixels.append(current)
    bmp = os.path.join(work, "in.bmp")
    gif = os.path.join(work, "out.gif")
    make_bmp(bmp, width, height, bits, pixels, palette, top_down, header_size)
    args = [b2g, "in.bmp", "out.gif"] + ([option] if option else [])
    run = subprocess.run(args, cwd=work, capture_output=True, text=True)
    what = f"{bits} bits {width} x {height} runs={runs} top_down={top_down} header={header_size}"
    if run.returncode != 0 or run.stdout:
        return f"{what}: b2g exit {run.returncode}, printed {run.stdout!r}"
    with Image.open(bmp) as b, Image.open(gif) as g:
        if g.format != "GIF" or g.size != (width, height):
            return f"{what}: GIF format {g.format} size {g.size}"
        g.load()
        if g.mode == "P" and list(g.getdata()) != pixels:
            return f"{what}: GIF indices differ"
        expected = b"".join(bytes(palette[p]) for p in pixels)
        if rgb_bytes(g) != expected:
            return f"{what}: GIF colours differ"
        if rgb_bytes(b) != expected:
            return f"{what}: Pillow reads the test bitmap differently"
        if option == "-tw":
            want = next((i for i, c in enumerate(palette) if c == (255, 255, 255)), 0)
            if g.info.get("transparency") != want:
                return f"{what}: transparency {g.info.get('transparency')} instead of {want}"
    return None


def main():
    b2g = os.path.abspath(sys.argv[1])
    rng = random.Random(4242)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for bits in (1, 4, 8):
            for width in (1, 3, 7, 9, 33, 2047, 2048):
                for runs in (False, True):
                    height = 7 if width > 100 else 11
                    failures.append(check(b2g, work, width, height, bits, rng, runs))
            # Longer headers, top-down rows, a table that fills up, a transparent colour.
            failures.append(check(b2g, work, 2048, 30, bits, rng, False, top_down=True, header_size=124))
            failures.append(check(b2g, work, 301, 40, bits, rng, True, header_size=108, option="-tw"))
    failures = [f for f in failures if f]
    for f in failures:
        print("FAIL:", f)
    print(f"pillow_decode: {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
