#include "vantor/VorbisSetupCheck.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <limits>

// The check reads the stream through callbacks that behave as JUCE 7.0.5's Ogg Vorbis reader's
// (juce_OggVorbisAudioFormat.cpp): libvorbisfile then reads exactly the bytes the reader will
// read while it opens, which the loader's stream keeps for it. When JUCE changes, compare the
// reader's read, seek and tell callbacks, re-run the ChangedUnderTheChecks and HostileSoundFile
// tests, then move this check to the new version.
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "VorbisSetupCheck reads as JUCE 7.0.5's Ogg Vorbis reader does: compare its callbacks with the new "
               "reader's and re-run the ChangedUnderTheChecks and HostileSoundFile tests");

namespace vantor
{
namespace
{
size_t readVorbisStream (void* ptr, size_t size, size_t count, void* stream)
{
    if (size == 0)
        return 0;
    const auto bytes = (int) juce::jmin (size * count, (size_t) std::numeric_limits<int>::max());
    return (size_t) juce::jmax (0, static_cast<juce::InputStream*> (stream)->read (ptr, bytes)) / size;
}

// As the reader's: every seek succeeds, wherever the stream puts the position.
int seekVorbisStream (void* stream, ogg_int64_t offset, int whence)
{
    auto* in = static_cast<juce::InputStream*> (stream);
    if (whence == SEEK_CUR)
        offset += in->getPosition();
    else if (whence == SEEK_END)
        offset += in->getTotalLength();
    in->setPosition (offset);
    return 0;
}

long tellVorbisStream (void* stream)
{
    return (long) static_cast<juce::InputStream*> (stream)->getPosition();
}
} // namespace

bool vorbisLinksGetReady (juce::InputStream& stream)
{
    if (! stream.setPosition (0))
        return true;

    const ov_callbacks callbacks { readVorbisStream, seekVorbisStream, nullptr, tellVorbisStream };
    OggVorbis_File file;
    if (ov_open_callbacks (&stream, &file, nullptr, 0, callbacks) != 0)
        return true;

    bool ready = true;
    for (long link = 0; ready && link < ov_streams (&file); ++link)
    {
        // A fresh handle has built no codebooks yet, so this is each link's first attempt:
        // the one that fails cleanly.
        vorbis_dsp_state decoder;
        if (vorbis_synthesis_init (&decoder, ov_info (&file, (int) link)) != 0)
            ready = false;
        else
            vorbis_dsp_clear (&decoder);
    }

    ov_clear (&file);
    return ready;
}
} // namespace vantor
