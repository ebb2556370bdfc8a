// Synthesizes every sound of the game into a folder, as 16-bit mono WAV files at the
// sounds' resource paths. The build runs it once (again only when it changes):
//
//   tidewell_soundgen <output-folder> [--manifest <file.md>]
//
// With --manifest it also writes the Markdown table of the sounds that the art manifest
// (assets/ASSETS.md) quotes.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Wav.h"

namespace {

// Entry points into the catalogue vector in main, which must outlive this and must not be resized
// meanwhile.
struct Rendered {
    const soundgen::SoundEntry* Entry;
    double Seconds;
};

void WriteManifest(const std::filesystem::path& file, const std::vector<Rendered>& sounds) {
    std::ofstream out(file, std::ios::trunc);
    out << "## Sounds\n\n"
           "Synthesized at build time by `tools/soundgen` into the build's generated-assets folder as 16-bit "
           "mono\n"
           "WAV at "
        << soundgen::kSampleRate
        << " Hz. A `.wav` or `.ogg` dropped into `assets/` at the same path replaces a sound.\n"
           "Music and hums loop seamlessly.\n\n"
           "| Resource path | Length (s) | What it is |\n|---|---|---|\n";
    for (const Rendered& sound : sounds) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", sound.Seconds);
        out << "| `" << sound.Entry->Path << "` | " << seconds << " | " << sound.Entry->Purpose << " |\n";
    }
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outputDir;
    std::filesystem::path manifest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--manifest" && i + 1 < argc) {
            // Takes the next argument as well, so the manifest path is not mistaken for the output
            // folder.
            manifest = argv[++i];
        } else if (outputDir.empty()) {
            outputDir = arg;
        }
    }
    // A missing folder exits with 2, while a failure during rendering or writing exits with 1.
    if (outputDir.empty()) {
        std::fprintf(stderr, "usage: %s <output-folder> [--manifest <file.md>]\n", argv[0]);
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        // Kept in a local for the whole run, because the rendered list holds pointers to its
        // entries.
        const std::vector<soundgen::SoundEntry> catalogue = soundgen::Catalogue();
        std::vector<Rendered> rendered;
        std::uintmax_t bytes = 0;
        for (const soundgen::SoundEntry& entry : catalogue) {
            soundgen::Buffer samples = entry.Render();
            // Only effects are faded, over 11 samples in and 88 out. On a loop, fades would make
            // the level dip to zero at the seam.
            if (entry.Kind == soundgen::SoundKind::Effect) {
                soundgen::FadeEdges(samples, 0.0005, 0.004);
            }
            // Comes after the fade, which can lower the loudest sample, so the written sound still
            // reaches the entry's peak.
            soundgen::Normalize(samples, entry.Peak);
            // The catalogue path has the extension appended as text, so a dot already in the name
            // is kept.
            const std::filesystem::path file = outputDir / (entry.Path + ".wav");
            soundgen::WriteWav(file, samples);
            bytes += std::filesystem::file_size(file);
            rendered.push_back({&entry, static_cast<double>(samples.size()) / soundgen::kSampleRate});
        }
        // Written after every sound has succeeded; an exception in the loop skips it, leaving an
        // existing manifest as it was.
        if (!manifest.empty()) {
            WriteManifest(manifest, rendered);
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("soundgen: %zu sounds, %.1f MiB, %.2f s\n", rendered.size(),
                    static_cast<double>(bytes) / (1024.0 * 1024.0), elapsed);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soundgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
