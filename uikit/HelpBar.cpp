/*
 * Shows a one-line help strip for whatever lies under the mouse inside the bar's parent, checking
 * every 50 ms. explain walks up from the hovered component, takes explicit help or else a
 * non-empty tooltip, and notes the nearest slider so its value can be shown. Buttons and combo
 * boxes supply a name when nothing else did. The name is then prettified and, when it has no text,
 * the keyword table supplies a general description. Only a change in name, text or value triggers
 * a repaint, and paint lays out a badge, the name, the value and the text in the room that is
 * left.
 */
#include "HelpBar.h"
#include "Colours.h"
#include "ComponentProperties.h"
#include "Fonts.h"
#include "PrettyLabel.h"
#include "TextLayer.h"

namespace cv
{
namespace
{
// A lower-case substring, and the help shown for any control name that contains it.
struct Keyword
{
    const char* keyword;
    const char* help;
};

// Searched in this order; see keywordHelp for how overlapping keywords are settled.
const Keyword keywordTable[] = {
    { "pre-delay", "Time before the reverb starts" },
    { "predelay", "Time before the reverb starts" },
    { "pitch drift", "Slow wandering of the pitch" },
    { "pitch rand", "Random pitch change for each note or grain" },
    { "key track", "How much the setting follows the played note" },
    { "keytrack", "How much the setting follows the played note" },
    { "random", "Random variation" },
    { "rev size", "Size of the reverb's room" },
    { "rev damp", "Darkens the reverb's tail" },
    { "rev width", "Stereo width of the reverb" },
    { "rev mix", "Amount of reverb in the mix" },
    { "reverb", "Amount of reverb in the mix" },
    { "delay time", "Time between the delay repeats" },
    { "delay mix", "Amount of delay in the mix" },
    { "delay feedback", "How many delay repeats you hear" },
    { "feedback", "How much of the output is fed back: more repeats" },
    { "lfo depth", "How strongly the LFO moves its target" },
    { "lfo rate", "Speed of the LFO" },
    { "depth", "How strongly the modulation moves its target" },
    { "rate", "Speed of the movement" },
    { "attack", "How fast it reacts when the sound starts" },
    { "decay", "How fast it falls after the attack" },
    { "sustain", "Level held while the note is on" },
    { "release", "How fast it fades when the sound stops" },
    { "hold", "How long it stays open before letting go" },
    { "cutoff", "Where the filter starts to act" },
    { "resonance", "Emphasis at the filter's cutoff" },
    { "reso", "Emphasis at the filter's cutoff" },
    { "high-pass", "Removes frequencies below this point" },
    { "highpass", "Removes frequencies below this point" },
    { "low-pass", "Removes frequencies above this point" },
    { "lowpass", "Removes frequencies above this point" },
    { "lp / hp", "Filter: low-pass to the left, high-pass to the right" },
    { "low cut", "Removes the lowest frequencies" },
    { "high cut", "Removes the highest frequencies" },
    { "filter", "Filter setting" },
    { "drive", "Adds warmth and grit by pushing the signal harder" },
    { "saturation", "Adds warmth and grit by pushing the signal harder" },
    { "crush", "Reduces the resolution for a rougher, digital sound" },
    { "bits", "Bit depth: fewer bits sound rougher" },
    { "downsample", "Lowers the sample rate for an aliased, gritty sound" },
    { "dry/wet", "Balance between the dry and processed signal" },
    { "dry / wet", "Balance between the dry and processed signal" },
    { "mix", "Balance between the dry and processed signal" },
    { "master", "Output level" },
    { "output", "Output level" },
    { "input", "Level going into the effect" },
    { "gain", "Level" },
    { "volume", "Level" },
    { "level", "Level" },
    { "pan", "Position between left and right" },
    { "width", "Stereo width" },
    { "spread", "How far the voices spread across the stereo field" },
    { "fine", "Fine tuning in cents" },
    { "octave", "Shifts the pitch by octaves" },
    { "transpose", "Shifts the pitch by semitones" },
    { "pitch", "Pitch of the sound" },
    { "tune", "Tuning of the sound" },
    { "glide", "Time to slide from one pitch to the next" },
    { "velocity", "How much playing strength changes the sound" },
    { "voices", "Number of voices playing at once" },
    { "density", "How many grains or events play at once" },
    { "size", "Length or size of the sound's pieces" },
    { "spray", "Random spread of the playback position" },
    { "position", "Where in the sound playback starts" },
    { "scan", "Moves the playback position through the sound" },
    { "window", "Shape of the fade around each piece" },
    { "reverse", "Plays the sound backwards" },
    { "loop", "Repeats a part of the sound" },
    { "sync", "Locks timing to the host's tempo" },
    { "division", "Note length of each step, in time with the tempo" },
    { "div", "Note length of each step, in time with the tempo" },
    { "duty", "Share of each step that stays open" },
    { "gate", "Cuts the sound in rhythm" },
    { "shutter", "Opens and closes the sound in rhythm" },
    { "tape", "Tape colour: wobble, softness and hiss" },
    { "vinyl", "Record colour: crackle and wear" },
    { "grain", "Length of each grain" },
    { "chance", "Probability that a step plays" },
    { "intensity", "Strength of the effect" },
    { "slices", "Number of slices the sound is cut into" },
    { "smooth", "Softens sudden changes" },
    { "morph", "Blends between two shapes" },
    { "freeze", "Holds the current sound in place" },
    { "mono", "Sums the sound to mono" },
    { "choke", "A new note cuts off the one before" },
    { "sensitiv", "Detection sensitivity" },
    { "threshold", "Level above which the detector reacts" },
    { "time", "Length of the effect in time" },
    { "amount", "Amount" },
};

juce::String buttonOrComponentName (juce::Component& c)
{
    // Uses the button text first and the component name when the text is empty; anything that is
    // not a button yields an empty name.
    if (auto* b = dynamic_cast<juce::Button*> (&c))
        return b->getButtonText().isNotEmpty() ? b->getButtonText() : b->getName();
    return {};
}
} // namespace

HelpBar::HelpBar (const juce::String& idle) : idleText (idle)
{
    // Lets clicks and hovering fall through to whatever lies beneath the bar.
    setInterceptsMouseClicks (false, false);
    // Polls the component under the mouse twenty times a second instead of listening for mouse
    // events.
    startTimer (50);
}

HelpBar::~HelpBar()
{
    // Stops polling before the members are destroyed.
    stopTimer();
}

juce::String HelpBar::keywordHelp (const juce::String& controlName)
{
    // Matching ignores case: the name is lowered, and the keywords are already lower case.
    const auto lower = controlName.toLowerCase();
    const Keyword* best = nullptr;
    // An earlier match stands against later, shorter ones: for "Delay Feedback", "delay feedback"
    // beats "feedback", and for "LFO Rate", "lfo rate" beats "rate".
    for (const auto& k : keywordTable)
    {
        if (! lower.contains (k.keyword))
            continue;
        // Table order decides, except that a longer keyword containing the one matched so far
        // is the more specific reading: "threshold" is not "hold".
        if (best == nullptr || juce::String (k.keyword).contains (best->keyword))
            best = &k;
    }
    // A name that contains no keyword gets an empty text.
    return best != nullptr ? juce::String (best->help) : juce::String();
}

bool HelpBar::explain (juce::Component* under)
{
    juce::String newName, newText, newValue;
    // Only the bar's parent and the components inside it are explained; the mouse anywhere else
    // clears all three fields.
    auto* root = getParentComponent();

    if (root != nullptr && under != nullptr && (under == root || root->isParentOf (under)))
    {
        juce::Slider* slider = nullptr;
        // Walks up to the parent but not onto it; the first component with help or a tooltip ends
        // the walk, and the nearest slider passed on the way is kept.
        for (auto* c = under; c != nullptr && c != root; c = c->getParentComponent())
        {
            if (slider == nullptr)
                slider = dynamic_cast<juce::Slider*> (c);

            const auto& props = c->getProperties();
            // The nearest component with either help or a tooltip wins; on the same component,
            // help outranks the tooltip.
            if (props.contains (property::helpName))
            {
                newName = props[property::helpName].toString();
                newText = props[property::helpText].toString();
                break;
            }

            if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
            {
                const auto tip = client->getTooltip();
                if (tip.isNotEmpty())
                {
                    newName = c->getName();
                    // Unnamed buttons fall back to their text; if there is still no name, the
                    // tooltip becomes the name and the text is left for the keyword lookup.
                    if (newName.isEmpty())
                        if (auto* b = dynamic_cast<juce::Button*> (c))
                            newName = b->getButtonText();
                    newText = tip;
                    if (newName.isEmpty())
                    {
                        newName = tip;
                        newText = {};
                    }
                    break;
                }
            }
        }

        // The slider's value always shows in the slider's own text format, and the slider's name
        // is used when nothing else named the control.
        if (slider != nullptr)
        {
            if (newName.isEmpty())
                newName = slider->getName();
            newValue = slider->getTextFromValue (slider->getValue());
        }

        // Runs only while no name has been found: the nearest button or combo box supplies one,
        // and a combo box also gives its current text as the value.
        for (auto* c = under; newName.isEmpty() && c != nullptr && c != root; c = c->getParentComponent())
        {
            if (dynamic_cast<juce::Button*> (c) != nullptr)
                newName = buttonOrComponentName (*c);
            else if (auto* box = dynamic_cast<juce::ComboBox*> (c))
            {
                // An unnamed combo box shows as "Choice", which also ends the walk.
                newName = box->getName().isNotEmpty() ? box->getName() : juce::String ("Choice");
                newValue = box->getText();
            }
        }

        // The name is prettified before the keyword lookup, so keywords are matched against the
        // form that is displayed.
        newName = prettyLabel (newName);
        if (newText.isEmpty() && newName.isNotEmpty())
            newText = keywordHelp (newName);
    }

    // Returns whether anything changed; hovering over the same control again costs no repaint.
    if (newName == name && newText == text && newValue == value)
        return false;

    name = newName;
    text = newText;
    value = newValue;
    repaint();
    return true;
}

void HelpBar::timerCallback()
{
    // Only the main mouse source is followed; when nothing is under it, explain receives null and
    // clears the bar.
    explain (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse());
}

void HelpBar::paint (juce::Graphics& g)
{
    // Every length is multiplied by scale so the bar keeps its proportions as it grows.
    const float W = (float) getWidth(), H = (float) getHeight(), s = scale;

    // A translucent black base at alpha 140 of 255, with a faint highlight line at least one pixel
    // tall along the top edge.
    g.setColour (colours::black.withAlpha ((juce::uint8) 140));
    g.fillRect (getLocalBounds());

    g.setColour (colours::highlight.withAlpha ((juce::uint8) 31));
    g.fillRect (0.0f, 0.0f, W, juce::jmax (0.75f * s, 1.0f));

    // The badge is 14 units across but never more than 55% of the height: at scale 1 and height 20
    // it is 11.
    const float D = juce::jmin (14.0f * s, 0.55f * H);
    const juce::Rectangle<float> badge (14.0f * s, (H - D) / 2.0f, D, D);
    g.setColour (colours::muted);
    g.fillEllipse (badge);
    drawTextLayer (g, "i", textFont (0.78f * D, true), colours::ink, badge, juce::Justification::centred, false);

    g.setColour (colours::muted.withAlpha ((juce::uint8) 153));
    // Three diagonal strokes in the bottom-right corner, inset 5, 9 and 13 units.
    for (int i = 0; i < 3; ++i)
    {
        const float o = (4.0f * (float) i + 5.0f) * s;
        g.drawLine (W - o, H - 3.0f * s, W - 3.0f * s, H - o, juce::jmax (1.3f * s, 1.0f));
    }

    // Text starts 10 units right of the badge and keeps 28 units clear on the right for the corner
    // strokes; room never goes below zero.
    const float left = 14.0f * s + D + 10.0f * s;
    float room = juce::jmax (juce::jmax (W - left, 0.0f) - 28.0f * s, 0.0f);
    // Body text is half the bar's height, capped at 12.5 units.
    const auto body = textFont (juce::jmin (0.5f * H, 12.5f * s), false);

    // With no name, the idle text fills the whole room.
    if (name.isEmpty())
    {
        drawTextLayer (g, idleText, body, colours::muted, juce::Rectangle<float> (left, 0.0f, room, H),
                       juce::Justification::centredLeft, true);
        return;
    }

    const auto emphasis = textFont (body.getHeight(), true);
    float x = left;
    // Each part takes its measured width plus 2 px, capped by the room left, and then a gap that
    // is also capped, so parts run out of space instead of overlapping: with room 100, a 60 px
    // name and a gap of 10 leave 28.
    auto drawPart = [&] (const juce::String& part, juce::Colour colour, float gap)
    {
        const float width = juce::jmin (room, emphasis.getStringWidthFloat (part) + 2.0f);
        drawTextLayer (g, part, emphasis, colour, juce::Rectangle<float> (x, 0.0f, width, H), juce::Justification::centredLeft, false);
        x += width;
        room -= width;
        const float taken = juce::jmin (room, gap);
        x += taken;
        room -= taken;
    };

    drawPart (name, colours::highlight, 10.0f * s);
    if (value.isNotEmpty())
        drawPart (value, colours::text, 12.0f * s);

    // The description gets whatever room the name and value left, which may be none.
    drawTextLayer (g, text, body, colours::muted, juce::Rectangle<float> (x, 0.0f, room, H), juce::Justification::centredLeft, true);
}
} // namespace cv
