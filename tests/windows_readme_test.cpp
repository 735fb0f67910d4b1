// README.txt, the README for Windows players in the Windows zip, and the documents it must agree
// with: its options are those that --help shows, and its keys are those that the README's
// Windows part names, so that neither can change without the other.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "program.h"

namespace {

std::string contents(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text of a section, from below its "## " heading to the next one.
std::string section(const std::string& text, const std::string& heading)
{
    std::size_t start = text.find("\n## " + heading + "\n");
    if (start == std::string::npos) return "";
    start = text.find('\n', start + 1) + 1;
    std::size_t end = text.find("\n## ", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every match of the pattern's first group (or of the whole pattern, when it has none).
std::set<std::string> matches(const std::string& text, const std::regex& pattern)
{
    std::set<std::string> found;
    for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end;
         ++match) {
        std::size_t group = match->size() > 1 ? 1 : 0;
        for (std::size_t i = 1; i < match->size(); ++i)
            if ((*match)[i].matched) group = i;
        found.insert((*match)[group].str());
    }
    return found;
}

std::set<std::string> options(const std::string& text)
{
    return matches(text, std::regex("--[a-z]+"));
}

// The keys a text names: Ctrl and a key, the keys with names of their own, and a key that is one
// character, which Markdown writes as `q` and plain text as "q".
std::set<std::string> keys(const std::string& text)
{
    return matches(text, std::regex("(Ctrl-[A-Za-z\\\\]+)"
                                    "|\\b(Enter|Space|Tab|Esc|Up|Down|Left|Right|Home|End|PageUp"
                                    "|PageDown|Insert|Backspace|Delete|F[0-9]{1,2})\\b"
                                    "|[`\"]([^`\"\\s])[`\"]"));
}

const std::string windows_readme = contents(WHISKERWANDERLUX_WINDOWS_README);
const std::string windows_part = section(contents(WHISKERWANDERLUX_README), "On Windows");

TEST(WindowsReadme, NamesTheOptionsThatHelpShows)
{
    wwl::testing::ProgramRun help = wwl::testing::run_program("--help", "");
    ASSERT_EQ(help.status, 0);
    ASSERT_FALSE(options(help.out).empty());
    EXPECT_EQ(options(windows_readme), options(help.out));
}

TEST(WindowsReadme, NamesTheKeysThatTheReadmesWindowsPartNames)
{
    ASSERT_FALSE(windows_part.empty()) << "README.md has no part \"## On Windows\"";
    // The keys that end a run and turn the more-prompt's pages, at the least.
    for (const char* key : {"Ctrl-Z", "Enter", "Ctrl-C", "Space", "q", "Up", "Down"})
        EXPECT_TRUE(keys(windows_part).contains(key)) << key;
    EXPECT_EQ(keys(windows_readme), keys(windows_part));
}

}  // namespace
