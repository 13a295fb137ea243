#!/usr/bin/env python3
"""Writes the fuzzer's seed recordings with Python's struct and zlib: a writer
independent of the game's, so the game's tests also read them as outside files."""
import base64
import pathlib
import struct
import zlib


def text(value):
    units = value.encode("utf-16-le")
    return struct.pack("<h", len(units) // 2) + units


def recording(samples, map_name="Tutorial", player="Mika"):
    out = struct.pack("<Bf", 6, 61.25) + text(map_name) + struct.pack("<BB", 1, 2)
    out += text(player) + struct.pack("<BBB", 3, 1, 2) + struct.pack("<fi", 0.1, len(samples))
    for trick, pose, flags, x, y, z, rot in samples:
        out += struct.pack("<BBHfffe", trick, pose, flags, x, y, z, rot)
    return out


def deflate(data):
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    return compressor.compress(data) + compressor.flush()


run = [(0, 0, 0x0100, 0.0, 10.0, 0.0, 0.0), (0, 0, 0x0108, 1.0, 9.5, 2.0, 12.5),
       (4, 0, 0x0002, 2.0, 11.0, 4.0, 90.0), (4, 2, 0x0402, 3.0, 12.0, 6.0, 180.25),
       (0, 0, 0x0104, 4.0, 9.0, 8.0, 359.75), (0, 0, 0x0900, 5.0, 8.0, 10.0, 0.5)]
corpus = pathlib.Path(__file__).parent / "corpus"
corpus.mkdir(exist_ok=True)
(corpus / "python-run.replay").write_bytes(deflate(recording(run)))
(corpus / "python-run.txt").write_text(base64.b64encode(deflate(recording(run))).decode())
(corpus / "python-run-plain.bin").write_bytes(recording(run, "P\u00efste", "\U0001F3C2"))
(corpus / "empty.replay").write_bytes(deflate(recording([], "", "")))
