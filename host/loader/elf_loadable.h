// Whether an ELF file is a module this host can hand to the system's loader (dlopen) without
// it crashing there: the system's loader trusts the program headers, maps what they say and
// jumps into it, so a damaged header byte ends the process inside dlopen with no message. The
// checks run on the file's bytes before it is opened; each refusal is one line.
#pragma once

#include <cstdint>
#include <span>

#include "platform/result.h"

namespace sl::host {

// The module kind a host process loads: its word size and its processor (ELF e_machine).
struct ElfTarget {
    bool is64 = sizeof(void*) == 8;
    uint16_t machine = 0;  // 0: any (a platform without a known number)
};

// This process's kind.
ElfTarget hostElfTarget();

// The name of an ELF machine number ("x86-64", "AArch64", ...; "ELF machine N" otherwise).
std::string elfMachineName(uint16_t machine);

// Checks the header (class, byte order, version, type, machine, header sizes) and the program
// headers: the table and every segment's bytes lie within the file, loadable segments are in
// address order, readable, aligned as their alignment says and their file size no larger than
// their memory size; one of them is executable; the dynamic segment and every other segment
// lie inside a loadable one; every allocated section lies where its segment maps it. Fails
// with what is wrong ("built for AArch64; this host runs x86-64", "program header 3 lies
// outside the file").
Status checkElfLoadable(std::span<const uint8_t> image, const ElfTarget& target);

}  // namespace sl::host
