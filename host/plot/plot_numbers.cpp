/*
 * Writes whole microns as exact decimal millimetres and rounds them to steps of 25, in integer
 * arithmetic throughout.
 */
#include "platform/text_number.h"
#include "plot/plot_writers.h"

namespace sl::host {

void appendMm(std::string& out, int64_t microns) {
    if (microns < 0) {
        out += '-';
        microns = -microns;
    }
    appendInt(out, microns / 1000);
    int64_t fraction = microns % 1000;
    if (fraction == 0) return;
    out += '.';
    char digits[3] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                      static_cast<char>('0' + fraction % 10)};
    // The fraction is not zero here, so the trim stops at a digit: 1050 leaves 050 and is written
    // 1.05.
    int used = 3;
    while (digits[used - 1] == '0') --used;
    out.append(digits, static_cast<size_t>(used));
}

// Rounds to the nearest step, mirrored about zero: 12 gives 0, 13 gives 1 and -13 gives -1.
int64_t hpglUnits(int64_t microns) {
    return microns >= 0 ? (microns + 12) / 25 : -((-microns + 12) / 25);
}

}  // namespace sl::host
