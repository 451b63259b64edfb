#include "EditorCapture.h"
#include "MessageDispatch.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
 #include <dlfcn.h>
#endif

namespace drevane::host
{
namespace
{
#if JUCE_WINDOWS
// The deepest visible window below `window` whose client area has exactly this size: the
// plug-in's own window inside the host's.
struct SizeSearch
{
    int width, height;
    HWND found = nullptr;
    int foundDepth = -1;
};

void findWindowOfSize (HWND window, int depth, SizeSearch& search)
{
    RECT r {};
    if (IsWindowVisible (window) && GetClientRect (window, &r) && r.right - r.left == search.width
        && r.bottom - r.top == search.height && depth > search.foundDepth)
    {
        search.found = window;
        search.foundDepth = depth;
    }
    for (HWND child = GetWindow (window, GW_CHILD); child != nullptr; child = GetWindow (child, GW_HWNDNEXT))
        findWindowOfSize (child, depth + 1, search);
}

// JUCE 7.0.5 on Windows hands its repaints over only after a DXGI vertical-blank wait, and
// Wine has no such wait: nothing that merely asks for a repaint is ever drawn there. The
// host therefore makes Windows redraw its window and every child now, as a window being
// uncovered would, before it reads the pixels.
void forceRedraw (HWND window)
{
    RedrawWindow (window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

juce::Image readWindow (HWND top, int width, int height, juce::String& error)
{
    SizeSearch search { width, height };
    findWindowOfSize (top, 0, search);
    if (search.found == nullptr)
    {
        error = "no window of the editor's size";
        return {};
    }

    forceRedraw (top);
    HDC windowDC = GetDC (search.found);
    HDC memoryDC = CreateCompatibleDC (windowDC);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection (memoryDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);

    juce::Image result;
    if (bitmap != nullptr && bits != nullptr)
    {
        auto* previous = SelectObject (memoryDC, bitmap);
        if (BitBlt (memoryDC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY))
        {
            GdiFlush();
            result = juce::Image (juce::Image::RGB, width, height, false);
            juce::Image::BitmapData out (result, juce::Image::BitmapData::writeOnly);
            const auto* pixels = static_cast<const juce::uint32*> (bits);
            for (int py = 0; py < height; ++py)
                for (int px = 0; px < width; ++px)
                {
                    const auto p = pixels[(size_t) py * (size_t) width + (size_t) px]; // 0x00RRGGBB
                    out.setPixelColour (px, py, juce::Colour ((juce::uint8) ((p >> 16) & 0xff), (juce::uint8) ((p >> 8) & 0xff),
                                                              (juce::uint8) (p & 0xff)));
                }
        }
        else
        {
            error = "BitBlt from the editor's window failed";
        }
        SelectObject (memoryDC, previous);
        DeleteObject (bitmap);
    }
    else
    {
        error = "cannot make a bitmap of the editor's size";
    }
    DeleteDC (memoryDC);
    ReleaseDC (search.found, windowDC);
    return result;
}
#else
// Xlib reached through dlopen: JUCE loads it the same way, so the host links no X library.
struct Xlib
{
    void* library = dlopen ("libX11.so.6", RTLD_LAZY);

    template <typename Fn>
    Fn get (const char* name) const { return library != nullptr ? reinterpret_cast<Fn> (dlsym (library, name)) : nullptr; }

    decltype (&XOpenDisplay) openDisplay = get<decltype (&XOpenDisplay)> ("XOpenDisplay");
    decltype (&XCloseDisplay) closeDisplay = get<decltype (&XCloseDisplay)> ("XCloseDisplay");
    decltype (&XQueryTree) queryTree = get<decltype (&XQueryTree)> ("XQueryTree");
    decltype (&XFree) free = get<decltype (&XFree)> ("XFree");
    decltype (&XGetWindowAttributes) attributes = get<decltype (&XGetWindowAttributes)> ("XGetWindowAttributes");
    decltype (&XGetImage) getImage = get<decltype (&XGetImage)> ("XGetImage");
    decltype (&XSync) sync = get<decltype (&XSync)> ("XSync");
    decltype (&XSetErrorHandler) setErrorHandler = get<decltype (&XSetErrorHandler)> ("XSetErrorHandler");

    bool complete() const
    {
        return openDisplay && closeDisplay && queryTree && free && attributes && getImage && sync && setErrorHandler;
    }
};

const Xlib& xlib()
{
    static const Xlib x;
    return x;
}

int ignoreXError (Display*, XErrorEvent*) { return 0; }

// The deepest viewable window below `window` of exactly this size: the plug-in's own
// window inside the host's embedding windows.
::Window findWindowOfSize (Display* display, ::Window window, int width, int height, int depth, int& bestDepth)
{
    ::Window found = 0;
    XWindowAttributes a {};
    if (xlib().attributes (display, window, &a) != 0 && a.map_state == IsViewable && a.width == width
        && a.height == height && depth > bestDepth)
    {
        found = window;
        bestDepth = depth;
    }

    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (xlib().queryTree (display, window, &root, &parent, &children, &count) != 0)
    {
        for (unsigned int i = 0; i < count; ++i)
            if (auto w = findWindowOfSize (display, children[i], width, height, depth + 1, bestDepth))
                found = w;
        if (children != nullptr)
            xlib().free (children);
    }
    return found;
}

juce::Image readPixels (Display* display, ::Window window, int width, int height, juce::String& error)
{
    auto* xi = xlib().getImage (display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);
    if (xi == nullptr)
    {
        error = "XGetImage failed (the window must lie wholly on the screen)";
        return {};
    }

    juce::Image result (juce::Image::RGB, width, height, false);
    juce::Image::BitmapData out (result, juce::Image::BitmapData::writeOnly);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
        {
            const auto p = XGetPixel (xi, px, py); // TrueColor 24/32 bit: 0xRRGGBB
            out.setPixelColour (px, py, juce::Colour ((juce::uint8) ((p >> 16) & 0xff), (juce::uint8) ((p >> 8) & 0xff),
                                                      (juce::uint8) (p & 0xff)));
        }
    XDestroyImage (xi);
    return result;
}

juce::Image readWindow (::Window window, int width, int height, juce::String& error)
{
    auto& x = xlib();
    Display* display = x.openDisplay (nullptr);
    if (display == nullptr)
    {
        error = "cannot open the X display";
        return {};
    }

    int depth = -1;
    const auto target = findWindowOfSize (display, window, width, height, 0, depth);
    juce::Image result;
    if (target == 0)
    {
        error = "no window of the editor's size";
    }
    else
    {
        result = readPixels (display, target, width, height, error);
    }
    x.closeDisplay (display);
    return result;
}
#endif

// Whether a picture shows more than an empty window: a few distinct colours on a coarse grid.
bool looksPainted (const juce::Image& image)
{
    if (! image.isValid())
        return false;
    juce::SortedSet<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); y += juce::jmax (1, image.getHeight() / 24))
        for (int x = 0; x < image.getWidth(); x += juce::jmax (1, image.getWidth() / 24))
            colours.add (image.getPixelAt (x, y).getARGB());
    return colours.size() > 32;
}

// The host's window: a plain desktop window that follows the size of the editor inside. It
// follows later, not at once: a requested size first reaches the editor as asked and is
// only then cut to what the plug-in allows.
struct HostWindow : juce::Component,
                    private juce::AsyncUpdater
{
    explicit HostWindow (juce::AudioProcessorEditor& e) : editor (e)
    {
        setOpaque (true);
        addAndMakeVisible (editor);
        setSize (editor.getWidth(), editor.getHeight());
    }
    ~HostWindow() override { cancelPendingUpdate(); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    void childBoundsChanged (Component*) override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override { setSize (editor.getWidth(), editor.getHeight()); }
    juce::AudioProcessorEditor& editor;
};
} // namespace

bool installXErrorHandler()
{
#if JUCE_WINDOWS
    return true; // no X here
#else
    if (! xlib().complete())
        return false;
    xlib().setErrorHandler (ignoreXError);
    return true;
#endif
}

juce::Image readScreen (juce::String& error)
{
#if JUCE_WINDOWS
    error = "the screen is read only under X";
    return {};
#else
    auto& x = xlib();
    Display* display = x.complete() ? x.openDisplay (nullptr) : nullptr;
    if (display == nullptr)
    {
        error = "cannot open the X display";
        return {};
    }
    const auto root = DefaultRootWindow (display);
    XWindowAttributes a {};
    juce::Image result;
    if (x.attributes (display, root, &a) != 0)
        result = readPixels (display, root, a.width, a.height, error);
    else
        error = "cannot read the screen's size";
    x.closeDisplay (display);
    return result;
#endif
}

std::optional<SizeRequest> SizeRequest::parse (const juce::String& text)
{
    SizeRequest r;
    if (text == "default")
        return r;
    if (text == "largest")
    {
        r.kind = Kind::largest;
        return r;
    }
    const auto w = text.upToFirstOccurrenceOf ("x", false, false), h = text.fromFirstOccurrenceOf ("x", false, false);
    if (w.isEmpty() || h.isEmpty() || ! w.containsOnly ("0123456789") || ! h.containsOnly ("0123456789")
        || w.length() > 5 || h.length() > 5)
        return std::nullopt;
    r.kind = Kind::exact;
    r.width = w.getIntValue();
    r.height = h.getIntValue();
    if (r.width < 1 || r.height < 1)
        return std::nullopt;
    return r;
}

void pumpHostMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    while (juce::Time::getMillisecondCounterHiRes() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}

namespace
{
// Runs what is queued now, and what that queues, until nothing is left (within a second).
// JUCE 7.0.5's X11 embedding answers a configure event of the plug-in's window with a call
// queued for later that holds a plain pointer to the embedding; the queue must be empty when
// the embedding goes, or that call runs on freed memory.
void drainHostMessages()
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + 1000.0;
    while (juce::dispatchNextMessageOnSystemQueue (true) && juce::Time::getMillisecondCounterHiRes() < end)
    {
    }
}
} // namespace

bool captureEditor (juce::AudioPluginInstance& plugin, const SizeRequest& request, EditorCapture& result,
                    juce::String& error, int settleMilliseconds, const std::function<void()>& whenSized,
                    const std::function<void (const EditorCapture&, unsigned long window)>& whileOpen)
{
#if ! JUCE_WINDOWS
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty() || ! installXErrorHandler())
    {
        error = "the editor needs an X server (DISPLAY) and Xlib";
        return false;
    }
#endif
    if (! plugin.hasEditor())
    {
        error = "the plug-in has no editor";
        return false;
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    if (editor == nullptr)
    {
        error = "the plug-in gave no editor";
        return false;
    }

    bool ok = false;
    {
        HostWindow window (*editor);
        window.setTopLeftPosition (0, 0);
        window.addToDesktop (0);
        window.setVisible (true);
        pumpHostMessages (800);
        result.defaultSize = editor->getLocalBounds();

        if (request.kind != SizeRequest::Kind::keep)
        {
            // Far beyond any editor's limit: the plug-in's size check brings it down.
            const int w = request.kind == SizeRequest::Kind::largest ? 16384 : request.width;
            const int h = request.kind == SizeRequest::Kind::largest ? 16384 : request.height;
            editor->setSize (w, h); // the hosting asks the view to check the size
            pumpHostMessages (1000);
        }
        if (whenSized)
            whenSized();
        if (settleMilliseconds > 0)
            pumpHostMessages (settleMilliseconds);
        result.size = editor->getLocalBounds();
        auto* handle = window.getWindowHandle();
        if (handle == nullptr)
            error = "the host window has no native window";
        // The plug-in paints on its own thread: on a busy machine that can take a while.
        for (int attempt = 0; handle != nullptr && attempt < 25; ++attempt)
        {
            error.clear();
#if JUCE_WINDOWS
            result.image = readWindow ((HWND) handle, result.size.getWidth(), result.size.getHeight(), error);
#else
            result.image = readWindow ((::Window) (juce::pointer_sized_uint) handle, result.size.getWidth(),
                                       result.size.getHeight(), error);
#endif
            if (looksPainted (result.image))
                break;
            pumpHostMessages (200);
        }
        ok = result.image.isValid();
        if (ok && whileOpen)
            whileOpen (result, (unsigned long) (juce::pointer_sized_uint) handle);
        drainHostMessages();
        window.removeChildComponent (editor.get());
    }
    editor.reset();
    pumpHostMessages (100);
    return ok;
}
} // namespace drevane::host
