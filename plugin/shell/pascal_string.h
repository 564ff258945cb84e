// In-place conversions between zero-terminated and length-prefixed strings, for the host
// operations that take length-prefixed text (filter menu data, number conversions).
#pragma once

namespace stormlace {

// Turns the zero-terminated `text` into a length-prefixed string in the same bytes (length
// byte, then the characters; no terminator is written) and returns it. A string of 256 or more
// characters cannot be prefixed by one byte: it is left unchanged and null is returned, and
// the caller must not use it as a length-prefixed string.
unsigned char* toPascal(char* text);

// Turns the length-prefixed `text` into a zero-terminated string in the same bytes (it needs
// length + 1 bytes, exactly what it occupies) and returns it.
char* fromPascal(unsigned char* text);

}  // namespace stormlace
