// Encodes mono samples (-1 .. 1) as PCM WAV or MP3 file bytes.
#pragma once

#include <string>
#include <vector>

std::string EncodeWav(const std::vector<float>& samples, int sampleRate);  // 16-bit mono PCM
std::string EncodeMp3(const std::vector<float>& samples, int sampleRate);  // constant bit rate, mono
