#pragma once

#include "engine/engine_export.h"

namespace veltaro::cloud {

// The work of the Argon2id hash that a new local profile's password gets, for the whole
// process. Interactive is the one for users; test processes lower it wherever the hashing is
// not what they test. A stored hash keeps its own cost, so either setting checks every hash.
enum class PasswordHashCost { Interactive, Minimal };
VELTARO_ENGINE_EXPORT void setPasswordHashCost(PasswordHashCost cost);
VELTARO_ENGINE_EXPORT PasswordHashCost passwordHashCost();

} // namespace veltaro::cloud
