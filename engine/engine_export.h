/*
 * Exports marked symbols when building the engine, imports them otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(VELTARO_ENGINE_BUILD)
#define VELTARO_ENGINE_EXPORT Q_DECL_EXPORT
#else
#define VELTARO_ENGINE_EXPORT Q_DECL_IMPORT
#endif
