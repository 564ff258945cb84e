/* The "SP" suites: block memory and plug-in access. */
#ifndef STORMLACE_SDK_SL_SUITES_SP_H
#define STORMLACE_SDK_SL_SUITES_SP_H

#include "sl_types.h"

#define SL_BLOCKS_SUITE "SP Blocks Suite"
#define SL_BLOCKS_SUITE_VERSION 2
typedef struct SLBlocksSuiteV2 {
    /* Allocate `size` bytes (zeroed) under `debugName` (copied) into *block; '!MEM' or -108 and
     * *block = null on failure. The caller owns the block until FreeBlock. */
    SLErr(SLAPI* AllocateBlock)(size_t size, const char* debugName, void** block);
    /* Free a block from AllocateBlock; a block not from this host (or freed twice) answers
     * SL_ERR_BAD_HANDLE and is left alone. Null is accepted and does nothing. */
    SLErr(SLAPI* FreeBlock)(void* block);
    /* Resize a block (contents kept up to the smaller size) into *newBlock; on failure the old
     * block stays valid and *newBlock = null. */
    SLErr(SLAPI* ReallocateBlock)(void* block, size_t newSize, const char* debugName,
                                  void** newBlock);
} SLBlocksSuiteV2;

#define SL_ACCESS_SUITE "SP Access Suite"
#define SL_ACCESS_SUITE_VERSION 3
typedef struct SLAccessSuiteV3 {
    /* The plug-in's file name (host-owned, valid while the plug-in is loaded) into *name. */
    SLErr(SLAPI* GetPluginFileName)(SLPluginRef plugin, const char** name);
    /* Non-zero in *loaded while the plug-in's code is loaded. */
    SLErr(SLAPI* IsPluginLoaded)(SLPluginRef plugin, SLBool* loaded);
} SLAccessSuiteV3;

#endif
