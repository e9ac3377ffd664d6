#!/usr/bin/env python3
"""String concatenations that outlive their parts.

The tree builds with QT_USE_QSTRINGBUILDER: `a + b` of strings is a QStringBuilder that holds
references to `a` and `b` and makes the string only when it is converted. Kept in a deduced type,
it outlives the temporaries it refers to: a lambda without a return type that returns `x + y`
hands out references to its own locals and temporaries (the stand-in's active members report key
read freed memory on every query that way); `auto key = prefix() + id;` refers to the result of
`prefix()`, freed at the end of the statement. A view (QStringView, QLatin1StringView,
QByteArrayView, std::string_view and the like) initialised from a concatenation refers to the
string made for it, freed at once.

The check reads every C++ file under src/, server/, tests/, bench/ and docs/ as tokens and reports
- a `return` whose expression joins strings with `+` or `%` at its top level, in a lambda with no
  return type (a nested lambda's returns are its own);
- a variable declared `auto` (with `const`, `&` or `&&` or not) or as a view, initialised with
  `=` by such an expression.
An expression joins strings when it holds a literal or a name that makes one (QString,
QStringLiteral, QLatin1String, QChar, QByteArray, Lang, arg, join, number, ...). The fix: give
the lambda a return type (`-> QString`) or the variable its type.

Usage: string_builder_temporaries.py <source root>
Before reading the tree it runs over its own fixture (fixtures/string_builder_temporaries.cpp
beside this file), whose lines marked `// flagged` must be reported and no other line; a fixture
verdict that differs fails the check. Prints every finding as "file:line: reason" and exits 1
when there is one.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from coroutine_temporaries import at_top, check_tree, matching, tokens_of  # noqa: E402

FOLDERS = ("src", "server", "tests", "bench", "docs")
SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
FIXTURE = pathlib.Path(__file__).resolve().parent / "fixtures" / "string_builder_temporaries.cpp"

STRING_NAMES = {
    "QString", "QStringLiteral", "QLatin1String", "QLatin1StringView", "QLatin1Char", "QChar",
    "QByteArray", "QByteArrayLiteral", "QStringView", "Lang", "txt", "tr", "arg", "join",
    "number", "toString", "fromUtf8", "fromLatin1", "toUtf8", "toLatin1", "mid", "left", "right",
    "section", "trimmed", "simplified", "toLower", "toUpper", "objectId", "_s", "_ba", "_L1",
}
VIEWS = {"QStringView", "QLatin1StringView", "QByteArrayView", "QAnyStringView",
         "QUtf8StringView", "string_view"}
# A `+` or `%` after one of these is a sign, not a join.
NOT_OPERAND = {"(", "[", "{", ",", "=", "return", "?", ":", "<<", "+", "-", "*", "/", "%",
               "&&", "||", "!", "==", "!=", "<", ">", "<=", ">=", "+=", "-=", "&", "|", "^"}
LAMBDA_SPECIFIERS = {"mutable", "constexpr", "consteval", "noexcept", "static"}


def joins_strings(toks):
    """True when the run joins strings with `+` or `%` outside brackets. Of a conditional, both
    results must: one that is a string already makes the other one a string."""
    for j, tok, outside in at_top(toks):
        if outside and tok.text == "?":
            arms = [[]]
            for _, inner, top in at_top(toks[j + 1:]):
                if top and inner.text == ":" and len(arms) == 1:
                    arms.append([])
                else:
                    arms[-1].append(inner)
            return len(arms) == 2 and all(joins_strings(arm) for arm in arms)
    # A comparison or a logical operation at the top makes a truth value of the joins in it.
    if any(outside and tok.text in ("&&", "||", "==", "!=", "<=", ">=", "<=>")
           for _, tok, outside in at_top(toks)):
        return False
    joined = False
    previous = None
    for _, tok, outside in at_top(toks):
        if outside and tok.text in ("+", "%") and previous is not None and \
                previous.text not in NOT_OPERAND:
            joined = True
        previous = tok
    if not joined:
        return False
    return any(t.kind == "literal" or (t.kind == "ident" and t.text in STRING_NAMES)
               for t in toks)


def lambda_bodies(toks):
    """Yields (open brace, close brace, whether a return type is written) of every lambda."""
    for i, tok in enumerate(toks):
        if tok.text != "[":
            continue
        before = toks[i - 1].text if i else ";"
        # An introducer follows a token that ends no expression (`a[0]` and `[[attr]]` do not).
        if before not in ("(", ",", "=", "{", ";", "return", "?", ":", "}", "&&", "||"):
            continue
        if i + 1 < len(toks) and toks[i + 1].text == "[":
            continue
        close = matching(toks, i)
        j = close + 1
        if j < len(toks) and toks[j].text == "(":
            j = matching(toks, j) + 1
        typed = False
        while j < len(toks) and toks[j].text != "{":
            text = toks[j].text
            if text == "->":
                typed = True
                break
            if text == "noexcept" and j + 1 < len(toks) and toks[j + 1].text == "(":
                j = matching(toks, j + 1) + 1
                continue
            if text not in LAMBDA_SPECIFIERS:
                break
            j += 1
        if typed:
            while j < len(toks) and toks[j].text not in ("{", ";"):
                if toks[j].text in ("(", "["):
                    j = matching(toks, j)
                j += 1
        if j >= len(toks) or toks[j].text != "{":
            continue
        yield j, matching(toks, j), typed


def returns_of(toks, start, end, nested):
    """The `return` statements between `start` and `end`, outside the nested bodies."""
    j = start + 1
    while j < end:
        inner = nested.get(j)
        if inner is not None:
            j = inner + 1
            continue
        if toks[j].text == "return":
            k = j + 1
            while k < end and toks[k].text != ";":
                if toks[k].text in ("(", "[", "{"):
                    k = matching(toks, k)
                k += 1
            yield j, toks[j + 1:k]
            j = k
        j += 1


def declarations(toks):
    """Yields (line, name of the type, initialiser) of `auto` and view variables set with `=`."""
    for i, tok in enumerate(toks):
        if tok.kind != "ident" or (tok.text != "auto" and tok.text not in VIEWS):
            continue
        if tok.text in VIEWS and i and toks[i - 1].text == "<":
            continue
        j = i + 1
        while j < len(toks) and toks[j].text in ("&", "&&", "*", "const"):
            j += 1
        if j + 1 >= len(toks) or toks[j].kind != "ident" or toks[j + 1].text != "=":
            continue
        # Up to the end of the declaration: a `;` or `,`, or the `)` of an `if (auto x = ...)`.
        k = j + 2
        while k < len(toks) and toks[k].text not in (";", ",", ")", "]", "}"):
            if toks[k].text in ("(", "[", "{"):
                k = matching(toks, k)
            k += 1
        yield tok.line, tok.text, toks[j + 2:k]


def check(path, toks):
    findings = []
    bodies = list(lambda_bodies(toks))
    starts = {open_: close for open_, close, _ in bodies}
    for open_, close, typed in bodies:
        if typed:
            continue
        nested = {o: c for o, c in starts.items() if open_ < o < close}
        for at, expression in returns_of(toks, open_, close, nested):
            if joins_strings(expression):
                findings.append((path, toks[at].line,
                                 "a lambda without a return type returns a string "
                                 "concatenation (a QStringBuilder of references); give it "
                                 "`-> QString`"))
    for line, kind, initialiser in declarations(toks):
        if initialiser and initialiser[0].text == "[":
            continue
        if joins_strings(initialiser):
            findings.append((path, line,
                             f"`{kind}` keeps a string concatenation past its statement; give "
                             "the variable its string type"))
    return findings


def run(files):
    findings = []
    for path, text in files:
        findings.extend(check(path, tokens_of(text)))
    return sorted(set(findings))


def main():
    return check_tree("string_builder_temporaries.py", FIXTURE, FOLDERS, SUFFIXES, run,
                      "string concatenations kept past their parts",
                      "no string concatenation kept past its parts")


if __name__ == "__main__":
    sys.exit(main())
