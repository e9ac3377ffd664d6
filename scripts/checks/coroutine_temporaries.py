#!/usr/bin/env python3
"""Braced aggregate temporaries in awaited expressions.

GCC 12 destroys an aggregate that is brace-initialised as a temporary inside a full-expression
holding a co_await twice, when the aggregate has a member (or base) with a destructor: the
memory of that member is freed twice. It does so for `co_await f(Options{...})`,
`co_await f({.title = ...})`, `use(Options{}, co_await g())` and for a parameter's `= {}` default
of an awaited call (the default is made in the caller's expression). `Options()` is not affected,
nor is a named local, nor a type with constructors (QString, QList, std::function, ...).

The check reads every C++ file under src/, server/, tests/, bench/ and docs/ as tokens. It indexes the
structs and classes the tree defines (aggregate or not, and whether destroying one runs code) and
the parameter types of the functions it declares, then finds in each full-expression holding a
co_await the braced lists that make such an aggregate: `Type{...}` of an indexed type, a bare
`{...}` handed to an indexed function's parameter of such a type, a bare designated `{.x = ...}`
wherever it goes; and in the declarations of functions returning a Task the `= {}` defaults of
such parameters. Types it does not index (Qt's, the standard library's) are not aggregates to it;
a member type it cannot place counts as one with a destructor.

Usage: coroutine_temporaries.py <source root>
Before reading the tree it runs over its own fixture (fixtures/coroutine_temporaries.cpp beside
this file), whose lines marked `// flagged` must be reported and no other line; a fixture verdict
that differs fails the check. Prints every finding as "file:line: reason; fix" and exits 1 when
there is one.
"""
import pathlib
import re
import sys

FOLDERS = ("src", "server", "tests", "bench", "docs")
SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
FIXTURE = pathlib.Path(__file__).resolve().parent / "fixtures" / "coroutine_temporaries.cpp"

TOKEN = re.compile(
    r"""
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\((?:.|\n)*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*")
  | (?P<char>(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*')
  | (?P<ident>[A-Za-z_][A-Za-z_0-9]*)
  | (?P<number>\.?[0-9](?:[0-9A-Za-z_.']|[eEpP][+-])*)
  | (?P<punct>::|->\*?|\.\.\.|<<=|>>=|<=>|&&|\|\||[-+*/%^&|=!<>]=|\+\+|--|<<|[{}()\[\];,.<>:?~!=+\-*/%^&|\#])
  | (?P<other>.)
    """,
    re.VERBOSE | re.DOTALL,
)

FUNDAMENTAL = {
    "void", "bool", "char", "wchar_t", "char8_t", "char16_t", "char32_t", "short", "int", "long",
    "signed", "unsigned", "float", "double", "auto", "size_t", "ssize_t", "ptrdiff_t",
    "intptr_t", "uintptr_t", "int8_t", "int16_t", "int32_t", "int64_t", "uint8_t", "uint16_t",
    "uint32_t", "uint64_t", "qint8", "qint16", "qint32", "qint64", "quint8", "quint16",
    "quint32", "quint64", "qsizetype", "qreal", "qintptr", "quintptr", "uchar", "ushort", "uint",
    "ulong", "QChar", "QPoint", "QPointF", "QSize", "QSizeF", "QRect", "QRectF", "QMargins",
    "QMarginsF", "QColor", "QDate", "QTime", "QFlags", "QLatin1String", "QLatin1StringView",
    "QStringView", "QByteArrayView", "QAnyStringView", "QLatin1Char", "QMetaType", "duration",
    "milliseconds", "seconds", "minutes", "hours", "microseconds", "nanoseconds", "time_point",
    "string_view", "span", "nullptr_t", "byte",
}
# Wrappers whose destruction is that of their arguments.
TRANSPARENT = {"optional", "pair", "tuple", "array", "atomic"}
DECL_SPECIFIERS = {"const", "constexpr", "volatile", "mutable", "inline", "static", "typename",
                   "struct", "class", "enum", "union", "unsigned", "signed", "long", "short",
                   "consteval", "constinit", "thread_local", "explicit", "virtual", "extern"}
CONDITION_KEYWORDS = {"if", "while", "for", "switch", "catch"}
BLOCK_BEFORE = {";", "{", "}", ")", "]", "else", "do", "try", "mutable", "noexcept", "override",
                "final", "const", ":"}


class Token:
    __slots__ = ("kind", "text", "line")

    def __init__(self, kind, text, line):
        self.kind = kind
        self.text = text
        self.line = line


def tokens_of(text):
    """The tokens of a source, comments, literals' contents and preprocessor lines left out."""
    out = []
    line = 1
    at_line_start = True
    pos = 0
    length = len(text)
    while pos < length:
        match = TOKEN.match(text, pos)
        kind = match.lastgroup
        piece = match.group(0)
        if kind == "punct" and piece == "#" and at_line_start:
            # A preprocessor line, with its continuations.
            end = pos
            while True:
                end = text.find("\n", end)
                if end == -1:
                    end = length
                    break
                if text[end - 1] != "\\":
                    break
                end += 1
            piece = text[pos:end]
            line += piece.count("\n")
            pos = end
            continue
        if kind not in ("space", "comment"):
            if kind in ("raw", "string", "char"):
                out.append(Token("literal", '""', line))
            elif kind == "ident" or kind == "number":
                out.append(Token(kind, piece, line))
            else:
                out.append(Token("punct", piece, line))
            at_line_start = False
        newlines = piece.count("\n")
        if newlines:
            line += newlines
            at_line_start = True
        pos = match.end()
    return out


OPENERS = ("(", "[", "{")
CLOSERS = (")", "]", "}")


def balanced(toks, index, step, inner, outer, fallback):
    """Walks from the bracket at `index` by `step` (1 or -1) to the bracket that balances it:
    `inner` brackets (those facing the walk) go one level in, `outer` ones one level out."""
    depth = 0
    j = index
    while 0 <= j < len(toks):
        text = toks[j].text
        if text in inner:
            depth += 1
        elif text in outer:
            depth -= 1
            if depth == 0:
                return j
        j += step
    return fallback


def matching(toks, index):
    """Index of the bracket closing the one opened at `index` (or the last token)."""
    return balanced(toks, index, 1, OPENERS, CLOSERS, len(toks) - 1)


def opening(toks, index):
    """Index of the bracket opening the one closed at `index` (or 0)."""
    return balanced(toks, index, -1, CLOSERS, OPENERS, 0)


def at_top(toks):
    """Yields (index, token, outside) for each token of a run; `outside` tells whether the token
    stands outside brackets and template arguments (a bracket or `<` itself counts as outside
    when it opens the first level)."""
    depth = 0
    angle = 0
    for j, tok in enumerate(toks):
        text = tok.text
        yield j, tok, depth == 0 and angle == 0
        if text in OPENERS:
            depth += 1
        elif text in CLOSERS:
            depth -= 1
        elif depth == 0 and text == "<":
            angle += 1
        elif depth == 0 and text in (">", ">>") and angle:
            angle = max(0, angle - len(text))


def split_top(toks, separator=","):
    """Splits a token run at separators outside brackets and template arguments."""
    parts = [[]]
    for _, tok, outside in at_top(toks):
        if outside and tok.text == separator:
            parts.append([])
        else:
            parts[-1].append(tok)
    return [p for p in parts if p]


def cut_at_top(toks, texts):
    """The run before the first token in `texts` outside brackets and template arguments."""
    for j, tok, outside in at_top(toks):
        if outside and tok.text in texts:
            return toks[:j], toks[j:]
    return toks, []


class TypeRef:
    """A type as written: its name (last component outside template arguments), its template
    arguments, and whether it is a pointer or a reference."""

    def __init__(self, toks):
        self.name = None
        self.qualifier = None
        self.args = []
        self.indirect = False
        self.reference = False
        angle = 0
        arg_start = None
        for j, tok in enumerate(toks):
            text = tok.text
            if text == "<":
                if angle == 0:
                    arg_start = j + 1
                angle += 1
            elif text in (">", ">>"):
                angle = max(0, angle - len(text))
                if angle == 0 and arg_start is not None:
                    self.args = [TypeRef(a) for a in split_top(toks[arg_start:j])]
                    arg_start = None
            elif angle == 0:
                if text == "*":
                    self.indirect = True
                elif text in ("&", "&&"):
                    self.reference = True
                elif tok.kind == "ident" and text not in DECL_SPECIFIERS:
                    self.qualifier = toks[j - 2].text if j >= 2 and toks[j - 1].text == "::" \
                        else None
                    self.name = text
                    self.args = []


class Record:
    """A struct or class the tree defines."""

    def __init__(self, name, path, aggregate, members, bases, destructor):
        self.name = name
        self.path = path
        self.aggregate = aggregate
        self.members = members  # TypeRef of each non-static data member
        self.bases = bases  # TypeRef of each base
        self.destructor = destructor


class Index:
    def __init__(self):
        self.records = {}  # name -> [Record]
        self.enums = set()
        self.aliases = {}  # name -> TypeRef
        self.functions = {}  # name -> [[TypeRef of each parameter]]
        self._trivial = {}

    # Records

    def add_records(self, path, toks):
        for i, tok in enumerate(toks):
            if tok.text == "enum":
                j = i + 1
                while j < len(toks) and toks[j].text in ("class", "struct"):
                    j += 1
                if j < len(toks) and toks[j].kind == "ident":
                    self.enums.add(toks[j].text)
                continue
            if tok.text == "using" and i + 3 < len(toks) and toks[i + 1].kind == "ident" \
                    and toks[i + 2].text == "=":
                end = i + 3
                while end < len(toks) and toks[end].text != ";":
                    end += 1
                self.aliases.setdefault(toks[i + 1].text, TypeRef(toks[i + 3:end]))
                continue
            if tok.text not in ("struct", "class") or (i and toks[i - 1].text in ("enum", "friend")):
                continue
            j = i + 1
            if j >= len(toks) or toks[j].kind != "ident":
                continue
            name = toks[j].text
            j += 1
            # Qualified definitions (struct Outer::Inner {).
            while j + 1 < len(toks) and toks[j].text == "::" and toks[j + 1].kind == "ident":
                name = toks[j + 1].text
                j += 2
            if j < len(toks) and toks[j].text == "final":
                j += 1
            bases = []
            aggregate = True
            if j < len(toks) and toks[j].text == ":":
                k = j + 1
                while k < len(toks) and toks[k].text not in ("{", ";"):
                    k += 1
                if k >= len(toks) or toks[k].text != "{":
                    continue
                for base in split_top(toks[j + 1:k]):
                    words = {b.text for b in base}
                    if words & {"virtual", "private", "protected"} or (
                            tok.text == "class" and "public" not in words):
                        aggregate = False
                    bases.append(TypeRef([b for b in base if b.text != "public"]))
                j = k
            if j >= len(toks) or toks[j].text != "{":
                continue
            end = matching(toks, j)
            self._add_body(path, name, tok.text == "class", toks[j + 1:end], bases, aggregate)

    def _add_body(self, path, name, is_class, body, bases, aggregate):
        members = []
        destructor = False
        access_private = is_class
        decl = []
        j = 0
        while j < len(body):
            tok = body[j]
            text = tok.text
            if text in ("public", "private", "protected") and j + 1 < len(body) \
                    and body[j + 1].text == ":" and not decl:
                access_private = text != "public"
                j += 2
                continue
            if text == "{":
                end = matching(body, j)
                previous = decl[-1].text if decl else ""
                if decl and (previous in (")", "const", "noexcept", "override", "final", "&",
                                          "&&") or decl[0].text in ("struct", "class", "union",
                                                                   "enum")):
                    # A member function's body, or a nested type: the declaration ends here,
                    # with the `;` after a nested type.
                    decl.append(tok)
                    nested = decl[0].text in ("struct", "class", "union", "enum")
                    j = end + 1
                    if nested:
                        while j < len(body) and body[j].text != ";":
                            j += 1
                        j += 1
                    aggregate, destructor = self._member(name, decl, access_private, members,
                                                         aggregate, destructor)
                    decl = []
                    continue
                decl.extend(body[j:end + 1])
                j = end + 1
                continue
            if text == ";":
                aggregate, destructor = self._member(name, decl, access_private, members,
                                                     aggregate, destructor)
                decl = []
                j += 1
                continue
            decl.append(tok)
            j += 1
        self.records.setdefault(name, []).append(
            Record(name, path, aggregate, members, bases, destructor))

    @staticmethod
    def _member(record, decl, access_private, members, aggregate, destructor):
        """Reads one member declaration; returns the record's (aggregate, destructor)."""
        if not decl:
            return aggregate, destructor
        first = decl[0].text
        if first in ("using", "typedef", "friend", "static", "template", "static_assert",
                     "struct", "class", "union", "enum", "Q_OBJECT", "Q_GADGET", "Q_PROPERTY",
                     "Q_ENUM", "Q_DISABLE_COPY", "Q_DISABLE_COPY_MOVE", "Q_SIGNALS",
                     "signals", "Q_SLOTS", "slots"):
            return aggregate, destructor
        words = [t.text for t in decl]
        if "virtual" in words:
            aggregate = False
        head, _ = cut_at_top(decl, ("=", "{"))
        # A constructor, destructor or any function: a `(` outside template arguments.
        angle = 0
        for k, tok in enumerate(head):
            text = tok.text
            if text == "<":
                angle += 1
            elif text in (">", ">>"):
                angle = max(0, angle - len(text))
            elif text == "(" and angle == 0:
                before = head[k - 1].text if k else ""
                if before == record and (k < 2 or head[k - 2].text != "~"):
                    aggregate = False
                if before == record and k >= 2 and head[k - 2].text == "~":
                    destructor = True
                return aggregate, destructor
        if access_private:
            aggregate = False
        # Data members: the type is what stands before the first declarator's name.
        first_declarator = split_top(head)[0]
        names = [k for k, t in enumerate(first_declarator) if t.kind == "ident"]
        colon = [k for k, t in enumerate(first_declarator) if t.text == ":"]
        if colon:  # a bit-field
            first_declarator = first_declarator[:colon[0]]
            names = [k for k in names if k < colon[0]]
        if len(names) < 2 and not any(t.text in ("*", "&", "<") for t in first_declarator):
            return aggregate, destructor
        name_at = names[-1]
        members.append(TypeRef(first_declarator[:name_at]))
        return aggregate, destructor

    def lookup(self, name, path=None):
        records = self.records.get(name, [])
        local = [r for r in records if r.path == path]
        return local or records

    def trivially_destroyed(self, ref, depth=0):
        """Whether destroying a value of the type runs no code (unknown types run some)."""
        if ref.indirect or ref.reference:
            return True
        name = ref.name
        if name is None or name in FUNDAMENTAL or name in self.enums or ref.qualifier == "Qt":
            # Qt's namespace holds enumerations and their flags only.
            return True
        if name in TRANSPARENT:
            return all(self.trivially_destroyed(a, depth + 1) for a in ref.args)
        if depth > 12:
            return False
        records = self.records.get(name)
        if not records:
            alias = self.aliases.get(name)
            if alias is not None and alias.name != name:
                return self.trivially_destroyed(alias, depth + 1)
            return False
        key = name
        if key not in self._trivial:
            self._trivial[key] = False  # a cycle runs code
            self._trivial[key] = not any(self.runs_code(r, depth + 1) for r in records)
        return self._trivial[key]

    def faulty(self, ref, path=None):
        """The aggregate definition the fault strikes that `ref` names, or None."""
        if ref is None or ref.indirect or ref.name is None:
            return None
        name = ref.name
        records = self.lookup(name, path)
        if not records:
            alias = self.aliases.get(name)
            if alias is not None and alias.name not in (None, name):
                return self.faulty(alias, path)
            return None
        for record in records:
            if record.aggregate and self.runs_code(record):
                return record
        return None

    def runs_code(self, record, depth=0):
        """Whether destroying the record runs code: its destructor, a member's or a base's."""
        return (record.destructor
                or not all(self.trivially_destroyed(m, depth) for m in record.members)
                or not all(self.trivially_destroyed(b, depth) for b in record.bases))

    # Functions

    def add_functions(self, toks):
        """Parameter types of every declaration or definition `name(params)` that stands after a
        type; calls stand after an operator, a keyword or a statement's start instead."""
        for i in range(1, len(toks) - 1):
            tok = toks[i]
            if tok.kind != "ident" or toks[i + 1].text != "(":
                continue
            before = toks[i - 1]
            if not (before.kind == "ident" and before.text not in (
                    "return", "co_return", "co_await", "co_yield", "new", "delete", "throw",
                    "else", "case", "sizeof", "decltype", "typeid", "alignof", "noexcept")) \
                    and before.text not in (">", "*", "&", "&&", "::", ">>"):
                continue
            if before.text == "::" and (i < 2 or toks[i - 2].kind != "ident"):
                continue
            end = matching(toks, i + 1)
            after = toks[end + 1].text if end + 1 < len(toks) else ""
            if after not in (";", "{", "const", "override", "noexcept", "->", "=", "final", "&",
                             "&&", "Q_DECL_NOTHROW", ":"):
                continue
            params = []
            for param in split_top(toks[i + 2:end]):
                head, _ = cut_at_top(param, ("=",))
                idents = [k for k, t in enumerate(head)
                          if t.kind == "ident" and t.text not in DECL_SPECIFIERS]
                angle_free = TypeRef(head)
                if len(idents) >= 2 and head[-1].kind == "ident":
                    angle_free = TypeRef(head[:-1])
                params.append(angle_free)
            self.functions.setdefault(tok.text, []).append(params)


def back_outside_args(toks, j):
    """Yields (index, text, outside) walking back from `j` to the first token; `outside` tells
    whether the token stands outside the template argument lists that close after it."""
    angle = 0
    while j >= 0:
        text = toks[j].text
        if text in (">", ">>"):
            angle += len(text)
        elif text == "<":
            angle -= 1
        yield j, text, angle <= 0
        j -= 1


def is_block_brace(toks, index):
    """Whether the `{` at `index` opens a block (a body or a compound statement) rather than a
    braced initialiser list."""
    if index == 0:
        return True
    before = toks[index - 1]
    if before.text in BLOCK_BEFORE:
        return True
    if before.kind == "ident" or before.text in (">", ">>", "*", "&", "&&"):
        # A lambda's or function's trailing return type (`-> QCoro::Task<> {`) or a namespace,
        # else a typed list `Type{`.
        for _, text, outside in back_outside_args(toks, index - 1):
            if outside and text == "->":
                return True
            if outside and text in (";", "{", "}", "(", ",", "=", "return", "co_return",
                                    "co_await"):
                return False
            if text == "namespace":
                return True
        return False
    return False


def statement_start(toks, index):
    """The first token of the full-expression holding the token at `index`."""
    j = index - 1
    colon = None
    while j >= 0:
        text = toks[j].text
        if text in (")", "]"):
            j = opening(toks, j) - 1
            continue
        if text == "}":
            start = opening(toks, j)
            if is_block_brace(toks, start):
                return j + 1 if colon is None else colon + 1
            j = start - 1
            continue
        if text == "(":
            if j and toks[j - 1].text in CONDITION_KEYWORDS:
                return j + 1
        elif text == "{":
            if is_block_brace(toks, j):
                return j + 1 if colon is None else colon + 1
        elif text == ";":
            return j + 1 if colon is None else colon + 1
        elif text == ":" and colon is None:
            colon = j
        elif text == "?":
            colon = None
        j -= 1
    return 0


def statement_end(toks, start):
    """One past the last token of the full-expression beginning at `start`."""
    depth = 0
    j = start
    while j < len(toks):
        text = toks[j].text
        if text in ("(", "[", "{"):
            depth += 1
        elif text in (")", "]", "}"):
            depth -= 1
            if depth < 0:
                return j
        elif text == ";" and depth == 0:
            return j
        j += 1
    return j


class Finding:
    def __init__(self, path, line, message):
        self.path = path
        self.line = line
        self.message = message


def before_template_args(toks, j):
    """The index before the template argument list that closes at `j` (`Tmpl<Args>` gives the
    index of `Tmpl`), or `j` when no list closes there; -1 when the list never opens."""
    if j < 0 or toks[j].text not in (">", ">>"):
        return j
    angle = 0
    while j >= 0:
        if toks[j].text in (">", ">>"):
            angle += len(toks[j].text)
        elif toks[j].text == "<":
            angle -= 1
            if angle <= 0:
                return j - 1
        j -= 1
    return -1


def callee_of(toks, open_paren):
    """The function name of a call whose argument list opens at `open_paren`."""
    j = before_template_args(toks, open_paren - 1)
    if j >= 0 and toks[j].kind == "ident":
        return toks[j].text
    return None


def typed_list_start(toks, brace):
    """The first token of the type written before a typed list `Type{` (or `ns::Tmpl<Args>{`),
    or None."""
    j = before_template_args(toks, brace - 1)
    if j < 0 or toks[j].kind != "ident":
        return None
    start = j
    while start >= 2 and toks[start - 1].text == "::" and toks[start - 2].kind == "ident":
        start -= 2
    return start


def typed_list_type(toks, brace):
    start = typed_list_start(toks, brace)
    return None if start is None else TypeRef(toks[start:brace])


def check_expression(index, path, toks, start, end, findings):
    j = start
    while j < end:
        tok = toks[j]
        if tok.text != "{":
            j += 1
            continue
        close = matching(toks, j)
        if is_block_brace(toks, j):
            # A lambda's body is a function of its own; its co_awaits are read on their own.
            j = close + 1
            continue
        before = toks[j - 1]
        if before.kind == "ident" or before.text in (">", ">>"):
            type_start = typed_list_start(toks, j)
            after = toks[close + 1].text if close + 1 < len(toks) else ""
            if type_start is not None and type_start > 0 and \
                    toks[type_start - 1].text == "co_await" and after not in (".", "->", "(", "["):
                # The awaited object itself (an awaiter such as `co_await Gate{this}`) lives in
                # the frame and is destroyed once.
                j += 1
                continue
            ref = None if type_start is None else TypeRef(toks[type_start:j])
            record = index.faulty(ref, path)
            if record is not None:
                findings.append(Finding(
                    path, tok.line,
                    f"`{record.name}{{...}}` is a braced aggregate temporary in an awaited "
                    f"expression (GCC 12 destroys it twice); name a local "
                    f"(`{record.name} value{{...}};` before the co_await, then "
                    f"`std::move(value)`) or use `{record.name}()`"))
            j += 1
            continue
        if before.text in ("(", ","):
            designated = j + 2 < len(toks) and toks[j + 1].text == "." and \
                toks[j + 2].kind == "ident"
            open_paren = j - 1
            position = 0
            while open_paren >= start and toks[open_paren].text != "(":
                if toks[open_paren].text in (")", "]", "}"):
                    open_paren = opening(toks, open_paren)
                elif toks[open_paren].text == ",":
                    position += 1
                elif toks[open_paren].text in ("[", "{"):
                    break
                open_paren -= 1
            record = None
            resolved = False
            if open_paren >= start and toks[open_paren].text == "(":
                callee = callee_of(toks, open_paren)
                for params in index.functions.get(callee, []) if callee else []:
                    if position < len(params):
                        resolved = True
                        record = index.faulty(params[position], path)
                        if record is not None:
                            break
            # A designated list makes an aggregate wherever it goes: one handed to a function
            # the tree does not declare is reported as one that runs code.
            if record is not None or (designated and not resolved):
                name = record.name if record is not None else "Type"
                findings.append(Finding(
                    path, tok.line,
                    f"a braced `{{...}}` {'`' + name + '` ' if record else ''}aggregate "
                    f"temporary in an awaited expression (GCC 12 destroys it twice); name a "
                    f"local (`{name} value{{...}};` before the co_await, then `std::move(value)`) "
                    f"or use `{name}()`"))
            # The list's own elements are members of the aggregate just judged.
            j = close + 1
            continue
        j += 1


def check_defaults(index, path, toks, findings):
    """`= {}` defaults of aggregate parameters of functions returning a Task."""
    for i in range(1, len(toks) - 1):
        tok = toks[i]
        if tok.kind != "ident" or toks[i + 1].text != "(":
            continue
        # The return type: the tokens before the name back to the declaration's start.
        j = i - 1
        if j >= 1 and toks[j].text == "::":
            j -= 2
        returns_task = False
        stop = -1
        for k, text, outside in back_outside_args(toks, j):
            if outside and text in (";", "{", "}", "(", ")", ",", "=", ":", "return", "co_return",
                                    "co_await", "."):
                stop = k
                break
            if toks[k].kind == "ident" and text.endswith("Task"):
                returns_task = True
        if not returns_task or stop == i - 1:
            continue
        end = matching(toks, i + 1)
        for param in split_top(toks[i + 2:end]):
            head, default = cut_at_top(param, ("=",))
            if len(default) < 2:
                continue
            value = default[1:]
            if value[0].text != "{" and not (len(value) > 1 and value[-1].text == "}" and
                                             any(t.text == "{" for t in value)):
                continue
            if value[0].text != "{":
                ref = typed_list_type(value, [k for k, t in enumerate(value) if t.text == "{"][0])
            else:
                idents = [t for t in head if t.kind == "ident" and t.text not in DECL_SPECIFIERS]
                ref = TypeRef(head[:-1]) if len(idents) >= 2 else TypeRef(head)
            record = index.faulty(ref, path)
            if record is not None:
                findings.append(Finding(
                    path, default[1].line,
                    f"the default of an awaited call's `{record.name}` parameter is a braced "
                    f"aggregate made in the caller's co_await expression (GCC 12 destroys it "
                    f"twice); write `= {record.name}()`"))


def check_file(index, path, toks, findings):
    seen = set()
    for i, tok in enumerate(toks):
        if tok.text not in ("co_await", "co_yield"):
            continue
        start = statement_start(toks, i)
        if start in seen:
            continue
        seen.add(start)
        check_expression(index, path, toks, start, statement_end(toks, start), findings)
    check_defaults(index, path, toks, findings)


def run(files):
    """Findings over `files`, a list of (shown path, text)."""
    index = Index()
    lexed = []
    for path, text in files:
        toks = tokens_of(text)
        index.add_records(path, toks)
        index.add_functions(toks)
        lexed.append((path, toks))
    findings = []
    for path, toks in lexed:
        if any(t.text in ("co_await", "co_yield") for t in toks) or any(
                t.kind == "ident" and t.text.endswith("Task") for t in toks):
            check_file(index, path, toks, findings)
    unique = {}
    for f in findings:
        unique.setdefault((f.path, f.line), f)
    return sorted(unique.values(), key=lambda f: (f.path, f.line))


def check_tree(script, fixture, folders, suffixes, run, many, none):
    """The frame of a check over the tree: `run` (a list of (shown path, text) to findings, each
    a (path, line, message) or with those attributes) first over `fixture`, whose lines marked
    `// flagged` must be reported and no other line, then over every file of `folders` under the
    root given on the command line. Prints the findings; `many` ("N <many>") ends a report with
    findings, `none` ("N files read; <none>") one without. Returns the exit status."""
    def triples(findings):
        return [f if isinstance(f, tuple) else (f.path, f.line, f.message) for f in findings]

    if len(sys.argv) != 2:
        print(f"usage: {script} <source root>", file=sys.stderr)
        return 2
    text = fixture.read_text(encoding="utf-8")
    expected = {n for n, line in enumerate(text.splitlines(), 1) if "// flagged" in line}
    found = {line for _, line, _ in triples(run([(fixture.name, text)]))}
    problems = [f"{fixture.name}:{n}: marked but not reported" for n in sorted(expected - found)]
    problems += [f"{fixture.name}:{n}: reported but not marked" for n in sorted(found - expected)]
    if problems:
        print("The check misreads its own fixture:")
        for p in problems:
            print("  " + p)
        return 1
    root = pathlib.Path(sys.argv[1])
    files = []
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in suffixes and path.is_file():
                files.append((str(path.relative_to(root)),
                              path.read_text(encoding="utf-8", errors="replace")))
    findings = triples(run(files))
    for path, line, message in findings:
        print(f"{path}:{line}: {message}")
    if findings:
        print(f"{len(findings)} {many}")
        return 1
    print(f"{len(files)} files read; {none}")
    return 0


def main():
    return check_tree("coroutine_temporaries.py", FIXTURE, FOLDERS, SUFFIXES, run,
                      "braced aggregate temporaries in awaited expressions",
                      "no braced aggregate temporary in an awaited expression")


if __name__ == "__main__":
    sys.exit(main())
