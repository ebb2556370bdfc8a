#pragma once
// Writes RIFF/WAVE files: 16-bit PCM, one channel.

#include <filesystem>

#include "Synth.h"

namespace soundgen {

// Samples are clamped to [-1, 1]. Creates missing folders; throws std::runtime_error
// naming the file when it cannot be written.
void WriteWav(const std::filesystem::path& file, const Buffer& samples, int sampleRate = kSampleRate);

}  // namespace soundgen
