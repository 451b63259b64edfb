// State chunks and preset files made to hurt JUCE's XML parser (nested far deeper than a stack
// allows, an entity that expands itself, markup that hides start tags, text the parser reads
// past or crawls through), each through the chunk restore and the preset read: such text does
// not parse, changes nothing and is not reported, while honest text still loads.
#include "HostileFiles.h"
#include "StateHelpers.h"
#include "sablewake/Product.h"
#include "vantor/OutsideXml.h"
#include <gtest/gtest.h>

using namespace drevane::test;

namespace
{
std::string times (const std::string& s, int count)
{
    std::string out;
    out.reserve (s.size() * (size_t) count);
    for (int i = 0; i < count; ++i)
        out += s;
    return out;
}

// ` a0="0" a1="0" ...`: `count` attributes of distinct names.
std::string attributes (int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += " a" + std::to_string (i) + "=\"0\"";
    return out;
}

// `<t0/><t1/>...`: `count` elements of distinct names.
std::string tags (int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "<t" + std::to_string (i) + "/>";
    return out;
}

// What each text would set if it parsed.
const std::string head = "<PARAMS><PARAM id=\"rise\" value=\"77\"/>";
constexpr float riseWhenLoaded = 77.0f;
constexpr int veryDeep = 100000;


std::string textOf (const juce::String& s)
{
    return { s.toRawUTF8(), s.getNumBytesAsUTF8() };
}

struct Case
{
    const char* what;
    std::string text;
    bool loads;
};

std::vector<Case> cases()
{
    sablewake::SablewakeProcessor source;
    setPlain (source, "rise", riseWhenLoaded);
    juce::MemoryOutputStream presetFile;
    source.captureSnapshot().createXml()->writeTo (presetFile);

    const auto deepTail = times ("<a>", veryDeep);
    std::vector<Case> list {
        { "an honest chunk", textOf (chunkText (saveState (source))), true },
        { "an honest preset file", textOf (presetFile.toString()), true },
        { "honest, nested to the bound", head + times ("<x n=\"1\">", vantor::maxXmlDepth - 1)
                                             + times ("</x>", vantor::maxXmlDepth - 1) + "</PARAMS>", true },
        { "100,000 deep, closed", head + deepTail + times ("</a>", veryDeep) + "</PARAMS>", false },
        { "100,000 deep, unclosed", head + deepTail, false },
        { "990 KB of unclosed elements", head + times ("<a>", 990 * 1024 / 3), false },
        { "a DOCTYPE whose entity names itself",
          "<!DOCTYPE PARAMS [<!ENTITY e \"x&e;\">]>" + head + "&e;</PARAMS>", false },
        { "depth behind an entity that opens a comment", head + "&<!--;" + deepTail, false },
        { "depth behind CDATA in lower case", head + "<g><![cdata[" + deepTail, false },
        { "depth behind a stray quote in a tag", head + "<g \"" + deepTail, false },
        { "depth behind a comment with a quote in a tag", head + "<g <!-- \" --> >" + deepTail, false },
        { "depth behind an entity that runs past its quote", head + "<g x=\"&e\";\">" + deepTail, false },
        { "a character reference cut off at the end", head + "&#x", false },
        { "text after a processing instruction", head + "<?pi?>text</PARAMS>", false },
        { "990 KB of ampersands without a semicolon", head + std::string (990 * 1024, '&'), false },
        { "83,000 distinct attribute names", "<PARAMS" + attributes (83000) + head.substr (7) + "</PARAMS>", false },
        // PARAMS, PARAM, id and value, then a tag of its own for each further element.
        { "the most distinct names a document may have", head + tags (vantor::maxXmlNames - 4) + "</PARAMS>", true },
        { "one distinct name more", head + tags (vantor::maxXmlNames - 3) + "</PARAMS>", false },
        { "83,000 attributes of one name", "<PARAMS" + times (" a=\"0\"", 83000) + head.substr (7) + "</PARAMS>", false },
        { "the most attributes an element may have",
          "<PARAMS" + times (" a=\"0\"", vantor::maxXmlAttributes) + head.substr (7) + "</PARAMS>", true },
        // JUCE builds a quoted value piece by piece, each piece copying all before it.
        { "180,000 entities in one value",
          head + "<EXTRA category=\"Generated\" sound=\"" + times ("&amp;", 180000) + "\"/></PARAMS>", false },
        { "a path of 4096 non-ASCII characters",
          head + "<EXTRA category=\"Generated\" sound=\"/" + times ("&#12354;", 4095) + "\"/></PARAMS>", true },
        { "250,000 unknown children", head + times ("<a/>", 250000) + "</PARAMS>", false },
        { "the most elements a document may have", head + times ("<a/>", vantor::maxXmlElements - 2) + "</PARAMS>", true },
    };
    return list;
}
} // namespace

TEST (HostileXml, ChunksThatDoNotParseChangeNothing)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.what);
        sablewake::SablewakeProcessor p;
        pumpMessages (20); // the history's first entry
        setPlain (p, "rise", 5.0f);
        p.pushUndoSnapshot();
        p.setCurrentPresetName ("Before");
        const auto before = saveState (p);
        const auto historyBefore = p.getUndoHistorySize();
        ASSERT_EQ (historyBefore, 2);

        loadState (p, drevane::test::framedStateChunk (c.text));

        if (c.loads)
        {
            EXPECT_EQ (plainOf (p, "rise"), riseWhenLoaded);
            EXPECT_TRUE (waitForHistory (p));
        }
        else
        {
            EXPECT_EQ (saveState (p), before);
            pumpMessages (20);
            EXPECT_EQ (p.getUndoHistorySize(), historyBefore); // no restore happened, so no history reset
        }
    }
}

TEST (HostileXml, PresetFilesThatDoNotParseChangeNothing)
{
    TempFolder home;
    ScopedHome scoped (home.get());
    const auto folder = vantor::userfolders::presets (sablewake::thisProduct());
    ASSERT_TRUE (folder.createDirectory());

    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.what);
        const auto file = folder.getChildFile ("Hostile.cvpreset");
        ASSERT_TRUE (file.replaceWithData (c.text.data(), c.text.size()));

        sablewake::SablewakeProcessor p;
        setPlain (p, "rise", 5.0f);
        p.setCurrentPresetName ("Before");
        const auto before = saveState (p);

        EXPECT_EQ (p.loadUserPreset (file), c.loads);

        if (c.loads)
        {
            EXPECT_EQ (plainOf (p, "rise"), riseWhenLoaded);
            EXPECT_EQ (p.getCurrentPresetName(), "Hostile");
        }
        else
        {
            EXPECT_EQ (saveState (p), before);
            EXPECT_EQ (p.getUndoHistorySize(), 0);
        }
    }
}
