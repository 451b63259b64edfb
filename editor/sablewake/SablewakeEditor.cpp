#include "sablewake/SablewakeEditor.h"

#include "ComponentProperties.h"
#include "sablewake/FilterCurve.h"
#include "sablewake/FollowDrevane.h"
#include "sablewake/LayoutDescription.h"
#include "sablewake/SablewakeProcessor.h"
#include "sablewake/SourceStrip.h"
#include "sablewake/TextureGain.h"
#include "sablewake/TextureWave.h"
#include "scope/Curve.h"

namespace sablewake
{
juce::String SablewakeEditor::followHelpText()
{
    return juce::String::fromUTF8 ("Ultimi due secondi: il livello d'ingresso (sagoma blu-grigia) e l'inviluppo reale "
                                   "della texture (linea luminosa)");
}

juce::String SablewakeEditor::gainHelpText()
{
    return juce::String::fromUTF8 ("Guadagno reale dell'inviluppo della texture; non \xc3\xa8 il livello d'uscita");
}

SablewakeEditor::SablewakeEditor (SablewakeProcessor& p)
    : effect_layout::Editor (p, makeLayoutDescription (p), labelOverrides()),
      processor (p)
{
    // The strip rescans the library and starts on the current sound's category.
    sourceBar = &addMapped ("$source", std::make_unique<SourceStrip> (processor));

    auto& wave = addMapped ("texture-wave", std::make_unique<TextureWave> (processor));
    wave.drop = [this] (const juce::StringArray& paths) { sourceBar->onWaveDrop (paths); };

    auto& follow = addMapped ("follow-trace", std::make_unique<FollowDrevane> (processor));
    cv::setHelp (follow, "Follow", followHelpText());

    addMapped ("filter-curve", std::make_unique<cv::scope::Curve> (makeFilterCurveFunction (processor)));

    auto& gain = addMapped ("gain-meter", std::make_unique<TextureGain> (processor));
    cv::setHelp (gain, "Texture gain", gainHelpText());

    initialise();
    refresh();
}

SablewakeEditor::~SablewakeEditor()
{
    // An open import dialog on Windows delivers messages while it closes: close it while the
    // whole editor still stands, with the refresh already stopped.
    stopTimer();
    sourceBar->closeImportDialog();
}

void SablewakeEditor::refresh()
{
    sourceBar->refresh();
}
} // namespace sablewake
