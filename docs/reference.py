#!/usr/bin/env python3
"""The Russian language reference (docs/русский-си.md) and its checks.

  reference.py --write             rewrite the generated tables in the document
  reference.py --check [--vexa V]  fail when the tables differ from the .def
                                   files, when a diagnostic of the source is
                                   missing from the catalogue (or the catalogue
                                   names one that no longer exists), and, with
                                   --vexa, when an example does not behave as
                                   its marker says
  reference.py --missing           list the diagnostics the catalogue lacks

The tables come from src/keywords.def, src/preprocess/directives.def and
src/predefined_names.def; the document keeps them between the markers
"<!-- таблица: NAME -->" and "<!-- конец таблицы -->".

The catalogue is the part from the heading "## Каталог диагностик" on: an
entry is a heading "#### `message`" (the message as the source writes it,
with its printf conversions), a line on what it means, and an example.
An example is a fenced block right after a marker line:
  <!-- пример: программа -->     compiles as a .си file and exits with 0
  <!-- пример: диагностика -->   fails to compile with status 1, and standard
                                 error holds the message of its catalogue entry
  <!-- пример: предупреждение --> compiles, and standard error holds the message
  <!-- пример: команда -->       a shell line that runs `vexa`, in an empty
                                 folder: status 1 and the message
  <!-- пример: нет -->           the message cannot be caused from outside
                                 (an internal fault or a failing system call);
                                 the entry says why
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOC = os.path.join(ROOT, "docs", "русский-си.md")

# Where each keyword belongs, by its English spelling, in the order of the
# C standard's grammar (6.7.1 storage classes, 6.7.2 type specifiers, ...).
GROUPS = [
    ("типы", ["void", "char", "short", "int", "long", "float", "double", "signed", "unsigned",
              "_Bool", "bool", "_BitInt", "_Complex", "_Imaginary", "struct", "union",
              "enum"]),
    ("квалификаторы типов", ["const", "volatile", "restrict", "_Atomic"]),
    ("константы", ["true", "false", "nullptr"]),
    ("классы памяти и спецификаторы функций",
     ["typedef", "extern", "static", "auto", "register", "_Thread_local", "thread_local",
      "constexpr", "inline", "_Noreturn"]),
    ("инструкции", ["if", "else", "switch", "case", "default", "while", "do", "for", "goto",
                    "continue", "break", "return"]),
    ("операции", ["sizeof", "_Alignof", "alignof", "_Alignas", "alignas", "_Generic",
                  "static_assert", "typeof", "typeof_unqual"]),
    ("расширения GNU", ["asm", "__attribute__", "__restrict", "__restrict__",
                        "__thread"]),
]
# C11's new keywords, marked in the tables.
C11 = {"_Alignas", "_Alignof", "_Atomic", "_Generic", "_Noreturn", "_Thread_local"}
# C23's, keywords only under -std=c23 and its aliases.
C23 = {"bool", "true", "false", "nullptr", "static_assert", "alignas", "alignof", "thread_local",
       "typeof_unqual", "constexpr"}

MACRO_MEANING = {
    "__FILE__": "имя текущего файла, строкой",
    "__LINE__": "номер текущей строки",
    "__COUNTER__": "0, 1, 2, ... при каждом следующем использовании",
    "__TIMESTAMP__": "время последнего изменения текущего файла",
    "__BASE_FILE__": "имя главного файла единицы трансляции",
    "__DATE__": "дата компиляции, \"Dec 20 2026\"",
    "__TIME__": "время компиляции, \"16:30:00\"",
    "__func__": "имя текущей функции (объявленный идентификатор, не макрос)",
    "__FUNCTION__": "то же, что `__func__` (расширение GNU)",
}

DIRECTIVE_MEANING = {
    "include": "включить файл",
    "include_next": "включить следующий файл с тем же именем по пути поиска",
    "embed": "байты файла как список целых констант через запятую (C23)",
    "define": "определить макрос",
    "undef": "отменить макрос",
    "if": "условная компиляция по выражению",
    "ifdef": "если макрос определён",
    "ifndef": "если макрос не определён",
    "elif": "иначе, если выражение истинно",
    "elifdef": "иначе, если макрос определён (C23)",
    "elifndef": "иначе, если макрос не определён (C23)",
    "else": "иначе",
    "endif": "конец условной части",
    "line": "задать номер строки и имя файла",
    "pragma": "указание компилятору",
    "error": "остановить компиляцию с сообщением",
    "warning": "напечатать предупреждение",
    "once": "слово после `#pragma`: включать файл один раз",
    "defined": "операция в `#if`: определён ли макрос",
}


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def rows(text, macro, arity):
    pattern = re.compile(r"^" + macro + r"\(" + r",\s*".join([r'"?([^",)]*)"?'] * arity) + r"\)",
                         re.M)
    return pattern.findall(text)


def keyword_table():
    text = read("src/keywords.def")
    russian = {}
    english = []
    for macro in ("KEYWORD", "KEYWORD_C23", "KEYWORD_EN", "SPELLING"):
        for _, en, ru in rows(text, macro, 3):
            english.append(en)
            if ru:
                russian[en] = ru
    grouped = {w for _, words in GROUPS for w in words}
    missing = [w for w in english if w not in grouped]
    if missing:
        sys.exit("reference.py: keywords without a group: " + ", ".join(missing))
    known = set(english)
    out = []
    for title, words in GROUPS:
        out.append(f"**{title[0].upper() + title[1:]}**\n")
        out.append("| English | Русский |")
        out.append("|---|---|")
        for w in words:
            if w not in known:
                continue
            ru = russian.get(w)
            mark = " (C11)" if w in C11 else " (C23)" if w in C23 else ""
            out.append(f"| `{w}`{mark} | {('`' + ru + '`') if ru else '—'} |")
        out.append("")
    return "\n".join(out).rstrip() + "\n"


def directive_table():
    out = ["| English | Русский | Что делает |", "|---|---|---|"]
    for _, en, ru in rows(read("src/preprocess/directives.def"), "DIRECTIVE", 3):
        meaning = DIRECTIVE_MEANING.get(en)
        if meaning is None:
            sys.exit(f"reference.py: directive {en} has no description")
        word = f"`{en}`" if en in ("once", "defined") else f"`#{en}`"
        twin = f"`{ru}`" if en in ("once", "defined") else f"`#{ru}`"
        out.append(f"| {word} | {twin} | {meaning} |")
    return "\n".join(out) + "\n"


def macro_table():
    text = read("src/predefined_names.def")
    out = ["| English | Русский | Значение |", "|---|---|---|"]
    entries = [(en, ru) for en, ru, _ in rows(text, "DYNAMIC", 3)]
    entries += rows(text, "FIXED", 2) + rows(text, "IDENTIFIER", 2)
    for en, ru in entries:
        meaning = MACRO_MEANING.get(en)
        if meaning is None:
            sys.exit(f"reference.py: predefined name {en} has no description")
        out.append(f"| `{en}` | `{ru}` | {meaning} |")
    return "\n".join(out) + "\n"


TABLES = {"ключевые слова": keyword_table, "директивы": directive_table,
          "предопределённые имена": macro_table}
TABLE_RE = re.compile(r"(<!-- таблица: ([^>]*?) -->\n)(.*?)(<!-- конец таблицы -->)", re.S)


def with_tables(doc):
    def fill(m):
        name = m.group(2)
        if name not in TABLES:
            sys.exit(f"reference.py: unknown table {name}")
        return m.group(1) + TABLES[name]() + m.group(4)
    return TABLE_RE.sub(fill, doc)


# --- the diagnostics of the source -------------------------------------------

# The functions that print a message, and the index of their format argument.
DIAGNOSTIC_FUNCTIONS = {"error": 0, "error_at": 1, "error_tok": 1, "warn_tok": 2, "note_tok": 1,
                        "warning_tok": 1, "warning_at": 5, "warning": 0}
CALL_RE = re.compile(r"(?<![\w.>])(" + "|".join(DIAGNOSTIC_FUNCTIONS) + r")\s*\(")


def call_arguments(src, start):
    """The top-level arguments of the call whose '(' ends just before start."""
    args, depth, i, begin = [], 1, start, start
    while i < len(src) and depth:
        c = src[i]
        if c in "\"'":
            i += 1
            while i < len(src) and src[i] != c:
                i += 2 if src[i] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(src[begin:i])
        elif c == "," and depth == 1:
            args.append(src[begin:i])
            begin = i + 1
        i += 1
    return args


def string_groups(code):
    """The strings of a C expression, adjacent literals joined as C joins them."""
    groups, current, i = [], None, 0
    while i < len(code):
        c = code[i]
        if c == '"':
            j = i + 1
            while j < len(code) and code[j] != '"':
                j += 2 if code[j] == "\\" else 1
            text = unquote(code[i:j + 1])
            current = text if current is None else current + text
            i = j + 1
            continue
        if c == "'":
            j = i + 1
            while j < len(code) and code[j] != "'":
                j += 2 if code[j] == "\\" else 1
            i = j
        if not c.isspace() and current is not None:
            groups.append(current)
            current = None
        i += 1
    if current is not None:
        groups.append(current)
    return groups


def unquote(group):
    parts = re.findall(r'"((?:[^"\\\n]|\\.)*)"', group)
    return "".join(p.replace('\\"', '"').replace("\\\\", "\\") for p in parts)


def source_messages():
    found = {}
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                src = f.read()
            for m in CALL_RE.finditer(src):
                # A declaration or definition of the function itself.
                before = src[max(0, m.start() - 30):m.start()]
                if re.search(r"(void|bool)\s+$", before):
                    continue
                args = call_arguments(src, m.end())
                index = DIAGNOSTIC_FUNCTIONS[m.group(1)]
                if index >= len(args):
                    continue
                for text in string_groups(args[index]):
                    if text.strip():
                        found.setdefault(text, os.path.relpath(path, ROOT))
    return found


HEADING_RE = re.compile(r"^#### `(.*)`\s*$", re.M)


def catalogue(doc):
    start = doc.find("## Каталог диагностик")
    return doc[start:] if start >= 0 else ""


def catalogue_entries(doc):
    """(message, marker, example) for every entry of the catalogue."""
    part = catalogue(doc)
    heads = list(HEADING_RE.finditer(part))
    entries = []
    for k, h in enumerate(heads):
        body = part[h.end():heads[k + 1].start() if k + 1 < len(heads) else len(part)]
        m = re.search(r"<!-- пример: (\S+) -->\n```[^\n]*\n(.*?)```", body, re.S)
        none = re.search(r"<!-- пример: нет -->", body)
        entries.append((h.group(1), m.group(1) if m else ("нет" if none else None),
                        m.group(2) if m else None))
    return entries


def message_pattern(message):
    """A regular expression for a message whose printf conversions vary."""
    # "%%" prints one "%"; it is set aside before the conversions are cut.
    pieces = re.split(r"%[-+ #0-9.*]*[hlLzjt]*[diouxXeEfgGcsp]", message.replace("%%", "\0"))
    return ".*?".join(re.escape(p.replace("\0", "%")) for p in pieces)


def run(cmd, cwd, stdin=None):
    return subprocess.run(cmd, cwd=cwd, stdin=stdin, capture_output=True, timeout=60)


def check_examples(doc, vexa):
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        # The chapters' programs.
        for k, m in enumerate(re.finditer(r"<!-- пример: программа -->\n```[^\n]*\n(.*?)```",
                                          doc, re.S)):
            src = os.path.join(tmp, f"пример{k}.си")
            with open(src, "w", encoding="utf-8") as f:
                f.write(m.group(1))
            exe = os.path.join(tmp, f"пример{k}")
            r = run([vexa, src, "-o", exe, "-lm"], tmp)
            if r.returncode != 0:
                failures.append(f"program example {k} does not compile:\n"
                                f"{r.stderr.decode(errors='replace')}\n{m.group(1)}")
                continue
            r = run([exe], tmp)
            if r.returncode != 0:
                failures.append(f"program example {k} exits with {r.returncode}:\n{m.group(1)}")
        # The catalogue's examples.
        for k, (message, marker, example) in enumerate(catalogue_entries(doc)):
            pattern = message_pattern(message)
            work = os.path.join(tmp, f"d{k}")
            os.mkdir(work)
            if marker in ("диагностика", "предупреждение"):
                with open(os.path.join(work, "пример.c"), "w", encoding="utf-8") as f:
                    f.write(example)
                # A first line "// флаги: -Wall" gives the example its options.
                flags = re.match(r"// флаги: (.*)\n", example)
                extra = flags.group(1).split() if flags else []
                r = run([vexa, *extra, "-S", "пример.c", "-o", "пример.s"], work)
                want = 1 if marker == "диагностика" else 0
            elif marker == "команда":
                line = example.strip()
                if "vexa" not in line:
                    failures.append(f"{message}: a command example must run vexa")
                    continue
                r = run(["bash", "-c", "vexa() { \"$VEXA\" \"$@\"; }; " + line], work)
                want = 1
            else:
                continue
            err = r.stderr.decode(errors="replace")
            if r.returncode != want or not re.search(pattern, err):
                failures.append(f"the example of `{message}` gave status {r.returncode} "
                                f"(want {want}) and:\n{err}")
    return failures


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--write", action="store_true")
    p.add_argument("--check", action="store_true")
    p.add_argument("--missing", action="store_true")
    p.add_argument("--vexa")
    a = p.parse_args()
    with open(DOC, encoding="utf-8") as f:
        doc = f.read()
    if a.write:
        new = with_tables(doc)
        if new != doc:
            with open(DOC, "w", encoding="utf-8") as f:
                f.write(new)
        return 0
    messages = source_messages()
    entries = catalogue_entries(doc)
    listed = {e[0] for e in entries}
    missing = sorted(set(messages) - listed)
    if a.missing:
        for text in missing:
            print(f"{messages[text]}: {text}")
        return 0
    failures = []
    if with_tables(doc) != doc:
        failures.append("the tables differ from the .def files: run docs/reference.py --write")
    for text in missing:
        failures.append(f"not in the catalogue: `{text}` ({messages[text]})")
    for text in sorted(listed - set(messages)):
        failures.append(f"the catalogue names a message the source no longer has: `{text}`")
    for message, marker, _ in entries:
        if marker is None:
            failures.append(f"`{message}` has no example marker")
    if a.vexa:
        os.environ["VEXA"] = os.path.abspath(a.vexa)
        failures += check_examples(doc, os.path.abspath(a.vexa))
    for f in failures:
        print("FAIL", f)
    print(f"{len(messages)} messages in the source, {len(entries)} in the catalogue, "
          f"{len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
