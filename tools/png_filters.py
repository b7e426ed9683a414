"""Undoes PNG's per-row filters (zlib-inflated image data to rows of bytes): shared by the atlas
packer, which measures images as the asset build writes them, and the asset tests' reader."""


def unfilter(data, stride, height, bpp):
    """Rows of `stride` bytes each; `bpp` is the whole bytes per pixel (1 for packed palettes)."""
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        ft = data[pos]
        cur = bytearray(data[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if ft == 1:
            for i in range(bpp, stride):
                cur[i] = (cur[i] + cur[i - bpp]) & 255
        elif ft == 2:
            cur = bytearray((c + p) & 255 for c, p in zip(cur, prev))
        elif ft == 3:
            for i in range(stride):
                left = cur[i - bpp] if i >= bpp else 0
                cur[i] = (cur[i] + ((left + prev[i]) >> 1)) & 255
        elif ft == 4:
            for i in range(stride):
                a = cur[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif ft != 0:
            raise ValueError('bad PNG filter %d' % ft)
        rows.append(cur)
        prev = cur
    return rows
