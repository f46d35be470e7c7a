/*
 * Loads the input as the local game state, under a fixed file name because `Load` takes no path.
 */
#include "fuzzing.h"

#include "shell/catalogue/local_game_state_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteInput("localgamestateinfo.json", Bytes(data, size));
    Read([] { LocalGameStateInfo::Load(); });
    return 0;
}
