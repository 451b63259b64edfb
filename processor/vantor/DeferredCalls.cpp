/*
 * Running a posted call and ending the calls take the same mutex, so ending waits for a call in
 * progress. A posted call keeps only a weak pointer, so it does nothing once the guard is gone.
 */
#include "vantor/DeferredCalls.h"

namespace vantor
{
void DeferredCalls::endGuard (Guard& guard)
{
    const std::lock_guard<std::mutex> lock (guard.mutex);
    guard.alive = false;
}

void DeferredCalls::postGuarded (const std::shared_ptr<Guard>& guard, std::function<void()> call)
{
    juce::MessageManager::callAsync ([call = std::move (call), weak = std::weak_ptr<Guard> (guard)]
    {
        const auto locked = weak.lock();
        if (locked == nullptr)
            return;

        const std::lock_guard<std::mutex> lock (locked->mutex);
        if (locked->alive)
            call();
    });
}
} // namespace vantor
