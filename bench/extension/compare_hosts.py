#!/usr/bin/env python3
"""Whole-process comparison of native-messaging hosts on the same streams.

Each host is a complete process that reads framed messages from standard input
and parses every one: this extension, the minimal Python host (the reference)
and a bare simdjson host (the yardstick). The hosts run in turns on each
stream, several rounds; the best time of each counts. Then each host's peak
memory on one 40 MiB message of small objects.
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import time

MiB = 1 << 20


def frame(body):
    return struct.pack("=I", len(body)) + body


def small_message(i):
    return (
        '{"message":{"message":"getSettings","id":%d,"tab":{"id":17,"url":"https://www.example.com/watch?v=%06d"}}}'
        % (i, i % 1000000)
    ).encode()


def text_message(i, size=MiB):
    # Page text: mostly ASCII, with escapes and accented letters.
    line = 'Vidéo suivante : \\"Quillbarrow\\" – lecture automatique désactivée.\\n Ça marche déjà très bien. '
    text = (line * (size // len(line.encode()) + 1)).encode()[: size - 80]
    while True:  # don't cut an escape or a letter in half
        try:
            text.decode()
            if not text.endswith(b"\\") or text.endswith(b"\\\\"):
                break
        except UnicodeDecodeError:
            pass
        text = text[:-1]
    return b'{"message":{"message":"savePage","id":%d,"text":"' % i + text + b'"}}'


def object_list(count):
    return b",".join(
        b'{"id":"v%d","title":"Video number %d","seconds":%d,"watched":%s,"progress":%s}'
        % (n, n, n % 3600, b"true" if n % 3 == 0 else b"false", b"0.25" if n % 2 else b"0.5")
        for n in range(count)
    )


def objects_message(i, size=MiB):
    # About 10,000 small records per MiB, as a list of videos with their state.
    per = len(object_list(1)) + 2
    return b'{"message":{"message":"saveList","id":%d,"videos":[' % i + object_list(size // per) + b"]}}"


def write_stream(path, messages):
    with open(path, "wb") as out:
        count = 0
        for body in messages:
            out.write(frame(body))
            count += 1
    return count


def streams(folder, scale):
    small_count = int(1_000_000 * scale)
    large_count = max(1, int(200 * scale))
    text = text_message(0)
    objects = objects_message(0)
    sixteen_k = objects_message(0, 16 * 1024)

    def mix():
        # Mostly small; one in 40 of 16 KiB, one in 1,000 of 1 MiB.
        for i in range(int(100_000 * scale)):
            if i % 1000 == 999:
                yield text if i % 2000 == 1999 else objects
            elif i % 40 == 39:
                yield sixteen_k
            else:
                yield small_message(i)

    made = {
        "small messages (~100 B)": (lambda: (small_message(i) for i in range(small_count))),
        "page text (1 MiB)": (lambda: (text for _ in range(large_count))),
        "small objects (1 MiB)": (lambda: (objects for _ in range(large_count))),
        "realistic mix": mix,
    }
    result = []
    for n, (name, messages) in enumerate(made.items()):
        path = os.path.join(folder, "stream%d.bin" % n)
        count = write_stream(path, messages())
        result.append((name, path, count, os.path.getsize(path)))
    return result


def run(command, path):
    with open(path, "rb") as stdin:
        start = time.perf_counter()
        done = subprocess.run(command, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit("%s failed on %s: %s" % (command[0], path, done.stderr.decode(errors="replace")[:300]))
    return seconds


def peak_memory(command, path):
    with open(path, "rb") as stdin:
        done = subprocess.run(
            ["/usr/bin/time", "-v"] + command, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE
        )
    for line in done.stderr.decode(errors="replace").splitlines():
        if "Maximum resident set size" in line:
            return int(line.split(":")[1]) * 1024
    sys.exit("no peak memory from /usr/bin/time for " + command[0])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    build = os.environ.get("QB_BUILD_DIR", os.path.join(here, "..", "..", "build", "release"))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--scale", type=float, default=1.0, help="fraction of the full streams")
    args = parser.parse_args()

    hosts = [
        ("this host", [os.path.join(build, "Quillbarrow.app/PlugIns/Quillbarrow_Extension.appex/Quillbarrow_Extension")]),
        ("Python", [sys.executable, os.path.join(here, "python_host.py")]),
        ("bare simdjson", [os.path.join(build, "bench/extension/bench_bare_simdjson_host")]),
    ]
    with tempfile.TemporaryDirectory(prefix="qb-hosts-") as folder:
        print("load before: %s" % open("/proc/loadavg").read().strip())
        table = streams(folder, args.scale)
        print("%-26s %-14s %14s %12s %10s" % ("stream", "host", "messages/s", "MB/s", "ours is"))
        for name, path, count, size in table:
            best = {host: float("inf") for host, _ in hosts}
            for _ in range(args.rounds):
                for host, command in hosts:
                    best[host] = min(best[host], run(command, path))
            ours = best["this host"]
            for host, _ in hosts:
                seconds = best[host]
                ratio = "" if host == "this host" else "%.2f×" % (seconds / ours)
                print("%-26s %-14s %14.0f %12.1f %10s" % (name, host, count / seconds, size / seconds / 1e6, ratio))
        path = os.path.join(folder, "forty.bin")
        write_stream(path, [objects_message(0, 40 * MiB)])
        print("peak memory, one 40 MiB message of small objects:")
        peaks = {host: peak_memory(command, path) for host, command in hosts}
        for host, _ in hosts:
            ratio = "" if host == "this host" else "(ours is %.2f of it)" % (peaks["this host"] / peaks[host])
            print("  %-14s %8.1f MB %s" % (host, peaks[host] / 1e6, ratio))
        print("load after: %s" % open("/proc/loadavg").read().strip())


main()
