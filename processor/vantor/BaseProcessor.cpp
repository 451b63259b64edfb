#include "vantor/BaseProcessor.h"
#include "vantor/CallbackFrame.h"
#include "vantor/Snapshots.h"
#include "vantor/StateChunk.h"
#include "vantor/OutsideXml.h"

namespace vantor
{
using namespace statechunk;

BaseProcessor::BaseProcessor (const ProductDescription& product, ParameterLayout layout,
                              std::vector<FactoryPreset> factoryPresets, double tail)
    : juce::AudioProcessor (defaultBuses()),
      description (product),
      parameterTree (*this, nullptr, paramsType, std::move (layout)),
      programs (ProgramState::withInit (std::move (factoryPresets))),
      tailSeconds (tail)
{
    excludeFromRandom (juce::StringArray { "output", "gain", "volume", "mix" });
    excludeFromRandom (description.randomExclusions);

    varyState.rebuild (*this);
    cells.build (*this, parameterTree);

    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ranged->addListener (this);
}

BaseProcessor::~BaseProcessor()
{
    endDeferredCalls();

    for (auto* parameter : getParameters())
        parameter->removeListener (this);
}

juce::AudioProcessor::BusesProperties BaseProcessor::defaultBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

const juce::String BaseProcessor::getName() const
{
    return description.name;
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

        if (varyState.slot (i) != nullptr)
            return cells.effective (i);

        return parameterTree.getRawParameterValue (wanted);
    }

    return nullptr;
}

bool BaseProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
           && (in == juce::AudioChannelSet::mono() || in == juce::AudioChannelSet::stereo());
}

//==============================================================================
const juce::String BaseProcessor::getProgramName (int index)
{
    return juce::isPositiveAndBelow (index, (int) programs.size()) ? programs[(size_t) index].name
                                                                  : juce::String();
}

void BaseProcessor::setCurrentProgram (int index)
{
    if (! juce::isPositiveAndBelow (index, (int) programs.size()))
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
        deferred.post ([this] { updateHostDisplay (ChangeDetails().withProgramChanged (true)); });
}

void BaseProcessor::applyProgram (int index)
{
    const auto& preset = programs[(size_t) index];
    programState.set (index, preset.name);
    ProgramState::applyValues (preset, getParameters());
    loadProgramExtras (index);
    varyState.readFrom ({});
}

//==============================================================================
void BaseProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    auto state = parameterTree.copyState();

    // Written in one fixed order so that saving a restored state gives the same bytes.
    for (const auto& id : { randomAmountProperty, presetProperty, presetNameProperty })
        state.removeProperty (id, nullptr);

    state.setProperty (randomAmountProperty, randomiser.getStoredAmount(), nullptr);
    const auto [program, name] = programState.stored();
    state.setProperty (presetProperty, program, nullptr);
    state.setProperty (presetNameProperty, name, nullptr);

    replaceExtra (state, [this] (juce::ValueTree& extra) { writeExtraState (extra); });
    varyState.writeTo (state);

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
    keepUnmentionedValues (tree, getParameters());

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

    parameterTree.replaceState (tree);
    settleOnStoredValues (tree, getParameters());

    programState.set (program, name);
    randomiser.restoreAmount (amount);

    readExtraState (extra);
    varyState.readFrom (varyTree);

    // JUCE's plug-in client reports nothing of a restore to the host, but it still holds the
    // reports of changes made before it (a program set from a host thread) and hands them to
    // the host with the next block; the host would then set those values again over the
    // restored ones. The next block reports every parameter afresh, so what goes out is
    // what was restored.
    reportAllParameters.store (true);

    deferred.post ([this] { resetHistoryToCurrent(); });
}

//==============================================================================
juce::ValueTree BaseProcessor::captureSnapshot()
{
    auto snapshot = parameterTree.copyState();
    snapshot.removeProperty (randomAmountProperty, nullptr);
    snapshot.removeProperty (presetNameProperty, nullptr);
    replaceExtra (snapshot, [this] (juce::ValueTree& extra) { writeExtraState (extra); });
    varyState.writeTo (snapshot);
    return snapshot;
}

void BaseProcessor::applySnapshot (const juce::ValueTree& snapshot)
{
    snapshots::setValues (snapshot, getParameters());
    readExtraState (snapshot.getChildWithName (extraType));
    varyState.readFrom (snapshot.getChildWithName (VaryState::treeType));
}

bool BaseProcessor::snapshotsEqual (const juce::ValueTree& stored, const juce::ValueTree& other)
{
    return snapshots::equal (stored, other);
}

void BaseProcessor::pushUndoSnapshot()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        history.push (captureSnapshot());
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

    if (const auto* entry = history.stepBack())
        applySnapshot (*entry);

    sendChangeMessage();
}

void BaseProcessor::redo()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    if (const auto* entry = history.stepForward())
        applySnapshot (*entry);

    sendChangeMessage();
}

bool BaseProcessor::canUndo()
{
    return history.canUndo ([this] { return captureSnapshot(); });
}

void BaseProcessor::startUndoHistory()
{
    // A restore made before this runs has set what it records, and its own reset follows; an
    // edit already recorded on the message thread has recorded the settings before it. No
    // change message: undo and redo stay off either way.
    deferred.post ([this]
    {
        if (history.getSize() == 0)
            pushUndoSnapshot();
    });
}

void BaseProcessor::resetHistoryToCurrent()
{
    history.clear();
    pushUndoSnapshot();
    sendChangeMessage();
}

//==============================================================================
std::vector<UserPreset> BaseProcessor::userPresets() const
{
    return userpresets::list (userPresetFolder());
}

juce::File BaseProcessor::userPresetFile (const juce::String& category, const juce::String& name) const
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
    performEdit ([&] { randomiser.randomize (getParameters(), wanted); });
}

//==============================================================================
void BaseProcessor::parameterValueChanged (int parameterIndex, float newValue)
{
    if (! juce::isPositiveAndBelow (parameterIndex, cells.size()))
        return;

    const auto& all = getParameters();
    if (parameterIndex >= all.size())
        return;

    auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (all[parameterIndex]);
    if (ranged == nullptr)
        return;

    cells.parameterChanged (varyState, parameterIndex, ranged->convertFrom0to1 (newValue));
}

// Tells the listeners (the host's among them) the parameter's value without setting it: a
// host thread may set the parameter meanwhile, and setting what was read would undo its
// change. A value that moved while it was reported is reported again (a few times at most,
// so that the block's work stays bounded), so the last report is the value the host set.
static void reportCurrentValue (juce::AudioProcessorParameter& parameter)
{
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        const auto value = parameter.getValue();
        parameter.sendValueChangedMessageToListeners (value);
        if (parameter.getValue() == value)
            return;
    }
}

void BaseProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // JUCE's own would clear the second channel, so a mono track would play on the left only.
    callbackframe::prepareChannels (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());
}

void BaseProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    callbackframe::prepareChannels (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());

    if (reportAllParameters.exchange (false))
        for (auto* parameter : getParameters())
            reportCurrentValue (*parameter);

    if (buffer.getNumChannels() < 2)
        return;

    cells.step (varyState, getSampleRate(), getPlayHead(), buffer.getNumSamples());

    processEffect (buffer, midi);
}
} // namespace vantor
