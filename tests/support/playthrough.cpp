/*
 * Drives one seeded session of the program to its end, then cuts the transcript into games and
 * checks each game's text against its own figures. The figures of the orders must be read first,
 * because the count of Dogstars and the closing report are both measured against them. The closing
 * report comes last, since it also needs the kills and the date of the last panel. What does not
 * fit is collected as text in the record or the run, and reading goes on with the next step.
 */
#include "playthrough.h"

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <utility>

#include "piped_program.h"
#include "player.h"
#include "screen_readers.h"
#include "screens.h"

namespace wwl::testing {

namespace {

// Marks where each game begins. The same words open the format in read_orders, so the two must
// change together.
const std::string orders_heading = "Your orders are as follows:\n\n";

// Fills the figures of the orders that all later checks start from. The reading stops at the first
// part that does not match, and the figures after it keep their zeros.
void read_orders(const std::string& game, GameRecord& record)
{
    int days = 0;
    std::size_t date = game.find(" on kittydate ");
    std::size_t bases = game.find(" FelineBase");
    // The two positions are tested before they are used as offsets, so the order of these
    // conditions matters. Blanks in a sscanf format match a run of white space of any length.
    bool read = std::sscanf(game.c_str(), "Your orders are as follows:\n\n   Destroy the %d",
                            &record.dogstars) == 1 &&
                date != std::string::npos &&
                std::sscanf(game.c_str() + date, " on kittydate %d. This gives you %d days.",
                            &record.deadline, &days) == 2 &&
                bases != std::string::npos &&
                std::sscanf(game.c_str() + game.rfind('\n', bases) + 1, " %d", &record.bases) == 1;
    if (!read) record.faults.push_back("unreadable orders:\n" + game.substr(0, 400));
    // The start is not taken from the text but worked out: a deadline of 2530 with 30 days given
    // makes it 2500.
    record.start = record.deadline - days;
}

// Every status panel shows the Dogstars of the orders less those destroyed so far.
void follow_dogstar_count(const std::string& game, GameRecord& record)
{
    const std::string panel = "    Dogstars Remaining  ", kill = "*** Dogstar Destroyed ***\n\n",
                      date = "    kittydate           ";
    for (std::size_t at = 0;;) {
        // A text that is not found gives npos, the largest value, and so counts as later than one
        // that is found.
        std::size_t next_panel = game.find(panel, at), next_kill = game.find(kill, at);
        if (next_panel == std::string::npos && next_kill == std::string::npos) break;
        // Kills and panels are taken in the order they were printed, so a panel is measured only
        // against the kills before it. With 17 Dogstars ordered and two kills so far, the next
        // panel must show 15.
        if (next_kill < next_panel) {
            ++record.kills;
            at = next_kill + kill.size();
            continue;
        }
        // Stays -1 when no number can be read, which differs from a count of Dogstars left of zero
        // or more.
        int shown = -1;
        std::sscanf(game.c_str() + next_panel + panel.size(), "%d", &shown);
        // Only the first mismatch is kept, and none after unreadable orders, because one wrong
        // figure would make the later panels fail as well.
        if (shown != record.dogstars - record.kills && record.faults.empty()) {
            record.faults.push_back("the panel shows " + std::to_string(shown) +
                                    " Dogstars after " + std::to_string(record.kills) + " of " +
                                    std::to_string(record.dogstars) + " were destroyed:\n" +
                                    tail_of(game.substr(0, next_panel + 30)));
        }
        // The date stands above the Dogstars in the same panel, hence the search backwards. Each
        // panel overwrites the date, so the last one remains for check_rating.
        std::sscanf(game.c_str() + game.rfind(date, next_panel) + date.size(), "%d",
                    &record.last_panel_date);
        at = next_panel + panel.size();
    }
}

// The rating is 1000 × (Dogstars / days)², and the days lie within a day after the kittydate
// of the last panel.
void check_rating(const std::string& rating_line, GameRecord& record)
{
    // Whole days only; the time really played may be up to a day longer, which gives the rating a
    // range. With 10 Dogstars in 20 days it must lie between 1000 × 100 / 441 = 226.76 and 1000 ×
    // 100 / 400 = 250.
    int days = record.last_panel_date - record.start;
    // A missing rating is accepted only when the last panel still shows the starting date.
    if (rating_line.empty()) {
        if (days != 0) record.faults.push_back("no efficiency rating after days of play");
        return;
    }
    double rating = std::atof(rating_line.c_str() + rating_line.find_first_of("0123456789"));
    // On the first day there is no upper limit, as the division would be by zero.
    double most = days > 0 ? 1000.0 * record.dogstars * record.dogstars / (days * days) : 1e300;
    double least = 1000.0 * record.dogstars * record.dogstars / ((days + 1.0) * (days + 1.0));
    // The margin is half a unit of the second decimal, for the rounding of the printed figure.
    if (rating < least - 0.005 || rating > most + 0.005)
        record.faults.push_back(rating_line + " after " + std::to_string(days) + " days");
}

// Strips a known text from the end of the report; false when the report does not end with it.
bool strip(std::string& report, const std::string& ending)
{
    // On false the report is left untouched, so read_ending can try one ending after another on
    // it.
    if (!ends_with(report, ending)) return false;
    report.resize(report.size() - ending.size());
    return true;
}

// The closing report: the ending's own text; for a loss its kittydate; except after a victory
// the tally of Dogstars left; and the offer of a new game while FelineBases remain.
void read_ending(std::string report, bool resigned, GameRecord& record)
{
    // With 3 bases ordered and 1 destroyed, 2 are left and the offer must be there. With none left
    // the offer is neither expected nor stripped. From here the report is taken apart from its end
    // backwards, each piece stripped laying bare the one before it.
    int bases_left = record.bases - count_of(report, "*** FelineBase Destroyed ***");
    if (bases_left > 0 && !strip(report, offer_text + "\n")) {
        record.faults.push_back("no offer of a new game at the end of\n" + tail_of(report));
        return;
    }
    // The plus after the blank means one or more blanks, not a printed sign.
    static const std::regex rating("Your efficiency rating is +[0-9]+\\.[0-9][0-9]\n$");
    std::smatch found;
    std::string rating_line;
    if (std::regex_search(report, found, rating)) {
        // The match points into the report, so its text is copied before strip shortens the
        // report.
        rating_line = found.str();
        strip(report, rating_line);
    }
    if (strip(report, victory_text)) {
        record.ending = Ending::victory;
        if (record.kills != record.dogstars) record.faults.push_back("victory with Dogstars left");
        check_rating(rating_line, record);
        return;
    }
    std::string tally = dogstars_left(record.dogstars - record.kills);
    // A rating belongs to a victory alone, so one found here is a fault even if the tally is
    // right.
    if (!rating_line.empty() || !strip(report, tally)) {
        record.faults.push_back("expected " + tally + "at the end of\n" + tail_of(report));
        return;
    }
    // A resigned game has no kittydate line before the tally, only the prompt, so this is tested
    // before a date is demanded. The closing date stays empty.
    if (ends_with(report, "\n\nCommand? \n")) {
        record.ending = Ending::resigned;
        if (!resigned) record.faults.push_back("resigned without xxx");
        return;
    }
    if (resigned) record.faults.push_back("xxx did not resign");
    record.closing_date = number_after_last(report, "It is kittydate ");
    // The line is rebuilt from the number just read and must match the end exactly, so an earlier
    // kittydate elsewhere in the report does not pass for it.
    if (!record.closing_date || !strip(report, kittydate_line(*record.closing_date))) {
        record.faults.push_back("no kittydate before the tally in\n" + tail_of(report));
        return;
    }
    if (strip(report, destroyed_text)) {
        record.ending = Ending::destroyed;
        // The search starts three characters from the end to step over two closing newlines: of
        // "a\nbc\n\n" it keeps "bc\n\n".
        std::string last_line = report.substr(report.rfind('\n', report.size() - 3) + 1);
        if (!contains(last_line, " unit hit on Catniprise from sector "))
            record.faults.push_back("destroyed after " + last_line);
    } else if (strip(report, stranded_text)) {
        record.ending = Ending::stranded;
    } else {
        // Reached when neither other text of a loss was found, so the date is the only evidence
        // checked. A closing date equal to the deadline passes.
        record.ending = Ending::deadline;
        if (*record.closing_date < record.deadline)
            record.faults.push_back("lost on time before the deadline:\n" + tail_of(report));
    }
}

}  // namespace

// The switch has no default, which lets a compiler warn when an ending is added without a name.
// The empty text serves values outside the enumeration.
const char* name_of(Ending ending)
{
    switch (ending) {
        case Ending::victory:
            return "victory";
        case Ending::destroyed:
            return "destroyed";
        case Ending::stranded:
            return "stranded";
        case Ending::deadline:
            return "deadline";
        case Ending::resigned:
            return "resigned";
    }
    return "";
}

std::vector<std::string> games_of(const std::string& transcript)
{
    std::vector<std::string> games;
    for (std::size_t at = transcript.find(orders_heading); at != std::string::npos;) {
        std::size_t next = transcript.find(orders_heading, at + orders_heading.size());
        // For the last game next is npos, and substr cuts the huge length down to the end of the
        // transcript. Anything printed before the first orders is dropped.
        games.push_back(transcript.substr(at, next - at));
        at = next;
    }
    return games;
}

Played play(unsigned seed, std::vector<std::string> offers)
{
    Played played;
    played.seed = seed;
    PipedProgram session(seed);
    Player player(std::move(offers));
    while (std::optional<PromptText> prompt = session.read_until_prompt()) {
        std::string answer = player.respond(prompt->prompt, session.screen());
        // A prompt for a single key gets one character and no newline; any other gets the whole
        // answer as a line.
        session.answer(prompt->single_key ? answer.substr(0, 1) : answer + "\n");
    }
    std::string trouble = session.trouble();
    int status = session.finish();
    if (!trouble.empty()) played.faults.push_back(trouble);
    if (status != 0) played.faults.push_back("exit status " + std::to_string(status));
    if (!session.errors().empty()) played.faults.push_back("errors: " + session.errors());
    played.transcript = session.transcript();
    // The word boundaries keep words such as "information" from counting as inf.
    static const std::regex not_a_number("\\b-?(nan|inf)\\b", std::regex::icase);
    if (std::regex_search(played.transcript, not_a_number))
        played.faults.push_back("a number printed as nan or inf");

    std::vector<std::string> games = games_of(played.transcript);
    if (games.size() != player.resigned().size())
        played.faults.push_back("the orders of " + std::to_string(player.resigned().size()) +
                                " games were accepted, " + std::to_string(games.size()) +
                                " were printed");
    // Stops at the shorter of the two lists, so the index holds in both even when the counts
    // differ.
    for (std::size_t i = 0; i < games.size() && i < player.resigned().size(); ++i) {
        GameRecord record;
        read_orders(games[i], record);
        follow_dogstar_count(games[i], record);
        read_ending(games[i], player.resigned()[i], record);
        played.games.push_back(record);
    }
    played.faults.insert(played.faults.end(), player.faults().begin(), player.faults().end());
    played.aimed_torpedoes = player.aimed_torpedoes();
    played.aimed_kills = player.aimed_kills();
    return played;
}

// A single fault may itself span several lines, since many quote the end of a report.
std::string listed(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}

}  // namespace wwl::testing
