/*
 * Draws a bar by rewriting one line of standard error in place, tracking in `drawn_` whether there
 * is a line to wipe, so `clear()` writes its escape sequence only after a draw.
 */
#include "progress_bar.h"

#include <cstdio>
#include <iostream>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sl::cli {

bool stderrIsTerminal() {
#if defined(_WIN32)
    return _isatty(_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) != 0;
#endif
}

namespace {
constexpr int kWidth = 30;
}

ProgressBar::ProgressBar(int total, std::string unit, bool shown)
    : total_(total), unit_(std::move(unit)), shown_(shown && total > 0) {}

void ProgressBar::update(int done) {
    done_ = done;
    redraw();
}

void ProgressBar::redraw() {
    if (!shown_) return;
    // Integer division rounds down: 12 of 64 gives 12 * 30 / 64 = 5 marks. `done_` must lie in
    // 0..`total_`, since both lengths are cast to `size_t`.
    const int filled = total_ > 0 ? done_ * kWidth / total_ : kWidth;
    std::cerr << "\r[" << std::string(static_cast<size_t>(filled), '#')
              << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << done_ << '/'
              << total_ << ' ' << unit_ << std::flush;
    drawn_ = true;
}

void ProgressBar::clear() {
    if (!drawn_) return;
    std::cerr << "\r\033[K" << std::flush;  // back to the start, erase to the end of the line
    drawn_ = false;
}

void ProgressBar::finish() {
    clear();
    shown_ = false;
}

}  // namespace sl::cli
