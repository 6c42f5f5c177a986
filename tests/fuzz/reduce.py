#!/usr/bin/env python3
"""Line-based reducer for a program on which vexa and gcc -O0 disagree.

   reduce.py PROGRAM.c [--vexa PATH] [--flags "VEXA FLAGS"] [--ignore REGEX] [-o OUT.c]

Deletes chunks of lines (halves, quarters, ... single lines) as long as the
program still builds with both compilers, is still clean under gcc's
-fsanitize=undefined,address, and the outputs still differ.  Output lines
matching --ignore are dropped before comparing, so that a known difference
does not stand in for the one being chased.  Lines starting with "return"
are kept (a function that falls off its end is undefined).  Writes the
result to OUT.c (default: PROGRAM.reduced.c).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def run(cmd, cwd, timeout=20):
    try:
        p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        return p.returncode, p.stdout
    except subprocess.TimeoutExpired:
        return 'timeout', b''


def make_test(vexa, flags, ignore):
    tmp = tempfile.mkdtemp(prefix='vexa-reduce-')

    def filt(out):
        if not ignore:
            return out
        return b'\n'.join(line for line in out.split(b'\n') if not re.search(ignore.encode(), line))

    def interesting(lines):
        src = os.path.join(tmp, 'p.c')
        with open(src, 'w') as f:
            f.write(''.join(lines))
        if run(['gcc', '-O0', '-w', '-frounding-math', '-o', 'g', 'p.c', '-lm'], tmp)[0] != 0:
            return False
        if run([vexa] + flags + ['-o', 'v', 'p.c', '-lm'], tmp, 60)[0] != 0:
            return False
        gs, gout = run(['./g'], tmp, 10)
        vs, vout = run(['./v'], tmp, 10)
        if gs == 'timeout' or (gs == vs and filt(gout) == filt(vout)):
            return False
        if run(['gcc', '-O0', '-w', '-frounding-math', '-fsanitize=undefined,address,float-cast-overflow', '-fno-sanitize-recover=all',
                '-o', 'u', 'p.c', '-lm'], tmp)[0] != 0:
            return False
        us, uout = run(['./u'], tmp, 20)
        return us == gs and uout == gout

    return interesting, tmp


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('program')
    ap.add_argument('--vexa', default=os.path.join(HERE, '..', '..', 'build', 'vexa'))
    ap.add_argument('--flags', default='')
    ap.add_argument('--ignore', default=None)
    ap.add_argument('-o', dest='out', default=None)
    args = ap.parse_args()
    interesting, tmp = make_test(os.path.abspath(args.vexa), args.flags.split(), args.ignore)
    try:
        with open(args.program) as f:
            lines = f.readlines()
        if not interesting(lines):
            sys.exit('reduce.py: the program does not show a difference to begin with')
        chunk = max(1, len(lines) // 2)
        while True:
            i = 0
            changed = False
            while i < len(lines):
                cut = [k for k in range(i, min(i + chunk, len(lines))) if not lines[k].lstrip().startswith('return')]
                if cut:
                    trial = [line for k, line in enumerate(lines) if k not in set(cut)]
                    if interesting(trial):
                        lines = trial
                        changed = True
                        print('%d lines' % len(lines), file=sys.stderr, flush=True)
                        continue
                i += chunk
            if chunk == 1 and not changed:
                break
            chunk = max(1, chunk // 2) if not changed or chunk > 1 else 1
        out = args.out or re.sub(r'\.c$', '', args.program) + '.reduced.c'
        with open(out, 'w') as f:
            f.write(''.join(lines))
        print(out)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == '__main__':
    main()
