// Compiled with the definitions of one build configuration: whether the object refers to
// JUCE's assertion logger shows whether that configuration keeps assertions live.
#include <juce_core/juce_core.h>

int drevaneAssertionProbe (int value)
{
    jassert (value > 0);
    return value + 1;
}
