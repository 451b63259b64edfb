#!/usr/bin/python3
"""Makes the editor's embedded pictures: the backdrop and the knob body at two sizes.

Run from the repository root: tools/make_images.py [output folder, default resources/images].
The results are committed; the build never runs this. Everything is drawn from a fixed seed,
so a rerun gives the same pictures.
"""
import math
import sys
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

RNG = np.random.default_rng(20260316)


def smooth_noise(h, w, cell, rng=RNG):
    """Value noise: a random grid of the given cell size, bicubically enlarged."""
    gh, gw = max(2, h // cell + 2), max(2, w // cell + 2)
    grid = rng.random((gh, gw)).astype(np.float32)
    img = Image.fromarray((grid * 255).astype(np.uint8), "L").resize((gw * cell, gh * cell), Image.BICUBIC)
    return np.asarray(img, dtype=np.float32)[:h, :w] / 255.0


def fractal(h, w, cells, weights):
    total = sum(weights)
    return sum(wt * smooth_noise(h, w, c) for c, wt in zip(cells, weights)) / total


def mix(a, b, t):
    return a + (b - a) * t


# ---------------------------------------------------------------------------------------------
# Backdrop: a quiet landscape at dusk in fog, a small fire with smoke, bare branches top left,
# the lower two thirds falling to near black so panels and text read over it.

def backdrop(w=1536, h=1024):
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    ny, nx = yy / h, xx / w

    # Sky: deep warm grey at the top, a hazy band just above the tree line.
    top = np.array([22, 19, 18], np.float32)
    haze = np.array([70, 58, 49], np.float32)
    band = np.exp(-((ny - 0.30) / 0.12) ** 2)
    sky = top + (haze - top) * band[..., None] * 0.9
    glow = np.exp(-((nx - 0.52) / 0.30) ** 2 - ((ny - 0.34) / 0.14) ** 2)
    sky += glow[..., None] * np.array([26, 15, 7], np.float32)

    # Drifting fog, stronger along the band.
    fog = fractal(h, w, [192, 96, 40, 16], [4, 3, 2, 1])
    fog_strength = (0.35 + 0.65 * band) * (ny < 0.55)
    img = sky + ((fog - 0.5) * 34 * fog_strength)[..., None] * np.array([1.0, 0.92, 0.84], np.float32)

    # Two rows of trees in the fog: the far one pale, the near one darker.
    for row, (base, height, shade, fogmix) in enumerate([(0.335, 0.06, 40, 0.55), (0.36, 0.085, 20, 0.25)]):
        profile = np.zeros(w, np.float32)
        ridge = smooth_noise(1, w, 220)[0] * 0.5 + smooth_noise(1, w, 60)[0] * 0.5
        x = 0
        while x < w:
            tw = int(RNG.integers(10, 34))
            th = (0.35 + 0.65 * RNG.random()) * height * h
            cx = x + tw / 2
            xs = np.arange(max(0, x - tw), min(w, x + 2 * tw))
            if RNG.random() < 0.6:  # conifer
                shape = th * np.clip(1 - np.abs(xs - cx) / (tw * 0.75), 0, 1)
            else:  # broad crown
                shape = th * np.sqrt(np.clip(1 - ((xs - cx) / tw) ** 2, 0, 1)) * 0.8
            profile[xs] = np.maximum(profile[xs], shape)
            x += int(tw * (0.5 + RNG.random() * 0.7))
        profile += ridge * 0.02 * h
        top_edge = base * h - profile
        mask = (yy >= top_edge[None, :]).astype(np.float32)
        mask = np.asarray(Image.fromarray((mask * 255).astype(np.uint8)).filter(ImageFilter.GaussianBlur(1.2 + row)),
                          np.float32) / 255.0
        tree = np.array([shade, shade * 0.9, shade * 0.82], np.float32)
        layer = mix(tree, img, fogmix)
        img = mix(img, layer, mask[..., None])

    # Ground: from the tree line down to near black, with a faint texture of dry grass.
    ground_t = np.clip((ny - 0.37) / 0.5, 0, 1) ** 0.6
    ground = mix(np.array([26, 22, 19], np.float32), np.array([8, 7, 7], np.float32), ground_t[..., None])
    texture = fractal(h, w, [64, 18, 6], [1, 2, 2])
    ground = ground * (0.85 + 0.3 * texture)[..., None]
    below = np.clip((ny - 0.365) / 0.02, 0, 1)
    img = mix(img, ground, below[..., None])

    # Low mist lying on the field just below the trees.
    mist = np.exp(-((ny - 0.41) / 0.05) ** 2) * (0.5 + fog)
    img += (mist * 10)[..., None] * np.array([1.0, 0.9, 0.8], np.float32)

    # The fire: a small warm core with a glow, and smoke rising above it.
    fx, fy = 0.535 * w, 0.352 * h
    r = np.hypot(xx - fx, (yy - fy) * 1.6)
    img += (np.exp(-(r / 70) ** 2) * 46)[..., None] * np.array([1.0, 0.52, 0.2], np.float32)
    img += (np.exp(-(r / 9) ** 2) * 190)[..., None] * np.array([1.0, 0.62, 0.26], np.float32)
    img += (np.exp(-(r / 3.5) ** 2) * 120)[..., None] * np.array([1.0, 0.9, 0.6], np.float32)

    smoke_noise = fractal(h, w, [48, 20, 8], [3, 2, 1])
    rise = np.clip((fy - yy) / fy, 0, 1)  # 0 at the fire, 1 at the top
    drift = fx + 90 * rise ** 1.6 + 26 * np.sin(rise * 7.0) * rise
    width = 6 + 120 * rise ** 1.2
    column = np.exp(-((xx - drift) / width) ** 2) * np.clip((fy - yy) / 12, 0, 1) * (1 - rise) ** 0.5
    smoke = column * (0.35 + 1.1 * smoke_noise) ** 1.5
    lit = np.exp(-rise / 0.12)  # the fire lights the bottom of its smoke
    smoke_col = mix(np.array([84, 78, 74], np.float32), np.array([150, 96, 60], np.float32), lit[..., None])
    img = mix(img, smoke_col, np.clip(smoke * 0.5, 0, 0.55)[..., None])

    # Bare branches reaching in from the top-left corner.
    branches = Image.new("L", (w, h), 0)
    draw = ImageDraw.Draw(branches)

    def branch(x, y, angle, length, width_, depth):
        if depth == 0 or length < 4:
            return
        x2 = x + length * math.cos(angle)
        y2 = y + length * math.sin(angle)
        steps = 6
        px, py = x, y
        for s in range(1, steps + 1):
            t = s / steps
            qx = x + (x2 - x) * t + RNG.normal(0, length * 0.02)
            qy = y + (y2 - y) * t + RNG.normal(0, length * 0.02)
            draw.line([(px, py), (qx, qy)], fill=255, width=max(1, int(width_ * (1 - 0.35 * t))))
            px, py = qx, qy
        for _ in range(int(RNG.integers(2, 4))):
            branch(px, py, angle + RNG.normal(0, 0.55), length * (0.55 + 0.2 * RNG.random()), width_ * 0.62, depth - 1)

    branch(-40, 60, 0.18, 210, 20, 7)
    branch(-30, 0, 0.45, 170, 14, 6)
    branch(70, -40, 1.05, 120, 9, 5)
    mask = np.asarray(branches.filter(ImageFilter.GaussianBlur(0.9)), np.float32) / 255.0
    img = mix(img, np.array([10, 9, 9], np.float32), (mask * 0.92)[..., None])

    # Vignette and fine grain.
    vig = 1 - 0.45 * np.clip(((nx - 0.5) / 0.75) ** 2 + ((ny - 0.42) / 0.9) ** 2, 0, 1)
    img *= vig[..., None]
    img += RNG.normal(0, 1.6, (h, w, 1)).astype(np.float32)
    return Image.fromarray(np.clip(img, 0, 255).astype(np.uint8), "RGB")


# ---------------------------------------------------------------------------------------------
# Knob body: a round cap seen from above on a transparent square, the disc 0.75 of the width,
# a matte near-black face with a faint conic brushed sheen, a thin bronze rim, a soft shadow.

def knob_body(size=512, oversample=2):
    n = size * oversample
    c = (n - 1) / 2.0
    radius = 0.375 * n
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    dx, dy = xx - c, yy - c
    r = np.hypot(dx, dy)
    theta = np.arctan2(dy, dx)

    # Face: matte near black, a conic sheen (two broad lights), concentric lathe lines.
    face = np.full((n, n), 31.0, np.float32)
    conic = 0.5 * np.cos(2 * (theta + 0.9)) + 0.25 * np.cos(4 * theta + 0.4)
    face += 5.0 * conic * np.clip(r / radius, 0, 1) ** 0.7
    rings = smooth_noise(1, int(radius) + 8, max(1, oversample))[0]
    face += (rings[np.clip(r.astype(int), 0, len(rings) - 1)] - 0.5) * 3.0
    face += (smooth_noise(n, n, 3 * oversample) - 0.5) * 1.2
    face -= 5.0 * np.clip((dy / radius), 0, 1)  # a touch darker towards the bottom

    rgb = np.stack([face, face, face * 0.98], -1)

    # Rim: thin warm bronze band, lit from the top-left.
    rim_w = 0.028 * n
    rim = np.clip(1 - np.abs(r - (radius - rim_w / 2)) / (rim_w / 2), 0, 1) ** 0.5
    rim_col = np.array([69, 63, 56], np.float32)
    light = 1 + 0.35 * (-(dx + dy) / (np.sqrt(2) * np.maximum(r, 1)))
    rgb = mix(rgb, rim_col * light[..., None], rim[..., None])

    disc = np.clip(radius - r + 0.5, 0, 1)
    # Shadow: a soft dark halo a few pixels beyond the disc, mostly below.
    sr = np.hypot(dx, dy - 0.012 * n)
    shadow = np.clip(1 - (sr - radius) / (0.035 * n), 0, 1) ** 2 * 0.45
    alpha = np.maximum(disc, shadow * (1 - disc))
    out_rgb = rgb * disc[..., None] + np.array([8, 6, 5], np.float32) * (1 - disc[..., None])
    out = np.dstack([np.clip(out_rgb, 0, 255), alpha * 255]).astype(np.uint8)
    img = Image.fromarray(out, "RGBA")
    return img.resize((size, size), Image.LANCZOS)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/images")
    out.mkdir(parents=True, exist_ok=True)
    backdrop().save(out / "backdrop.jpg", "JPEG", quality=78, progressive=True, optimize=True)
    large = knob_body(512, 2)
    large.save(out / "knob-body.png", optimize=True)
    knob_body(256, 4).save(out / "knob-body-small.png", optimize=True)
    for f in sorted(out.iterdir()):
        print(f"{f.name}: {f.stat().st_size} bytes")


if __name__ == "__main__":
    main()
