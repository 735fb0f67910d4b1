// The project's documents as the tests read them.
#pragma once

#include <string>

namespace wwl::testing {

// The whole file, byte for byte; empty when it cannot be read.
std::string file_contents(const char* path);

// The text of a Markdown section, from below its "## " heading to the next one; empty when the
// text has no such heading.
std::string section(const std::string& text, const std::string& heading);

}  // namespace wwl::testing
