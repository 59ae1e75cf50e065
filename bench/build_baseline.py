#!/usr/bin/env python3
"""The build a user would script instead: both device images of a configuration
with ElementTree and struct. The baseline of startup_bench's build figure.

    build_baseline.py PROJECT_DIR    writes PROJECT_DIR/bin/bank_D0.bin and bank_D1.bin
"""
import os
import struct
import sys
import xml.etree.ElementTree as ET

BAUD = [10000, 20000, 50000, 62500, 100000, 125000, 250000, 500000, 800000, 1000000]
FIXED = [(0x004, "<I", 250000), (0x008, "<I", 9600), (0x034, "<H", 10000),
         (0x036, "<H", 10001), (0x038, "<H", 10001), (0x1B4, "<I", 0x00064000),
         (0x1B8, "<I", 0x00066000)]
BLOCK = 0x4000


def number(text, fallback=0):
    text = (text or "").strip()
    try:
        return int(text, 16) if text[:2].lower() == "0x" else int(text, 10)
    except ValueError:
        return fallback


def element(root, name, fallback):
    node = root.find(name)
    return fallback if node is None or node.text is None else number(node.text, fallback)


def encode(value, kind):
    v = number(value) & 0xFFFFFFFF
    if (kind or "").strip().upper() == "2.0B 29BITS":
        v |= 0x20000000
    if not v & 0x20000000:
        v = (v << 18) & 0xFFFFFFFF
    return v


def check(rows, name):
    for i, (orig, kind_o, mod, kind_m) in enumerate(rows, 1):
        for value, kind in ((orig, kind_o), (mod, kind_m)):
            limit = 0x1FFFFFFF if (kind or "").strip().upper() == "2.0B 29BITS" else 0x7FF
            if not 0 <= number(value, -1) <= limit:
                sys.exit("Error in row %d [%s]: CobID out of range" % (i, name))


def image(pargen, table, device):
    d = str(device)
    out = bytearray(18432)
    rows = [(r.get("CobID_Original"), r.get("Type_CobID_Original"), r.get("CobID_Modify"),
             r.get("Type_CobID_Modify")) for r in table[:2048]]
    rows = [r for r in rows if (r[0] or "").strip()]
    check(rows, table.tag)
    pairs = sorted(((encode(o, ko), encode(m, km)) for o, ko, m, km in rows), key=lambda p: p[0])
    for k, (o, m) in enumerate(pairs):
        struct.pack_into("<I", out, 4 * k, o)
        struct.pack_into("<I", out, 0x2000 + 4 * k, m)
    flags = 0
    baud = 9
    ip, sm, gat = [192, 168, 2, 205], [255, 255, 255, 0], [192, 168, 2, 1]
    gateway = False
    if pargen is not None:
        flags |= 1 if (pargen.findtext("Baud_Dip_C" + d) == "1") else 0
        flags |= 2 if (pargen.findtext("Positive") == "1") else 0
        baud = element(pargen, "Boud" + d, 9)
        ip = [element(pargen, "Eth_IP_Address%d_D%s" % (i + 1, d), ip[i]) & 0xFF for i in range(4)]
        sm = [element(pargen, "Eth_SM_Address%d_D%s" % (i + 1, d), sm[i]) & 0xFF for i in range(4)]
        gat = [element(pargen, "Eth_GAT_Address%d_D%s" % (i + 1, d), gat[i]) & 0xFF
               for i in range(4)]
        enable = pargen.findtext("Eth_Enable_GAT_D" + d)
        gateway = enable is not None and enable != "0"
    if not gateway:
        gat = [255, 255, 255, 255]
    struct.pack_into("<I", out, BLOCK, BAUD[baud] if 0 <= baud < len(BAUD) else BAUD[-1])
    struct.pack_into("<4B", out, BLOCK + 0x028, *ip)
    struct.pack_into("<4B", out, BLOCK + 0x02C, *sm)
    struct.pack_into("<4B", out, BLOCK + 0x030, *gat)
    struct.pack_into("<I", out, BLOCK + 0x1AC, flags)
    struct.pack_into("<I", out, BLOCK + 0x1B0, len(pairs))
    for offset, form, value in FIXED:
        struct.pack_into(form, out, BLOCK + offset, value)
    checksum = sum(out[BLOCK:BLOCK + 0x7FC])
    struct.pack_into("<I", out, BLOCK + 0x7FC, checksum)
    return bytes(out), len(pairs), checksum


def main():
    project = sys.argv[1]
    pargen_path = os.path.join(project, "ParGen.xml")
    pargen = ET.parse(pargen_path).getroot() if os.path.exists(pargen_path) else None
    cobid = ET.parse(os.path.join(project, "CobID_Access.xml")).getroot()
    for device, direction in enumerate(("Device0_to_Device1", "Device1_to_Device0")):
        data, count, checksum = image(pargen, cobid.find(direction), device)
        path = os.path.join(project, "bin", "bank_D%d.bin" % device)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)
        print("%s  CobID_Count %d  Checksum %d (0x%08X)" % (path, count, checksum, checksum))


if __name__ == "__main__":
    main()
