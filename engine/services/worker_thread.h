#pragma once

#include "engine/engine_export.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace veltaro {

// Runs work on a thread of its own and resumes the caller when it is done. Waiting on the
// thread's finished signal can miss it when the work ends before the wait begins; the result
// is carried by a future instead, which reports completion however early it came.
VELTARO_ENGINE_EXPORT QCoro::Task<void> runOnWorkerThread(std::function<void()> work);

} // namespace veltaro
