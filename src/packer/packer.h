#pragma once

#include <string>

/// Turns a content folder into "<out>/app", which the player runs, and "<out>/server", which a web server serves.
/// What an earlier run left is reused where it fits and removed where not, except for the other versions and games in
/// the server's tree: a device with an older catalogue still asks for those.
/// It needs the described types, but no engine. A failure names the file and the place.
void PackContent(const std::string& content, const std::string& out);
