#pragma once

class Registry;

/// Clips, sources and the listener, with the loader of sound files.
void DescribeAudioTypes(Registry& types);
