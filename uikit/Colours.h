#pragma once
// The kit's named colours and the six-colour accent palette. Constants and a read-only table,
// usable from any thread.
#include <juce_graphics/juce_graphics.h>

namespace cv
{
namespace colours
{
inline const juce::Colour background    { 0xff0c0d10 };
inline const juce::Colour panel         { 0xff17181c };
inline const juce::Colour control       { 0xff24252b };
inline const juce::Colour well          { 0xff0f1013 };
inline const juce::Colour track         { 0xff2a2b31 };
inline const juce::Colour outline       { 0xff2d2e33 };
inline const juce::Colour screen        { 0xff0d1013 };
inline const juce::Colour text          { 0xfff3e7d8 };
inline const juce::Colour textDim       { 0xffa09689 };
inline const juce::Colour labelText     { 0xffd0bfa6 };
inline const juce::Colour title         { 0xffcbb89f };
inline const juce::Colour muted         { 0xffa29684 };
inline const juce::Colour disabled      { 0xff6d665e };
inline const juce::Colour ink           { 0xff0b0c0f };
inline const juce::Colour copper        { 0xffc9783f };
inline const juce::Colour highlight     { 0xffe6a56e };
inline const juce::Colour highlightPale { 0xffeccfa6 };
inline const juce::Colour parchment     { 0xffebd9c3 };
inline const juce::Colour bronze        { 0xff6a5d50 };
inline const juce::Colour copperDark    { 0xffb0602c };
inline const juce::Colour slate         { 0xff2b2c31 };
inline const juce::Colour deep          { 0xff111215 };
inline const juce::Colour brandMark     { 0xffd9a679 };
inline const juce::Colour black         { 0xff000000 };
inline const juce::Colour white         { 0xffffffff };
inline const juce::Colour lavender      { 0xffa596d6 };
inline const juce::Colour teal          { 0xff79a8b8 };
inline const juce::Colour sage          { 0xff8fb88d };
inline const juce::Colour gold          { 0xffeaa964 };
inline const juce::Colour rose          { 0xffdc8a88 };
inline const juce::Colour khaki         { 0xffd2c08a };
inline const juce::Colour waveform      { 0xffc8b9a6 }; // the bars of the waveform displays
} // namespace colours

// One of the six accents; any integer (negative ones too) picks one, wrapping every six.
juce::Colour accentColour (int index);
} // namespace cv
