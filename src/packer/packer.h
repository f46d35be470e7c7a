#pragma once

#include <string>

/// Turns a content folder into "<out>/app", which the player runs, and "<out>/server", which a web server serves.
/// The result depends on the content alone: what an earlier run left is reused where it fits and removed where not.
/// It needs the described types, but no engine. A failure names the file and the place.
void PackContent(const std::string& content, const std::string& out);
