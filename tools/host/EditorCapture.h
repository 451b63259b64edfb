#pragma once
// Opens the plug-in's editor in a host window the way a DAW does, resizes the window (JUCE's
// hosting asks the plug-in's view to check the size) and reads what the plug-in drew: with
// XGetImage under Xvfb, where the editor draws into its own child X window that the host's
// own snapshots cannot see, and on Windows from the plug-in's child window with BitBlt after
// a forced redraw. Message thread of the host; needs an X server (under Wine too).
#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>
#include <optional>

namespace drevane::host
{
// Installs an X error handler for the whole process (the plug-in's windows too): a program
// that is no JUCE application otherwise dies on the first X error. False without Xlib; on
// Windows there is nothing to install.
bool installXErrorHandler();

struct EditorCapture
{
    juce::Rectangle<int> defaultSize; // the size the editor opened at
    juce::Rectangle<int> size;        // the size after the resize request
    juce::Image image;                // what the plug-in's window shows, at that size
};

// The whole screen as it shows now, the windows that pop up over the editor (menus, dialogs)
// among it. Only under X; elsewhere nothing, with the error set.
juce::Image readScreen (juce::String& error);

// What `editor --size` asks for: the editor's own size, the largest it allows, or a size.
struct SizeRequest
{
    enum class Kind { keep, largest, exact } kind = Kind::keep;
    int width = 0, height = 0;

    // "default", "largest" or "WxH"; nothing when the text is none of these.
    static std::optional<SizeRequest> parse (const juce::String& text);
};

// Opens the editor, applies the request, calls whenSized (a player starts there, so that the
// picture always lands as long after the start of the audio as settleMilliseconds), waits for
// it to paint (and settleMilliseconds more, so live displays can fill) and reads its window. Then, when whileOpen is set, calls it with
// the picture taken and the host window's X window ID, and closes the editor when it returns.
// False with the error set when there is no editor, no X server or the window cannot be read.
bool captureEditor (juce::AudioPluginInstance& plugin, const SizeRequest& request, EditorCapture& result,
                    juce::String& error, int settleMilliseconds = 0, const std::function<void()>& whenSized = {},
                    const std::function<void (const EditorCapture&, unsigned long window)>& whileOpen = {});

// Runs the host's message loop for about this long (no modal loops needed).
void pumpHostMessages (int milliseconds);
} // namespace drevane::host
