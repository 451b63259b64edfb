#include "vantor/BaseProcessor.h"
#include "vantor/Randomiser.h"
#include "vantor/XmlTree.h"
#include <cmath>

namespace vantor
{
namespace
{
const juce::Identifier paramsType { "PARAMS" };
const juce::Identifier extraType { "EXTRA" };
const juce::Identifier randomAmountProperty { "randomAmount" };
const juce::Identifier presetProperty { "preset" };
const juce::Identifier presetNameProperty { "presetName" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };

constexpr double defaultRandomAmount = (double) 0.3f;

void replaceExtra (juce::ValueTree& tree, const std::function<void (juce::ValueTree&)>& fill)
{
    for (auto old = tree.getChildWithName (extraType); old.isValid(); old = tree.getChildWithName (extraType))
        tree.removeChild (old, nullptr);

    juce::ValueTree extra (extraType);
    fill (extra);
    tree.appendChild (extra, nullptr);
}

void setWithGesture (juce::RangedAudioParameter& parameter, float normalised)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}

// A stored amount from outside: kept inside 0..1, and NaN never reaches the randomiser.
double sanitisedAmount (double amount)
{
    return std::isfinite (amount) ? juce::jlimit (0.0, 1.0, amount) : defaultRandomAmount;
}

// The stored program index as an int without overflowing on a huge number.
int storedProgram (const juce::var& value)
{
    const auto d = (double) value;
    if (! std::isfinite (d))
        return 0;
    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), d);
}

// A value that is not a finite number would reach the parameters as NaN: such a child is
// dropped, so the parameter keeps its current value.
void dropNonFiniteValues (juce::ValueTree& tree)
{
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto child = tree.getChild (i);
        if (child.hasProperty (idProperty) && child.hasProperty (valueProperty)
            && ! std::isfinite ((double) child.getProperty (valueProperty)))
            tree.removeChild (i, nullptr);
    }
}

// The chunk's XML, read as JUCE's binary wrapper holds it. JUCE's own reader trusts the text
// to be valid UTF-8 and reads past the chunk's end on a damaged multi-byte sequence, so the
// text is checked first; a chunk that fails the check is no chunk.
std::unique_ptr<juce::XmlElement> xmlFromChunk (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356;
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return nullptr;

    // Read as a signed length, like JUCE's wrapper: 2^31 and up count as 0 or less.
    const auto stated = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto length = std::min (stated, sizeInBytes - 8);
    const auto* text = static_cast<const char*> (data) + 8;
    if (length <= 0 || ! juce::CharPointer_UTF8::isValidString (text, length))
        return nullptr;

    return juce::parseXML (juce::String::fromUTF8 (text, length));
}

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

    excludeFromRandom (juce::StringArray { "output", "gain", "volume", "mix" });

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

void BaseProcessor::endDeferredCalls()
{
    const std::lock_guard<std::mutex> lock (deferredGuard->mutex);
    deferredGuard->alive = false;
}

BaseProcessor::~BaseProcessor()
{
    endDeferredCalls();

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

int BaseProcessor::getCurrentProgram()
{
    const juce::ScopedLock lock (presetLock);
    return juce::jlimit (0, (int) presets.size() - 1, currentProgram);
}

juce::String BaseProcessor::getCurrentPresetName() const
{
    const juce::ScopedLock lock (presetLock);
    return currentPresetName;
}

void BaseProcessor::setCurrentPresetName (const juce::String& name)
{
    const juce::ScopedLock lock (presetLock);
    currentPresetName = name;
}

//==============================================================================
juce::File BaseProcessor::brandFolder()
{
    // Without a home there is no Documents folder: "~/Documents" would become
    // "/Documents", which is nobody's library.
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const auto path = documents.getFullPathName();

    if (home.isEmpty() || ! juce::File::isAbsolutePath (home) || path.isEmpty()
        || ! juce::File::isAbsolutePath (path) || documents.isRoot())
        return {};

    return documents.getChildFile ("Corvane Sounds");
}

juce::File BaseProcessor::libraryFolder()
{
    const auto brand = brandFolder();
    return brand == juce::File() ? juce::File() : brand.getChildFile ("Library").getChildFile ("Sablewake");
}

juce::File BaseProcessor::userPresetFolder()
{
    const auto brand = brandFolder();
    return brand == juce::File() ? juce::File() : brand.getChildFile ("Presets").getChildFile ("Sablewake");
}

//==============================================================================
void BaseProcessor::setCurrentProgram (int index)
{
    if (! juce::isPositiveAndBelow (index, (int) presets.size()))
        return;

    // On a host thread the snapshots inside performEdit do nothing, as they must.
    performEdit ([this, index] { applyProgram (index); });

    // Telling the host of a new program from a host thread would leave JUCE's plug-in client
    // a report of this program index to hand the host with the next block; a state restored
    // before that block would then be followed by the host loading this program again over
    // it. From the message thread the report carries whatever program is current by then.
    if (juce::MessageManager::existsAndIsCurrentThread())
        updateHostDisplay (ChangeDetails().withProgramChanged (true));
    else
        callOnMessageThread ([this] { updateHostDisplay (ChangeDetails().withProgramChanged (true)); });
}

void BaseProcessor::callOnMessageThread (std::function<void()> call)
{
    juce::MessageManager::callAsync ([call = std::move (call), weak = std::weak_ptr<DeferredGuard> (deferredGuard)]
    {
        const auto guard = weak.lock();
        if (guard == nullptr)
            return;

        const std::lock_guard<std::mutex> lock (guard->mutex);
        if (guard->alive)
            call();
    });
}

void BaseProcessor::applyProgram (int index)
{
    const auto& preset = presets[(size_t) index];

    {
        const juce::ScopedLock lock (presetLock);
        currentProgram = index;
        currentPresetName = preset.name;
    }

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

        setWithGesture (*ranged, value);
    }

    loadProgramExtras (index);
    vary.readFrom ({});
}

//==============================================================================
void BaseProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    auto state = parameters.copyState();

    // Written in one fixed order so that saving a restored state gives the same bytes.
    for (const auto& id : { randomAmountProperty, presetProperty, presetNameProperty })
        state.removeProperty (id, nullptr);

    state.setProperty (randomAmountProperty, randomAmount.load(), nullptr);
    {
        const juce::ScopedLock lock (presetLock);
        state.setProperty (presetProperty, currentProgram, nullptr);
        state.setProperty (presetNameProperty, currentPresetName, nullptr);
    }

    replaceExtra (state, [this] (juce::ValueTree& extra) { writeExtraState (extra); });
    vary.writeTo (state);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destination);
}

void BaseProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return;

    auto xml = xmlFromChunk (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (paramsType.toString()))
        return;

    // The live tree keeps its own type whatever case the chunk spelled it in.
    juce::ValueTree tree (paramsType);
    tree.copyPropertiesAndChildrenFrom (treeFromXml (*xml), nullptr);
    dropNonFiniteValues (tree);
    keepUnmentionedValues (tree);

    const auto program = storedProgram (tree.getProperty (presetProperty, 0));
    const auto name = tree.getProperty (presetNameProperty, "Init").toString();
    const auto amount = tree.hasProperty (randomAmountProperty)
                            ? sanitisedAmount ((double) tree.getProperty (randomAmountProperty))
                            : defaultRandomAmount;

    // The amount lives outside the tree, so that the message thread never writes the
    // tree while a host thread copies it.
    tree.removeProperty (randomAmountProperty, nullptr);

    const auto extra = tree.getChildWithName (extraType);
    const auto varyTree = tree.getChildWithName (VaryState::treeType);

    parameters.replaceState (tree);
    settleOnStoredValues (tree);

    {
        const juce::ScopedLock lock (presetLock);
        currentProgram = program;
        currentPresetName = name;
    }
    randomAmount.store (amount);

    readExtraState (extra);
    vary.readFrom (varyTree);

    // JUCE's plug-in client reports nothing of a restore to the host, but it still holds the
    // reports of changes made before it (a program set from a host thread) and hands them to
    // the host with the next block; the host would then set those values again over the
    // restored ones. The next block reports every parameter afresh, so what goes out is
    // what was restored.
    reportAllParameters.store (true);

    callOnMessageThread ([this] { resetHistoryToCurrent(); });
}

void BaseProcessor::settleOnStoredValues (const juce::ValueTree& tree)
{
    // JUCE's tree writes a parameter only when its plain value changes, and a switch that a
    // host left at an in-between normalised value (an automation curve's 0.637) already reads
    // "on": it would keep reporting 0.637. Each parameter ends exactly where its stored
    // value puts it.
    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto child = tree.getChildWithProperty (idProperty, ranged->getParameterID());
        if (! child.isValid())
            continue;

        const auto stored = ranged->convertTo0to1 ((float) child.getProperty (valueProperty));
        if (ranged->getValue() != stored)
            ranged->setValueNotifyingHost (stored);
    }
}

void BaseProcessor::keepUnmentionedValues (juce::ValueTree& tree)
{
    // JUCE's parameter tree would reset a parameter without a child to its default;
    // a chunk that does not mention a parameter leaves it where it is.
    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr || tree.getChildWithProperty (idProperty, ranged->getParameterID()).isValid())
            continue;

        juce::ValueTree child ("PARAM");
        child.setProperty (idProperty, ranged->getParameterID(), nullptr);
        child.setProperty (valueProperty, ranged->convertFrom0to1 (ranged->getValue()), nullptr);
        tree.appendChild (child, nullptr);
    }
}

//==============================================================================
juce::ValueTree BaseProcessor::captureSnapshot()
{
    auto snapshot = parameters.copyState();
    snapshot.removeProperty (randomAmountProperty, nullptr);
    snapshot.removeProperty (presetNameProperty, nullptr);
    replaceExtra (snapshot, [this] (juce::ValueTree& extra) { writeExtraState (extra); });
    vary.writeTo (snapshot);
    return snapshot;
}

void BaseProcessor::applySnapshot (const juce::ValueTree& snapshot)
{
    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto child = snapshot.getChildWithProperty (idProperty, ranged->getParameterID());
        const auto stored = (double) child.getProperty (valueProperty, 0.0);

        // A value that is not a number counts as not mentioned.
        if (child.isValid() && std::isfinite (stored))
        {
            const auto& range = ranged->getNormalisableRange();
            setWithGesture (*ranged, range.convertTo0to1 (range.snapToLegalValue ((float) stored)));
        }
        else if (ranged->getValue() != ranged->getDefaultValue())
        {
            setWithGesture (*ranged, ranged->getDefaultValue());
        }
    }

    readExtraState (snapshot.getChildWithName (extraType));
    vary.readFrom (snapshot.getChildWithName (VaryState::treeType));
}

bool BaseProcessor::snapshotsEqual (const juce::ValueTree& stored, const juce::ValueTree& other)
{
    for (const auto& type : { extraType, VaryState::treeType })
    {
        const auto a = stored.getChildWithName (type);
        const auto b = other.getChildWithName (type);

        if (a.isValid() != b.isValid() || (a.isValid() && ! a.isEquivalentTo (b)))
            return false;
    }

    int compared = 0;

    for (const auto& child : stored)
    {
        if (! child.hasProperty (idProperty))
            continue;

        const auto match = other.getChildWithProperty (idProperty, child.getProperty (idProperty));
        if (! match.isValid())
            return false;

        const auto a = (double) child.getProperty (valueProperty);
        const auto b = (double) match.getProperty (valueProperty);

        if (! (std::abs (a - b) <= std::max (std::abs (a), 1.0) * 0.00001))
            return false;

        ++compared;
    }

    int withId = 0;
    for (const auto& child : other)
        if (child.hasProperty (idProperty))
            ++withId;

    return compared == withId;
}

void BaseProcessor::pushUndoSnapshot()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    auto snapshot = captureSnapshot();

    if (undoIndex >= 0 && snapshotsEqual (undoHistory[(size_t) undoIndex], snapshot))
        return;

    undoHistory.erase (undoHistory.begin() + (undoIndex + 1), undoHistory.end());
    undoHistory.push_back (std::move (snapshot));

    if ((int) undoHistory.size() > maxUndoEntries)
        undoHistory.erase (undoHistory.begin());

    undoIndex = (int) undoHistory.size() - 1;
}

void BaseProcessor::performEdit (const std::function<void()>& change)
{
    pushUndoSnapshot();
    if (change != nullptr)
        change();
    pushUndoSnapshot();
    sendChangeMessage();
}

void BaseProcessor::undo()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    pushUndoSnapshot();

    if (undoIndex > 0)
    {
        --undoIndex;
        applySnapshot (undoHistory[(size_t) undoIndex]);
    }

    sendChangeMessage();
}

void BaseProcessor::redo()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    if (undoIndex >= 0 && undoIndex < (int) undoHistory.size() - 1)
    {
        ++undoIndex;
        applySnapshot (undoHistory[(size_t) undoIndex]);
    }

    sendChangeMessage();
}

bool BaseProcessor::canUndo()
{
    if (undoIndex > 0)
        return true;

    return undoIndex == 0 && ! snapshotsEqual (undoHistory.front(), captureSnapshot());
}

bool BaseProcessor::canRedo() const
{
    return undoIndex >= 0 && undoIndex < (int) undoHistory.size() - 1;
}

void BaseProcessor::resetHistoryToCurrent()
{
    undoHistory.clear();
    undoIndex = -1;
    pushUndoSnapshot();
    sendChangeMessage();
}

//==============================================================================
std::vector<UserPreset> BaseProcessor::userPresets()
{
    return userpresets::list (userPresetFolder());
}

juce::File BaseProcessor::userPresetFile (const juce::String& category, const juce::String& name)
{
    return userpresets::fileFor (userPresetFolder(), category, name);
}

bool BaseProcessor::loadUserPreset (const juce::File& file)
{
    const auto tree = userpresets::read (file);
    if (! tree.isValid())
        return false;

    performEdit ([this, &tree, &file]
    {
        applySnapshot (tree);
        setCurrentPresetName (file.getFileNameWithoutExtension());
    });
    return true;
}

//==============================================================================
void BaseProcessor::setRandomAmount (float amount)
{
    randomAmount.store (std::isfinite (amount) ? (double) juce::jlimit (0.0f, 1.0f, amount) : defaultRandomAmount);
}

void BaseProcessor::excludeFromRandom (const juce::StringArray& ids)
{
    for (const auto& id : ids)
        excludedFromRandom.insert (id);
}

void BaseProcessor::randomize()
{
    randomizeWhere ([] (const juce::String&) { return true; });
}

void BaseProcessor::randomizeSection (const juce::StringArray& ids)
{
    randomizeWhere ([&ids] (const juce::String& id) { return ids.contains (id); });
}

void BaseProcessor::randomizeWhere (const std::function<bool (const juce::String&)>& wanted)
{
    const auto amount = getRandomAmount();

    performEdit ([&]
    {
        for (auto* parameter : getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            if (ranged == nullptr)
                continue;

            const auto& id = ranged->getParameterID();
            if (wanted (id) && isRandomizable (id))
                randomizeParameter (*ranged, amount, random);
        }
    });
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

    if (reportAllParameters.exchange (false))
        for (auto* parameter : getParameters())
            parameter->setValueNotifyingHost (parameter->getValue());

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
} // namespace vantor
