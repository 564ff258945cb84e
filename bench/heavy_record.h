// The benchmarks' heavy record: 700 line sets of mixed shapes with colour modes, random
// opacity, curves, angles and a mirrored tile (about 8,400 objects), made from the plug-in's
// default record the way `stormlace generate --set` changes it, checked against its dialog.
#pragma once

#include "session/live_dialog.h"
#include "session/session_error.h"
#include "stormlace_params.h"

namespace stormlace::bench {

sl::host::SessionResult<FilterParams> heavyRecord(const sl::host::LiveDialog& dialog);

}  // namespace stormlace::bench
