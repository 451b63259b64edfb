/*
 * Builds a plain-text report of a loaded plug-in instance as "key: value" lines, one fact per
 * line. Identity comes from the plug-in's description, then each bus of each direction, then a
 * probe of main-bus layout pairs, then latency and tail, every parameter and every program.
 * Repeated facts carry a bracketed index in their key, so two buses or parameters with the same
 * name still get distinct lines. The layout probe calls into the plug-in itself.
 */
#include "InstanceReport.h"
#include "PluginHost.h"

namespace drevane::host
{
namespace
{
// A disabled set gets its own word, so an absent input reads as "disabled" both in the bus lines
// and in the layout keys.
juce::String describeLayout (const juce::AudioChannelSet& set)
{
    return set.isDisabled() ? juce::String ("disabled") : set.getDescription().toLowerCase();
}

// Inputs are listed before outputs. The layout probe runs only when there is exactly one bus each
// way, and then gives three inputs times two outputs, six lines.
void addBuses (juce::AudioPluginInstance& instance, juce::StringArray& lines)
{
    for (const bool isInput : { true, false })
    {
        const auto direction = juce::String (isInput ? "input" : "output");
        lines.add ("buses." + direction + ": " + juce::String (instance.getBusCount (isInput)));
        for (int i = 0; i < instance.getBusCount (isInput); ++i)
        {
            const auto* bus = instance.getBus (isInput, i);
            const auto p = "bus." + direction + "[" + juce::String (i) + "].";
            lines.add (p + "name: " + bus->getName());
            lines.add (p + "layout: " + describeLayout (bus->getCurrentLayout()));
            lines.add (p + "enabledByDefault: " + juce::String (bus->isEnabledByDefault() ? "yes" : "no"));
        }
    }

    // The main bus pairs a host would offer, asked of the plug-in itself.
    if (instance.getBusCount (true) == 1 && instance.getBusCount (false) == 1)
    {
        // The disabled input stands for a plug-in with no audio coming in, giving keys such as
        // layout.disabled-to-stereo.
        const juce::AudioChannelSet ins[] = { juce::AudioChannelSet::disabled(), juce::AudioChannelSet::mono(),
                                              juce::AudioChannelSet::stereo() };
        const juce::AudioChannelSet outs[] = { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() };
        for (const auto& in : ins)
            for (const auto& out : outs)
            {
                // Only the main buses are filled in, which matches the single bus per direction
                // checked above.
                juce::AudioProcessor::BusesLayout layout;
                layout.inputBuses.add (in);
                layout.outputBuses.add (out);
                lines.add ("layout." + describeLayout (in) + "-to-" + describeLayout (out) + ": "
                           + (instance.checkBusesLayoutSupported (layout) ? "supported" : "refused"));
            }
    }
}
} // namespace

// Lines are added in a fixed order, so two reports of the same plug-in can be compared line by
// line.
juce::String formatInstanceReport (juce::AudioPluginInstance& instance)
{
    const auto description = instance.getPluginDescription();
    juce::StringArray lines;
    lines.add ("plugin.name: " + instance.getName());
    lines.add ("plugin.vendor: " + description.manufacturerName);
    lines.add ("plugin.version: " + description.version);
    lines.add ("plugin.category: " + description.category);
    lines.add ("plugin.format: " + description.pluginFormatName);
    lines.add ("plugin.isInstrument: " + juce::String (description.isInstrument ? "yes" : "no"));
    lines.add ("plugin.acceptsMidi: " + juce::String (instance.acceptsMidi() ? "yes" : "no"));
    lines.add ("plugin.producesMidi: " + juce::String (instance.producesMidi() ? "yes" : "no"));
    lines.add ("plugin.hasEditor: " + juce::String (instance.hasEditor() ? "yes" : "no"));
    addBuses (instance, lines);
    lines.add ("latency.samples: " + juce::String (instance.getLatencySamples()));
    lines.add ("tail.seconds: " + juce::String (instance.getTailLengthSeconds()));

    const auto& parameters = instance.getParameters();
    lines.add ("parameters: " + juce::String (parameters.size()));
    for (auto* parameter : parameters)
    {
        // The prefix uses the index the parameter reports, so all seven lines of one parameter
        // share it.
        const auto p = "param[" + juce::String (parameter->getParameterIndex()) + "].";
        const auto defaultValue = parameter->getDefaultValue();
        // This is the VST3 ID that the render command's --set also accepts in place of the string
        // ID or name.
        lines.add (p + "id: " + juce::String (vst3ParameterId (*parameter)));
        // 1024 is the longest text asked for, so names and value texts come back uncut.
        lines.add (p + "name: " + parameter->getName (1024));
        lines.add (p + "label: " + parameter->getLabel());
        // The default is normalised, shown with six decimals, and the next line gives the same
        // value as the plug-in's own text.
        lines.add (p + "default: " + juce::String (defaultValue, 6));
        lines.add (p + "defaultText: " + parameter->getText (defaultValue, 1024));
        lines.add (p + "steps: " + juce::String (parameter->getNumSteps()));
        lines.add (p + "automatable: " + juce::String (parameter->isAutomatable() ? "yes" : "no"));
    }

    lines.add ("programs: " + juce::String (instance.getNumPrograms()));
    // Each program is listed by its index, followed by the index of the one currently selected.
    for (int i = 0; i < instance.getNumPrograms(); ++i)
        lines.add ("program[" + juce::String (i) + "]: " + instance.getProgramName (i));
    lines.add ("program.current: " + juce::String (instance.getCurrentProgram()));
    // The trailing newline lets the caller print this straight after the module report.
    return lines.joinIntoString ("\n") + "\n";
}
} // namespace drevane::host
