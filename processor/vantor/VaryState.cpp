/*
 * Holds one vary slot per processor parameter index, up to 256. rebuild maps indices to continuous
 * ranged parameters, setRange and readFrom store clamped ranges, and activeCount counts the
 * positive ones so the clock can skip work while it is zero. modulate turns a value plus range
 * times offset into the sound's value. writeTo and readFrom move ranges and rate through a single
 * VARY child keyed by parameter ID.
 */
#include "vantor/VaryState.h"
#include <cmath>

namespace vantor
{
const juce::Identifier VaryState::treeType { "VARY" };
const juce::Identifier VaryState::rateProperty { "cv_rate" };

VaryState::VaryState() noexcept
{
    for (int i = 0; i < maxSlots; ++i)
    {
        range[i].store (0.0f, std::memory_order_relaxed);
        publishedOffset[i].store (0.0f, std::memory_order_relaxed);
    }
}

void VaryState::rebuild (juce::AudioProcessor& processor)
{
    const auto& params = processor.getParameters();
    // slots keeps one entry per parameter, even past maxSlots, so slot indices match parameter
    // indices; only the first 256 can be filled.
    slots.assign ((size_t) params.size(), nullptr);
    integerFlags.clear();

    for (int i = 0; i < params.size() && i < maxSlots; ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);

        // Bool and choice parameters stay null slots, so setRange ignores them and modulate passes
        // their values through.
        if (ranged == nullptr || dynamic_cast<juce::AudioParameterBool*> (ranged) != nullptr
            || dynamic_cast<juce::AudioParameterChoice*> (ranged) != nullptr)
            continue;

        slots[(size_t) i] = ranged;

        // Marks integer parameters so that modulate rounds their result to a whole number.
        if (dynamic_cast<juce::AudioParameterInt*> (ranged) != nullptr)
            integerFlags.setBit (i);
    }

    for (int i = 0; i < maxSlots; ++i)
    {
        range[i].store (0.0f, std::memory_order_relaxed);
        publishedOffset[i].store (0.0f, std::memory_order_relaxed);
    }

    // Every range was just cleared, so the count starts again from zero.
    activeCount.store (0);
}

int VaryState::indexOf (const juce::String& id) const
{
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] != nullptr && slots[i]->getParameterID() == id)
            return (int) i;

    return -1;
}

juce::RangedAudioParameter* VaryState::slot (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, (int) slots.size()) ? slots[(size_t) index] : nullptr;
}

void VaryState::updateActiveCount() noexcept
{
    int count = 0;

    for (int i = 0; i < numActiveSlots(); ++i)
        if (range[i].load (std::memory_order_relaxed) > 0.0f)
            ++count;

    activeCount.store (count);
}

void VaryState::setRange (int index, float newRange) noexcept
{
    // slot checks the index against all slots, but ranges exist only for the first 256, so both
    // checks are needed.
    if (slot (index) == nullptr || index >= maxSlots)
        return;

    // NaN would slip through a plain clamp and stick.
    const auto clamped = std::isfinite (newRange) ? juce::jlimit (0.0f, maxRange, newRange) : 0.0f;
    const auto old = range[index].exchange (clamped);

    // The count is redone only when a range crosses zero; a change between two positive ranges
    // leaves it as it is.
    if ((old > 0.0f) != (clamped > 0.0f))
        updateActiveCount();
}

float VaryState::getRange (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, maxSlots) ? range[index].load (std::memory_order_relaxed) : 0.0f;
}

float VaryState::getPublishedOffset (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, maxSlots)
               ? publishedOffset[index].load (std::memory_order_relaxed)
               : 0.0f;
}

void VaryState::publishOffset (int index, float offset) noexcept
{
    if (juce::isPositiveAndBelow (index, maxSlots))
        publishedOffset[index].store (offset, std::memory_order_relaxed);
}

float VaryState::modulate (int index, float value, float offset) const noexcept
{
    const auto r = getRange (index);
    auto* parameter = slot (index);

    // Nothing to move, so the value passes through without snapping.
    if (r <= 0.0f || offset == 0.0f || parameter == nullptr)
        return value;

    const auto& normalisable = parameter->getNormalisableRange();
    // For a linear 0..10 parameter at 4 with range 0.5 and offset 0.4: n = 0.4 and m = 0.6, giving
    // 6. An offset of 1 would give m = 0.9 and 9.
    const auto n = normalisable.convertTo0to1 (normalisable.snapToLegalValue (value));
    const auto m = juce::jlimit (0.0f, 1.0f, n + r * offset);
    auto v = normalisable.snapToLegalValue (normalisable.convertFrom0to1 (m));

    if (integerFlags[index])
        v = std::round (v);

    return v;
}

float VaryState::modulate (int index, float value, const std::atomic<float>* offsets) const noexcept
{
    const auto offset = juce::isPositiveAndBelow (index, maxSlots)
                            ? offsets[index].load (std::memory_order_relaxed)
                            : 0.0f;
    return modulate (index, value, offset);
}

void VaryState::writeTo (juce::ValueTree& parent) const
{
    // Removes every existing VARY child, not just the first, so the parent ends with exactly one.
    for (auto old = parent.getChildWithName (treeType); old.isValid(); old = parent.getChildWithName (treeType))
        parent.removeChild (old, nullptr);

    juce::ValueTree vary (treeType);

    for (int i = 0; i < numActiveSlots(); ++i)
    {
        const auto r = range[i].load (std::memory_order_relaxed);

        // Writes only positive ranges and leaves out the default rate, so a state with no vary
        // settings stores an empty VARY child.
        if (slots[(size_t) i] != nullptr && r > 0.0f)
            vary.setProperty (slots[(size_t) i]->getParameterID(), (double) r, nullptr);
    }

    const auto rate = rateIndex.load();

    if (rate != defaultRateIndex)
        vary.setProperty (rateProperty, rate, nullptr);

    parent.appendChild (vary, nullptr);
}

void VaryState::readFrom (const juce::ValueTree& vary)
{
    const bool valid = vary.isValid();

    for (int i = 0; i < maxSlots; ++i)
    {
        auto* parameter = slot (i);
        float r = 0.0f;

        if (parameter != nullptr && valid)
        {
            // A missing property reads as 0.0, and an invalid tree clears every range.
            r = (float) vary.getProperty (parameter->getParameterID(), 0.0);
            r = std::isfinite (r) ? juce::jlimit (0.0f, maxRange, r) : 0.0f;
        }

        range[i].store (r, std::memory_order_relaxed);
    }

    // Clamped before the conversion, so that a huge number in a damaged state stays defined.
    auto rate = valid ? (double) vary.getProperty (rateProperty, defaultRateIndex) : (double) defaultRateIndex;
    if (! std::isfinite (rate))
        rate = defaultRateIndex;
    // A stored 40 becomes 16 and a stored -3 becomes 0, while 2.7 truncates to 2.
    rateIndex.store ((int) juce::jlimit (0.0, (double) (numTempoDivisions - 1), rate));

    // The ranges were stored directly rather than through setRange, so the active count is rebuilt
    // here once.
    updateActiveCount();
}
} // namespace vantor
