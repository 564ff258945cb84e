// The "ADM Tracker Suite", "ADM Notifier Suite" and "ADM Icon Suite": the pointer and
// notification events a track or notify proc sees, and the plug-in's icons.
#include <cstdint>

#include "adm/adm_suites_internal.h"

namespace sl::host::adm_detail {

namespace {

// ---- ADM Tracker Suite -----------------------------------------------------------------------

// The event a tracker query answers for: the given tracker, or with none the current event
// (the pointer's last state outside tracking). Null when a tracker is given but not live.
const MouseEvent* eventOf(SLTrackerRef ref) {
    DialogManager* m = manager();
    if (!m) return nullptr;
    if (ref) {
        const Tracker* t = m->tracker(ref);
        return t ? &t->event : nullptr;
    }
    const Tracker* current = m->currentTracker();
    return current ? &current->event : &m->pointer();
}

SLErr SLAPI trackerGetPoint(SLTrackerRef ref, SLPoint* point) {
    return slGuard([&]() -> SLErr {
        if (!manager()) return SL_ERR_BAD_STATE;
        const MouseEvent* event = eventOf(ref);
        if (!event) return SL_ERR_BAD_HANDLE;
        if (!point) return SL_ERR_BAD_PARAMETER;
        *point = event->point;
        return SL_ERR_NONE;
    });
}

uint32_t SLAPI trackerGetModifiers(SLTrackerRef ref) {
    return slGuardValue<uint32_t>(0, [&]() -> uint32_t {
        const MouseEvent* event = eventOf(ref);
        return event ? event->modifiers : 0u;
    });
}

}  // namespace

const SLADMTrackerSuiteV1 kTrackerSuite = {trackerGetPoint, trackerGetModifiers};

namespace {

// ---- ADM Notifier Suite ----------------------------------------------------------------------

SLBool SLAPI notifierIsType(SLNotifierRef ref, const char* notifierType) {
    return slGuardValue<SLBool>(0, [&]() -> SLBool {
        DialogManager* m = manager();
        const Notifier* n = m ? m->notifier(ref) : nullptr;
        return n && notifierType && n->type == notifierType ? 1 : 0;
    });
}

SLItemRef SLAPI notifierGetItem(SLNotifierRef ref) {
    return slGuardValue<SLItemRef>(nullptr, [&]() -> SLItemRef {
        DialogManager* m = manager();
        const Notifier* n = m ? m->notifier(ref) : nullptr;
        return n && n->item ? n->item->ref() : nullptr;
    });
}

}  // namespace

const SLADMNotifierSuiteV1 kNotifierSuite = {notifierIsType, notifierGetItem};

namespace {

// ---- ADM Icon Suite --------------------------------------------------------------------------

SLErr SLAPI iconHasIcon(SLPluginRef plugin, int32_t iconId, SLBool* exists) {
    return slGuard([&]() -> SLErr {
        DialogManager* m = manager();
        if (!m) {
            if (exists) *exists = 0;
            return SL_ERR_BAD_STATE;
        }
        return m->hasIcon(plugin, iconId, exists);
    });
}

}  // namespace

const SLADMIconSuiteV1 kIconSuite = {iconHasIcon};

}  // namespace sl::host::adm_detail
