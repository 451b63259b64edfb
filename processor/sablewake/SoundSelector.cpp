#include "sablewake/SoundSelector.h"
#include "vantor/PlatformFiles.h"
#include "vantor/SoundFileDecoder.h"

namespace sablewake
{
namespace
{
// Only an absolute path names a file: anything else would be read relative to whatever
// folder the host happens to run in. A state saved on another system may hold a path of
// that system's form, which names no file here. A folder is no file; whatever else is there
// (a FIFO, say) goes to the loader, which opens regular files only and reports the rest as
// unreadable.
bool isExistingFile (const juce::String& path)
{
    if (! vantor::isAbsoluteFilePath (path))
        return false;
    const juce::File file (path);
    return file.exists() && ! file.isDirectory();
}

// The loader job: decode on the loader thread and build the sample with its overview.
std::shared_ptr<vantor::SampleData> buildSample (const juce::String& path, juce::String& error)
{
    auto decoded = vantor::decodeSoundFile (juce::File (path));
    if (! decoded.succeeded())
    {
        error = decoded.error;
        return nullptr;
    }

    auto sample = std::make_shared<vantor::SampleData>();
    sample->buffer = std::move (decoded.audio);
    sample->sampleRate = decoded.sampleRate;
    sample->path = path;
    sample->name = decoded.name;
    sample->buildOverview();
    return sample;
}
} // namespace

SoundSelector::SoundSelector (vantor::SampleSlot& s, const vantor::DeferredCalls& deferred, std::function<void()> onChanged)
    : slot (s), changed (std::move (onChanged)), calls (deferred)
{
}

void SoundSelector::select (const SoundRef& newRef)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        apply (newRef);
        return;
    }

    // A host thread (program change, state restore): the reference counts at once, so a
    // state saved meanwhile holds it; the samples change hands on the message thread.
    juce::uint64 selection = 0;
    {
        const juce::ScopedLock scoped (lock);
        ref = newRef;
        selection = ++latest;
    }

    calls.post ([this, newRef, selection]
    {
        {
            const juce::ScopedLock scoped (lock);
            if (latest != selection)
                return; // a later selection was recorded and runs (or ran) on its own
        }
        apply (newRef);
    });
}

void SoundSelector::apply (const SoundRef& newRef)
{
    juce::uint64 selection = 0;
    {
        const juce::ScopedLock scoped (lock);
        ref = newRef;
        selection = ++latest;
    }

    if (newRef.sound == loadedId)
    {
        changed();
        return;
    }

    loadedId = newRef.sound;
    owner = selection;
    errorText = {};
    loading = false;

    if (newRef.sound.isEmpty())
    {
        slot.set (nullptr);
    }
    else if (soundids::isGenerated (newRef.sound))
    {
        auto sample = generated->get (soundids::generatedId (newRef.sound));
        if (sample == nullptr)
            errorText = "Unknown generated sound";
        slot.set (std::move (sample));
    }
    else if (isExistingFile (newRef.sound))
    {
        // The previous sample plays on until the result arrives.
        loading = true;
        startFileLoad (newRef.sound, selection);
    }
    else
    {
        errorText = "File not found: " + soundids::fileNameOf (newRef.sound);
        slot.set (nullptr);
    }

    changed();
}

void SoundSelector::startFileLoad (const juce::String& path, juce::uint64 selection)
{
    if (loader == nullptr)
        loader = std::make_unique<juce::SharedResourcePointer<SoundLoader>>();

    // The job holds the deferred calls' guard, not the selector: `this` only travels back
    // to the message thread, where the call runs only while the selector exists.
    (*loader)->queue ([this, path, selection, post = calls.poster()]
    {
        juce::String error;
        auto sample = buildSample (path, error);

        post ([this, sample = std::move (sample), error, selection]() mutable
        {
            install (std::move (sample), error, selection);
        });
    });
}

void SoundSelector::install (std::shared_ptr<vantor::SampleData> sample, const juce::String& error,
                             juce::uint64 selection)
{
    // A later selection owns the slot and `loading`: this result is stale.
    if (selection != owner)
        return;

    loading = false;
    if (sample == nullptr)
        errorText = error;
    slot.set (std::move (sample));
    changed();
}

SoundRef SoundSelector::current() const
{
    const juce::ScopedLock scoped (lock);
    return ref;
}
} // namespace sablewake
