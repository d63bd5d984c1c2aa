#!/usr/bin/env python3
"""Puts the browser version of Podium together in one folder.

The program (podium.js, podium.wasm, podium.data) comes from the `web` preset's build; the art
is drawn by podium_web_atlas into atlases; the sounds rendered for the window game are encoded
to Opus and packed, one pack per instrument; the game's fonts are subset to web fonts; the page,
its manifest and its service worker come from platform/web/site.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
SITE_SOURCE = SOURCE / "platform" / "web" / "site"
FONT_DIR = Path("/usr/share/fonts/truetype/dejavu")
FONTS = {"podium-sans.woff2": "DejaVuSans.ttf", "podium-sans-bold.woff2": "DejaVuSans-Bold.ttf"}
# Latin letters, punctuation, arrows and the music signs the labels may hold.
FONT_UNICODES = "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+2190-2195,U+2212,U+266D-266F"
OPUS_BITRATE_KBPS = "64"
# Packs the first visit needs: the interface's tap and the conductor's voices.
CORE_PACKS = ("ui", "MaestroSounds")


def run(command):
    subprocess.run(command, check=True)


def encode(wav, opus):
    run(["opusenc", "--quiet", "--bitrate", OPUS_BITRATE_KBPS, "--comp", "10",
         "--discard-comments", str(wav), str(opus)])


def make_sounds(generated, out):
    """One pack per folder of rendered sounds, and sounds.json naming each clip's bytes."""
    sounds = out / "sounds"
    sounds.mkdir(parents=True, exist_ok=True)
    packs = {}
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        jobs = []
        for folder in sorted(p for p in generated.iterdir() if p.is_dir()):
            for wav in sorted(folder.glob("*.wav")):
                opus = Path(scratch) / folder.name / (wav.stem + ".opus")
                opus.parent.mkdir(exist_ok=True)
                jobs.append((folder.name, wav.stem, opus, pool.submit(encode, wav, opus)))
        for name in sorted({j[0] for j in jobs}):
            clips = []
            offset = 0
            with open(sounds / (name + ".pack"), "wb") as pack:
                for folder, stem, opus, job in jobs:
                    if folder != name:
                        continue
                    job.result()
                    data = opus.read_bytes()
                    pack.write(data)
                    clips.append([f"{name}/{stem}", offset, len(data)])
                    offset += len(data)
            packs[name] = {"url": f"sounds/{name}.pack", "clips": clips}
    (out / "sounds.json").write_text(json.dumps({"format": "opus", "packs": packs}) + "\n")
    return packs


def make_fonts(out):
    fonts = out / "fonts"
    fonts.mkdir(parents=True, exist_ok=True)
    for web_name, ttf in FONTS.items():
        run(["pyftsubset", str(FONT_DIR / ttf), f"--unicodes={FONT_UNICODES}",
             "--flavor=woff2", "--layout-features=*", f"--output-file={fonts / web_name}"])


def write_service_worker(out):
    core = ["./", "index.html", "manifest.webmanifest", "podium.js", "podium.wasm",
            "podium.data", "atlas.json", "sounds.json", "icon-192.png", "icon-512.png"]
    core += [f"fonts/{name}" for name in FONTS]
    core += [f"sounds/{name}.pack" for name in CORE_PACKS if (out / "sounds" / f"{name}.pack").exists()]
    digest = hashlib.sha256()
    for path in sorted(p for p in out.rglob("*") if p.is_file() and p.name != "sw.js"):
        digest.update(path.relative_to(out).as_posix().encode())
        digest.update(path.read_bytes())
    text = (SITE_SOURCE / "sw.js").read_text()
    text = text.replace("@BUILD@", digest.hexdigest()[:16]).replace("@CORE@", json.dumps(core))
    (out / "sw.js").write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--native", required=True, type=Path, help="the native release build")
    parser.add_argument("--web", required=True, type=Path, help="the web preset's build")
    parser.add_argument("--out", required=True, type=Path, help="the site folder to write")
    args = parser.parse_args()

    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    for name in ("index.html", "manifest.webmanifest"):
        shutil.copy(SITE_SOURCE / name, out / name)
    for name in ("podium.js", "podium.wasm", "podium.data"):
        shutil.copy(args.web / "app" / "web" / name, out / name)
    run([str(args.native / "tools" / "web_atlas" / "podium_web_atlas"), str(out)])
    make_sounds(args.native / "share" / "podium", out)
    make_fonts(out)
    write_service_worker(out)
    total = sum(p.stat().st_size for p in out.rglob("*") if p.is_file())
    print(f"web site: {out} ({total / 1e6:.1f} MB in all)")


if __name__ == "__main__":
    sys.exit(main())
