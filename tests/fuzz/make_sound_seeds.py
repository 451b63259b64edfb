#!/usr/bin/env python3
"""Writes the damaged-file seeds of the sound-file fuzz corpus (tests/fuzz/corpus/sound-file).

Each seed starts with the byte that picks the name the fuzz target decodes it under
(0 wav, 1 aiff, 2 flac); the rest is the file. Run from anywhere; it replaces the seeds
named here and leaves the others alone.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus", "sound-file")


def chunk(tag, content, stated=None, big=False):
    size = len(content) if stated is None else stated
    pad = b"\0" if len(content) % 2 else b""
    return tag + struct.pack(">I" if big else "<I", size) + content + pad


def fmt(format_tag, channels, rate, bits):
    frame = channels * bits // 8
    return chunk(b"fmt ", struct.pack("<HHIIHH", format_tag, channels, rate, rate * frame, frame, bits))


def riff(chunks, stated=None):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body) if stated is None else stated) + body


def pattern(count):
    return bytes(0x41 + (i * 37) % 50 for i in range(count))


def nested(depth, closed=True):
    return b"<?xml version=\"1.0\"?>" + b"<a>" * depth + (b"</a>" * depth if closed else b"")


def extended(value):
    mantissa, exponent = math.frexp(value)
    return struct.pack(">HQ", exponent - 1 + 16383, int(mantissa * (1 << 64)))


def comm(channels, bits, rate, frames, compression=None):
    content = struct.pack(">HIH", channels, frames, bits) + extended(rate)
    if compression:
        content += compression + b"\0\0"
    return chunk(b"COMM", content, big=True)


def ssnd(samples):
    return chunk(b"SSND", struct.pack(">II", 0, 0) + samples, big=True)


def aiff_of(chunks, aifc=False):
    body = (b"AIFC" if aifc else b"AIFF") + b"".join(chunks)
    return b"FORM" + struct.pack(">I", len(body)) + body


def aiff(channels, bits, rate, samples, compression=None, frames=None, more=()):
    frame = channels * bits // 8
    return aiff_of([comm(channels, bits, rate, len(samples) // frame if frames is None else frames, compression),
                    ssnd(samples)] + list(more), aifc=compression is not None)


def rf64(data, riff_size=None, after=b""):
    if riff_size is None:
        riff_size = 4 + 36 + 24 + 8 + len(data) + len(after)
    ds64 = chunk(b"ds64", struct.pack("<QQQI", riff_size, len(data), len(data), 0))
    return b"RF64" + struct.pack("<I", 0xFFFFFFFF) + b"WAVE" + ds64 + fmt(1, 1, 8000, 8) \
        + b"data" + struct.pack("<I", 0xFFFFFFFF) + data + after


def cue_texts(entries):
    """A LIST of type adtl: (kind, text) pairs, each text zero-terminated; a region's 16 bytes
    of fields come before its text."""
    body = b"adtl"
    for number, (kind, text) in enumerate(entries, 1):
        fields = struct.pack("<I", number)
        if kind == b"ltxt":
            fields += struct.pack("<I", 1000) + b"rgn " + b"\0" * 8
        body += chunk(kind, fields + text + b"\0")
    return chunk(b"LIST", body)


def markers(names):
    body = struct.pack(">H", len(names))
    for number, name in enumerate(names, 1):
        body += struct.pack(">HIB", number, number * 10, len(name)) + name + (b"" if len(name) % 2 else b"\0")
    return chunk(b"MARK", body, big=True)


def comments(texts):
    body = struct.pack(">H", len(texts))
    for text in texts:
        body += struct.pack(">IHH", 0x7B000000, 0, len(text)) + text + (b"\0" if len(text) % 2 else b"")
    return chunk(b"COMT", body, big=True)


def xml_declaring(encoding, note):
    return b"<?xml version=\"1.0\" encoding=\"" + encoding + b"\"?>\n<BWFXML><NOTE>" + note + b"</NOTE></BWFXML>"


def labels(count, size):
    return chunk(b"LIST", b"adtl" + b"".join(b"labl" + struct.pack("<I", size) + b"x" * size for _ in range(count)))


def floats(values, big=False):
    return struct.pack((">" if big else "<") + "f" * len(values), *values)


def flac_claiming(claimed):
    with open(os.path.join(CORPUS, "flac"), "rb") as f:
        seed = bytearray(f.read())
    # After the name byte: "fLaC", the block header, then STREAMINFO's 64 bits at byte 10 whose
    # low 36 bits are the total samples.
    at = 1 + 4 + 4 + 10
    word = struct.unpack(">Q", seed[at:at + 8])[0]
    word = (word & ~0xFFFFFFFFF) | (claimed & 0xFFFFFFFFF)
    seed[at:at + 8] = struct.pack(">Q", word)
    return bytes(seed[1:])


def ogg_crc(page):
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if crc & 0x80000000 else (crc << 1) & 0xFFFFFFFF
    return crc


def vorbis_overfull_codebook():
    """The Vorbis test fixture (a second of stereo: long enough for JUCE's reader to decode
    more than once) with its first codebook's first three code lengths set to one bit, more
    than a code tree holds, and its second page's CRC made to match again (as the test helper
    vorbisWithOverfullCodebook does)."""
    with open(os.path.join(HERE, "..", "fixtures", "tone-stereo.ogg"), "rb") as f:
        ogg = bytearray(f.read())
    first = 27 + ogg[26] + sum(ogg[27:27 + ogg[26]])
    segments = ogg[first + 27:first + 27 + ogg[first + 26]]
    comment = 0
    for lacing in segments:
        comment += lacing
        if lacing < 255:
            break
    setup = first + 27 + len(segments) + comment
    assert ogg[setup:setup + 7] == b"\x05vorbis"
    bit = 64 + 24 + 16 + 24 + 1 + 1  # the first entry's length, after the codebook's fields
    for i in range(15):
        at = setup * 8 + bit + i
        ogg[at // 8] &= ~(1 << (at % 8)) & 0xFF
    end = first + 27 + len(segments) + sum(segments)
    ogg[first + 22:first + 26] = b"\0\0\0\0"
    ogg[first + 22:first + 26] = struct.pack("<I", ogg_crc(ogg[first:end]))
    return bytes(ogg)


STEREO16 = fmt(1, 2, 44100, 16)
HUGE = 3.0e38

SEEDS = {
    "wav-1441-channels": (0, riff([fmt(1, 1441, 44100, 32), chunk(b"data", pattern(4 * 1441 * 2))])),
    "wav-deep-ixml": (0, riff([STEREO16, chunk(b"iXML", nested(40)), chunk(b"data", pattern(64))])),
    "wav-deep-axml-unclosed": (0, riff([STEREO16, chunk(b"axml", nested(40, False)), chunk(b"data", pattern(64))])),
    "wav-short-labels": (0, riff([STEREO16, labels(16, 0), chunk(b"data", pattern(64))])),
    # The list's pad byte missing at the end of the file, after a stray byte.
    "wav-label-list-past-the-end": (0, riff([STEREO16, chunk(b"data", pattern(64)),
                                             chunk(b"LIST", b"adtl" + b"labl" + struct.pack("<I", 4) + b"xxxx" + b"x")[:-1]])),
    # The RIFF's stated size ends inside the next chunk's header.
    "wav-axml-past-the-riff-end": (0, riff([STEREO16, chunk(b"data", pattern(64)), chunk(b"axml", nested(40))],
                                           stated=4 + 24 + 72 + 4)),
    "wav-cut": (0, riff([STEREO16, chunk(b"data", pattern(64), stated=400000)])),
    "wav-streaming-sizes": (0, riff([STEREO16, chunk(b"data", pattern(64), stated=0xFFFFFFFF)], stated=0xFFFFFFFF)),
    "wav-huge-floats": (0, riff([fmt(3, 2, 48000, 32), chunk(b"data", floats([1e10, -HUGE, HUGE, 0.5, 1e-3, -20.0, 7.0, -7.0]))])),
    "wav-rf64": (0, rf64(pattern(64))),
    "aiff-cut": (1, aiff(2, 16, 48000.0, pattern(64), frames=100000)),
    "aifc-huge-floats": (1, aiff(1, 32, 48000.0, floats([HUGE, -HUGE, 1e10, 0.25], big=True), compression=b"fl32")),
    "aiff-1441-channels": (1, aiff(1441, 32, 44100.0, pattern(4 * 1441 * 2))),
    # Valid metadata that JUCE's readers are not shown: texts in the encodings older editors
    # write, XML its parser would mishandle, many labels, a tagger's chunk cut short at the end.
    "wav-cue-texts-latin1": (0, riff([STEREO16, cue_texts([(b"labl", b"D\xe9but"), (b"note", b"Caf\xe9"),
                                                            (b"ltxt", b"R\xe9gion")]), chunk(b"data", pattern(64))])),
    "wav-cue-label-windows-1252": (0, riff([STEREO16, chunk(b"data", pattern(64)), cue_texts([(b"labl", b"Don\x92t \x80")])])),
    "aiff-markers-mac-roman": (1, aiff(2, 16, 48000.0, pattern(64), more=[markers([b"D\x8ebut", b"Fin"]),
                                                                          comments([b"Caf\x8e"])])),
    "wav-ixml-latin1": (0, riff([STEREO16, chunk(b"iXML", xml_declaring(b"ISO-8859-1", b"D\xe9but")), chunk(b"data", pattern(64))])),
    "wav-axml-latin1": (0, riff([STEREO16, chunk(b"axml", xml_declaring(b"ISO-8859-1", b"D\xe9but")), chunk(b"data", pattern(64))])),
    "wav-ixml-doctype": (0, riff([STEREO16, chunk(b"iXML", b"<?xml version=\"1.0\"?>\n<!DOCTYPE BWFXML>\n<BWFXML/>"),
                                  chunk(b"data", pattern(64))])),
    "wav-ixml-nested-100": (0, riff([STEREO16, chunk(b"iXML", nested(100)), chunk(b"data", pattern(64))])),
    "wav-many-cue-labels": (0, riff([STEREO16, cue_texts([(b"labl", b"Marker %d" % i) for i in range(600)]),
                                     chunk(b"data", pattern(64))])),
    "wav-id3-cut-short": (0, riff([STEREO16, chunk(b"data", pattern(64)), chunk(b"id3 ", b"ID3\x04", stated=100000)])),
    "wav-info-list-cut-short": (0, riff([STEREO16, chunk(b"data", pattern(64)), chunk(b"LIST", b"INFOINAM", stated=100000)])),
    "wav-junk-cut-short": (0, riff([STEREO16, chunk(b"data", pattern(64)), chunk(b"JUNK", b"jjjj", stated=100000)])),
    "aiff-comment-cut-short": (1, aiff(2, 16, 48000.0, pattern(64), more=[chunk(b"COMT", b"\x01", stated=100000, big=True)])),
    # Empty WAV metadata chunks stay as they are (the reader stops at an empty unknown one).
    "wav-empty-metadata-chunks": (0, riff([STEREO16] + [chunk(tag, b"") for tag in (b"bext", b"smpl", b"inst", b"cue ", b"axml",
                                                                                   b"iXML", b"LIST", b"acid", b"Trkn")]
                                          + [chunk(b"data", pattern(64))])),
    # AIFF files whose reader never reaches their sound data: none there, or behind a version
    # the reader stops at.
    "aiff-no-sound-data": (1, aiff_of([comm(2, 16, 48000.0, 16), chunk(b"APPL", pattern(64), big=True)])),
    "aifc-unknown-version": (1, aiff_of([comm(2, 16, 48000.0, 16, b"NONE"), chunk(b"FVER", struct.pack(">I", 1), big=True),
                                         ssnd(pattern(64))], aifc=True)),
    # An RF64 size of 2^63: JUCE's reader adds it up unsigned and walks the whole file.
    "rf64-ixml-behind-a-huge-riff-size": (0, rf64(pattern(64), riff_size=1 << 63, after=chunk(b"iXML", nested(40)))),
}

if __name__ == "__main__":
    for name, (kind, data) in SEEDS.items():
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(bytes([kind]) + data)
    # An extensible format of more channels than JUCE's channel names reach (found by fuzzing:
    # JUCE's reader names them past the end of its channel enum).
    extensible = chunk(b"fmt ", struct.pack("<HHIIHHHHI", 0xFFFE, 253, 44100, 44100 * 506, 506, 16, 22, 16, 0)
                       + struct.pack("<I", 1) + bytes([0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71]))
    with open(os.path.join(CORPUS, "wav-extensible-253-channels"), "wb") as f:
        f.write(bytes([0]) + riff([extensible, chunk(b"data", pattern(506 * 8))]))
    # A FLAC of metadata alone whose last block runs past the end of the file, claiming ten
    # minutes (found by fuzzing: its reader met the end while it opened, and the ten minutes
    # were made up as silence).
    flac_stream = b"fLaC" + bytes([0, 0, 0, 34]) + bytes([0x10, 0, 0x10, 0, 0, 0, 0, 0, 0, 0]) \
        + struct.pack(">Q", (48000 << 44) | (1 << 41) | (15 << 36) | (600 * 48000)) + bytes(16) \
        + bytes([1, 0, 0x1F, 0x40]) + bytes(8000) + bytes([0x82, 0x01, 0x86, 0xA0])
    with open(os.path.join(CORPUS, "flac-metadata-running-past-the-end"), "wb") as f:
        f.write(bytes([2]) + flac_stream)
    with open(os.path.join(CORPUS, "flac-claiming-ten-minutes"), "wb") as f:
        f.write(bytes([2]) + flac_claiming(600 * 48000))
    # A FLAC that states no length, as streaming encoders write it: its reader scans for it.
    with open(os.path.join(CORPUS, "flac-stating-no-length"), "wb") as f:
        f.write(bytes([2]) + flac_claiming(0))
    # A codebook libvorbis cannot build, as an Ogg file and inside a WAV whose format says
    # Ogg Vorbis (JUCE's WAV reader hands those to its Ogg reader).
    overfull = vorbis_overfull_codebook()
    with open(os.path.join(CORPUS, "ogg-codebook-that-cannot-be-built"), "wb") as f:
        f.write(bytes([3]) + overfull)
    ogg_in_wav = fmt(0x674F, 2, 44100, 16)
    with open(os.path.join(HERE, "..", "fixtures", "tone-stereo.ogg"), "rb") as f:
        tone = f.read()
    with open(os.path.join(CORPUS, "wav-ogg-vorbis"), "wb") as f:
        f.write(bytes([0]) + riff([ogg_in_wav, chunk(b"data", tone)]))
    with open(os.path.join(CORPUS, "wav-ogg-codebook-that-cannot-be-built"), "wb") as f:
        f.write(bytes([0]) + riff([ogg_in_wav, chunk(b"data", overfull + bytes(65536))]))
