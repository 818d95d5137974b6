#!/usr/bin/env python3
"""Copies a C++ source with every non-ASCII character inside a narrow string or character literal written as
the GB18030 bytes GCC's -fexec-charset=GB18030 would give it, as three-digit octal escapes ("\\260\\241"),
so a compiler that only knows UTF-8 literals (clang) builds the same bytes. A three-digit octal escape
never takes a following digit into itself. Comments, identifiers and everything else are copied as they are.

Usage: gb18030_literals.py SOURCE OUTPUT
"""

import os
import sys


def escaped(char):
    return "".join("\\%03o" % byte for byte in char.encode("gb18030"))


def is_word(char):
    return char.isalnum() or char == "_"


def convert(text):
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(text[i:end])
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(text[i:end])
            i = end
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not is_word(text[i - 1])):
            raise SystemExit("raw string literals are not handled: %r" % text[i:i + 40])
        elif c == "'" and i > 0 and is_word(text[i - 1]) and i + 1 < n and is_word(text[i + 1]):
            out.append(c)  # a digit separator: 1'000
            i += 1
        elif c in "\"'":
            prefix_start = i
            while prefix_start > 0 and is_word(text[prefix_start - 1]):
                prefix_start -= 1
            if text[prefix_start:i] in ("u8", "u", "U", "L"):
                raise SystemExit("only narrow literals are handled: %r" % text[prefix_start:i + 20])
            quote = c
            out.append(c)
            i += 1
            while i < n and text[i] != quote:
                if text[i] == "\\":
                    out.append(text[i:i + 2])
                    i += 2
                elif ord(text[i]) < 0x80:
                    out.append(text[i])
                    i += 1
                else:
                    out.append(escaped(text[i]))
                    i += 1
            out.append(quote)
            i += 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def main():
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    converted = convert(text)
    # Written only when it changed, so an unchanged source rebuilds nothing.
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == converted:
                return
    except FileNotFoundError:
        pass
    with open(output, "w", encoding="utf-8") as f:
        f.write(converted)


if __name__ == "__main__":
    main()
