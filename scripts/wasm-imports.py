#!/usr/bin/env python3
"""Lists what WebAssembly side modules import from the main module that loads them.

Usage: wasm-imports.py OUT_LIST MODULE.wasm...

Writes OUT_LIST as emcc's -sEXPORTED_FUNCTIONS=@OUT_LIST takes it: one "_name" a line, every
function and data address the modules import, sorted, and main, malloc and free. A lean main module (-sMAIN_MODULE=2)
keeps only what it is told to export, so each program links exactly what its side modules use;
a name the main module cannot define fails its link there, not at dlopen.
"""
import sys

# Imports that emscripten's dynamic linker gives every side module itself.
LINKER_GIVEN = {"memory", "__memory_base", "__table_base", "__stack_pointer",
                "__indirect_function_table", "__heap_base"}


def leb(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        if not byte & 0x80:
            return value, at
        shift += 7


def name(data, at):
    size, at = leb(data, at)
    return data[at:at + size].decode(), at + size


def imports(path):
    data = open(path, "rb").read()
    if data[:4] != b"\0asm":
        sys.exit(f"wasm-imports: {path} is not a WebAssembly module")
    at = 8
    while at < len(data):
        section, size_at = data[at], at + 1
        size, at = leb(data, size_at)
        end = at + size
        if section == 2:  # the import section
            count, at = leb(data, at)
            for _ in range(count):
                module, at = name(data, at)
                field, at = name(data, at)
                kind = data[at]
                at += 1
                if kind == 0:  # function: its type index
                    _, at = leb(data, at)
                elif kind == 1:  # table: element type, limits
                    at += 1
                    flags, at = leb(data, at + 0)
                    _, at = leb(data, at)
                    if flags & 1:
                        _, at = leb(data, at)
                elif kind == 2:  # memory: limits
                    flags, at = leb(data, at)
                    _, at = leb(data, at)
                    if flags & 1:
                        _, at = leb(data, at)
                elif kind == 3:  # global: value type, mutability
                    at += 2
                elif kind == 4:  # tag: attribute, type index
                    at += 1
                    _, at = leb(data, at)
                if module in ("env", "GOT.mem", "GOT.func"):
                    yield field
        at = end


def main():
    out, modules = sys.argv[1], sys.argv[2:]
    names = set()
    for module in modules:
        names.update(imports(module))
    names -= LINKER_GIVEN
    # invoke_* (calls that may throw) are made by the dynamic linker from the function table.
    names = {n for n in names if not n.startswith("invoke_")}
    # The dynamic linker answers __cxa_find_matching_catch_N (N: the catch clauses' count) with
    # the one JavaScript function behind them all (cmake/wasm/main-module.js).
    names = {n for n in names if not n.startswith("__cxa_find_matching_catch_")}
    # A JavaScript function the main module may not have; main-module.js gives it then.
    names.discard("llvm_eh_typeid_for")
    # What every program exports besides: its entry, and the allocator a page passes text with.
    names |= {"main", "malloc", "free"}
    text = "".join(f"_{n}\n" for n in sorted(names))
    try:
        if open(out).read() == text:
            return
    except OSError:
        pass
    with open(out, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
