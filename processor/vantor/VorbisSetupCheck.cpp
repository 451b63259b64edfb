#include "vantor/VorbisSetupCheck.h"
#include "vantor/DecodeOnlyAudioFormat.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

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

int seekVorbisStream (void* stream, ogg_int64_t offset, int whence)
{
    return seekInputStream (*static_cast<juce::InputStream*> (stream), offset, whence) < 0 ? -1 : 0;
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
