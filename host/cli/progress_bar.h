// A one-line progress bar on standard error, "[#######.............]  12/64 seeds", drawn only
// when standard error is a terminal: scripts and logs get nothing from it.
#pragma once

#include <string>

namespace sl::cli {

// Whether standard error is a terminal (not a file or a pipe).
bool stderrIsTerminal();

class ProgressBar {
public:
    ProgressBar(int total, std::string unit, bool shown);

    void update(int done);  // redraws with `done` of the total ended
    void clear();           // wipes the line, so other text can be printed in its place
    void redraw();          // draws it again after clear()
    void finish();          // wipes it for good

private:
    int total_;
    int done_ = 0;
    std::string unit_;
    bool shown_;
    bool drawn_ = false;
};

}  // namespace sl::cli
