#include "worker_pool.h"

#if defined(_WIN32)

#include <iostream>
#include <sstream>

#include "cli_error.h"

namespace sl::cli {

// Where there is no fork: one task after another, what each prints caught from the tool's streams.
void WorkerPool::run(int count) const {
    for (int index = 0; index < count; ++index) {
        if (index > 0 && restart) restart();
        std::ostringstream out, err;
        std::streambuf* const coutWas = std::cout.rdbuf(out.rdbuf());
        std::streambuf* const cerrWas = std::cerr.rdbuf(err.rdbuf());
        TaskOutcome outcome;
        outcome.status = exitStatusOf([&] { return task(index); });
        std::cout.rdbuf(coutWas);
        std::cerr.rdbuf(cerrWas);
        outcome.out = out.str();
        outcome.err = err.str();
        if (progress) progress(index + 1);
        if (done) done(index, outcome);
    }
}

}  // namespace sl::cli

#endif
