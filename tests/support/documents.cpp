/*
 * Loads a document into a string and cuts single sections out of such text by plain string search.
 */
#include "documents.h"

#include <fstream>
#include <sstream>

namespace wwl::testing {

std::string file_contents(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string section(const std::string& text, const std::string& heading)
{
    // Both newlines belong to the match: "Map" finds neither "### Map" nor "## Map keys".
    std::size_t start = text.find("\n## " + heading + "\n");
    if (start == std::string::npos) return "";
    // Searching from start + 1 passes the newline before the heading and finds the one ending it.
    start = text.find('\n', start + 1) + 1;
    std::size_t end = text.find("\n## ", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace wwl::testing
