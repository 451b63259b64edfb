#include "vantor/BaseProcessor.h"

namespace vantor
{
namespace
{
const juce::Identifier paramsType { "PARAMS" };
const juce::Identifier extraType { "EXTRA" };
const juce::Identifier randomAmountProperty { "randomAmount" };

std::vector<FactoryPreset> withInit (std::vector<FactoryPreset> presets)
{
    std::vector<FactoryPreset> all;
    all.reserve (presets.size() + 1);
    all.push_back ({ "Init", {} });

    for (auto& preset : presets)
        all.push_back (std::move (preset));

    return all;
}
} // namespace

BaseProcessor::BaseProcessor (ParameterLayout layout, juce::String taglineText, juce::uint32 accent,
                              std::vector<FactoryPreset> factoryPresets, double tail)
    : juce::AudioProcessor (defaultBuses()),
      rngState (varySeed ((juce::uint32) juce::Time::getHighResolutionTicks())),
      parameters (*this, nullptr, paramsType, std::move (layout)),
      tagline (std::move (taglineText)),
      accentColour (accent),
      presets (withInit (std::move (factoryPresets))),
      tailSeconds (tail)
{
    for (auto& offset : currentOffset)
        offset.store (0.0f, std::memory_order_relaxed);

    random.setSeedRandomly();

    for (const auto* id : { "output", "gain", "volume", "mix" })
        excludeFromRandom (id);

    parameters.state.setProperty (randomAmountProperty, (double) 0.3f, nullptr);

    vary.rebuild (*this);

    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        auto* raw = ranged != nullptr ? parameters.getRawParameterValue (ranged->getParameterID()) : nullptr;

        rawValues.push_back (raw);
        effectiveValues.push_back (std::make_unique<std::atomic<float>> (raw != nullptr ? raw->load() : 0.0f));

        if (ranged != nullptr)
            ranged->addListener (this);
    }
}

BaseProcessor::~BaseProcessor()
{
    for (auto* parameter : getParameters())
        parameter->removeListener (this);

    masterReference.clear();
}

juce::AudioProcessor::BusesProperties BaseProcessor::defaultBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

const juce::String BaseProcessor::getName() const
{
    return "Quillmere Drevane";
}

std::atomic<float>* BaseProcessor::valuePointer (const char* id)
{
    const juce::String wanted (id);
    const auto& all = getParameters();

    for (int i = 0; i < all.size(); ++i)
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (all[i]);

        if (withId == nullptr || withId->getParameterID() != wanted)
            continue;

        if (vary.slot (i) != nullptr)
            return effectiveValues[(size_t) i].get();

        return parameters.getRawParameterValue (wanted);
    }

    return nullptr;
}

bool BaseProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
           && (in == juce::AudioChannelSet::mono() || in == juce::AudioChannelSet::stereo());
}

const juce::String BaseProcessor::getProgramName (int index)
{
    return juce::isPositiveAndBelow (index, (int) presets.size()) ? presets[(size_t) index].name
                                                                  : juce::String();
}

void BaseProcessor::setCurrentProgram (int index)
{
    if (! juce::isPositiveAndBelow (index, (int) presets.size()))
        return;

    const auto& preset = presets[(size_t) index];
    currentProgram = index;
    currentPresetName = preset.name;

    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        auto value = ranged->getDefaultValue();
        const auto& range = ranged->getNormalisableRange();

        for (const auto& [id, plain] : preset.values)
            if (id == ranged->getParameterID())
                value = range.convertTo0to1 (range.snapToLegalValue (plain));

        ranged->beginChangeGesture();
        ranged->setValueNotifyingHost (value);
        ranged->endChangeGesture();
    }

    loadProgramExtras (index);
    vary.readFrom ({});

    updateHostDisplay (ChangeDetails().withProgramChanged (true));
    sendChangeMessage();
}

void BaseProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    auto state = parameters.copyState();

    for (auto old = state.getChildWithName (extraType); old.isValid(); old = state.getChildWithName (extraType))
        state.removeChild (old, nullptr);

    juce::ValueTree extra (extraType);
    writeExtraState (extra);
    state.appendChild (extra, nullptr);
    vary.writeTo (state);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destination);
}

void BaseProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (paramsType.toString()))
        return;

    auto tree = juce::ValueTree::fromXml (*xml);
    parameters.replaceState (tree);
    readExtraState (tree.getChildWithName (extraType));
    vary.readFrom (tree.getChildWithName (VaryState::treeType));
}

void BaseProcessor::parameterValueChanged (int parameterIndex, float newValue)
{
    if (! juce::isPositiveAndBelow (parameterIndex, (int) effectiveValues.size()))
        return;

    const auto& all = getParameters();
    if (parameterIndex >= all.size())
        return;

    auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (all[parameterIndex]);
    if (ranged == nullptr)
        return;

    const auto plain = ranged->convertFrom0to1 (newValue);
    effectiveValues[(size_t) parameterIndex]->store (vary.modulate (parameterIndex, plain, currentOffset),
                                                     std::memory_order_relaxed);
}

void BaseProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    const int numIns = getTotalNumInputChannels();

    if (numIns == 1 && numChannels > 1)
    {
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
    }
    else if (! buffer.hasBeenCleared())
    {
        const int end = juce::jmin (getTotalNumOutputChannels(), numChannels);
        for (int channel = numIns; channel < end; ++channel)
            buffer.clear (channel, 0, numSamples);
    }

    if (numChannels < 2)
        return;

    const auto sampleRate = getSampleRate();
    if (sampleRate != lastHostRate)
    {
        lastHostRate = sampleRate;
        varyClock.reset (sampleRate);
    }

    varyClock.advance (vary, currentOffset, rngState, getPlayHead(), numSamples);

    for (size_t i = 0; i < rawValues.size(); ++i)
        if (auto* raw = rawValues[i])
            effectiveValues[i]->store (vary.modulate ((int) i, raw->load (std::memory_order_relaxed), currentOffset),
                                       std::memory_order_relaxed);

    processEffect (buffer, midi);
}

juce::AudioProcessorEditor* BaseProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
} // namespace vantor
