#pragma once
// What the painting tests look at pictures with: pictures painted offscreen at a pixel density,
// through a plain context (where the kit's caches take part) or straight past the caches through
// a DirectContext (the reference a cached drawing is compared with); readings of pixels; and how
// far two pictures differ.
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>

namespace drevane::test
{
// A graphics context that passes every call on to a software renderer over an image. The kit's
// layer cache cannot see through it, so painters draw straight into the image.
class DirectContext : public juce::LowLevelGraphicsContext
{
public:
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
    juce::LowLevelGraphicsSoftwareRenderer inner;
};

// Paints into the image through a plain graphics context or, when direct, through a
// DirectContext.
inline void paintInto (const juce::Image& image, bool direct, const std::function<void (juce::Graphics&)>& paint)
{
    if (direct)
    {
        DirectContext context (image);
        juce::Graphics g (context);
        paint (g);
    }
    else
    {
        juce::Graphics g (image);
        paint (g);
    }
}

// A transparent ARGB image for w x h logical pixels at the pixel density.
inline juce::Image imageAt (int w, int h, float density = 1.0f)
{
    return juce::Image (juce::Image::ARGB, juce::roundToInt ((float) w * density), juce::roundToInt ((float) h * density), true);
}

// An ARGB image w x h, cleared to the colour (transparent by default), painted by the function
// at the given pixel density (logical coordinates times density), through a plain context or,
// when direct, through a DirectContext.
inline juce::Image renderImage (int w, int h, const std::function<void (juce::Graphics&)>& paint,
                                juce::Colour background = juce::Colours::transparentBlack, float density = 1.0f,
                                bool direct = false)
{
    auto image = imageAt (w, h, density);
    paintInto (image, direct, [&] (juce::Graphics& g) {
        if (! background.isTransparent())
            g.fillAll (background);
        g.addTransform (juce::AffineTransform::scale (density));
        paint (g);
    });
    return image;
}

// The component's own paint at the density (the context's physical pixel scale).
inline juce::Image paintAt (juce::Component& c, float density = 1.0f)
{
    return renderImage (c.getWidth(), c.getHeight(), [&c] (juce::Graphics& g) { c.paint (g); },
                        juce::Colours::transparentBlack, density);
}

// The same size painted by a function straight, past the kit's caches.
inline juce::Image paintDirect (int w, int h, float density, const std::function<void (juce::Graphics&)>& paint)
{
    auto image = imageAt (w, h, density);
    paintInto (image, true, [&] (juce::Graphics& g) {
        g.addTransform (juce::AffineTransform::scale (density));
        paint (g);
    });
    return image;
}

// An image whose pixels are set to the colour, with no blending.
inline juce::Image blankImage (int width, int height, juce::Colour fill = juce::Colours::transparentBlack)
{
    auto image = imageAt (width, height);
    if (! fill.isTransparent())
        image.clear (image.getBounds(), fill);
    return image;
}

inline juce::Colour pixel (const juce::Image& image, float x, float y)
{
    return image.getPixelAt ((int) x, (int) y);
}

inline float luminance (juce::Colour c)
{
    return (c.getFloatRed() + c.getFloatGreen() + c.getFloatBlue()) / 3.0f;
}

// Luminance weighted by coverage.
inline float brightness (juce::Colour c)
{
    return luminance (c) * c.getFloatAlpha();
}

// A pixel's lightness as the mean of its channels, 0 to 255.
inline int lightness (juce::Colour c) { return (c.getRed() + c.getGreen() + c.getBlue()) / 3; }

inline bool isBright (juce::Colour c) { return c.getAlpha() > 0 && c.getPerceivedBrightness() > 0.45f; }
inline bool isVisible (juce::Colour c) { return c.getAlpha() > 24; }

// Largest channel difference, alpha included.
inline int colourDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       juce::jmax (std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha())));
}

// The largest difference of any channel of any pixel in the area (whole image when empty).
inline int maxDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area = {})
{
    if (area.isEmpty())
        area = a.getBounds();
    int most = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            most = juce::jmax (most, colourDistance (a.getPixelAt (x, y), b.getPixelAt (x, y)));
    return most;
}

// Whether any pixel in the area (whole image when empty) differs from the background: with the
// default, whether any is not fully transparent.
inline bool anyPainted (const juce::Image& image, juce::Rectangle<int> area = {},
                        juce::Colour background = juce::Colours::transparentBlack)
{
    if (area.isEmpty())
        area = image.getBounds();
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != background)
                return true;
    return false;
}

// The largest measure of any pixel in the area, the part of it inside the image; 0 when none is.
inline int mostOf (const juce::Image& image, juce::Rectangle<int> area, const std::function<int (juce::Colour)>& measure)
{
    area = area.getIntersection (image.getBounds());
    int most = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            most = juce::jmax (most, measure (image.getPixelAt (x, y)));
    return most;
}

// The first pixel, row by row, where two pictures differ, as "x,y: colour vs colour"; empty
// when none does.
inline juce::String firstDifference (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return juce::String (x) + "," + juce::String (y) + ": " + a.getPixelAt (x, y).toString() + " vs "
                       + b.getPixelAt (x, y).toString();
    return {};
}

// How far two pictures are apart channel by channel on their premultiplied pixels (what lands
// on the screen): the largest difference and the share of pixels more than 2 levels apart.
struct PremultipliedDifference
{
    int worst = 0;
    double shareOverTwo = 0;
};

inline PremultipliedDifference premultipliedDifference (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    PremultipliedDifference d;
    int over = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto* p = reinterpret_cast<const juce::PixelARGB*> (da.getPixelPointer (x, y));
            const auto* q = reinterpret_cast<const juce::PixelARGB*> (db.getPixelPointer (x, y));
            const int worst = std::max ({ std::abs (p->getRed() - q->getRed()), std::abs (p->getGreen() - q->getGreen()),
                                          std::abs (p->getBlue() - q->getBlue()), std::abs (p->getAlpha() - q->getAlpha()) });
            d.worst = std::max (d.worst, worst);
            over += worst > 2 ? 1 : 0;
        }
    d.shareOverTwo = (double) over / (double) juce::jmax (1, a.getWidth() * a.getHeight());
    return d;
}

// Smallest rectangle holding every pixel of the area at which hit (x, y) holds; empty when none
// does.
inline juce::Rectangle<int> boundsWhere (juce::Rectangle<int> area, const std::function<bool (int x, int y)>& hit)
{
    int left = area.getRight(), top = area.getBottom(), right = -1, bottom = -1;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (hit (x, y))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    if (right < 0)
        return {};
    return { left, top, right - left + 1, bottom - top + 1 };
}

// Smallest rectangle holding every pixel for which the test holds; empty when none does.
inline juce::Rectangle<int> inkBounds (const juce::Image& image, const std::function<bool (juce::Colour)>& isInk)
{
    return boundsWhere (image.getBounds(), [&] (int x, int y) { return isInk (image.getPixelAt (x, y)); });
}

// Smallest rectangle holding every pixel of the area where two pictures differ; empty when none
// does.
inline juce::Rectangle<int> differenceBounds (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    return boundsWhere (area, [&] (int x, int y) { return a.getPixelAt (x, y) != b.getPixelAt (x, y); });
}

// Where a drawing's solid ink lies: the pixels more than faintly opaque.
inline juce::Rectangle<int> inkOf (const juce::Image& image)
{
    return inkBounds (image, [] (juce::Colour c) { return c.getAlpha() > 100; });
}
} // namespace drevane::test
