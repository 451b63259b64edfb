#include "PluginHost.h"
#include <iostream>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    if (argc < 3)
    {
        std::cerr << "usage: drevane-host info BUNDLE\n";
        return 2;
    }
    juce::String error;
    auto plugin = drevane::host::loadPlugin (argv[2], 48000.0, 512, error);
    if (plugin == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << plugin->getName() << "\n";
    return 0;
}
