/*
 * Keeps one process-wide setting in an atomic, so threads may read and change it without a data
 * race.
 */
#include "engine/services/password_hash_cost.h"

#include <atomic>

namespace veltaro::cloud {

namespace {

std::atomic<PasswordHashCost> g_passwordHashCost{PasswordHashCost::Interactive};

} // namespace

void setPasswordHashCost(PasswordHashCost cost)
{
    g_passwordHashCost.store(cost);
}

PasswordHashCost passwordHashCost()
{
    return g_passwordHashCost.load();
}

} // namespace veltaro::cloud
