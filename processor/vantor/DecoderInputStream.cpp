#include "vantor/DecoderInputStream.h"

namespace vantor
{
DecoderInputStream::DecoderInputStream (std::unique_ptr<juce::InputStream> s) : source (std::move (s))
{
    jassert (source != nullptr);
}

bool DecoderInputStream::stopping() noexcept
{
    return juce::Thread::currentThreadShouldExit();
}

juce::int64 DecoderInputStream::getTotalLength()
{
    return source->getTotalLength();
}

bool DecoderInputStream::isExhausted()
{
    if (stopping() || source->isExhausted())
    {
        pastTheEnd = true;
        return true;
    }
    return false;
}

int DecoderInputStream::read (void* destBuffer, int maxBytesToRead)
{
    if (maxBytesToRead <= 0)
        return 0;

    const int got = stopping() ? 0 : source->read (destBuffer, maxBytesToRead);
    if (got <= 0)
        pastTheEnd = true;
    return juce::jmax (got, 0);
}

juce::int64 DecoderInputStream::getPosition()
{
    return source->getPosition();
}

bool DecoderInputStream::setPosition (juce::int64 newPosition)
{
    return source->setPosition (newPosition);
}
} // namespace vantor
