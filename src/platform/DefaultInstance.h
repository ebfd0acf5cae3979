// The one default instance of a window: created on first use, and gone when unloaded, so the next
// use loads it fresh.
#pragma once

#include <QPointer>
#include <QWidget>

// Every kind of default instance made so far, so all of them can be unloaded at once.
void RegisterDefaultInstanceUnloader(void (*unload)());
// Destroys every loaded default instance (the tests start each case from none).
void UnloadAllDefaultInstances();

template <typename T>
class DefaultInstance {
public:
    static T* get()
    {
        if (!s_instance) {
            static const bool registered = (RegisterDefaultInstanceUnloader(&DefaultInstance::unload), true);
            Q_UNUSED(registered);
            s_instance = new T();
        }
        return s_instance;
    }
    static bool loaded() { return !s_instance.isNull(); }
    static T* ifLoaded() { return s_instance.data(); }
    // Destroys the instance now; a window that unloads itself from its own handler should use
    // deleteLater through unloadLater().
    static void unload() { delete s_instance.data(); }
    static void unloadLater()
    {
        if (s_instance) {
            s_instance->hide();
            s_instance->deleteLater();
            s_instance = nullptr;
        }
    }

private:
    static inline QPointer<T> s_instance;
};
