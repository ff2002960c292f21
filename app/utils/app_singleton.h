#pragma once

// The single app-wide instance of a store or service, created on first use and kept for the
// life of the process.
//
//   Preferences &Preferences::instance() { return AppSingleton<Preferences>::instance(); }
//
// The object is never destroyed or replaced: QML engines keep the pointer that a singleton's
// create() handed them, and connections and coroutines hold on to it, so a reset for tests
// brings its state back to a fresh start in place. A type with state declares
// `void resetState()` (which may stay private, with `friend class AppSingleton<T>;`); one
// without it holds nothing that a test could leave behind. A type with a private constructor
// befriends AppSingleton<T> the same way.

namespace app_singleton_detail {
// Adds a reset to the registry, in creation order: a singleton that another one uses while
// it is created is registered, and so reset, before it.
void registerReset(void (*reset)());
} // namespace app_singleton_detail

// Resets every single instance created so far, in the order they were created (tests: the
// temporary-folder fixture calls it after pointing the folders at its own).
void resetAllForTests();

template <class T>
class AppSingleton {
public:
    static T &instance()
    {
        // Never deleted: no destruction order at exit, no dangling pointer in QML.
        static T *const object = [] {
            T *created = new T();
            app_singleton_detail::registerReset(&reset);
            return created;
        }();
        return *object;
    }

    // This one instance back to a fresh start.
    static void reset()
    {
        if constexpr (requires(T &t) { t.resetState(); })
            instance().resetState();
    }
};
