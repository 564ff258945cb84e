/* Everything of the host interface in one include. */
#ifndef STORMLACE_SDK_SL_SDK_H
#define STORMLACE_SDK_SL_SDK_H
#include "sl_types.h"
#include "sl_plugin.h"
#include "sl_suites_sp.h"
#include "sl_suites_ai.h"
#include "sl_suites_adm.h"
#endif
