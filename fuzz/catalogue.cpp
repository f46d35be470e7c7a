/*
 * Parses the input as a summary model, with the engine already made.
 */
#include "fuzzing.h"

#include "shell/catalogue/summary_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzingEngine();
    Read([&] { SummaryModel::Read(Bytes(data, size)); });
    return 0;
}
