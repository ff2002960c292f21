/*
 * Declares the registration entry point against a forward-declared registrar, without engine
 * headers.
 */
#pragma once

namespace veltaro::engine {
class PluginRegistrar;
}

// Cloud authentication plug-in.
void FirebaseAuthPluginCApiRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar);
