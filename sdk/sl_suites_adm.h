/* The dialog manager ("ADM") suites. A dialog and its items live for one modal run; their
 * references are valid from creation until the run ends. Procedures that the plug-in attaches
 * are called synchronously on the host's user-interface thread. */
#ifndef STORMLACE_SDK_SL_SUITES_ADM_H
#define STORMLACE_SDK_SL_SUITES_ADM_H

#include "sl_types.h"

typedef struct SLDialogOpaque* SLDialogRef;
typedef struct SLItemOpaque* SLItemRef;
typedef struct SLListOpaque* SLListRef;
typedef struct SLEntryOpaque* SLEntryRef;
typedef struct SLNotifierOpaque* SLNotifierRef; /* valid during the notify call only */
typedef struct SLTrackerOpaque* SLTrackerRef;   /* valid during the track call only */
typedef void* SLUserData;

/* Item types, created by name. */
#define SL_ITEM_SPIN_EDIT "ADM Spin Edit Type"
#define SL_ITEM_TEXT_CHECK_BOX "ADM Text Check Box Type"
#define SL_ITEM_POPUP_LIST "ADM Popup List Type"
#define SL_ITEM_TEXT_STATIC "ADM Text Static Type"
#define SL_ITEM_PICTURE_PUSH_BUTTON "ADM Picture Push Button Type"
#define SL_ITEM_TEXT_PUSH_BUTTON "ADM Text Push Button Type"

/* Notification types. */
#define SL_NOTIFY_USER_CHANGED "ADM User Changed Notifier"

#define SL_DIALOG_MODAL 0
#define SL_ITEM_OK 1     /* the accept action; the dialog manager supplies it if no item 1 */
#define SL_ITEM_CANCEL 2 /* the cancel item */

#define SL_FONT_DEFAULT 0
#define SL_FONT_DIALOG_BOLD 5
#define SL_UNITS_NONE 0

/* Modifier and button bits of a tracking event. */
#define SL_MODIFIER_SHIFT 0x01
#define SL_MODIFIER_CONTROL 0x02
#define SL_MODIFIER_ALT 0x04
#define SL_MODIFIER_BUTTON_DOWN 0x20 /* the primary mouse button is held */

/* Init procedure of a dialog or item: called once after creation; result 0 = success. */
typedef SLErr(SLAPI* SLDialogInitProc)(SLDialogRef dialog);
typedef SLErr(SLAPI* SLItemInitProc)(SLItemRef item);
/* Called when the dialog is about to close (after the result is known, items still valid). */
typedef void(SLAPI* SLDialogDestroyProc)(SLDialogRef dialog);
/* Notify procedure of an item; the user's changes notify, code's do not. */
typedef void(SLAPI* SLItemNotifyProc)(SLItemRef item, SLNotifierRef notifier);
/* Track procedure of an item: called for each mouse event on it; result true = handled. */
typedef SLBool(SLAPI* SLItemTrackProc)(SLItemRef item, SLTrackerRef tracker);

#define SL_ADM_BASIC_SUITE "ADM Basic Suite"
#define SL_ADM_BASIC_SUITE_VERSION 2
typedef struct SLADMBasicSuiteV2 {
    /* String `index` of the plug-in's string list `listId` into `buffer` (at most maxLength
     * characters plus a terminating zero). A missing string gives "" and NOT_FOUND. */
    SLErr(SLAPI* GetIndexString)(SLPluginRef plugin, int32_t listId, int32_t index, char* buffer,
                                 int32_t maxLength);
    /* Show a modal message alert with `text` (copied); returns when the user dismisses it. */
    SLErr(SLAPI* MessageAlert)(const char* text);
    SLErr(SLAPI* Beep)(void);
} SLADMBasicSuiteV2;

#define SL_ADM_DIALOG_SUITE "ADM Dialog Suite"
#define SL_ADM_DIALOG_SUITE_VERSION 3
typedef struct SLADMDialogSuiteV3 {
    /* Run dialog resource `dialogId` of `plugin` modally: create it from the resource, call
     * `initProc`, run until accepted (result 1) or cancelled (result 2, or the id of the item
     * that ended it). The dialog and its items are destroyed before Modal returns. An unknown
     * resource answers -1 without calling initProc. */
    int32_t(SLAPI* Modal)(SLPluginRef plugin, const char* name, int32_t dialogId, int32_t style,
                          SLDialogInitProc initProc, SLUserData userData);
    SLUserData(SLAPI* GetUserData)(SLDialogRef dialog); /* result: the data given to Modal */
    SLErr(SLAPI* SetUserData)(SLDialogRef dialog, SLUserData userData);
    /* Dialog rectangle on the screen (left, top, right, bottom in pixels). */
    SLErr(SLAPI* GetBoundsRect)(SLDialogRef dialog, SLRect* bounds);
    SLErr(SLAPI* SetBoundsRect)(SLDialogRef dialog, const SLRect* bounds);
    /* Keep the top-left corner, make the dialog width x height pixels. */
    SLErr(SLAPI* SetSize)(SLDialogRef dialog, int32_t width, int32_t height);
    SLItemRef(SLAPI* GetItem)(SLDialogRef dialog, int32_t itemId); /* result: null if none */
    /* New item `itemId` of type `itemType` at `bounds` (dialog pixels); visible, enabled,
     * value 0. Result: the item, null for an unknown type or a duplicate id. */
    SLItemRef(SLAPI* CreateItem)(SLDialogRef dialog, int32_t itemId, const char* itemType,
                                 const SLRect* bounds, SLItemInitProc initProc,
                                 SLUserData userData);
    /* End the modal run with `itemId` as its result once the current procedure returns. */
    SLErr(SLAPI* EndModal)(SLDialogRef dialog, int32_t itemId);
    /* Procedure called once as the dialog closes, with the result already decided. */
    SLErr(SLAPI* SetDestroyProc)(SLDialogRef dialog, SLDialogDestroyProc proc);
    int32_t(SLAPI* GetModalResult)(SLDialogRef dialog); /* result: 0 while still open */
} SLADMDialogSuiteV3;

#define SL_ADM_ITEM_SUITE "ADM Item Suite"
#define SL_ADM_ITEM_SUITE_VERSION 4
typedef struct SLADMItemSuiteV4 {
    SLErr(SLAPI* SetTrackProc)(SLItemRef item, SLItemTrackProc proc);
    /* The dialog manager's own handling of a mouse event; result: handled. */
    SLBool(SLAPI* DefaultTrack)(SLItemRef item, SLTrackerRef tracker);
    SLErr(SLAPI* SetNotifyProc)(SLItemRef item, SLItemNotifyProc proc);
    /* The dialog manager's own handling of a notification (a push button with the id of the
     * cancel item ends the dialog here; a popup takes its chosen entry). */
    SLErr(SLAPI* DefaultNotify)(SLItemRef item, SLNotifierRef notifier);
    /* Run the item's notify procedure (or DefaultNotify) synchronously with a notification of
     * `notifierType`, as if the user had acted. */
    SLErr(SLAPI* SendNotify)(SLItemRef item, const char* notifierType);
    SLDialogRef(SLAPI* GetDialog)(SLItemRef item); /* result: owning dialog */
    SLListRef(SLAPI* GetList)(SLItemRef item);     /* result: a popup's list, else null */
    int32_t(SLAPI* GetID)(SLItemRef item);         /* result: item number, 0 for a bad item */
    SLErr(SLAPI* Show)(SLItemRef item, SLBool show);
    SLBool(SLAPI* IsVisible)(SLItemRef item);
    SLErr(SLAPI* Enable)(SLItemRef item, SLBool enable);
    SLBool(SLAPI* IsEnabled)(SLItemRef item);
    SLErr(SLAPI* SetFont)(SLItemRef item, int32_t font); /* SL_FONT_* */
    int32_t(SLAPI* GetFont)(SLItemRef item);
    SLErr(SLAPI* SetText)(SLItemRef item, const char* text); /* copied */
    /* Zero-terminated text into `text` (at most size bytes); result: its full length. */
    int32_t(SLAPI* GetText)(SLItemRef item, char* text, int32_t size);
    SLErr(SLAPI* SetUnits)(SLItemRef item, int32_t units);
    SLErr(SLAPI* SetPrecision)(SLItemRef item, int32_t decimals);
    /* Values. Setting from code never notifies; spin fields clamp into their range. */
    SLErr(SLAPI* SetBooleanValue)(SLItemRef item, SLBool value);
    SLBool(SLAPI* GetBooleanValue)(SLItemRef item);
    SLErr(SLAPI* SetIntValue)(SLItemRef item, int32_t value);
    int32_t(SLAPI* GetIntValue)(SLItemRef item);
    SLErr(SLAPI* SetFloatValue)(SLItemRef item, SLReal value);
    SLReal(SLAPI* GetFloatValue)(SLItemRef item);
    SLErr(SLAPI* SetMinIntValue)(SLItemRef item, int32_t value);
    SLErr(SLAPI* SetMaxIntValue)(SLItemRef item, int32_t value);
    SLErr(SLAPI* SetMinFloatValue)(SLItemRef item, SLReal value);
    SLErr(SLAPI* SetMaxFloatValue)(SLItemRef item, SLReal value);
    int32_t(SLAPI* GetMinIntValue)(SLItemRef item);
    int32_t(SLAPI* GetMaxIntValue)(SLItemRef item);
    SLReal(SLAPI* GetMinFloatValue)(SLItemRef item);
    SLReal(SLAPI* GetMaxFloatValue)(SLItemRef item);
} SLADMItemSuiteV4;

#define SL_ADM_ICON_SUITE "ADM Icon Suite"
#define SL_ADM_ICON_SUITE_VERSION 1
typedef struct SLADMIconSuiteV1 {
    /* Non-zero in *exists when the plug-in has an icon group resource `iconId`. */
    SLErr(SLAPI* HasIcon)(SLPluginRef plugin, int32_t iconId, SLBool* exists);
} SLADMIconSuiteV1;

#define SL_ADM_NOTIFIER_SUITE "ADM Notifier Suite"
#define SL_ADM_NOTIFIER_SUITE_VERSION 1
typedef struct SLADMNotifierSuiteV1 {
    /* Result: non-zero when the notification is of `notifierType`. */
    SLBool(SLAPI* IsNotifierType)(SLNotifierRef notifier, const char* notifierType);
    SLItemRef(SLAPI* GetItem)(SLNotifierRef notifier); /* result: the notified item */
} SLADMNotifierSuiteV1;

#define SL_ADM_LIST_SUITE "ADM List Suite"
#define SL_ADM_LIST_SUITE_VERSION 1
typedef struct SLADMListSuiteV1 {
    /* New entry at `index` (0..count; later entries move down). Result: the entry, null for
     * an index outside 0..count. */
    SLEntryRef(SLAPI* InsertEntry)(SLListRef list, int32_t index);
    SLEntryRef(SLAPI* IndexEntry)(SLListRef list, int32_t index); /* result: null if none */
    SLEntryRef(SLAPI* GetActiveEntry)(SLListRef list); /* result: chosen entry, null if none */
    int32_t(SLAPI* NumberOfEntries)(SLListRef list);
} SLADMListSuiteV1;

#define SL_ADM_ENTRY_SUITE "ADM Entry Suite"
#define SL_ADM_ENTRY_SUITE_VERSION 2
typedef struct SLADMEntrySuiteV2 {
    SLErr(SLAPI* SetID)(SLEntryRef entry, int32_t id);
    int32_t(SLAPI* GetID)(SLEntryRef entry); /* result: the id, 0 for a bad entry */
    /* Select makes the entry the popup's active one (deselecting the others); from code it
     * does not notify. */
    SLErr(SLAPI* Select)(SLEntryRef entry, SLBool select);
    SLBool(SLAPI* IsSelected)(SLEntryRef entry);
    SLErr(SLAPI* SetText)(SLEntryRef entry, const char* text); /* copied */
    int32_t(SLAPI* GetText)(SLEntryRef entry, char* text, int32_t size); /* as Item GetText */
    int32_t(SLAPI* GetIndex)(SLEntryRef entry); /* result: position, -1 for a bad entry */
} SLADMEntrySuiteV2;

#define SL_ADM_TRACKER_SUITE "ADM Tracker Suite"
#define SL_ADM_TRACKER_SUITE_VERSION 1
typedef struct SLADMTrackerSuiteV1 {
    /* Pointer position of the current (or given) tracking event, in the pixels of document
     * view 0 (y down). A null tracker means the current event. */
    SLErr(SLAPI* GetPoint)(SLTrackerRef tracker, SLPoint* point);
    /* Result: modifier and button bits (SL_MODIFIER_*) of the current (or given) event. */
    uint32_t(SLAPI* GetModifiers)(SLTrackerRef tracker);
} SLADMTrackerSuiteV1;

#endif
