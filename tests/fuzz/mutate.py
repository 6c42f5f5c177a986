#!/usr/bin/env python3
"""Mutation fuzzer for the compiler front end and code generator.

   mutate.py [--vexa PATH] [--minutes M] [--out DIR] [--jobs J] [--seed S]
             [--timeout SECONDS] [CORPUS_FILE_OR_DIR ...]

Takes C sources (default: tests/c and tests/diag), mutates them (deletes,
duplicates and swaps token ranges, inserts punctuators, keywords and braces,
truncates, flips bytes, splices two files) and runs `vexa -S -o OUT` on each
mutant in a private temporary folder.  A finding is a death by signal, a
sanitizer report on standard error, a hang (timeout) or an exit status other
than 0 and 1; its input is saved in the output folder with vexa's messages.
Normally run against the sanitizer build (build-sanitize/vexa).
"""
import argparse
import concurrent.futures
import hashlib
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))

TOKEN = re.compile(rb'''
    "(?:\\.|[^"\\\n])*"? | '(?:\\.|[^'\\\n])*'?      # string and character literals
  | /\*.*?\*/ | //[^\n]*                              # comments
  | \.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.])*             # numbers
  | [A-Za-z_\x80-\xff][A-Za-z0-9_\x80-\xff]*          # identifiers, also Cyrillic (UTF-8 bytes)
  | \s+
  | %:%: | \.\.\. | <<= | >>= | ->|\+\+|--|<<|>>|<=|>=|==|!=|&&|\|\||[-+*/%&|^!=<>]=|\#\#|<:|:>|<%|%>|%:
  | .
''', re.S | re.X)

PUNCT = [b'{', b'}', b'(', b')', b'[', b']', b';', b',', b'*', b'&', b'=', b'...', b'#', b'##', b'?', b':',
         b'->', b'.', b'<', b'>', b'<<=', b'"', b"'", b'\\', b'\n#', b'\n#define X(a) a##a\n', b'/*', b'//']
KEYWORDS = [b'int', b'char', b'struct', b'union', b'enum', b'typedef', b'static', b'extern', b'const', b'volatile',
            b'register', b'inline', b'_Bool', b'_Atomic', b'_Alignas', b'_Static_assert', b'_Generic', b'sizeof',
            b'return', b'goto', b'case', b'default', b'switch', b'if', b'else', b'while', b'do', b'for', b'break',
            b'continue', b'void', b'long', b'double', b'float', b'unsigned', b'signed', b'short', b'restrict',
            b'__attribute__((packed))', b'__typeof__', b'__builtin_offsetof', b'asm', b'0', b'1', b'0x7fffffff',
            b'-1', b'1e999', b'"str"', b"'c'", b'L"w"', b'u8"x"', b'\\u0416']
DANGEROUS_INCLUDE = re.compile(rb'#\s*include\s*[<"](/dev/|/proc/)')


def tokens(data):
    return TOKEN.findall(data)


def mutate(rng, data, other, vocabulary):
    toks = tokens(data)
    if not toks:
        return data + rng.choice(PUNCT)
    n = len(toks)

    def span():
        a = rng.randrange(n)
        return a, min(n, a + rng.choice([1, 1, 1, 2, 3, 5, 8, 20, 50]))

    for _ in range(rng.choice([1, 1, 1, 2, 3, 5])):
        n = len(toks)
        if n == 0:
            break
        k = rng.randrange(9)
        if k == 0:
            a, b = span()
            del toks[a:b]
        elif k == 1:
            a, b = span()
            toks[b:b] = toks[a:b]
        elif k == 2:
            a, b = span()
            c, d = span()
            if b <= c:
                toks[a:d] = toks[c:d] + toks[b:c] + toks[a:b]
        elif k == 3:
            toks.insert(rng.randrange(n + 1), rng.choice(PUNCT))
        elif k == 4:
            toks.insert(rng.randrange(n + 1), b' ' + rng.choice(KEYWORDS + vocabulary) + b' ')
        elif k == 5:
            toks = toks[:rng.randrange(n + 1)]
        elif k == 6:
            blob = bytearray(b''.join(toks))
            for _ in range(rng.randint(1, 4)):
                if blob:
                    i = rng.randrange(len(blob))
                    blob[i] ^= 1 << rng.randrange(8)
            toks = tokens(bytes(blob))
        elif k == 7 and other:
            ot = tokens(other)
            toks = toks[:rng.randrange(n + 1)] + ot[rng.randrange(len(ot) + 1):]
        else:
            # replace a token by another one of the file: often well-formed and still wrong
            toks[rng.randrange(n)] = rng.choice(toks)
    out = b''.join(toks)
    return DANGEROUS_INCLUDE.sub(b'', out)


def signature(kind, err):
    for line in err.splitlines():
        if 'runtime error:' in line or 'ERROR: AddressSanitizer' in line or 'ERROR: LeakSanitizer' in line:
            line = re.sub(r'0x[0-9a-f]+', 'ADDR', line)
            line = re.sub(r'^.*?(src/)', r'\1', line)
            line = re.sub(r'==\d+==', '', line)
            return kind + ': ' + line.strip()[:200]
    for line in err.splitlines():
        if re.search(r'#\d+ 0x[0-9a-f]+ in ', line) and 'libc' not in line and '__asan' not in line:
            return kind + ': ' + re.sub(r'.* in ', '', line).strip()[:200]
    return kind


def classify(rc, err, timed_out):
    if timed_out:
        return 'hang'
    if 'AddressSanitizer' in err or 'LeakSanitizer' in err or 'runtime error:' in err:
        return 'sanitizer'
    if rc < 0:
        return 'crash-' + signal.Signals(-rc).name
    if rc not in (0, 1):
        return 'exit-%d' % rc
    return None


LEAKS = [1]


def run_one(vexa, src_bytes, suffix, incdir, limit):
    tmp = tempfile.mkdtemp(prefix='vexa-fuzz-')
    try:
        path = os.path.join(tmp, 'input' + suffix)
        with open(path, 'wb') as f:
            f.write(src_bytes)
        env = dict(os.environ)
        # leaks are checked by default, as in the sanitize test preset
        env['ASAN_OPTIONS'] = 'detect_leaks=%d:abort_on_error=0:halt_on_error=1' % LEAKS[0]
        env['UBSAN_OPTIONS'] = 'print_stacktrace=1:halt_on_error=1'
        cmd = [vexa, '-I', incdir, '-S', '-o', os.path.join(tmp, 'out.s'), path]
        try:
            p = subprocess.run(cmd, cwd=tmp, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, timeout=limit, env=env)
            return p.returncode, p.stderr.decode('utf-8', 'replace'), False
        except subprocess.TimeoutExpired as e:
            return None, (e.stderr or b'').decode('utf-8', 'replace'), True
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def load_corpus(paths):
    files = []
    for p in paths:
        if os.path.isdir(p):
            for name in sorted(os.listdir(p)):
                if name.endswith(('.c', '.си', '.h')) and not name.endswith('.peer.c'):
                    files.append(os.path.join(p, name))
        elif os.path.isfile(p):
            files.append(p)
    corpus = []
    for f in files:
        with open(f, 'rb') as fh:
            corpus.append((f, fh.read()))
    return corpus


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--vexa', default=os.path.join(ROOT, 'build-sanitize', 'vexa'))
    ap.add_argument('--minutes', type=float, default=10)
    ap.add_argument('--out', default=None, help='folder for the findings (default: a new temporary one)')
    ap.add_argument('--jobs', type=int, default=2)
    ap.add_argument('--seed', type=int, default=None)
    ap.add_argument('--timeout', type=float, default=10, help='seconds per compilation')
    ap.add_argument('--no-leaks', action='store_true', help='do not report LeakSanitizer findings')
    ap.add_argument('corpus', nargs='*')
    args = ap.parse_args()
    vexa = os.path.abspath(args.vexa)
    LEAKS[0] = 0 if args.no_leaks else 1
    if not os.access(vexa, os.X_OK):
        sys.exit('mutate.py: no vexa at %s' % vexa)
    corpus = load_corpus(args.corpus or [os.path.join(ROOT, 'tests', 'c'), os.path.join(ROOT, 'tests', 'diag')])
    if not corpus:
        sys.exit('mutate.py: empty corpus')
    out = args.out or tempfile.mkdtemp(prefix='vexa-fuzz-findings-')
    os.makedirs(out, exist_ok=True)
    seed = args.seed if args.seed is not None else int(time.time())
    vocabulary = sorted({t for _, d in corpus for t in tokens(d) if re.match(rb'[A-Za-z_\x80-\xff]', t)})
    deadline = time.time() + args.minutes * 60
    lock = threading.Lock()
    stats = {'runs': 0, 'findings': 0}
    kinds = {}
    sigs = {}

    def worker(wid):
        rng = random.Random(seed * 1000 + wid)
        while time.time() < deadline:
            name, data = rng.choice(corpus)
            other = rng.choice(corpus)[1] if rng.random() < 0.2 else None
            mutant = mutate(rng, data, other, vocabulary)
            suffix = '.си' if name.endswith('.си') else '.c'
            rc, err, timed_out = run_one(vexa, mutant, suffix, os.path.dirname(name), args.timeout)
            kind = classify(rc, err, timed_out)
            with lock:
                stats['runs'] += 1
                if not kind:
                    continue
                stats['findings'] += 1
                kinds[kind] = kinds.get(kind, 0) + 1
                sig = signature(kind, err)
                digest = hashlib.sha1(mutant).hexdigest()[:12]
                base = os.path.join(out, '%s-%s' % (kind, digest))
                with open(base + suffix, 'wb') as f:
                    f.write(mutant)
                with open(base + '.txt', 'w') as f:
                    f.write('from %s\nstatus %s\n%s\n' % (os.path.relpath(name, ROOT), rc, err))
                first = sig not in sigs
                sigs.setdefault(sig, []).append(base + suffix)
            if first:
                print('new finding: %s  (%s)' % (sig, base + suffix), flush=True)

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as ex:
        for f in [ex.submit(worker, i) for i in range(args.jobs)]:
            f.result()
    print('%d executions, %d findings (%s), %d distinct; seed %d; findings in %s' % (
        stats['runs'], stats['findings'], ', '.join('%s %d' % kv for kv in sorted(kinds.items())) or 'none',
        len(sigs), seed, out))
    for sig, files in sorted(sigs.items()):
        print('  %4d  %s' % (len(files), sig))
    return 1 if stats['findings'] else 0


if __name__ == '__main__':
    sys.exit(main())
