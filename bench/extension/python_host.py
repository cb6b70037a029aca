#!/usr/bin/env python3
# The reference: a native-messaging host of the usual kind, as browsers'
# documentation shows it. It reads each frame and parses it, nothing more.
import json
import struct
import sys


def main():
    stdin = sys.stdin.buffer
    while True:
        prefix = stdin.read(4)
        if len(prefix) < 4:
            return
        (length,) = struct.unpack("=I", prefix)
        json.loads(stdin.read(length))


main()
