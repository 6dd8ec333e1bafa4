#!/usr/bin/env python3
"""Packs the program's PNG icons into packaging/windows/kvrprog.ico.

An .ico file is a directory of images; since Windows Vista an entry may hold a
whole PNG file, so the PNGs drawn by src/gui/resources/draw-artwork.sh go in as
they are. Run it again after redrawing the artwork.
"""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent
sizes = [16, 32, 48, 64, 128, 256]
images = [(here.parent / f"kvrprog-{size}.png").read_bytes() for size in sizes]

header = struct.pack("<HHH", 0, 1, len(images))  # reserved, type 1 = icon, count
offset = len(header) + 16 * len(images)
entries = b""
for size, png in zip(sizes, images):
    width, height = struct.unpack(">II", png[16:24])  # from the PNG's IHDR chunk
    assert (width, height) == (size, size), f"kvrprog-{size}.png is {width}x{height}"
    # width and height 0 stand for 256; no palette; 1 plane; 32 bits per pixel
    entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png), offset)
    offset += len(png)

(here / "kvrprog.ico").write_bytes(header + entries + b"".join(images))
