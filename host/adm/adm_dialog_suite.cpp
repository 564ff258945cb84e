// The "ADM Basic Suite" and "ADM Dialog Suite": alerts and list strings, modal dialogs.
#include <cstdint>
#include <optional>

#include "adm/adm_suites_internal.h"

namespace sl::host::adm_detail {

namespace {

// Null both when no dialog manager is set and when the reference does not resolve, so callers that
// answer BAD_HANDLE report the two cases alike.
Dialog* dialogOf(SLDialogRef ref) {
    DialogManager* m = manager();
    return m ? m->dialog(ref) : nullptr;
}

// ---- ADM Basic Suite -------------------------------------------------------------------------

SLErr SLAPI basicGetIndexString(SLPluginRef plugin, int32_t listId, int32_t index, char* buffer,
                                int32_t maxLength) {
    return slGuard([&]() -> SLErr {
        DialogManager* m = manager();
        if (!m) {
            // Without a manager there is no indexString() to empty the buffer, so it is done here.
            // The test is >= 0, not > 0: a maxLength of 0 still writes the terminator, so the
            // buffer must hold at least one byte even then.
            if (buffer && maxLength >= 0) buffer[0] = '\0';
            return SL_ERR_BAD_STATE;
        }
        return m->indexString(plugin, listId, index, buffer, maxLength);
    });
}

SLErr SLAPI basicMessageAlert(const char* text) {
    return slGuard([&]() -> SLErr {
        DialogManager* m = manager();
        return m ? m->messageAlert(text) : SL_ERR_BAD_STATE;
    });
}

SLErr SLAPI basicBeep() {
    return slGuard([&]() -> SLErr {
        DialogManager* m = manager();
        return m ? m->beep() : SL_ERR_BAD_STATE;
    });
}

}  // namespace

// Defined outside the unnamed namespace because other files refer to the table; the extern
// declaration in the internal header gives this const object external linkage.
const SLADMBasicSuiteV2 kBasicSuite = {basicGetIndexString, basicMessageAlert, basicBeep};

namespace {

// ---- ADM Dialog Suite ------------------------------------------------------------------------

int32_t SLAPI dialogModal(SLPluginRef plugin, const char* name, int32_t dialogId, int32_t style,
                          SLDialogInitProc initProc, SLUserData userData) {
    // Blocks until the dialog has ended. -1 covers no manager, an exception, resources or a
    // template that were not found, and an init procedure that reported an error, so a plug-in
    // cannot tell these apart.
    return slGuardValue<int32_t>(-1, [&]() -> int32_t {
        DialogManager* m = manager();
        return m ? m->modal(plugin, name, dialogId, style, initProc, userData) : -1;
    });
}

SLUserData SLAPI dialogGetUserData(SLDialogRef ref) {
    return slGuardValue<SLUserData>(nullptr, [&]() -> SLUserData {
        Dialog* d = dialogOf(ref);
        // A null answer means either a dead reference or user data that is null.
        return d ? d->userData() : nullptr;
    });
}

SLErr SLAPI dialogSetUserData(SLDialogRef ref, SLUserData userData) {
    return slGuard([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        if (!d) return SL_ERR_BAD_HANDLE;
        d->setUserData(userData);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI dialogGetBoundsRect(SLDialogRef ref, SLRect* bounds) {
    return slGuard([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        // The reference is checked before the pointer, so a call with both wrong answers
        // BAD_HANDLE.
        if (!d) return SL_ERR_BAD_HANDLE;
        if (!bounds) return SL_ERR_BAD_PARAMETER;
        *bounds = d->bounds();
        return SL_ERR_NONE;
    });
}

SLErr SLAPI dialogSetBoundsRect(SLDialogRef ref, const SLRect* bounds) {
    return slGuard([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        if (!d) return SL_ERR_BAD_HANDLE;
        if (!bounds) return SL_ERR_BAD_PARAMETER;
        d->setBounds(*bounds);
        // Records that the plug-in chose the position itself. dialogSetSize() leaves this mark
        // alone because it keeps the top-left corner.
        d->markPlacedByPlugin();
        return SL_ERR_NONE;
    });
}

SLErr SLAPI dialogSetSize(SLDialogRef ref, int32_t width, int32_t height) {
    return slGuard([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        if (!d) return SL_ERR_BAD_HANDLE;
        if (width < 0 || height < 0) return SL_ERR_BAD_PARAMETER;
        SLRect r = d->bounds();
        // The sums are made in 64 bits so that the test itself cannot overflow. With left
        // 2147483000 and width 1000 the right edge would be 2147484000, above INT32_MAX, and the
        // size is refused. Width and height are not negative here, so the 32-bit sums below cannot
        // underflow either.
        if (int64_t{r.left} + width > INT32_MAX || int64_t{r.top} + height > INT32_MAX) {
            return SL_ERR_OUT_OF_RANGE;
        }
        r.right = r.left + width;
        r.bottom = r.top + height;
        d->setBounds(r);
        return SL_ERR_NONE;
    });
}

SLItemRef SLAPI dialogGetItem(SLDialogRef ref, int32_t itemId) {
    return slGuardValue<SLItemRef>(nullptr, [&]() -> SLItemRef {
        Dialog* d = dialogOf(ref);
        Item* item = d ? d->item(itemId) : nullptr;
        return item ? item->ref() : nullptr;
    });
}

SLItemRef SLAPI dialogCreateItem(SLDialogRef ref, int32_t itemId, const char* itemType,
                                 const SLRect* bounds, SLItemInitProc initProc,
                                 SLUserData userData) {
    return slGuardValue<SLItemRef>(nullptr, [&]() -> SLItemRef {
        Dialog* d = dialogOf(ref);
        // A closing dialog still resolves while its destroy procedure runs, but it takes no new
        // items.
        if (!d || !itemType || !bounds || d->closing()) return nullptr;
        std::optional<ItemKind> kind = creatableKind(itemType);
        if (!kind) return nullptr;
        // manager() needs no null test here: the dialog was resolved through it.
        Item* item = manager()->createItem(*d, itemId, *kind, *bounds, initProc, userData);
        return item ? item->ref() : nullptr;
    });
}

SLErr SLAPI dialogEndModal(SLDialogRef ref, int32_t itemId) {
    return slGuard([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        if (!d) return SL_ERR_BAD_HANDLE;
        // dialogGetModalResult() answers 0 for a dead reference, so 0 is not accepted as the
        // result of a run.
        if (itemId == 0) return SL_ERR_BAD_PARAMETER;
        if (d->closing()) return SL_ERR_BAD_STATE;
        // This only marks the dialog as ended; the modal call returns later, once control is back
        // in DialogManager::modal(). Called from the init procedure, it keeps the front end from
        // running at all.
        manager()->endModal(*d, itemId);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI dialogSetDestroyProc(SLDialogRef ref, SLDialogDestroyProc proc) {
    return slGuard([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        if (!d) return SL_ERR_BAD_HANDLE;
        // close() takes the destroy procedure once, right after marking the dialog as closing, so
        // one set later would not be called.
        if (d->closing()) return SL_ERR_BAD_STATE;
        d->setDestroyProc(proc);
        return SL_ERR_NONE;
    });
}

// Still answers inside the destroy procedure, because the result is decided before close() runs.
// After the modal call has returned the reference is dead and the answer is 0.
int32_t SLAPI dialogGetModalResult(SLDialogRef ref) {
    return slGuardValue<int32_t>(0, [&]() -> int32_t {
        Dialog* d = dialogOf(ref);
        return d ? d->result() : 0;
    });
}

}  // namespace

// The entries are matched to the suite's members by position, so their order has to follow
// SLADMDialogSuiteV3.
const SLADMDialogSuiteV3 kDialogSuite = {
    dialogModal,         dialogGetUserData,    dialogSetUserData,    dialogGetBoundsRect,
    dialogSetBoundsRect, dialogSetSize,        dialogGetItem,        dialogCreateItem,
    dialogEndModal,      dialogSetDestroyProc, dialogGetModalResult,
};

}  // namespace sl::host::adm_detail
