/* Messages between the host and a plug-in, and the entry point every plug-in exports. */
#ifndef STORMLACE_SDK_SL_PLUGIN_H
#define STORMLACE_SDK_SL_PLUGIN_H

#include "sl_types.h"

/* Callers and selectors. The plug-in compares them only through SLBasicSuite.IsEqual. */
#define SL_CALLER_ACCESS "SP Access"
#define SL_SELECTOR_UNLOAD "Unload"
#define SL_SELECTOR_RELOAD "Reload"
#define SL_CALLER_INTERFACE "SP Interface"
#define SL_SELECTOR_STARTUP "Startup"
#define SL_SELECTOR_ABOUT "About"
#define SL_SELECTOR_SHUTDOWN "Shutdown"
#define SL_CALLER_MENU "AI Menu"
#define SL_SELECTOR_GO "AI Go"
#define SL_SELECTOR_UPDATE "AI Update"
#define SL_CALLER_FILTER "AI Filter"
#define SL_SELECTOR_GET_PARAMETERS "AI Get Parameters"

/* The basic suite of every message; valid for the duration of that message only. */
typedef struct SLBasicSuite {
    /* Acquire suite `name` at `version` into *suite. Unknown name or version: 'S!Fd' and
     * *suite = null. Every successful acquire must be matched by one ReleaseSuite. */
    SLErr(SLAPI* AcquireSuite)(const char* name, int32_t version, const void** suite);
    /* Release one acquisition of `name` at `version`; 'S!Fd' for a suite never acquired. */
    SLErr(SLAPI* ReleaseSuite)(const char* name, int32_t version);
    /* Non-zero when the two zero-terminated strings are equal (null equals nothing). */
    SLBool(SLAPI* IsEqual)(const char* a, const char* b);
} SLBasicSuite;

#define SL_CHECK_WORD SL_FOURCC('S', 'P', 'C', 'K')

/* Every message starts with this record. */
typedef struct SLMessageData {
    int32_t checkWord;    /* SL_CHECK_WORD; not read by plug-ins */
    SLPluginRef self;     /* passed to every host call that names the plug-in */
    void* globals;        /* kept by the host for the plug-in while its code is unloaded */
    SLBasicSuite* basic;  /* the basic suite of this message */
} SLMessageData;

/* "SP Access", "SP Interface" and "AI Menu" messages carry only the common record. */
typedef struct SLAccessMessage {
    SLMessageData d;
} SLAccessMessage;

typedef struct SLInterfaceMessage {
    SLMessageData d;
} SLInterfaceMessage;

typedef struct SLMenuMessage {
    SLMessageData d;
    SLMenuItemHandle menuItem; /* the item chosen */
} SLMenuMessage;

/* "AI Filter" messages. */
typedef struct SLFilterMessage {
    SLMessageData d;
    SLFilterHandle filter;  /* the filter chosen */
    SLMemHandle parameters; /* the filter's parameter record; null until the plug-in makes one.
                               The plug-in allocates it (AI MdMemory Suite) and stores it here;
                               from then on the host owns and keeps it with the filter. */
} SLFilterMessage;

/* The one export of a plug-in. Returns 0, a host code, or a four-character code
 * ('STOP' = the user cancelled). Never lets an exception escape. */
typedef SLErr(SLAPI* SLPluginMainProc)(const char* caller, const char* selector, void* message);
#define SL_PLUGIN_ENTRY_NAME "PluginMain"

#endif
