#pragma once
#include <juce_events/juce_events.h>
#include <functional>
#include <memory>
#include <mutex>

namespace vantor
{
// Calls posted to the message thread on behalf of an object that any thread may destroy.
// A call runs only while it holds the shared guard's mutex and finds the calls not ended;
// ending takes the same mutex, so it waits for a call running now and later ones do
// nothing. Destroying the DeferredCalls ends them.
// A `Scope` is held by a part of the owner that the calls reach: destroying the scope ends
// the owner's calls too, before that part is gone. A derived class declares such a part
// last, so its calls end before any of its members go, with no destructor of its own.
// Threads: post() and end() from any thread; the calls run on the message thread.
class DeferredCalls
{
    struct Guard
    {
        std::mutex mutex;
        bool alive = true;
    };

public:
    // Posts through the calls it was made from; copyable, and safe to keep past the owner
    // (a job on another thread hands its result back through one).
    class Poster
    {
    public:
        void operator() (std::function<void()> call) const { postGuarded (guard, std::move (call)); }

    private:
        friend class DeferredCalls;
        explicit Poster (std::shared_ptr<Guard> g) : guard (std::move (g)) {}
        std::shared_ptr<Guard> guard;
    };

    DeferredCalls() = default;
    ~DeferredCalls() { end(); }

    // Runs `call` on the message thread later, unless the calls have ended by then.
    void post (std::function<void()> call) const { postGuarded (guard, std::move (call)); }

    Poster poster() const { return Poster (guard); }

    // Ends the calls: one running now is waited for, later ones do nothing. Safe to call
    // more than once.
    void end() const { endGuard (*guard); }

    // Ends the calls it was made from when it is destroyed.
    class Scope
    {
    public:
        explicit Scope (const DeferredCalls& calls) : guard (calls.guard) {}
        ~Scope() { endGuard (*guard); }

        // Posts through the calls this scope belongs to.
        void post (std::function<void()> call) const { postGuarded (guard, std::move (call)); }
        Poster poster() const { return Poster (guard); }

    private:
        std::shared_ptr<Guard> guard;

        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

private:
    static void endGuard (Guard& guard);
    static void postGuarded (const std::shared_ptr<Guard>& guard, std::function<void()> call);

    std::shared_ptr<Guard> guard = std::make_shared<Guard>();

    JUCE_DECLARE_NON_COPYABLE (DeferredCalls)
};
} // namespace vantor
