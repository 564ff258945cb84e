// The WebAssembly build's tests run under node, which starts the child: a WebAssembly program
// (its .js file) under node itself with the flags scripts/node-run.sh gives, anything else as
// it is. The environment is the caller's plus the setup's.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <string>

#include <unistd.h>

#include "support/child_process.h"

// What node runs for a job (a JSON object: argv, cwd, in, out, err, env): answers as runChild
// does. Evaluated by the module's JavaScript, where node's require is at hand.
constexpr const char* kSpawn =
    "(function (job) {\n"
    "    const childProcess = require('child_process');\n"
    "    const fs = require('fs');\n"
    "    let program = job.argv[0];\n"
    "    let args = job.argv.slice(1);\n"
    "    if (program.endsWith('.js')) {\n"
    "        args = ['--no-experimental-fetch', '--stack-size=4000', program].concat(args);\n"
    "        program = process.execPath;\n"
    "    }\n"
    "    const env = Object.assign({}, job.env);\n"
    "    if (!env.NODE_PATH) env.NODE_PATH = '/usr/share/nodejs';\n"
    "    let input, out, err;\n"
    "    try {\n"
    "        input = job.in ? fs.openSync(job.in, 'r') : 'ignore';\n"
    "        out = fs.openSync(job.out, 'w');\n"
    "        err = fs.openSync(job.err, 'w');\n"
    "    } catch (e) {\n"
    "        return -2;\n"
    "    }\n"
    "    const result = childProcess.spawnSync(program, args, {cwd: job.cwd, env: env,\n"
    "                                                          stdio: [input, out, err]});\n"
    "    for (const fd of [input, out, err]) if (typeof fd === 'number') fs.closeSync(fd);\n"
    "    if (result.error) return -2;\n"
    "    return result.status === null ? -1 : result.status;\n"
    "})";

namespace stormlace::cli_test {

int runChild(const std::vector<std::string>& argv, const std::string& folder,
             const std::string& outPath, const std::string& errPath, const ChildSetup& setup,
             std::string& error) {
    nlohmann::json job{{"argv", argv}, {"cwd", folder}, {"in", setup.inPath},
                       {"out", outPath}, {"err", errPath}, {"env", nlohmann::json::object()}};
    // The caller's environment as the C library holds it (setenv changes it, not node's).
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const size_t equals = text.find('=');
        if (equals != std::string::npos) job["env"][text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : setup.environment) job["env"][name] = value;
    const std::string script = std::string(kSpawn) + "(" + job.dump() + ")";
    const int status = emscripten_run_script_int(script.c_str());
    if (status == -2) error = "node could not start " + argv.at(0);
    return status;
}

}  // namespace stormlace::cli_test

#endif
