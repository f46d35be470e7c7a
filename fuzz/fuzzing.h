#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the fuzz targets share. Each target hands its input to one reader of outside data, the one the runtime calls;
// a failure that the reader reports as ours (`Error`) is a fair answer, anything else is a finding.

class Engine;

/// A headless engine with every type of the app, made on first use, in a folder of its own that goes with the process.
Engine& FuzzingEngine();

/// Writes `bytes` as the file `name` of the engine's data folder, and answers its path.
std::string WriteInput(std::string_view name, std::string_view bytes);

/// Runs `read`, letting through every failure that is not one of ours.
void Read(const std::function<void()>& read);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
