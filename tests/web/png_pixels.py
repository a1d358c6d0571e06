"""The pixels of a PNG screenshot, read with the standard library alone
(8-bit RGB or RGBA, not interlaced: what Chromium's screenshots are)."""
import base64
import struct
import zlib


class PngPixels:
    def __init__(self, data):
        self.data = data
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG file")
        chunks, at = {}, 8
        idat = b""
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            if kind == b"IDAT":
                idat += body
            else:
                chunks.setdefault(kind, body)
            at += 12 + length
        self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
        if depth != 8 or colour not in (2, 6) or interlace:
            raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}, interlace {interlace}")
        self.channels = 3 if colour == 2 else 4
        self.rows = self._unfilter(zlib.decompress(idat))

    @classmethod
    def from_base64(cls, text):
        return cls(base64.b64decode(text))

    def _unfilter(self, raw):
        stride = self.width * self.channels
        rows, previous, at = [], bytearray(stride), 0
        for _ in range(self.height):
            kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
            at += 1 + stride
            for i in range(stride):
                left = line[i - self.channels] if i >= self.channels else 0
                up = previous[i]
                corner = previous[i - self.channels] if i >= self.channels else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 0xFF
                elif kind == 2:
                    line[i] = (line[i] + up) & 0xFF
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
            rows.append(line)
            previous = line
        return rows

    def pixel(self, x, y):
        at = x * self.channels
        return tuple(self.rows[y][at:at + 3])

    def near(self, x, y, rgb, tolerance):
        """Whether the pixel at (x, y) is within `tolerance` of `rgb` in every channel."""
        return all(abs(a - b) <= tolerance for a, b in zip(self.pixel(x, y), rgb))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.data)
