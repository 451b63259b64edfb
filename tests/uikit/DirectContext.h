/*
 * Two ways of painting the same drawing into an image, so tests can compare the two results. The
 * software renderer is owned by value inside DirectContext. paintInto builds the Graphics after
 * its context in the same block, so the Graphics is destroyed first. The painter's drawing is
 * finished when paintInto returns.
 */
#pragma once
// A graphics context that passes every call on to a software renderer over an image. The kit's
// layer cache cannot see through it, so painters draw straight into the image: the reference
// a cached drawing is compared with.
#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace drevane::test
{
// Adds no behaviour of its own: each override performs or returns exactly what inner does, so clip
// results, the save/restore stack and transparency layers behave as in the software renderer.
class DirectContext : public juce::LowLevelGraphicsContext
{
public:
    // The renderer is built on the caller's Image handle, and Image handles share pixel data, so
    // drawing lands in the caller's image.
    explicit DirectContext (const juce::Image& image) : inner (image) {}

    bool isVectorDevice() const override { return inner.isVectorDevice(); }
    void setOrigin (juce::Point<int> o) override { inner.setOrigin (o); }
    void addTransform (const juce::AffineTransform& t) override { inner.addTransform (t); }
    float getPhysicalPixelScaleFactor() override { return inner.getPhysicalPixelScaleFactor(); }
    bool clipToRectangle (const juce::Rectangle<int>& r) override { return inner.clipToRectangle (r); }
    bool clipToRectangleList (const juce::RectangleList<int>& r) override { return inner.clipToRectangleList (r); }
    void excludeClipRectangle (const juce::Rectangle<int>& r) override { inner.excludeClipRectangle (r); }
    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override { inner.clipToPath (p, t); }
    void clipToImageAlpha (const juce::Image& i, const juce::AffineTransform& t) override { inner.clipToImageAlpha (i, t); }
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override { return inner.clipRegionIntersects (r); }
    juce::Rectangle<int> getClipBounds() const override { return inner.getClipBounds(); }
    bool isClipEmpty() const override { return inner.isClipEmpty(); }
    // saveState and restoreState pairs nest on inner's own stack, so a painter's unbalanced calls
    // affect only this context.
    void saveState() override { inner.saveState(); }
    void restoreState() override { inner.restoreState(); }
    void beginTransparencyLayer (float opacity) override { inner.beginTransparencyLayer (opacity); }
    void endTransparencyLayer() override { inner.endTransparencyLayer(); }
    void setFill (const juce::FillType& f) override { inner.setFill (f); }
    void setOpacity (float o) override { inner.setOpacity (o); }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override { inner.setInterpolationQuality (q); }
    void fillRect (const juce::Rectangle<int>& r, bool replace) override { inner.fillRect (r, replace); }
    void fillRect (const juce::Rectangle<float>& r) override { inner.fillRect (r); }
    void fillRectList (const juce::RectangleList<float>& r) override { inner.fillRectList (r); }
    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override { inner.fillPath (p, t); }
    void drawImage (const juce::Image& i, const juce::AffineTransform& t) override { inner.drawImage (i, t); }
    void drawLine (const juce::Line<float>& l) override { inner.drawLine (l); }
    void setFont (const juce::Font& f) override { inner.setFont (f); }
    const juce::Font& getFont() override { return inner.getFont(); }
    void drawGlyph (int glyph, const juce::AffineTransform& t) override { inner.drawGlyph (glyph, t); }
    bool drawTextLayout (const juce::AttributedString& s, const juce::Rectangle<float>& r) override { return inner.drawTextLayout (s, r); }

private:
    // Held by value, so it lives and dies with the context; a Graphics built on this context must
    // not outlive it.
    juce::LowLevelGraphicsSoftwareRenderer inner;
};

// Paints into the image through a plain graphics context (where the kit's caches take part)
// or, when direct, through a DirectContext (the reference drawing).
inline void paintInto (const juce::Image& image, bool direct, const std::function<void (juce::Graphics&)>& paint)
{
    // Each branch keeps its Graphics inside the block, so its drawing is done and the Graphics is
    // gone before paintInto returns.
    if (direct)
    {
        DirectContext context (image);
        // Graphics keeps a reference to context, so it is declared after context and therefore
        // destroyed before it.
        juce::Graphics g (context);
        paint (g);
    }
    else
    {
        // Building the Graphics from the image lets the image make its own low-level context.
        juce::Graphics g (image);
        paint (g);
    }
}
} // namespace drevane::test
