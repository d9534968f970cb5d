#!/usr/bin/env python3
# Writes the small PNG fixtures with plain python3 (zlib + struct), so the
# decoder is checked against an encoder that is not libpng.
import struct
import zlib


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


def png(w, h, depth, colour, rows, extra=b''):
    raw = b''.join(b'\x00' + r for r in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, depth, colour, 0, 0, 0)) + extra +
            chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


# 3x2 RGB: red green blue / white black grey
open('rgb_3x2.png', 'wb').write(png(3, 2, 8, 2, [bytes([255, 0, 0, 0, 255, 0, 0, 0, 255]),
                                                  bytes([255, 255, 255, 0, 0, 0, 128, 128, 128])]))
# 2x2 palette, entry 0 transparent
plte = chunk(b'PLTE', bytes([10, 20, 30, 200, 100, 50]))
trns = chunk(b'tRNS', bytes([0]))
open('palette_2x2.png', 'wb').write(png(2, 2, 8, 3, [bytes([0, 1]), bytes([1, 0])], plte + trns))
# 2x1 grey + alpha
open('greyalpha_2x1.png', 'wb').write(png(2, 1, 8, 4, [bytes([50, 255, 200, 128])]))
